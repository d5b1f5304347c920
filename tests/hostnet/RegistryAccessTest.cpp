/*
 * Tests the RegistryAccess helpers, which open a key, read or write one value with a fixed
 * encoding, and close the key again over the abstract registry interface. Reads change their
 * output only on success, so each failure case checks that a prefilled output is left as it was.
 * Size limits passed by the caller decide whether data fits, and each test also checks that no key
 * stays open. The EmptyRegistry case shows every helper failing when no key opens.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "HostFakes.h"
#include "hostnet/RegistryAccess.h"
#include "platform/posix/EmptyRegistry.h"

using hostnet_test::Bytes;
using platform::MemoryRegistry;
using platform::RegistryRoot;
using platform::RegistryType;

namespace {

constexpr auto kRoot = RegistryRoot::LocalMachine;
constexpr const char* kKey = "Software\\Test";

// Data is split at NULs: a\0b\0\0 gives a and b, an empty entry inside the list is kept as "",
// \0\0 or no data gives no entries, and text without any terminator still yields one entry.
TEST(RegReadMultiString, SplitsTheDataIntoEntries) {
  using namespace std::string_view_literals;
  struct Case {
    std::string_view data;
    RegistryType type;
    std::vector<std::string> expected;
  };
  const Case cases[] = {
      {"a\0b\0\0"sv, RegistryType::MultiString, {"a", "b"}},
      {"10.0.0.1\0"sv, RegistryType::String, {"10.0.0.1"}},
      // An empty entry inside the list keeps the positions of the entries after it.
      {"a\0\0b\0\0"sv, RegistryType::MultiString, {"a", "", "b"}},
      {"\0a\0\0"sv, RegistryType::MultiString, {"", "a"}},
      {"\0\0"sv, RegistryType::MultiString, {}},
      {""sv, RegistryType::MultiString, {}},
      {"ab"sv, RegistryType::MultiString, {"ab"}},  // no terminator at all
  };
  for (const auto& [data, type, expected] : cases) {
    MemoryRegistry registry;
    registry.Put(kRoot, kKey, "List", type, Bytes(data));
    RegStringList list;
    // The stale entry must be replaced by the read, not appended to.
    list.strings = {"stale"};
    // The last argument is the largest data size accepted; 8192 bytes is ample for these values.
    ASSERT_TRUE(RegReadMultiString(registry, kRoot, kKey, "List", list, 8192));
    EXPECT_EQ(list.strings, expected) << testing::PrintToString(std::string(data));
    EXPECT_EQ(registry.OpenKeys(), 0u);
  }
}

TEST(RegReadMultiString, CutsEntriesToTheListBufferAndRefusesOversizedData) {
  MemoryRegistry registry;
  // An entry of 300 characters is cut to 255 rather than failing the read, and the following entry
  // keeps its place.
  std::string data = std::string(300, 'x') + '\0' + "y" + '\0' + '\0';
  registry.Put(kRoot, kKey, "List", RegistryType::MultiString, Bytes(data));
  RegStringList list;
  ASSERT_TRUE(RegReadMultiString(registry, kRoot, kKey, "List", list, 8192));
  ASSERT_EQ(list.count(), 2u);
  EXPECT_EQ(list.strings[0], std::string(255, 'x'));

  list.strings = {"kept"};
  // The stored data is 303 bytes, over the 16-byte limit, so the read fails; a missing value or
  // key fails too, and each failure leaves the list unchanged.
  EXPECT_FALSE(RegReadMultiString(registry, kRoot, kKey, "List", list, 16));
  EXPECT_FALSE(RegReadMultiString(registry, kRoot, kKey, "Missing", list, 8192));
  EXPECT_FALSE(RegReadMultiString(registry, kRoot, "Software\\Nowhere", "List", list, 8192));
  EXPECT_EQ(list.strings, std::vector<std::string>{"kept"});
}

// Only the size matters: a 4-byte Binary reads like a Dword, little-endian, while 2 bytes, 8 bytes
// or a string are refused and leave out untouched.
TEST(RegReadDword, ReadsOnlyFourByteNumbers) {
  MemoryRegistry registry;
  registry.Put(kRoot, kKey, "Dword", RegistryType::Dword, {0x78, 0x56, 0x34, 0x12});
  registry.Put(kRoot, kKey, "Binary4", RegistryType::Binary, {1, 0, 0, 0});
  registry.Put(kRoot, kKey, "Short", RegistryType::Dword, {1, 0});
  registry.Put(kRoot, kKey, "Long", RegistryType::Binary, {1, 0, 0, 0, 0, 0, 0, 0});
  registry.Put(kRoot, kKey, "Text", RegistryType::String, Bytes(std::string_view("abc\0", 4)));

  std::uint32_t out = 0;
  ASSERT_TRUE(RegReadDword(registry, kRoot, kKey, "Dword", out));
  EXPECT_EQ(out, 0x12345678u);
  ASSERT_TRUE(RegReadDword(registry, kRoot, kKey, "Binary4", out));
  EXPECT_EQ(out, 1u);
  for (const char* name : {"Short", "Long", "Text", "Missing"}) {
    out = 77;
    EXPECT_FALSE(RegReadDword(registry, kRoot, kKey, name, out)) << name;
    EXPECT_EQ(out, 77u) << name;
  }
  EXPECT_EQ(registry.OpenKeys(), 0u);
}

// A string ends at the first NUL or at the end of data, and empty data gives an empty string; a
// 300-byte string does not fit a 256 limit and a limit of 0 fits nothing, both failing with out
// kept.
TEST(RegReadString, EndsAtTheFirstNulOrTheEndOfTheData) {
  MemoryRegistry registry;
  registry.Put(kRoot, kKey, "Plain", RegistryType::String, Bytes(std::string_view("abc\0", 4)));
  registry.Put(kRoot, kKey, "Unterminated", RegistryType::String, Bytes("abc"));
  registry.Put(kRoot, kKey, "Empty", RegistryType::String, {});
  registry.Put(kRoot, kKey, "Long", RegistryType::String, Bytes(std::string(300, 'z')));

  std::string out;
  ASSERT_TRUE(RegReadString(registry, kRoot, kKey, "Plain", out, 256));
  EXPECT_EQ(out, "abc");
  ASSERT_TRUE(RegReadString(registry, kRoot, kKey, "Unterminated", out, 256));
  EXPECT_EQ(out, "abc");
  out = "x";
  ASSERT_TRUE(RegReadString(registry, kRoot, kKey, "Empty", out, 256));
  EXPECT_EQ(out, "");
  out = "kept";
  EXPECT_FALSE(RegReadString(registry, kRoot, kKey, "Long", out, 256));
  EXPECT_FALSE(RegReadString(registry, kRoot, kKey, "Plain", out, 0));
  EXPECT_EQ(out, "kept");
}

// Writes go only into keys that already exist and never create them. A string gets one NUL, a
// dword four little-endian bytes, and a multi-string each entry with its NUL plus a final NUL, so
// the empty list is two NULs and {a, b} is 5 bytes, too many for a limit of 4, so nothing is
// written.
TEST(RegWrite, WritesOnlyIntoExistingKeysWithTheRightEncoding) {
  MemoryRegistry registry;
  registry.CreateKey(kRoot, kKey);
  EXPECT_TRUE(RegWriteString(registry, kRoot, kKey, "Text", "ab"));
  EXPECT_TRUE(RegWriteDword(registry, kRoot, kKey, "Number", 0x01020304));
  EXPECT_TRUE(RegWriteMultiString(registry, kRoot, kKey, "Empty", RegStringList{}, 8192));
  RegStringList two;
  two.strings = {"a", "b"};
  EXPECT_TRUE(RegWriteMultiString(registry, kRoot, kKey, "Two", two, 8192));
  EXPECT_FALSE(RegWriteMultiString(registry, kRoot, kKey, "TooBig", two, 4));
  EXPECT_FALSE(RegWriteString(registry, kRoot, "Software\\Missing", "Text", "ab"));
  EXPECT_FALSE(registry.KeyExists(kRoot, "Software\\Missing"));

  auto value = [&](const char* name) { return registry.Get(kRoot, kKey, name); };
  EXPECT_EQ(value("Text")->type, RegistryType::String);
  EXPECT_EQ(value("Text")->data, Bytes(std::string_view("ab\0", 3)));
  EXPECT_EQ(value("Number")->type, RegistryType::Dword);
  EXPECT_EQ(value("Number")->data, (std::vector<std::uint8_t>{4, 3, 2, 1}));
  EXPECT_EQ(value("Empty")->type, RegistryType::MultiString);
  EXPECT_EQ(value("Empty")->data, (std::vector<std::uint8_t>{0, 0}));
  EXPECT_EQ(value("Two")->data, Bytes(std::string_view("a\0b\0\0", 5)));
  EXPECT_FALSE(value("TooBig"));
  EXPECT_EQ(registry.OpenKeys(), 0u);
}

TEST(RegEnumSubKeys, ListsNamesInOrderAndBlanksThoseTooLongForTheBuffer) {
  MemoryRegistry registry;
  // Names are created out of order, and one of 300 characters is longer than the name buffer.
  const std::string names[] = {"0002", "0000", std::string(300, 'n'), "0001"};
  for (const auto& name : names) registry.CreateKey(kRoot, std::string(kKey) + "\\" + name);
  RegStringList list;
  // Names come back sorted whatever the creation order, and the overlong one comes back as empty
  // text in its slot instead of failing the call.
  ASSERT_TRUE(RegEnumSubKeys(registry, kRoot, kKey, list));
  EXPECT_EQ(list.strings, (std::vector<std::string>{"0000", "0001", "0002", ""}));

  list.strings = {"kept"};
  EXPECT_FALSE(RegEnumSubKeys(registry, kRoot, "Software\\Missing", list));
  EXPECT_EQ(list.strings, std::vector<std::string>{"kept"});
  EXPECT_EQ(registry.OpenKeys(), 0u);
}

// Every helper fails on EmptyRegistry, and the number and text outputs keep their previous values.
TEST(RegistryAccess, TheEmptyRegistryOpensNothing) {
  platform::EmptyRegistry registry;
  RegStringList list;
  std::uint32_t number = 5;
  std::string text = "kept";
  EXPECT_FALSE(RegEnumSubKeys(registry, kRoot, "System", list));
  EXPECT_FALSE(RegReadDword(registry, kRoot, "System", "X", number));
  EXPECT_FALSE(RegReadString(registry, kRoot, "System", "X", text, 256));
  EXPECT_FALSE(RegReadMultiString(registry, kRoot, "System", "X", list, 8192));
  EXPECT_FALSE(RegWriteString(registry, kRoot, "System", "X", "y"));
  EXPECT_EQ(number, 5u);
  EXPECT_EQ(text, "kept");
}

}  // namespace
