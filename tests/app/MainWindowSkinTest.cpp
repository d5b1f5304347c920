/*
 * Starts the main window on the program's shipped data folder and checks how the English language
 * folder shapes it. The ISP list fills the country selector, and the "UI Settings" section of
 * dslsetup.ini sets control properties and texts. A translation error in either file ends start-up
 * with a single message. The InitUISetting argument arms a timer that writes the current UI
 * settings to the settings file after half a second. Saving the settings, applying them and saving
 * again is checked to give the same file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "MainWindowHarness.h"
#include "resources/UISettings.h"

namespace {

// DSLSETUP_SOURCE_DIR comes from the build, and the shipped data lies in its data folder.
const std::string kShippedData = std::string(DSLSETUP_SOURCE_DIR) + "/data";

// The harness's program folder with the shipped data in it.
class MainWindowSkinTest : public ::testing::Test {
 protected:
  // Takes the harness as a parameter so the table test can fill a harness of its own for each
  // case. The English language id makes start-up pick the English folder.
  void CopyShippedData(MainWindowHarness& harness) {
    harness.folder.CopyIn(kShippedData);
    harness.facts.languageId = kEnglishId;
  }
  // Runs the event loop through `ms` milliseconds of virtual time.
  void RunFor(std::uint32_t ms) {
    // Virtual time only moves while messages are processed, so the loop runs until the clock
    // passes the end. Timers that fall due on the way fire inside ProcessMessages.
    const auto end = h.loop.TickCount() + ms;
    while (h.loop.TickCount() < end) h.loop.ProcessMessages();
  }
  std::string EnglishFile(const std::string& name) const {
    return h.folder.LanguageFolder("English") + name;
  }

  MainWindowHarness h;
};

TEST_F(MainWindowSkinTest, ShippedEnglishFolderStartsWithItsSettingsAndProviders) {
  CopyShippedData(h);
  TFM_Main& form = h.Start();

  EXPECT_TRUE(h.dialogs.messages.empty());
  EXPECT_FALSE(h.application.Terminated());
  ASSERT_GT(form.ISPProfiles().Count(), 0u);
  const auto& countries = form.CB_CountrySelector->Items().Items();
  ASSERT_GE(countries.size(), 2u);
  // The first country in the selector is the first ISP profile's country, and "Other" comes last.
  EXPECT_EQ(countries.front(), form.ISPProfiles().At(0).country);
  EXPECT_EQ(countries.back(), "Other");
  EXPECT_EQ(form.CB_CountrySelector->ItemIndex(), 0);
}

TEST_F(MainWindowSkinTest, SettingsSectionAndPicturesOfTheLanguageFolderAreApplied) {
  CopyShippedData(h);
  h.folder.Write("Language/English/page0.jpg", "jpeg bytes");
  h.folder.Write("Language/English/dslsetup.ini",
                 "[UI Settings]\n"
                 "LB_CheckSWLinkStatusProgressPercent.FontCharset=shiftjis\n"
                 "LB_CheckSWLinkStatusProgressPercent.Caption=(--%)\n"
                 "CB_ConnectionType.Texts=Ethernet cable,USB cable\n");
  TFM_Main& form = h.Start();

  EXPECT_TRUE(h.dialogs.messages.empty());
  // The charset given by name in the settings file arrives as its numeric charset value.
  EXPECT_EQ(form.LB_CheckSWLinkStatusProgressPercent->Font().Charset, 128);
  EXPECT_EQ(form.LB_CheckSWLinkStatusProgressPercent->Caption(), "(--%)");
  EXPECT_EQ(form.CB_ConnectionType->Items().Items(),
            (std::vector<std::string>{"Ethernet cable", "USB cable"}));
}

TEST_F(MainWindowSkinTest, TranslatorErrorsEndTheStartUpWithTheirMessage) {
  struct Case {
    const char* file;
    const char* content;
    const char* message;
  };
  // The first line carries a value the profile parser rejects, the second has too few fields, and
  // the third gives a colour that is not an integer.
  const Case cases[] = {
      {"isplist.txt", "@Land\nProvider, PPPoX, LLC, 8, 35\n", "Bad value in the isp profile list!"},
      {"isplist.txt", "@Land\nProvider, PPPoE\n", "Bad format in the isp profile list!"},
      {"dslsetup.ini", "[UI Settings]\nPL_MainMenuDlg.Color=blue\n",
       "'blue' is not a valid integer value"},
  };
  // Each case starts its own harness so that one terminated application does not carry over to the
  // next case.
  for (const auto& [file, content, message] : cases) {
    SCOPED_TRACE(message);
    MainWindowHarness harness;
    CopyShippedData(harness);
    harness.folder.Write(std::string("Language/English/") + file, content);
    harness.Start();
    ASSERT_EQ(harness.dialogs.messages.size(), 1u);
    EXPECT_EQ(harness.dialogs.messages[0].text, message);
    EXPECT_TRUE(harness.application.Terminated());
  }
}

TEST_F(MainWindowSkinTest, MissingISPListEndsTheStartUp) {
  CopyShippedData(h);
  // Without the ISP list start-up cannot go on, even though the rest of the language folder is
  // present.
  std::filesystem::remove(EnglishFile("isplist.txt"));
  h.Start();
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  EXPECT_EQ(h.dialogs.messages[0].text, "Cannot read the file of isp profile list!");
  EXPECT_TRUE(h.application.Terminated());
}

TEST_F(MainWindowSkinTest, InitUISettingWritesTheSettingsFileOnceAfterHalfASecond) {
  CopyShippedData(h);
  const std::string before = TempFolder::Read(EnglishFile("dslsetup.ini"));
  // The argument is matched without regard to case.
  TFM_Main& form = h.Start({"initUISETTING"});
  EXPECT_TRUE(form.TM_InitUISetting->Enabled());
  EXPECT_EQ(TempFolder::Read(EnglishFile("dslsetup.ini")), before);

  // At 490 ms nothing has been written yet. The next 10 ms reach 500 ms, where the timer fires
  // once and disables itself.
  RunFor(490);
  EXPECT_EQ(TempFolder::Read(EnglishFile("dslsetup.ini")), before);
  RunFor(10);
  EXPECT_FALSE(form.TM_InitUISetting->Enabled());
  std::string saved = TempFolder::Read(EnglishFile("dslsetup.ini"));
  // The other sections stay (Windows writes the whole file again with its own line ends); the
  // UI settings follow them.
  std::erase(saved, '\r');
  // The original content survives as a prefix, so the UI settings are written after the other
  // sections.
  EXPECT_EQ(saved.substr(0, before.size()), before);
  EXPECT_NE(saved.find("[UI Settings]"), std::string::npos);
  EXPECT_NE(saved.find("PL_MainMenuDlg.Visible=true"), std::string::npos);
  EXPECT_NE(saved.find("CB_ConnectionType.Texts=Ethernet,USB"), std::string::npos);
  // The comment keys keep their order in the file.
  EXPECT_LT(saved.find("Comment1="), saved.find("Comment5="));
  EXPECT_TRUE(h.dialogs.messages.empty());
}

TEST_F(MainWindowSkinTest, ArgumentThatOnlyContainsTheWordSavesNothing) {
  CopyShippedData(h);
  const std::string before = TempFolder::Read(EnglishFile("dslsetup.ini"));
  TFM_Main& form = h.Start({"/InitUISetting", "InitUISettings"});
  EXPECT_FALSE(form.TM_InitUISetting->Enabled());
  RunFor(1000);
  EXPECT_EQ(TempFolder::Read(EnglishFile("dslsetup.ini")), before);
}

TEST_F(MainWindowSkinTest, SavingTheMainWindowAndApplyingTheFileChangesNothing) {
  CopyShippedData(h);
  TFM_Main& form = h.Start();
  const std::string first = h.folder.Root() + "first.ini";
  const std::string second = h.folder.Root() + "second.ini";
  // Save, apply the saved file, then save again. Equal files show that applying restores every
  // saved property unchanged, and the size bound makes sure a real set of properties was written.
  SaveUISettings(h.application, h.profile, first, "UI Settings");
  ApplyUISettings(h.application, h.profile, first, "UI Settings", form.LanguageFolder());
  SaveUISettings(h.application, h.profile, second, "UI Settings");
  EXPECT_EQ(TempFolder::Read(second), TempFolder::Read(first));
  EXPECT_GT(TempFolder::Read(first).size(), 10000u);
}

}  // namespace
