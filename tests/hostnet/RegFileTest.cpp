/*
 * Tests MemoryRegistry's loader for REGEDIT4 text and its key handles. LoadRegText parses the
 * header, key sections and value lines into the in-memory tree and reports ok, the failing line
 * and an error message. A failed load must leave the registry exactly as it was. Lookups by path
 * and value name ignore letter case, and handles opened for reading refuse writes.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "HostFakes.h"
#include "platform/fake/MemoryRegistry.h"

using hostnet_test::Bytes;
using platform::MemoryRegistry;
using platform::RegistryRoot;
using platform::RegistryType;

namespace {

constexpr auto kMachine = RegistryRoot::LocalMachine;

// One load covering default, quoted, dword, hex(7), hex, empty hex, hex(2) and deletion forms,
// with CRLF and LF line endings mixed and a backslash continuation line.
TEST(RegFile, LoadsEveryValueForm) {
  MemoryRegistry registry;
  const auto result = registry.LoadRegText(
      "REGEDIT4\r\n"
      "\r\n"
      "[HKEY_LOCAL_MACHINE\\Software\\Test]\r\n"
      "@=\"default\"\r\n"
      "\"Quoted\"=\"say \\\"hi\\\" in C:\\\\dir\\\\\"\r\n"
      "\"Number\"=dword:0000abcd\r\n"
      "\"List\"=hex(7):61,00,\\\r\n"
      "  62,00,00\r\n"
      "\"Bytes\"=hex:01,ff\r\n"
      "\"Nothing\"=hex:\r\n"
      "\"Expand\"=hex(2):25,00\r\n"
      "[HKEY_CURRENT_USER\\Software\\Other]\n"
      "\"Gone\"=\"x\"\n"
      "\"Gone\"=-\n");
  ASSERT_TRUE(result.ok) << result.errorLine << ": " << result.error;

  // Key path and value names are given in other letter case than written in the text, showing that
  // lookups ignore case.
  auto value = [&](const char* name) { return registry.Get(kMachine, "SOFTWARE\\test", name); };
  EXPECT_EQ(value("")->data, Bytes(std::string_view("default\0", 8)));
  // Escaped quotes and backslashes are unescaped and a NUL terminator added: 19 characters plus
  // the NUL make 20 bytes.
  EXPECT_EQ(value("quoted")->data, Bytes(std::string_view("say \"hi\" in C:\\dir\\\0", 20)));
  EXPECT_EQ(value("Number")->type, RegistryType::Dword);
  // dword digits are hex and stored little-endian: 0000abcd becomes cd ab 00 00.
  EXPECT_EQ(value("Number")->data, (std::vector<std::uint8_t>{0xcd, 0xab, 0, 0}));
  EXPECT_EQ(value("List")->type, RegistryType::MultiString);
  // The hex(7) bytes continued onto the next line join into one multi-string of 5 bytes.
  EXPECT_EQ(value("List")->data, Bytes(std::string_view("a\0b\0\0", 5)));
  EXPECT_EQ(value("Bytes")->type, RegistryType::Binary);
  EXPECT_EQ(value("Bytes")->data, (std::vector<std::uint8_t>{1, 0xff}));
  EXPECT_TRUE(value("Nothing")->data.empty());
  EXPECT_EQ(value("Expand")->type, RegistryType::ExpandString);
  EXPECT_TRUE(registry.KeyExists(RegistryRoot::CurrentUser, "Software\\Other"));
  // A =- line deletes the value set just above it, while the key itself remains.
  EXPECT_FALSE(registry.Get(RegistryRoot::CurrentUser, "Software\\Other", "Gone"));
}

// A [-path] line removes that key with all its subkeys but leaves siblings; HKLM is accepted as a
// short form of HKEY_LOCAL_MACHINE.
TEST(RegFile, RemovesKeysWithEverythingBelowThem) {
  MemoryRegistry registry;
  ASSERT_TRUE(registry
                  .LoadRegText("REGEDIT4\n[HKLM\\A\\B\\C]\n\"v\"=\"1\"\n[HKLM\\A\\D]\n"
                               "[-HKEY_LOCAL_MACHINE\\A\\B]\n")
                  .ok);
  EXPECT_FALSE(registry.KeyExists(kMachine, "A\\B"));
  EXPECT_FALSE(registry.KeyExists(kMachine, "A\\B\\C"));
  EXPECT_TRUE(registry.KeyExists(kMachine, "A\\D"));
}

TEST(RegFile, RejectsBrokenTextWithoutChangingAnything) {
  struct Case {
    std::string_view text;
    std::size_t line;
  };
  const Case cases[] = {
      {"", 0},
      {"[HKLM\\A]\n", 1},
      {"REGEDIT4\n\"v\"=\"outside a key\"\n", 2},
      {"REGEDIT4\n[HKLM\\A\n", 2},
      {"REGEDIT4\n[HKEY_NOWHERE\\A]\n", 2},
      {"REGEDIT4\n[HKLM\\A]\n\"v\"=\"unterminated\n", 3},
      {"REGEDIT4\n[HKLM\\A]\n\"v\"=dword:123456789\n", 3},
      {"REGEDIT4\n[HKLM\\A]\n\"v\"=dword:xyz\n", 3},
      {"REGEDIT4\n[HKLM\\A]\n\"v\"=hex:1g\n", 3},
      {"REGEDIT4\n[HKLM\\A]\n\"v\"=hex:100\n", 3},
      {"REGEDIT4\n[HKLM\\A]\n\"v\"=hex(zz):00\n", 3},
      {"REGEDIT4\n[HKLM\\A]\n\"v\"=text\n", 3},
      {"REGEDIT4\n[HKLM\\A]\n\"v\" \"w\"\n", 3},
      {"REGEDIT4\n[HKLM\\A]\n\"v\"=\"a\" trailing\n", 3},
      {"REGEDIT4\n[HKLM\\A\\\\B]\n", 0},
  };
  for (const auto& [text, line] : cases) {
    MemoryRegistry registry;
    registry.Put(kMachine, "A", "v", RegistryType::String, Bytes("old"));
    const auto result = registry.LoadRegText(text);
    EXPECT_FALSE(result.ok) << text;
    EXPECT_EQ(result.errorLine, line) << text;
    EXPECT_FALSE(result.error.empty()) << text;
    // The preloaded value keeps its bytes and A\B is never created, even when the error comes
    // after earlier lines parsed.
    EXPECT_EQ(registry.Get(kMachine, "A", "v")->data, Bytes("old")) << text;
    EXPECT_FALSE(registry.KeyExists(kMachine, "A\\B")) << text;
  }
}

// A read handle gets AccessDenied on SetValue, and a write handle whose key a later load removed
// gets NotFound; neither attempt appears in the write log.
TEST(MemoryRegistry, KeysOpenedForReadingRefuseWritesAndRemovedKeysStopResolving) {
  MemoryRegistry registry;
  registry.CreateKey(kMachine, "A\\B");
  platform::RegistryKey reader, writer;
  // The lowercase path still opens the key created as A\B.
  ASSERT_EQ(registry.OpenKey(kMachine, "a\\b", platform::RegistryAccess::Read, reader),
            platform::RegistryStatus::Success);
  ASSERT_EQ(registry.OpenKey(kMachine, "A\\B", platform::RegistryAccess::Write, writer),
            platform::RegistryStatus::Success);
  const std::uint8_t one[] = {1, 0, 0, 0};
  EXPECT_EQ(registry.SetValue(reader, "v", RegistryType::Dword, one),
            platform::RegistryStatus::AccessDenied);
  ASSERT_TRUE(registry.LoadRegText("REGEDIT4\n[-HKLM\\A]\n").ok);
  EXPECT_EQ(registry.SetValue(writer, "v", RegistryType::Dword, one),
            platform::RegistryStatus::NotFound);
  registry.CloseKey(reader);
  registry.CloseKey(writer);
  EXPECT_EQ(registry.OpenKeys(), 0u);
  EXPECT_TRUE(registry.Writes().empty());
}

}  // namespace
