/*
 * Tests the startup decisions: which language folder to load and which list item to select, the
 * settings file name derived from the executable, command-line argument recognition, and
 * StrToInt's whole-string conversion with its KvError on failure. ChooseLanguage takes the folder
 * existence check as a callback. Here the callback answers from a set of paths, so no files are
 * touched.
 */
#include "app/StartupChoices.h"

#include <gtest/gtest.h>

#include <set>

#include "common/KvError.h"
#include "platform/Paths.h"
#include "text/NumberText.h"

namespace {

// The folder of a language as the host's paths spell it.
std::string LanguageFolder(const std::string& name) {
  // This uses the same JoinPath calls as the program, so the set lookups match its spelling on
  // every host.
  return platform::JoinPath(platform::JoinPath("/p/", "Language"), name, true);
}

// These are the identifiers passed as the system's primary language. One identifier covers both
// Croatian and Serbian.
constexpr int kEnglish = 9;
constexpr int kFrench = 12;
constexpr int kCroatianSerbian = 26;

// Only the folders named in `languages` exist, under the program folder "/p/".
LanguageChoice Choose(std::set<std::string> languages, int primaryId,
                      const std::string& defaultName = "English") {
  std::set<std::string> folders;
  for (const std::string& name : languages) folders.insert(LanguageFolder(name));
  return ChooseLanguage("/p/", defaultName, primaryId,
                        [&](const std::string& folder) { return folders.contains(folder); });
}

TEST(ChooseLanguageTest, SystemLanguageWithFolderIsLoadedAndSelected) {
  const LanguageChoice choice = Choose({"English", "French", "German"}, kFrench);
  EXPECT_EQ(choice.items, (std::vector<std::string>{"English", "French", "German"}));
  // Items come back in the set's alphabetical order, so French is at index 1.
  EXPECT_EQ(choice.selected, 1);
  EXPECT_EQ(choice.languageFolder, LanguageFolder("French"));
}

TEST(ChooseLanguageTest, SystemLanguageWithoutFolderFallsBackToDefaultAndFirstItem) {
  // The list then shows another language than the one loaded.
  const LanguageChoice choice = Choose({"French", "German"}, kEnglish, "German");
  EXPECT_EQ(choice.items, (std::vector<std::string>{"French", "German"}));
  EXPECT_EQ(choice.selected, 0);
  EXPECT_EQ(choice.languageFolder, LanguageFolder("German"));
}

TEST(ChooseLanguageTest, UnknownSystemLanguageUsesDefaultFolder) {
  // An identifier with no known language selects the first item and loads the default folder.
  const LanguageChoice choice = Choose({"English"}, 0x3FF);
  EXPECT_EQ(choice.selected, 0);
  EXPECT_EQ(choice.languageFolder, LanguageFolder("English"));
}

TEST(ChooseLanguageTest, SerbianDecidesBetweenTheTwoLanguagesSharingAnIdentifier) {
  struct Case {
    std::set<std::string> folders;
    int selected;
    std::string folder;
  };
  // With both folders present, Serbian is at index 1 and its folder is loaded.
  const Case cases[] = {
      {{"Croatian", "Serbian"}, 1, LanguageFolder("Serbian")},
      // Croatian is selected in the list, but Serbian (missing) sends the folder to the default.
      {{"Croatian"}, 0, LanguageFolder("English")},
      {{"Serbian"}, 0, LanguageFolder("Serbian")},
  };
  for (const auto& [folders, selected, folder] : cases) {
    const LanguageChoice choice = Choose(folders, kCroatianSerbian);
    EXPECT_EQ(choice.selected, selected) << folder;
    EXPECT_EQ(choice.languageFolder, folder);
  }
}

TEST(ChooseLanguageTest, NoLanguageFolderAtAllLeavesTheListEmpty) {
  const LanguageChoice choice = Choose({}, kEnglish);
  EXPECT_TRUE(choice.items.empty());
  // -1 means nothing is selected because there are no items, yet the folder still follows the
  // default name.
  EXPECT_EQ(choice.selected, -1);
  EXPECT_EQ(choice.languageFolder, LanguageFolder("English"));
}

TEST(ChooseLanguageTest, DefaultNameIsTakenVerbatimIncludingALineBreak) {
  const LanguageChoice choice = Choose({"English"}, 0x3FF, "English\n");
  EXPECT_EQ(choice.languageFolder, LanguageFolder("English\n"));
}

TEST(SettingsFileNameTest, ExtensionBecomesIniOrIniIsAppended) {
  const std::pair<const char*, const char*> cases[] = {
      {"setup.exe", "setup.ini"},
      {"dslsetup", "dslsetup.ini"},
      {"dslsetup.bin", "dslsetup.ini"},
      // Every occurrence of the extension text is replaced, as the settings loader always did.
      {"a.exe.exe", "a.ini.ini"},
  };
  for (const auto& [executable, settings] : cases) {
    EXPECT_EQ(SettingsFileNameOf(executable), settings) << executable;
  }
}

TEST(StartupArgumentsTest, RecognisesEachArgumentKind) {
  // The resume word and InitUISetting match in any case. /Step must keep its exact case and needs
  // text after it, which is kept with its sign, so "/step3" and a bare "/Step" add nothing.
  const StartupArguments parsed =
      ParseStartupArguments({"/L", "/LFrench", "/LGerman", "runstep2for9x", "/Step7",
                             "INITUISETTING", "/Step", "/l", "/step3", "/Step-1", "InitUISetting"});
  EXPECT_TRUE(parsed.resumed);
  EXPECT_EQ(parsed.languageOverride, "French");  // the first one wins; "/L" alone names none
  EXPECT_EQ(parsed.initUISettingCount, 2);
  EXPECT_EQ(parsed.steps, (std::vector<std::string>{"7", "-1"}));
}

TEST(StartupArgumentsTest, NothingGivenChangesNothing) {
  // Words must match whole: one shortened, one without its slash and one with a prefix are all
  // ignored.
  const StartupArguments parsed =
      ParseStartupArguments({"RunStep2For9", "Step7", "xInitUISetting"});
  EXPECT_FALSE(parsed.resumed);
  EXPECT_TRUE(parsed.languageOverride.empty());
  EXPECT_EQ(parsed.initUISettingCount, 0);
  EXPECT_TRUE(parsed.steps.empty());
}

// Leading spaces are accepted but trailing ones are not. Hex comes as $ or 0x and wraps above the
// int32 maximum, while decimal overflow fails.
TEST(StrToIntTest, ConvertsWholeIntegersOnly) {
  const std::pair<const char*, int> good[] = {{"7", 7},
                                              {"-1", -1},
                                              {"+12", 12},
                                              {"  3", 3},
                                              {"$1F", 31},
                                              {"0x10", 16},
                                              {"2147483647", 2147483647},
                                              {"$FFFFFFFF", -1}};
  for (const auto& [text, value] : good) EXPECT_EQ(StrToInt(text), value) << text;

  for (const char* text : {"", "abc", "7a", "3 ", "0x", "$", "-", "99999999999", "1.5"}) {
    try {
      StrToInt(text);
      ADD_FAILURE() << text;
    } catch (const KvError& error) {
      // Every failure raises KvError with code 0 and a message quoting the input as given.
      EXPECT_EQ(error.Code(), 0);
      EXPECT_EQ(std::string(error.Message()),
                "'" + std::string(text) + "' is not a valid integer value");
    }
  }
}

}  // namespace
