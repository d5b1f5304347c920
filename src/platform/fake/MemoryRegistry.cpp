/*
 * Keeps an in-memory registry as two trees of nodes, one per root, whose children maps order names
 * case-insensitively. Paths are split on backslashes and walked with Find, or with Create, which
 * adds missing keys. Handles from OpenKey store root, path parts and access rather than a node, so
 * each call through a handle walks the path again; SetValue also appends to the write log.
 * LoadRegText checks every key path before applying any key.
 */
#include "platform/fake/MemoryRegistry.h"

#include <algorithm>
#include <cctype>
#include <cstring>

namespace platform {
namespace {

// "A\B\C" into its parts; an empty part makes the path unusable.
std::optional<std::vector<std::string>> SplitPath(const std::string& path) {
  std::vector<std::string> parts;
  // An empty path yields no parts and so names the root key itself.
  if (path.empty()) return parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = path.find('\\', start);
    std::string part = path.substr(start, end == std::string::npos ? end : end - start);
    // A doubled, leading or trailing backslash makes an empty part, so the whole path is rejected.
    if (part.empty()) return std::nullopt;
    parts.push_back(std::move(part));
    if (end == std::string::npos) return parts;
    start = end + 1;
  }
}

bool SameName(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

std::string JoinPath(const std::vector<std::string>& parts) {
  std::string path;
  for (const auto& part : parts) {
    if (!path.empty()) path += '\\';
    path += part;
  }
  return path;
}

}  // namespace

bool MemoryRegistry::NoCaseLess::operator()(const std::string& a, const std::string& b) const {
  // The ordering of every children map: names differing only in case are one key, and enumeration
  // follows this order.
  return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
    return std::tolower(static_cast<unsigned char>(x)) <
           std::tolower(static_cast<unsigned char>(y));
  });
}

MemoryRegistry::Value* MemoryRegistry::Node::FindValue(const std::string& name) {
  for (auto& value : values) {
    if (SameName(value.name, name)) return &value;
  }
  return nullptr;
}

MemoryRegistry::MemoryRegistry()
    : localMachine_(std::make_unique<Node>()), currentUser_(std::make_unique<Node>()) {}

MemoryRegistry::~MemoryRegistry() = default;

MemoryRegistry::Node& MemoryRegistry::RootNode(RegistryRoot root) const {
  // Any root other than CurrentUser maps to the local machine tree.
  return root == RegistryRoot::CurrentUser ? *currentUser_ : *localMachine_;
}

MemoryRegistry::Node* MemoryRegistry::Find(RegistryRoot root,
                                           const std::vector<std::string>& path) const {
  Node* node = &RootNode(root);
  for (const auto& part : path) {
    auto it = node->children.find(part);
    // A missing part anywhere along the path makes the whole lookup fail.
    if (it == node->children.end()) return nullptr;
    node = it->second.get();
  }
  return node;
}

MemoryRegistry::Node& MemoryRegistry::Create(RegistryRoot root,
                                             const std::vector<std::string>& path) {
  Node* node = &RootNode(root);
  for (const auto& part : path) {
    // operator[] adds an empty slot for a new name, filled on the next line, so every missing key
    // along the path is created.
    auto& child = node->children[part];
    if (!child) child = std::make_unique<Node>();
    node = child.get();
  }
  return *node;
}

void MemoryRegistry::Remove(RegistryRoot root, const std::vector<std::string>& path) {
  if (path.empty()) return;  // a root key cannot be removed
  std::vector<std::string> parentPath(path.begin(), path.end() - 1);
  // A missing parent makes this a no-op; erasing the child frees its whole subtree.
  if (Node* parent = Find(root, parentPath)) parent->children.erase(path.back());
}

MemoryRegistry::LoadResult MemoryRegistry::LoadRegText(std::string_view text) {
  RegFileParse parse = ParseRegFile(text);
  if (!parse.ok) return {false, parse.errorLine, parse.error};
  // Check every path first so that a bad one changes nothing.
  std::vector<std::vector<std::string>> paths;
  for (const auto& key : parse.keys) {
    auto parts = SplitPath(key.path);
    if (!parts) return {false, 0, "bad key path: " + key.path};
    paths.push_back(std::move(*parts));
  }
  // Keys apply in file order, so a later section can remove or overwrite what an earlier one made.
  for (std::size_t i = 0; i < parse.keys.size(); ++i) {
    auto& key = parse.keys[i];
    if (key.remove) {
      Remove(key.root, paths[i]);
      continue;
    }
    Node& node = Create(key.root, paths[i]);
    for (auto& value : key.values) {
      if (value.remove) {
        std::erase_if(node.values, [&](const Value& v) { return SameName(v.name, value.name); });
      } else if (Value* existing = node.FindValue(value.name)) {
        existing->type = value.type;
        existing->data = std::move(value.data);
      } else {
        node.values.push_back({std::move(value.name), value.type, std::move(value.data)});
      }
    }
  }
  return {true, 0, {}};
}

void MemoryRegistry::CreateKey(RegistryRoot root, const std::string& path) {
  // A malformed path is ignored silently.
  if (auto parts = SplitPath(path)) Create(root, *parts);
}

void MemoryRegistry::Put(RegistryRoot root, const std::string& path, const std::string& name,
                         RegistryType type, std::vector<std::uint8_t> data) {
  auto parts = SplitPath(path);
  if (!parts) return;
  Node& node = Create(root, *parts);
  if (Value* existing = node.FindValue(name)) {
    existing->type = type;
    existing->data = std::move(data);
  } else {
    node.values.push_back({name, type, std::move(data)});
  }
}

bool MemoryRegistry::KeyExists(RegistryRoot root, const std::string& path) const {
  auto parts = SplitPath(path);
  // An empty path names the root, which always exists.
  return parts && Find(root, *parts) != nullptr;
}

std::optional<MemoryRegistry::Value> MemoryRegistry::Get(RegistryRoot root, const std::string& path,
                                                         const std::string& name) const {
  auto parts = SplitPath(path);
  Node* node = parts ? Find(root, *parts) : nullptr;
  if (!node) return std::nullopt;
  // Returns a copy, so later changes to the registry do not affect it.
  if (const Value* value = node->FindValue(name)) return *value;
  return std::nullopt;
}

const MemoryRegistry::Handle* MemoryRegistry::FindHandle(RegistryKey key) const {
  auto it = handles_.find(key.value);
  return it == handles_.end() ? nullptr : &it->second;
}

RegistryStatus MemoryRegistry::OpenKey(RegistryRoot root, const std::string& path,
                                       RegistryAccess access, RegistryKey& key) {
  // The key is cleared first so a failed open leaves no stale handle value.
  key = {};
  auto parts = SplitPath(path);
  if (!parts || !Find(root, *parts)) return RegistryStatus::NotFound;
  // Handle values start at 1 and only count up, so a closed key stays invalid.
  key.value = nextHandle_++;
  // Access is not checked here; only SetValue enforces it.
  handles_.emplace(key.value, Handle{root, std::move(*parts), access});
  return RegistryStatus::Success;
}

RegistryStatus MemoryRegistry::EnumKey(RegistryKey key, std::uint32_t index, std::span<char> name,
                                       std::uint32_t& length) {
  const Handle* handle = FindHandle(key);
  if (!handle) return RegistryStatus::InvalidHandle;
  Node* node = Find(handle->root, handle->path);
  if (!node) return RegistryStatus::NotFound;
  if (index >= node->children.size()) return RegistryStatus::NoMoreItems;
  // Children are sorted, so index i is the i-th name in case-insensitive order; std::next walks i
  // steps.
  const std::string& child = std::next(node->children.begin(), index)->first;
  // The name needs room for a terminator, so "Run" needs 4 chars; on MoreData `length` is left
  // unchanged.
  if (child.size() + 1 > name.size()) return RegistryStatus::MoreData;
  std::memcpy(name.data(), child.data(), child.size());
  name[child.size()] = '\0';
  length = static_cast<std::uint32_t>(child.size());
  return RegistryStatus::Success;
}

RegistryStatus MemoryRegistry::QueryValue(RegistryKey key, const std::string& name,
                                          RegistryType& type, std::span<std::uint8_t> data,
                                          std::uint32_t& size) {
  const Handle* handle = FindHandle(key);
  if (!handle) return RegistryStatus::InvalidHandle;
  Node* node = Find(handle->root, handle->path);
  if (!node) return RegistryStatus::NotFound;
  const Value* value = node->FindValue(name);
  if (!value) return RegistryStatus::NotFound;
  type = value->type;
  // The size is reported before the buffer check, so an empty buffer works as a size query and
  // MoreData still tells the needed size.
  size = static_cast<std::uint32_t>(value->data.size());
  if (data.empty()) return RegistryStatus::Success;
  if (value->data.size() > data.size()) return RegistryStatus::MoreData;
  std::copy(value->data.begin(), value->data.end(), data.begin());
  return RegistryStatus::Success;
}

RegistryStatus MemoryRegistry::SetValue(RegistryKey key, const std::string& name, RegistryType type,
                                        std::span<const std::uint8_t> data) {
  const Handle* handle = FindHandle(key);
  if (!handle) return RegistryStatus::InvalidHandle;
  // Only a handle opened for Write may set values.
  if (handle->access != RegistryAccess::Write) return RegistryStatus::AccessDenied;
  Node* node = Find(handle->root, handle->path);
  if (!node) return RegistryStatus::NotFound;
  std::vector<std::uint8_t> bytes(data.begin(), data.end());
  if (Value* existing = node->FindValue(name)) {
    existing->type = type;
    existing->data = bytes;
  } else {
    node->values.push_back({name, type, bytes});
  }
  // The log records the path as split at open time, with that casing, and only successful writes.
  writes_.push_back({handle->root, JoinPath(handle->path), name, type, std::move(bytes)});
  return RegistryStatus::Success;
}

void MemoryRegistry::CloseKey(RegistryKey key) {
  // Closing an unknown handle does nothing.
  handles_.erase(key.value);
}

}  // namespace platform
