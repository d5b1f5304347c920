#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace platform {

// The registry services the host network code uses, shaped after the Win32 calls
// (RegOpenKeyExA, RegEnumKeyExA, RegQueryValueExA, RegSetValueExA, RegCloseKey).
enum class RegistryRoot { LocalMachine, CurrentUser };
enum class RegistryAccess { Read, Write };

// Value types with their Win32 numbers, so data round-trips through .reg files unchanged.
enum class RegistryType : std::uint32_t {
  None = 0,
  String = 1,        // REG_SZ
  ExpandString = 2,  // REG_EXPAND_SZ
  Binary = 3,        // REG_BINARY
  Dword = 4,         // REG_DWORD
  MultiString = 7,   // REG_MULTI_SZ
  Qword = 11,        // REG_QWORD
};

enum class RegistryStatus {
  Success,
  NotFound,      // no such key or value
  MoreData,      // the buffer is too small; the size needed is reported
  NoMoreItems,   // enumeration index past the last subkey
  AccessDenied,  // e.g. writing through a key opened for reading
  InvalidHandle,
};

// An opaque open key; 0 is never a valid key.
struct RegistryKey {
  std::uintptr_t value = 0;
  bool Valid() const { return value != 0; }
};

class Registry {
 public:
  virtual ~Registry() = default;

  // Opens an existing key below `root` ("A\B\C", case-insensitive). Never creates one.
  virtual RegistryStatus OpenKey(RegistryRoot root, const std::string& path, RegistryAccess access,
                                 RegistryKey& key) = 0;

  // The name of subkey `index` into `name` with its terminating NUL; `length` receives the name's
  // length without the NUL. MoreData when the name and its NUL do not fit.
  virtual RegistryStatus EnumKey(RegistryKey key, std::uint32_t index, std::span<char> name,
                                 std::uint32_t& length) = 0;

  // Copies value `name` into `data`. `size` receives the bytes stored or, with MoreData, the
  // bytes needed; an empty `data` only asks for type and size. The data is stored as it was set:
  // nothing terminates a string that was stored without its NUL.
  virtual RegistryStatus QueryValue(RegistryKey key, const std::string& name, RegistryType& type,
                                    std::span<std::uint8_t> data, std::uint32_t& size) = 0;

  // Creates or replaces value `name`; the key must have been opened for writing.
  virtual RegistryStatus SetValue(RegistryKey key, const std::string& name, RegistryType type,
                                  std::span<const std::uint8_t> data) = 0;

  virtual void CloseKey(RegistryKey key) = 0;
};

}  // namespace platform
