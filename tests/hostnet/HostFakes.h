#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "hostnet/OsFamily.h"
#include "platform/MemoryRegistry.h"
#include "platform/Processes.h"
#include "platform/SystemFacts.h"

namespace hostnet_test {

// Version words that GetVersion() reports for one system of each family.
inline constexpr std::uint32_t kVersionOf[] = {
    0x80000A04,  // Win98Me: 98 (4.10)
    0x00000004,  // Win95NT4: NT 4.0
    0x00000005,  // Win2000: 5.0
    0x00000105,  // WinXP: 5.1
    0x00000006,  // WinLater: 6.0
};

class FakeFacts : public platform::SystemFacts {
 public:
  explicit FakeFacts(OsFamily family) : version_(kVersionOf[family]) {}
  std::uint32_t VersionWord() const override { return version_; }
  std::uint32_t ProcessId() const override { return 4242; }
  std::uint16_t DefaultLanguageId() const override { return 0x409; }

 private:
  std::uint32_t version_;
};

// Records what would have been started or restarted.
class ProcessLog : public platform::Processes {
 public:
  bool OpenDocument(const std::string&) override { return true; }
  bool Launch(const std::string&, const std::vector<std::string>&) override { return true; }
  bool LaunchHidden(const std::string& commandLine) override {
    hidden.push_back(commandLine);
    return true;
  }
  bool Restart(platform::RestartMethod method) override {
    restarts.push_back(method);
    return true;
  }
  std::vector<std::string> hidden;
  std::vector<platform::RestartMethod> restarts;
};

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
