/*
 * Typed reads and writes of registry values over the platform Registry interface. Each call opens
 * its key for that call alone through a wrapper that closes it again, then queries or sets raw
 * bytes and converts them to DWORDs, strings or NUL-separated lists. Each function reports failure
 * by returning false and leaves its output untouched when the key or value cannot be read. Subkey
 * enumeration first counts the entries, then reads each name.
 */
#include "hostnet/RegistryAccess.h"

#include <algorithm>
#include <cstring>

using platform::Registry;
using platform::RegistryAccess;
using platform::RegistryKey;
using platform::RegistryRoot;
using platform::RegistryStatus;
using platform::RegistryType;

namespace {

// An open key that closes itself.
class OpenKey {
 public:
  OpenKey(Registry& registry, RegistryRoot root, const std::string& path, RegistryAccess access)
      : registry_(registry) {
    // A failed open resets the key to its empty default, so Valid() is false and the destructor
    // closes nothing.
    if (registry_.OpenKey(root, path, access, key_) != RegistryStatus::Success) key_ = {};
  }
  ~OpenKey() {
    if (key_.Valid()) registry_.CloseKey(key_);
  }
  // A copy would close the same key a second time.
  OpenKey(const OpenKey&) = delete;
  OpenKey& operator=(const OpenKey&) = delete;

  bool Valid() const { return key_.Valid(); }
  RegistryKey Key() const { return key_; }

 private:
  Registry& registry_;
  RegistryKey key_;
};

// Enumerating a key the registry keeps changing must still end.
constexpr std::uint32_t kMaxSubKeys = 1u << 16;

bool Query(Registry& registry, RegistryRoot root, const std::string& path, const std::string& name,
           std::vector<std::uint8_t>& buffer, RegistryType& type, std::uint32_t& size) {
  OpenKey key(registry, root, path, RegistryAccess::Read);
  if (!key.Valid()) return false;
  size = 0;
  if (registry.QueryValue(key.Key(), name, type, buffer, size) != RegistryStatus::Success)
    return false;
  // Whatever size QueryValue reports, later indexing into the buffer stays inside it.
  size = std::min<std::uint32_t>(size, static_cast<std::uint32_t>(buffer.size()));
  return true;
}

bool Set(Registry& registry, RegistryRoot root, const std::string& path, const std::string& name,
         RegistryType type, std::span<const std::uint8_t> data) {
  OpenKey key(registry, root, path, RegistryAccess::Write);
  return key.Valid() && registry.SetValue(key.Key(), name, type, data) == RegistryStatus::Success;
}

std::string CutToBuffer(std::string text, std::size_t maxLength) {
  if (maxLength == 0) return {};
  // One place is kept for a terminator, as in a fixed buffer: with maxLength 256 at most 255
  // characters remain.
  if (text.size() > maxLength - 1) text.resize(maxLength - 1);
  return text;
}

}  // namespace

bool RegEnumSubKeys(Registry& registry, RegistryRoot root, const std::string& path,
                    RegStringList& list) {
  OpenKey key(registry, root, path, RegistryAccess::Read);
  if (!key.Valid()) return false;
  list.strings.clear();
  // A name too long for the buffer still counts: only the end of the list stops the count.
  std::vector<char> name(std::max<std::size_t>(list.maxLength, 1));
  std::uint32_t count = 0;
  for (; count < kMaxSubKeys; ++count) {
    std::uint32_t length = 0;
    const RegistryStatus status = registry.EnumKey(key.Key(), count, name, length);
    // MoreData only means the name was too long, so that index is still counted; any other status
    // ends the list. kMaxSubKeys bounds the loop.
    if (status != RegistryStatus::Success && status != RegistryStatus::MoreData) break;
  }
  std::vector<char> buffer(list.maxLength);
  for (std::uint32_t i = 0; i < count; ++i) {
    std::uint32_t length = 0;
    // A name that does not fit with room for a terminator, or whose second read fails, becomes "",
    // so each string keeps its registry index.
    if (registry.EnumKey(key.Key(), i, buffer, length) == RegistryStatus::Success &&
        length < buffer.size()) {
      list.strings.emplace_back(buffer.data(), length);
    } else {
      list.strings.emplace_back();
    }
  }
  return true;
}

bool RegReadDword(Registry& registry, RegistryRoot root, const std::string& path,
                  const std::string& name, std::uint32_t& out) {
  std::vector<std::uint8_t> buffer(4);
  RegistryType type = RegistryType::None;
  std::uint32_t size = 0;
  if (!Query(registry, root, path, name, buffer, type, size)) return false;
  // Fewer bytes would leave part of the number undefined; text is not a number.
  if (size != 4 || (type != RegistryType::Dword && type != RegistryType::Binary)) return false;
  // The bytes are little-endian: 01 00 00 00 gives 1.
  out = static_cast<std::uint32_t>(buffer[0]) | static_cast<std::uint32_t>(buffer[1]) << 8 |
        static_cast<std::uint32_t>(buffer[2]) << 16 | static_cast<std::uint32_t>(buffer[3]) << 24;
  return true;
}

bool RegWriteDword(Registry& registry, RegistryRoot root, const std::string& path,
                   const std::string& name, std::uint32_t value) {
  // Stored little-endian, the inverse of RegReadDword.
  const std::uint8_t data[4] = {
      static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8),
      static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 24)};
  return Set(registry, root, path, name, RegistryType::Dword, data);
}

bool RegReadString(Registry& registry, RegistryRoot root, const std::string& path,
                   const std::string& name, std::string& out, std::size_t size) {
  std::vector<std::uint8_t> buffer(size);
  RegistryType type = RegistryType::None;
  std::uint32_t length = 0;
  // An empty buffer would only ask for the size; such a read cannot hold any text.
  if (size == 0 || !Query(registry, root, path, name, buffer, type, length)) return false;
  // Text stops at the first NUL within the returned length; without one, every returned byte is
  // kept.
  const auto end = std::find(buffer.begin(), buffer.begin() + length, 0);
  out.assign(buffer.begin(), end);
  return true;
}

bool RegWriteString(Registry& registry, RegistryRoot root, const std::string& path,
                    const std::string& name, const std::string& text) {
  std::vector<std::uint8_t> data(text.begin(), text.end());
  // The value is stored with its terminating NUL.
  data.push_back(0);
  return Set(registry, root, path, name, RegistryType::String, data);
}

bool RegReadMultiString(Registry& registry, RegistryRoot root, const std::string& path,
                        const std::string& name, RegStringList& list, std::size_t bufferSize) {
  std::vector<std::uint8_t> buffer(bufferSize);
  RegistryType type = RegistryType::None;
  std::uint32_t length = 0;
  if (bufferSize == 0 || !Query(registry, root, path, name, buffer, type, length)) return false;
  list.strings.clear();
  std::size_t end = length;
  while (end > 0 && buffer[end - 1] == 0) --end;
  std::size_t start = 0;
  while (start < end) {
    std::size_t stop = start;
    while (stop < end && buffer[stop] != 0) ++stop;
    list.strings.push_back(
        CutToBuffer(std::string(buffer.begin() + start, buffer.begin() + stop), list.maxLength));
    start = stop + 1;
  }
  return true;
}

bool RegWriteMultiString(Registry& registry, RegistryRoot root, const std::string& path,
                         const std::string& name, const RegStringList& list,
                         std::size_t bufferSize) {
  std::vector<std::uint8_t> data;
  for (const auto& text : list.strings) {
    data.insert(data.end(), text.begin(), text.end());
    data.push_back(0);
  }
  // The list ends with an extra NUL: ["a", "b"] becomes a 0 b 0 0, five bytes. An empty list gets
  // a second zero so that it is still two bytes.
  data.push_back(0);
  if (list.strings.empty()) data.push_back(0);
  // A list too large for the buffer is refused without writing anything.
  if (data.size() > bufferSize) return false;
  return Set(registry, root, path, name, RegistryType::MultiString, data);
}
