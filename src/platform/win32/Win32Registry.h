/*
 * Declares the advapi32-backed Registry: keys are opened, used for enumeration and value access,
 * then released with CloseKey.
 */
#pragma once

#include "platform/Registry.h"

namespace platform {

// The system registry through advapi32.
class Win32Registry : public Registry {
 public:
  // key is written only on success, and the opened handle stays the caller's until CloseKey.
  RegistryStatus OpenKey(RegistryRoot root, const std::string& path, RegistryAccess access,
                         RegistryKey& key) override;
  RegistryStatus EnumKey(RegistryKey key, std::uint32_t index, std::span<char> name,
                         std::uint32_t& length) override;
  RegistryStatus QueryValue(RegistryKey key, const std::string& name, RegistryType& type,
                            std::span<std::uint8_t> data, std::uint32_t& size) override;
  RegistryStatus SetValue(RegistryKey key, const std::string& name, RegistryType type,
                          std::span<const std::uint8_t> data) override;
  void CloseKey(RegistryKey key) override;
};

}  // namespace platform
