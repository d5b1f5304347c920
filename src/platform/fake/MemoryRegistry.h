#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/RegFile.h"
#include "platform/Registry.h"

namespace platform {

// The registry of the tests and fixtures: keys and values in memory, loadable from .reg text.
// Key and value names compare case-insensitively; subkeys enumerate in name order.
class MemoryRegistry : public Registry {
 public:
  struct Value {
    std::string name;
    RegistryType type = RegistryType::None;
    std::vector<std::uint8_t> data;
  };
  // One successful SetValue through the seam, in call order.
  struct Write {
    RegistryRoot root;
    std::string path;
    std::string name;
    RegistryType type;
    std::vector<std::uint8_t> data;
  };
  struct LoadResult {
    bool ok = false;
    std::size_t errorLine = 0;
    std::string error;
  };

  MemoryRegistry();
  ~MemoryRegistry() override;

  // Applies .reg text. On a parse error nothing changes.
  LoadResult LoadRegText(std::string_view text);

  void CreateKey(RegistryRoot root, const std::string& path);
  // Sets a value directly (creating the key), bypassing the write log.
  void Put(RegistryRoot root, const std::string& path, const std::string& name, RegistryType type,
           std::vector<std::uint8_t> data);
  bool KeyExists(RegistryRoot root, const std::string& path) const;
  std::optional<Value> Get(RegistryRoot root, const std::string& path,
                           const std::string& name) const;

  const std::vector<Write>& Writes() const { return writes_; }
  std::size_t OpenKeys() const { return handles_.size(); }

  RegistryStatus OpenKey(RegistryRoot root, const std::string& path, RegistryAccess access,
                         RegistryKey& key) override;
  RegistryStatus EnumKey(RegistryKey key, std::uint32_t index, std::span<char> name,
                         std::uint32_t& length) override;
  RegistryStatus QueryValue(RegistryKey key, const std::string& name, RegistryType& type,
                            std::span<std::uint8_t> data, std::uint32_t& size) override;
  RegistryStatus SetValue(RegistryKey key, const std::string& name, RegistryType type,
                          std::span<const std::uint8_t> data) override;
  void CloseKey(RegistryKey key) override;

 private:
  struct NoCaseLess {
    bool operator()(const std::string& a, const std::string& b) const;
  };
  struct Node {
    std::map<std::string, std::unique_ptr<Node>, NoCaseLess> children;
    std::vector<Value> values;
    Value* FindValue(const std::string& name);
  };
  // Handles keep the path, not the node, so a key removed meanwhile simply stops resolving.
  struct Handle {
    RegistryRoot root;
    std::vector<std::string> path;
    RegistryAccess access;
  };

  Node& RootNode(RegistryRoot root) const;
  Node* Find(RegistryRoot root, const std::vector<std::string>& path) const;
  Node& Create(RegistryRoot root, const std::vector<std::string>& path);
  void Remove(RegistryRoot root, const std::vector<std::string>& path);
  const Handle* FindHandle(RegistryKey key) const;

  std::unique_ptr<Node> localMachine_;
  std::unique_ptr<Node> currentUser_;
  std::map<std::uintptr_t, Handle> handles_;
  std::uintptr_t nextHandle_ = 1;
  std::vector<Write> writes_;
};

}  // namespace platform
