/*
 * Maps the Registry interface onto advapi32. Opaque RegistryKey values carry the HKEY as an
 * integer, and each Windows result code is folded into a RegistryStatus. A caller opens a key,
 * enumerates its subkeys or queries and sets its values, then closes it. Output parameters are
 * written only on success, or for a query also when the buffer was too small.
 */
#include "platform/win32/Win32Registry.h"

#include <windows.h>

namespace platform {
namespace {

// Five codes map one to one; all others, a missing key included, become NotFound, so callers
// cannot tell other failures from an absent entry.
RegistryStatus StatusOf(LSTATUS result) {
  switch (result) {
    case ERROR_SUCCESS:
      return RegistryStatus::Success;
    case ERROR_MORE_DATA:
      return RegistryStatus::MoreData;
    case ERROR_NO_MORE_ITEMS:
      return RegistryStatus::NoMoreItems;
    case ERROR_ACCESS_DENIED:
      return RegistryStatus::AccessDenied;
    case ERROR_INVALID_HANDLE:
      return RegistryStatus::InvalidHandle;
    default:
      // a missing key or value, or anything else that leaves nothing to read
      return RegistryStatus::NotFound;
  }
}

HKEY Handle(RegistryKey key) {
  return reinterpret_cast<HKEY>(key.value);
}

}  // namespace

RegistryStatus Win32Registry::OpenKey(RegistryRoot root, const std::string& path,
                                      RegistryAccess access, RegistryKey& key) {
  // Any root other than LocalMachine opens under HKEY_CURRENT_USER.
  const HKEY base = root == RegistryRoot::LocalMachine ? HKEY_LOCAL_MACHINE : HKEY_CURRENT_USER;
  // Write access still includes read rights, so a key opened for writing can also be queried.
  const REGSAM rights = access == RegistryAccess::Read ? KEY_READ : KEY_READ | KEY_WRITE;
  HKEY opened = nullptr;
  const RegistryStatus status = StatusOf(::RegOpenKeyExA(base, path.c_str(), 0, rights, &opened));
  // On failure key is left untouched, so whatever the caller held before survives.
  if (status == RegistryStatus::Success) key.value = reinterpret_cast<std::uintptr_t>(opened);
  return status;
}

RegistryStatus Win32Registry::EnumKey(RegistryKey key, std::uint32_t index, std::span<char> name,
                                      std::uint32_t& length) {
  // size goes in as the capacity in characters and comes back as the name length without the
  // terminator; e.g. a 256-char span and the name "Run" give length 3.
  DWORD size = static_cast<DWORD>(name.size());
  const LSTATUS result =
      ::RegEnumKeyExA(Handle(key), index, name.data(), &size, nullptr, nullptr, nullptr, nullptr);
  if (result == ERROR_SUCCESS) length = size;
  return StatusOf(result);
}

RegistryStatus Win32Registry::QueryValue(RegistryKey key, const std::string& name,
                                         RegistryType& type, std::span<std::uint8_t> data,
                                         std::uint32_t& size) {
  DWORD valueType = REG_NONE;
  DWORD valueSize = static_cast<DWORD>(data.size());
  // An empty span passes a null buffer, which asks only for the type and size; the call then
  // succeeds and size reports the bytes needed.
  const LSTATUS result = ::RegQueryValueExA(Handle(key), name.c_str(), nullptr, &valueType,
                                            data.empty() ? nullptr : data.data(), &valueSize);
  // On ERROR_MORE_DATA, size is the full length of the value, so a caller can retry with a larger
  // buffer.
  if (result == ERROR_SUCCESS || result == ERROR_MORE_DATA) {
    // RegistryType travels as the raw REG_* number in both directions; SetValue casts it back the
    // same way.
    type = static_cast<RegistryType>(valueType);
    size = valueSize;
  }
  return StatusOf(result);
}

RegistryStatus Win32Registry::SetValue(RegistryKey key, const std::string& name, RegistryType type,
                                       std::span<const std::uint8_t> data) {
  return StatusOf(::RegSetValueExA(Handle(key), name.c_str(), 0, static_cast<DWORD>(type),
                                   data.data(), static_cast<DWORD>(data.size())));
}

void Win32Registry::CloseKey(RegistryKey key) {
  // A key that is not valid was never opened, so closing it is skipped.
  if (key.Valid()) ::RegCloseKey(Handle(key));
}

}  // namespace platform
