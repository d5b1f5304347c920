/*
 * Checks the Windows-style reading and writing rules of PrivateProfileFile through table-driven
 * cases on real files in a TempFolder. Read cases pin down trimming, quote removal, comment lines,
 * duplicate names, line ends and how the buffer size cuts results. Write cases pin down which
 * bytes a write may change. The last tests cover refused writes, the parse cache counted by
 * Parses(), and the file mode after a rewrite.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <filesystem>
#include <string>

#include "../support/TempFolder.h"
#include "platform/posix/PrivateProfileFile.h"

namespace {

using platform::PrivateProfileFile;

constexpr std::size_t kBuffer = 4096;

// bufferSize counts a terminator, so at most bufferSize - 1 characters come back: 4 gives abc from
// abcdef, and 0 gives nothing.
struct ReadCase {
  const char* name;
  const char* content;
  const char* section;
  const char* key;
  const char* defaultValue;
  std::size_t bufferSize;
  const char* expected;
};

// The cut comes before quote removal: a quoted abc cut to 3 characters is the opening quote plus
// ab, so no pair is left and the quote stays. Only a line whose first non-blank character is a
// semicolon is a comment. A later section whose name differs only in case is skipped whole, so b=3
// is never found. An empty section name reads the keys before the first header. A default loses
// its trailing blanks and quotes and is cut like a value.
constexpr std::array kReadCases{
    ReadCase{"plain", "[S]\nk=v\n", "S", "k", "d", kBuffer, "v"},
    ReadCase{"names ignore case", "[Setup Parameters]\nDefaultTimeout=5\n", "SETUP parameters",
             "defaulttimeout", "d", kBuffer, "5"},
    ReadCase{"queried names trimmed", "[S]\nk=v\n", "  S\t", " k ", "d", kBuffer, "v"},
    ReadCase{"blanks around = and value dropped", "[S]\n\t k \t=  a  b \t\n", "S", "k", "d",
             kBuffer, "a  b"},
    ReadCase{"double quotes removed", "[S]\nk= \"a b \" \n", "S", "k", "d", kBuffer, "a b "},
    ReadCase{"single quotes removed", "[S]\nk='x'\n", "S", "k", "d", kBuffer, "x"},
    ReadCase{"only one pair removed", "[S]\nk=\"\"x\"\"\n", "S", "k", "d", kBuffer, "\"x\""},
    ReadCase{"lone quote kept", "[S]\nk=\"x\n", "S", "k", "d", kBuffer, "\"x"},
    ReadCase{"mismatched quotes kept", "[S]\nk=\"x'\n", "S", "k", "d", kBuffer, "\"x'"},
    ReadCase{"one quote character alone kept", "[S]\nk=\"\n", "S", "k", "d", kBuffer, "\""},
    ReadCase{"cut before quotes are removed", "[S]\nk=\"abc\"\n", "S", "k", "d", 4, "\"ab"},
    ReadCase{"cut to buffer - 1", "[S]\nk=abcdef\n", "S", "k", "d", 4, "abc"},
    ReadCase{"zero buffer", "[S]\nk=abc\n", "S", "k", "d", 0, ""},
    ReadCase{"semicolon line never a key", "[S]\n;k=v\n", "S", ";k", "d", kBuffer, "d"},
    ReadCase{"indented semicolon line", "[S]\n  ;k=v\nk=w\n", "S", "k", "d", kBuffer, "w"},
    ReadCase{"hash is ordinary", "[S]\n#k=v # not a comment\n", "S", "#k", "d", kBuffer,
             "v # not a comment"},
    ReadCase{"no comment after a value", "[S]\nk=v ; tail\n", "S", "k", "d", kBuffer, "v ; tail"},
    ReadCase{"first duplicate key wins", "[S]\nk=1\nK=2\n", "S", "k", "d", kBuffer, "1"},
    ReadCase{"first duplicate section wins", "[S]\na=1\n[s]\na=2\nb=3\n", "S", "b", "d", kBuffer,
             "d"},
    ReadCase{"keys before any section", "k=top\n[S]\nk=v\n", "", "k", "d", kBuffer, "top"},
    ReadCase{"header trimmed", "[  S 1 ]\nk=v\n", "S 1", "k", "d", kBuffer, "v"},
    ReadCase{"text after ] ignored", " [S] trailing\nk=v\n", "S", "k", "d", kBuffer, "v"},
    ReadCase{"unclosed [ is no header", "[S]\n[T\nk=v\n", "S", "k", "d", kBuffer, "v"},
    ReadCase{"CRLF line ends", "[S]\r\nk=v\r\nm=w\r\n", "S", "k", "d", kBuffer, "v"},
    ReadCase{"CR line ends", "[S]\rk=v\rm=w\r", "S", "m", "d", kBuffer, "w"},
    ReadCase{"line without = is no key", "[S]\nk\nk=v\n", "S", "k", "d", kBuffer, "v"},
    ReadCase{"empty value is not the default", "[S]\nk=\n", "S", "k", "d", kBuffer, ""},
    ReadCase{"blank value is empty", "[S]\nk=  \t\n", "S", "k", "d", kBuffer, ""},
    ReadCase{"inner = kept", "[S]\nk=a=b\n", "S", "k", "d", kBuffer, "a=b"},
    ReadCase{"key in another section", "[S]\nk=v\n[T]\n", "T", "k", "d", kBuffer, "d"},
    ReadCase{"missing section", "[S]\nk=v\n", "X", "k", "d", kBuffer, "d"},
    ReadCase{"default trailing spaces removed", "", "S", "k", "  d  ", kBuffer, "  d"},
    ReadCase{"default quotes removed", "", "S", "k", "\"d\"", kBuffer, "d"},
    ReadCase{"default cut", "", "S", "k", "default", 3, "de"},
    ReadCase{"last line without line end", "[S]\nk=v", "S", "k", "d", kBuffer, "v"},
    ReadCase{"UTF-8 byte order mark skipped", "\xEF\xBB\xBF[S]\r\nk=v\r\n", "S", "k", "d", kBuffer,
             "v"},
};

TEST(PrivateProfileFile, ReadsWithTheWindowsRules) {
  TempFolder folder;
  for (const auto& c : kReadCases) {
    // A new instance for each case, so the parse cache never carries one case's content into the
    // next.
    PrivateProfileFile profile;
    const auto path = folder.Write("read.ini", c.content);
    EXPECT_EQ(profile.GetString(c.section, c.key, c.defaultValue, c.bufferSize, path), c.expected)
        << c.name;
  }
}

TEST(PrivateProfileFile, MissingOrUnreadableFileGivesTheDefault) {
  TempFolder folder;
  PrivateProfileFile profile;
  // The default is still processed, so its trailing blank is dropped.
  EXPECT_EQ(profile.GetString("S", "k", "d ", kBuffer, folder.Path("missing.ini")), "d");
  EXPECT_EQ(profile.GetString("S", "k", "d", kBuffer, folder.Path("")), "d");  // a folder
  EXPECT_EQ(profile.GetString("S", "k", "d", kBuffer, ""), "d");
}

struct WriteCase {
  const char* name;
  const char* before;
  const char* section;
  const char* key;
  const char* value;
  const char* after;
};

// A replaced line keeps the key's spelling, its indentation and its own line end, but is rebuilt
// as key=value with no blanks. A new key goes right after the section's last non-blank line. A new
// section goes at the file's end, using the file's line end. With duplicate sections only the
// first is searched and changed. A commented key is no match, so a new line is added.
constexpr std::array kWriteCases{
    WriteCase{"replace in place keeping the key's spelling",
              "; head\n[UI Settings]\n  Form.Left = 10 \nForm.Top=5\n", "ui settings", "form.left",
              "42", "; head\n[UI Settings]\n  Form.Left=42\nForm.Top=5\n"},
    WriteCase{"only the first duplicate replaced", "[S]\nk=1\nk=2\n", "S", "K", "3",
              "[S]\nk=3\nk=2\n"},
    WriteCase{"new key after the section's last line", "[S]\na=1\n\n[T]\nb=2\n", "S", "c", "3",
              "[S]\na=1\nc=3\n\n[T]\nb=2\n"},
    WriteCase{"new key in an empty section", "[S]\n[T]\n", "S", "k", "v", "[S]\nk=v\n[T]\n"},
    WriteCase{"new section at the end", "[S]\na=1\n", "T", "k", "v", "[S]\na=1\n[T]\nk=v\n"},
    WriteCase{"end without line break", "[S]\na=1", "S", "k", "v", "[S]\na=1\nk=v\n"},
    WriteCase{"CRLF file stays CRLF", "[S]\r\na=1\r\n", "T", "k", "v",
              "[S]\r\na=1\r\n[T]\r\nk=v\r\n"},
    WriteCase{"duplicate section: first one changed", "[S]\na=1\n[S]\nb=2\n", "S", "b", "9",
              "[S]\na=1\nb=9\n[S]\nb=2\n"},
    WriteCase{"empty value", "[S]\nk=v\n", "S", "k", "", "[S]\nk=\n"},
    WriteCase{"commented key untouched", "[S]\n;k=v\n", "S", "k", "w", "[S]\n;k=v\nk=w\n"},
    WriteCase{"odd lines kept byte for byte", "junk line\r\n[S] x\n\tk\t=\tv\t\r\n", "S", "k", "w",
              "junk line\r\n[S] x\n\tk=w\r\n"},
    WriteCase{"into an empty file", "", "S", "k", "v", "[S]\nk=v\n"},
    WriteCase{"byte order mark kept", "\xEF\xBB\xBF[S]\nk=v\n", "S", "k", "w",
              "\xEF\xBB\xBF[S]\nk=w\n"},
};

TEST(PrivateProfileFile, WritesChangeOnlyTheirLine) {
  TempFolder folder;
  for (const auto& c : kWriteCases) {
    PrivateProfileFile profile;
    const auto path = folder.Write("write.ini", c.before);
    ASSERT_TRUE(profile.WriteString(c.section, c.key, c.value, path)) << c.name;
    EXPECT_EQ(TempFolder::Read(path), c.after) << c.name;
    // Reading back through the same instance checks that the write left its cached view matching
    // the file; these values have no quotes or edge blanks, so they return unchanged.
    EXPECT_EQ(profile.GetString(c.section, c.key, "d", kBuffer, path), c.value) << c.name;
  }
}

TEST(PrivateProfileFile, WriteCreatesAMissingFile) {
  TempFolder folder;
  PrivateProfileFile profile;
  const auto path = folder.Path("new.ini");
  ASSERT_TRUE(profile.WriteString("UI Settings", "Application.Title", "Setup", path));
  // The second key joins the section the first write created.
  ASSERT_TRUE(profile.WriteString("UI Settings", "FM_Main.Caption", "Main", path));
  EXPECT_EQ(TempFolder::Read(path),
            "[UI Settings]\nApplication.Title=Setup\nFM_Main.Caption=Main\n");
}

TEST(PrivateProfileFile, WritesThatWouldBreakTheFileAreRefused) {
  TempFolder folder;
  const std::string original = "[S]\nk=v\n";
  struct Case {
    const char* section;
    const char* key;
    const char* value;
  };
  // Each of these would break the file or read back differently. A line break in a value or key
  // starts a new line, and a newline or closing bracket in the section breaks the header. An
  // equals sign would split the key, a leading semicolon makes a comment, a bracketed key reads as
  // a header, and an empty key names nothing.
  constexpr std::array cases{
      Case{"S", "k", "two\nlines"}, Case{"S", "k", "cr\r"}, Case{"S\n[T", "k", "v"},
      Case{"S]x", "k", "v"},        Case{"S", "a=b", "v"},  Case{"S", ";k", "v"},
      Case{"S", "[T]", "v"},        Case{"S", "", "v"},     Case{"S", "k\n", "v"},
  };
  for (const auto& [section, key, value] : cases) {
    PrivateProfileFile profile;
    const auto path = folder.Write("refuse.ini", original);
    EXPECT_FALSE(profile.WriteString(section, key, value, path)) << section << "/" << key;
    // A refused write must not touch the file.
    EXPECT_EQ(TempFolder::Read(path), original);
  }
  PrivateProfileFile profile;
  EXPECT_FALSE(profile.WriteString("S", "k", "v", folder.Path("")));  // a folder
  // A missing parent folder is not created.
  EXPECT_FALSE(profile.WriteString("S", "k", "v", folder.Path("no/such/folder.ini")));
}

TEST(PrivateProfileFile, ParsesOnceUntilTheFileChanges) {
  TempFolder folder;
  PrivateProfileFile profile;
  const auto path = folder.Write("cache.ini", "[S]\nk=1\n");
  // A hundred reads of an unchanged file parse it only once.
  for (int i = 0; i < 100; ++i) profile.GetString("S", "k", "d", kBuffer, path);
  EXPECT_EQ(profile.Parses(), 1u);

  // our own write keeps the cache current without reading the file again
  ASSERT_TRUE(profile.WriteString("S", "k", "2", path));
  EXPECT_EQ(profile.GetString("S", "k", "d", kBuffer, path), "2");
  EXPECT_EQ(profile.Parses(), 1u);

  // a change on disk of a different size is seen at once
  folder.Write("cache.ini", "[S]\nk=333\n");
  EXPECT_EQ(profile.GetString("S", "k", "d", kBuffer, path), "333");
  // same size, other modification time
  folder.Write("cache.ini", "[S]\nk=444\n");
  const timespec times[2] = {{0, UTIME_OMIT}, {12345, 678}};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  EXPECT_EQ(profile.GetString("S", "k", "d", kBuffer, path), "444");

  // replaced by a rename, as editors save
  const auto replacement = folder.Write("replacement.ini", "[S]\nk=555\n");
  // rename puts another file at the same path, and the next read must see its text.
  std::filesystem::rename(replacement, path);
  EXPECT_EQ(profile.GetString("S", "k", "d", kBuffer, path), "555");

  std::filesystem::remove(path);
  EXPECT_EQ(profile.GetString("S", "k", "gone", kBuffer, path), "gone");
  // Four parses: the first load, the size change, the time change and the rename; the read of the
  // missing file adds none.
  EXPECT_EQ(profile.Parses(), 4u);
}

TEST(PrivateProfileFile, WriteKeepsTheFileMode) {
  TempFolder folder;
  PrivateProfileFile profile;
  const auto path = folder.Write("mode.ini", "[S]\n");
  ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
  ASSERT_TRUE(profile.WriteString("S", "k", "v", path));
  struct stat info {};
  ASSERT_EQ(::stat(path.c_str(), &info), 0);
  // Only the permission bits are compared; 0640 must survive the rewrite.
  EXPECT_EQ(info.st_mode & 0777, 0640u);
}

}  // namespace
