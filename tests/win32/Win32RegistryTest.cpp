// The registry adapter against the system registry (Wine's own under Wine), in a key of its own
// under HKEY_CURRENT_USER that the fixture creates and removes.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <string>
#include <vector>

#include "platform/win32/Win32Registry.h"

namespace {

using platform::RegistryAccess;
using platform::RegistryKey;
using platform::RegistryRoot;
using platform::RegistryStatus;
using platform::RegistryType;

class Win32RegistryTest : public ::testing::Test {
 protected:
  // The process id in the key name keeps test processes that run at the same time apart.
  Win32RegistryTest() : path("Software\\dslsetup-test-" + std::to_string(::GetCurrentProcessId())) {
    // The adapter never creates keys: the test makes its own, with two subkeys.
    for (const char* sub : {"", "\\Alpha", "\\Beta"}) {
      HKEY made = nullptr;
      EXPECT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, (path + sub).c_str(), 0, nullptr, 0,
                                  KEY_ALL_ACCESS, nullptr, &made, nullptr),
                ERROR_SUCCESS);
      ::RegCloseKey(made);
    }
  }
  // RegDeleteTreeA removes the key together with its subkeys and values, so nothing remains after
  // a test.
  ~Win32RegistryTest() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, path.c_str()); }

  std::string path;
  platform::Win32Registry registry;
};

TEST_F(Win32RegistryTest, ValuesOfEveryTypeRoundTrip) {
  // The key is opened with Write access so the values can be set.
  RegistryKey key;
  ASSERT_EQ(registry.OpenKey(RegistryRoot::CurrentUser, path, RegistryAccess::Write, key),
            RegistryStatus::Success);
  struct Case {
    const char* name;
    RegistryType type;
    std::vector<std::uint8_t> data;
  };
  // Covers each value type. Unterminated shows that a string is stored exactly as given, with no
  // NUL added. Empty stores a zero-length value.
  const std::array cases{
      Case{
          "Text", RegistryType::String, {'1', '9', '2', '.', '1', '6', '8', '.', '1', '.', '1', 0}},
      Case{"Unterminated", RegistryType::String, {'a', 'b'}},
      Case{"Number", RegistryType::Dword, {1, 0, 0, 0}},
      Case{"Bytes", RegistryType::Binary, {0, 0xFF, 0x10}},
      Case{"List", RegistryType::MultiString, {'a', 0, 'b', 0, 0}},
      Case{"Wide", RegistryType::Qword, {1, 2, 3, 4, 5, 6, 7, 8}},
      Case{"Empty", RegistryType::Binary, {}},
  };
  for (const auto& [name, type, data] : cases) {
    ASSERT_EQ(registry.SetValue(key, name, type, data), RegistryStatus::Success) << name;
    RegistryType readType = RegistryType::None;
    // 32 bytes hold the largest case, the 12-byte Text string.
    std::array<std::uint8_t, 32> buffer{};
    std::uint32_t size = 0;
    ASSERT_EQ(registry.QueryValue(key, name, readType, buffer, size), RegistryStatus::Success)
        << name;
    EXPECT_EQ(readType, type) << name;
    // Only the first size bytes were written, so only those are compared with the data.
    EXPECT_EQ(std::vector<std::uint8_t>(buffer.begin(), buffer.begin() + size), data) << name;
  }
  registry.CloseKey(key);
}

TEST_F(Win32RegistryTest, SizesMissingValuesAndReadOnlyKeys) {
  RegistryKey key;
  ASSERT_EQ(registry.OpenKey(RegistryRoot::CurrentUser, path, RegistryAccess::Write, key),
            RegistryStatus::Success);
  const std::vector<std::uint8_t> data{'h', 'e', 'l', 'l', 'o', 0};
  ASSERT_EQ(registry.SetValue(key, "Greeting", RegistryType::String, data),
            RegistryStatus::Success);
  registry.CloseKey(key);

  // Opened again with Read access, so below reads succeed and writes are refused.
  ASSERT_EQ(registry.OpenKey(RegistryRoot::CurrentUser, path, RegistryAccess::Read, key),
            RegistryStatus::Success);
  RegistryType type = RegistryType::None;
  std::uint32_t size = 0;
  // No buffer: type and size only.
  EXPECT_EQ(registry.QueryValue(key, "Greeting", type, {}, size), RegistryStatus::Success);
  EXPECT_EQ(type, RegistryType::String);
  // The size of six counts the trailing NUL of "hello".
  EXPECT_EQ(size, data.size());
  std::array<std::uint8_t, 5> small{};  // one byte short
  // With MoreData the size still reports the six bytes needed, so a caller can retry with a large
  // enough buffer, as the next call does.
  EXPECT_EQ(registry.QueryValue(key, "Greeting", type, small, size), RegistryStatus::MoreData);
  EXPECT_EQ(size, data.size());
  std::array<std::uint8_t, 6> exact{};
  EXPECT_EQ(registry.QueryValue(key, "Greeting", type, exact, size), RegistryStatus::Success);
  EXPECT_EQ(registry.QueryValue(key, "Nothing", type, exact, size), RegistryStatus::NotFound);
  // Writing through a key opened for reading gives AccessDenied instead of a generic failure.
  EXPECT_EQ(registry.SetValue(key, "Greeting", RegistryType::String, data),
            RegistryStatus::AccessDenied);
  registry.CloseKey(key);

  RegistryKey missing;
  // A subkey that was never created gives NotFound and leaves the key invalid.
  EXPECT_EQ(
      registry.OpenKey(RegistryRoot::CurrentUser, path + "\\Gamma", RegistryAccess::Read, missing),
      RegistryStatus::NotFound);
  EXPECT_FALSE(missing.Valid());
}

TEST_F(Win32RegistryTest, SubkeysAreEnumeratedUntilNoMoreItems) {
  // substr(8) drops the eight letters of "Software", so the path names the same key written in
  // capitals.
  RegistryKey key;
  // Key paths are case-insensitive.
  ASSERT_EQ(registry.OpenKey(RegistryRoot::CurrentUser, "SOFTWARE" + path.substr(8),
                             RegistryAccess::Read, key),
            RegistryStatus::Success);
  std::vector<std::string> names;
  std::array<char, 6> name{};  // "Alpha" and its NUL just fit
  // length receives the name length without its NUL, so "Alpha" gives 5.
  std::uint32_t length = 0;
  // Indices count up from 0 until NoMoreItems; any other status fails the test.
  for (std::uint32_t index = 0;; ++index) {
    const RegistryStatus status = registry.EnumKey(key, index, name, length);
    if (status == RegistryStatus::NoMoreItems) break;
    ASSERT_EQ(status, RegistryStatus::Success);
    names.emplace_back(name.data(), length);
  }
  EXPECT_EQ(names, (std::vector<std::string>{"Alpha", "Beta"}));
  std::array<char, 5> tooSmall{};  // no room for the NUL after "Alpha"
  // MoreData is returned instead of a name cut to fit the buffer.
  EXPECT_EQ(registry.EnumKey(key, 0, tooSmall, length), RegistryStatus::MoreData);
  registry.CloseKey(key);
}

}  // namespace
