#include "platform/Paths.h"

#include <gtest/gtest.h>

namespace {

TEST(PathsTest, JoinPathPutsExactlyOneDelimiterBetweenParts) {
  EXPECT_EQ(platform::JoinPath("/p/", "language.def"), "/p/language.def");
  EXPECT_EQ(platform::JoinPath("/p", "language.def"), "/p/language.def");
  EXPECT_EQ(platform::JoinPath("/p/", "/Language"), "/p/Language");
  EXPECT_EQ(platform::JoinPath("/p/Language", "English", true), "/p/Language/English/");
  EXPECT_EQ(platform::JoinPath("", "dslsetup"), "dslsetup");
}

TEST(PathsTest, SplitsAnExecutablePath) {
  EXPECT_EQ(platform::FolderOf("/opt/x/dslsetup"), "/opt/x/");
  EXPECT_EQ(platform::FolderOf("dslsetup"), "");
  EXPECT_EQ(platform::FileNameOf("/opt/x/dslsetup"), "dslsetup");
  EXPECT_EQ(platform::FileNameOf("/opt/x/"), "");
  EXPECT_EQ(platform::ExtensionOf("setup.exe"), ".exe");
  EXPECT_EQ(platform::ExtensionOf("dslsetup"), "");
  EXPECT_EQ(platform::ExtensionOf("a.b.c"), ".c");
}

}  // namespace
