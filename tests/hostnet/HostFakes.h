#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hostnet/OsFamily.h"
#include "platform/fake/FixedSystemFacts.h"
#include "platform/fake/MemoryRegistry.h"

namespace hostnet_test {

// Version words that GetVersion() reports for one system of each family.
inline constexpr std::uint32_t kVersionOf[] = {
    0x80000A04,  // Win98Me: 98 (4.10)
    0x00000004,  // Win95NT4: NT 4.0
    0x00000005,  // Win2000: 5.0
    0x00000105,  // WinXP: 5.1
    0x00000006,  // WinLater: 6.0
};

// The facts of a system of `family`.
inline platform::FixedSystemFacts FakeFacts(OsFamily family) {
  platform::FixedSystemFacts facts;
  facts.versionWord = kVersionOf[family];
  return facts;
}

// Counts how often the registry is asked to open a key.
class CountingRegistry : public platform::MemoryRegistry {
 public:
  platform::RegistryStatus OpenKey(platform::RegistryRoot root, const std::string& path,
                                   platform::RegistryAccess access,
                                   platform::RegistryKey& key) override {
    ++opens;
    return MemoryRegistry::OpenKey(root, path, access, key);
  }
  int opens = 0;
};

inline std::string ReadFixture(const std::string& name) {
  std::ifstream in(std::string(DSLSETUP_TEST_DATA_DIR) + "/hostnet/" + name, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

inline void LoadFixture(platform::MemoryRegistry& registry, const std::string& name) {
  const auto result = registry.LoadRegText(ReadFixture(name));
  ASSERT_TRUE(result.ok) << name << ":" << result.errorLine << ": " << result.error;
}

inline std::vector<std::uint8_t> Bytes(std::string_view text) {
  return {text.begin(), text.end()};
}

}  // namespace hostnet_test
