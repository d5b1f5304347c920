#pragma once

#include "platform/Registry.h"

namespace platform {

// The registry of a system that has none: no key opens, so every host query falls back to its
// documented default.
class EmptyRegistry : public Registry {
 public:
  RegistryStatus OpenKey(RegistryRoot, const std::string&, RegistryAccess,
                         RegistryKey& key) override {
    key = {};
    return RegistryStatus::NotFound;
  }
  RegistryStatus EnumKey(RegistryKey, std::uint32_t, std::span<char>, std::uint32_t&) override {
    return RegistryStatus::InvalidHandle;
  }
  RegistryStatus QueryValue(RegistryKey, const std::string&, RegistryType&, std::span<std::uint8_t>,
                            std::uint32_t&) override {
    return RegistryStatus::InvalidHandle;
  }
  RegistryStatus SetValue(RegistryKey, const std::string&, RegistryType,
                          std::span<const std::uint8_t>) override {
    return RegistryStatus::InvalidHandle;
  }
  void CloseKey(RegistryKey) override {}
};

}  // namespace platform
