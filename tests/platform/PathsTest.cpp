/*
 * Checks the path helpers. JoinPath inserts the host delimiter only when neither side supplies
 * one, and its third argument adds a trailing delimiter. FolderOf keeps the trailing delimiter,
 * while FileNameOf and ExtensionOf return what follows the last delimiter or dot, or an empty
 * string.
 */
#include "platform/Paths.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The host's own delimiter goes in where one is missing; on Windows "/" counts as one too.
TEST(PathsTest, JoinPathPutsExactlyOneDelimiterBetweenParts) {
  const std::string d(1, platform::kPathDelimiter);
  EXPECT_EQ(platform::JoinPath("/p/", "language.def"), "/p/language.def");
  EXPECT_EQ(platform::JoinPath("/p", "language.def"), "/p" + d + "language.def");
  // A leading delimiter on the second part merges with the first part's trailing one, so the
  // result never has two.
  EXPECT_EQ(platform::JoinPath("/p/", "/Language"), "/p/Language");
  EXPECT_EQ(platform::JoinPath("/p/Language", "English", true), "/p/Language" + d + "English" + d);
  EXPECT_EQ(platform::JoinPath("", "dslsetup"), "dslsetup");
#ifdef _WIN32
  EXPECT_EQ(platform::JoinPath("C:\\p\\", "\\Language"), "C:\\p\\Language");
  EXPECT_EQ(platform::FolderOf("C:\\p/x\\setup.exe"), "C:\\p/x\\");
#endif
}

TEST(PathsTest, SplitsAnExecutablePath) {
  EXPECT_EQ(platform::FolderOf("/opt/x/dslsetup"), "/opt/x/");
  EXPECT_EQ(platform::FolderOf("dslsetup"), "");
  EXPECT_EQ(platform::FileNameOf("/opt/x/dslsetup"), "dslsetup");
  EXPECT_EQ(platform::FileNameOf("/opt/x/"), "");
  EXPECT_EQ(platform::ExtensionOf("setup.exe"), ".exe");
  EXPECT_EQ(platform::ExtensionOf("dslsetup"), "");
  // Only the last dot counts: "a.b.c" gives ".c".
  EXPECT_EQ(platform::ExtensionOf("a.b.c"), ".c");
}

}  // namespace
