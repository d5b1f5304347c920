/*
 * Starts the main window in a harness with a scripted program folder and checks start-up. It
 * covers which language folder the system language and language.def select, and how command-line
 * arguments override the language, show pages, resume after a restart and arm the InitUISetting
 * timer. It also checks which errors are shown before the program ends, and the order in which the
 * window releases its owned parts at shutdown. Table cases build a fresh harness each, so one
 * start-up never leaks into the next.
 */
#include <gtest/gtest.h>

#include "MainWindowHarness.h"

namespace {

using platform::MessageButtons;

class MainWindowStartupTest : public ::testing::Test {
 protected:
  MainWindowHarness h;
};

TEST_F(MainWindowStartupTest, SystemLanguageFolderIsLoadedAndSelected) {
  // language.def names English as the default, but the system language is French and a French
  // folder exists. The French folder wins, and its title becomes both the window caption and the
  // application title.
  h.folder.LanguageDef("English").Language("English", "English title").Language("French", "Titre");
  h.facts.languageId = kFrenchId;
  TFM_Main& form = h.Start();

  EXPECT_FALSE(h.application.Terminated());
  EXPECT_TRUE(h.dialogs.messages.empty());
  EXPECT_EQ(form.LanguageFolder(), h.folder.LanguageFolder("French"));
  EXPECT_EQ(form.CB_Language->Items().Items(), (std::vector<std::string>{"English", "French"}));
  EXPECT_EQ(form.CB_Language->Text(), "French");
  EXPECT_EQ(form.Caption(), "Titre");
  EXPECT_EQ(h.application.Title(), "Titre");
}

TEST_F(MainWindowStartupTest, WithoutSystemLanguageFolderTheDefaultIsLoadedAndTheFirstItemShown) {
  // German has no folder, so language.def's French folder is loaded. The list still selects its
  // first item, English.
  h.folder.LanguageDef("French").Language("English", "English title").Language("French", "Titre");
  h.facts.languageId = kGermanId;
  TFM_Main& form = h.Start();

  EXPECT_EQ(form.LanguageFolder(), h.folder.LanguageFolder("French"));
  // The list may name another language than the one loaded.
  EXPECT_EQ(form.CB_Language->Text(), "English");
  EXPECT_EQ(form.Caption(), "Titre");
}

TEST_F(MainWindowStartupTest, SerbianDecidesForTheIdentifierItSharesWithCroatian) {
  h.folder.LanguageDef("English").Language("English", "English title").Language("Croatian", "HR");
  // kSerbianId is the identifier Serbian shares with Croatian. The default English folder stays
  // loaded, as its title shows, while the list selects Croatian.
  h.facts.languageId = kSerbianId;
  TFM_Main& form = h.Start();

  EXPECT_EQ(form.LanguageFolder(), h.folder.LanguageFolder("English"));
  EXPECT_EQ(form.CB_Language->Text(), "Croatian");
  EXPECT_EQ(form.Caption(), "English title");
}

TEST_F(MainWindowStartupTest, LanguageOverrideNeedsTheResumeArgument) {
  struct Case {
    std::vector<std::string> arguments;
    const char* title;
  };
  // "/L<name>" counts only together with RunStep2For9X, which is matched without regard to case.
  // Of two overrides the first decides, so "/LEnglish" after "/LFrench" still gives the French
  // title.
  const Case cases[] = {
      {{"/LFrench"}, "English title"},
      {{"/LFrench", "RunStep2For9X"}, "Titre"},
      {{"runstep2for9x", "/LFrench", "/LEnglish"}, "Titre"},
  };
  for (const auto& [arguments, title] : cases) {
    MainWindowHarness harness;
    harness.folder.LanguageDef("English")
        .Language("English", "English title")
        .Language("French", "Titre");
    harness.facts.languageId = kEnglishId;
    // Streaming the argument count tells the failing case apart.
    EXPECT_EQ(harness.Start(arguments).Caption(), title) << arguments.size();
  }
}

TEST_F(MainWindowStartupTest, WithoutCatalogueTheBuiltInTitleStands) {
  // With no title in the folder's catalogue, the built-in caption stays for both the window and
  // the application.
  h.folder.LanguageDef("English").Language("English");
  EXPECT_EQ(h.Start().Caption(), "Korvan Trevano");
  EXPECT_EQ(h.application.Title(), "Korvan Trevano");
}

TEST_F(MainWindowStartupTest, MissingLanguageFolderStartsOnBuiltInTextsAndDefaults) {
  // language.def names a folder that is never created.
  h.folder.LanguageDef("Klingon");
  TFM_Main& form = h.Start();

  EXPECT_TRUE(form.CB_Language->Items().Empty());
  EXPECT_FALSE(form.CB_Language->Visible());
  EXPECT_EQ(form.Caption(), "Korvan Trevano");
  // Setup parameters fall back to their built-in defaults, such as a discover timeout of 5.
  EXPECT_EQ(form.Parameters().DiscoverTimeout, 5);
  // Only the ISP list is required: without it the start-up ends.
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  EXPECT_EQ(h.dialogs.messages[0].text, "Cannot read the file of isp profile list!");
  EXPECT_TRUE(h.application.Terminated());
}

TEST_F(MainWindowStartupTest, TrailingLineBreakOfLanguageDefDoesNotNameAFolder) {
  // The line break after the name is stripped, so the folder is English and not "English\r\n".
  h.folder.LanguageDef("English\r\n").Language("English", "English title");
  h.facts.languageId = kGermanId;
  TFM_Main& form = h.Start();
  EXPECT_EQ(form.LanguageFolder(), h.folder.LanguageFolder("English"));
  EXPECT_EQ(form.Caption(), "English title");
}

TEST_F(MainWindowStartupTest, LanguageDefOfBlanksOnlyNamesTheDefaultFolder) {
  // A language.def holding only blanks selects the folder named Default.
  h.folder.LanguageDef("\n").Language("Default", "Default title");
  h.facts.languageId = kGermanId;
  EXPECT_EQ(h.Start().Caption(), "Default title");
}

TEST_F(MainWindowStartupTest, StartupErrorsAreShownAndEndTheProgram) {
  struct Case {
    const char* languageDef;  // null: no file
    std::vector<std::string> arguments;
    std::string message;
  };
  // The first two cases are a missing and an empty language.def. The last two put a non-number
  // after "/Step", and the error quotes the text after the prefix, leading space included. A valid
  // "/Step7" before "/Stepx" does not save the start-up.
  const Case cases[] = {
      {nullptr, {}, "Fail to read data from file([ROOT]language.def)!"},
      {"", {}, "Fail to read data from file([ROOT]language.def)!"},
      {"English", {"/Step7", "/Stepx"}, "'x' is not a valid integer value"},
      {"English", {"/Step 2a"}, "' 2a' is not a valid integer value"},
  };
  for (const auto& [languageDef, arguments, message] : cases) {
    MainWindowHarness harness;
    harness.folder.Language("English");
    if (languageDef) harness.folder.LanguageDef(languageDef);
    // The executable name passed here becomes the caption of the error message.
    harness.Start(arguments, "setup.bin");

    std::string expected = message;
    if (auto at = expected.find("[ROOT]"); at != std::string::npos) {
      expected.replace(at, 6, harness.folder.Root());
    }
    ASSERT_EQ(harness.dialogs.messages.size(), 1u) << expected;
    EXPECT_EQ(harness.dialogs.messages[0].text, expected);
    EXPECT_EQ(harness.dialogs.messages[0].caption, "setup.bin");
    EXPECT_EQ(harness.dialogs.messages[0].buttons, MessageButtons::Ok);
    EXPECT_TRUE(harness.application.Terminated());
  }
}

TEST_F(MainWindowStartupTest, FirstPageIsTheMainMenu) {
  h.folder.LanguageDef("English").Language("English");
  TFM_Main& form = h.Start();
  // Only the main menu is visible, and it is the only entry on the page stack. The client area is
  // 720 x 480.
  EXPECT_EQ(h.VisiblePages(), std::vector<int>{0});
  EXPECT_EQ(form.PageStack(), std::vector<int>{0});
  EXPECT_EQ(form.ClientWidth(), 720);
  EXPECT_EQ(form.ClientHeight(), 480);
  EXPECT_EQ(form.CB_ConnectionType->Text(), "Ethernet");
  EXPECT_FALSE(form.Resumed());
}

TEST_F(MainWindowStartupTest, StepArgumentsShowPagesWithoutTouchingTheStack) {
  struct Case {
    std::vector<std::string> arguments;
    std::vector<int> visible;
  };
  // "/Step<n>" shows page n without pushing it, and out-of-range numbers show no page at all.
  // "$0C" reads as hex and the last argument wins, so page 12 shows. "/Step" with no number and
  // the lowercase "/step7" leave the main menu showing.
  const Case cases[] = {
      {{"/Step7"}, {7}}, {{"/Step99"}, {}}, {{"/Step-1"}, {}}, {{"/Step7", "/Step$0C"}, {12}},
      {{"/Step"}, {0}},  {{"/step7"}, {0}},
  };
  for (const auto& [arguments, visible] : cases) {
    MainWindowHarness harness;
    harness.folder.LanguageDef("English").Language("English");
    TFM_Main& form = harness.Start(arguments);
    EXPECT_FALSE(harness.application.Terminated());
    EXPECT_EQ(harness.VisiblePages(), visible) << arguments.front();
    EXPECT_EQ(form.PageStack(), std::vector<int>{0});
  }
}

TEST_F(MainWindowStartupTest, ResumeAfterRestartContinuesAtThePowerPageWhenLocalDhcpIsOn) {
  struct Case {
    const char* enableLocalDHCP;
    std::vector<std::string> arguments;
    std::vector<int> stack;
  };
  // Only EnableLocalDHCP=1 together with RunStep2For9X pushes page 1 over the main menu. The
  // visible page is always the top of the stack.
  const Case cases[] = {
      {"1", {"RunStep2For9X"}, {0, 1}},
      {"0", {"RunStep2For9X"}, {0}},
      {"1", {}, {0}},
  };
  for (const auto& [enable, arguments, stack] : cases) {
    MainWindowHarness harness;
    // The settings file is named after the executable: setup.exe reads setup.ini.
    harness.folder.LanguageDef("English").Language("English").Write(
        "Language/English/setup.ini",
        std::string("[Setup Parameters]\nEnableLocalDHCP=") + enable + "\n");
    TFM_Main& form = harness.Start(arguments, "setup.exe");
    // The settings file takes the executable's name with an .ini extension and is looked up in the
    // language folder.
    EXPECT_EQ(form.SettingsFile(), harness.folder.LanguageFolder("English") + "setup.ini");
    EXPECT_EQ(form.PageStack(), stack) << enable << arguments.size();
    EXPECT_EQ(harness.VisiblePages(), std::vector<int>{stack.back()});
  }
}

TEST_F(MainWindowStartupTest, InitUISettingArgumentArmsTheOneShotTimer) {
  h.folder.LanguageDef("English").Language("English");
  TFM_Main& form = h.Start({"InitUISetting"});
  ASSERT_TRUE(form.TM_InitUISetting->Enabled());
  while (h.loop.Now() < 490) h.loop.ProcessMessages();
  EXPECT_TRUE(form.TM_InitUISetting->Enabled());
  while (form.TM_InitUISetting->Enabled() && h.loop.Now() < 2000) h.loop.ProcessMessages();
  // The loop stops as soon as the timer turns itself off, which happens at exactly 500 ms. The
  // 2000 ms bound keeps a timer that never stops from looping forever.
  EXPECT_EQ(h.loop.Now(), 500u);
  EXPECT_FALSE(form.TM_InitUISetting->Enabled());
  EXPECT_FALSE(form.TM_InitUISetting->Running());
  EXPECT_TRUE(h.dialogs.messages.empty());
}

TEST_F(MainWindowStartupTest, WithoutInitUISettingTheTimerStaysOff) {
  h.folder.LanguageDef("English").Language("English");
  TFM_Main& form = h.Start();
  EXPECT_FALSE(form.TM_InitUISetting->Enabled());
  EXPECT_FALSE(form.TM_InitUISetting->Running());
}

TEST_F(MainWindowStartupTest, LanguageListShowsOnlyWhenEnabledAndThereIsAChoice) {
  struct Case {
    std::vector<const char*> languages;
    bool enabled;
    bool visible;
  };
  const Case cases[] = {
      {{"English"}, true, false},
      {{"English", "French"}, true, true},
      {{"English", "French"}, false, false},
  };
  for (const auto& [languages, enabled, visible] : cases) {
    MainWindowHarness harness;
    harness.folder.LanguageDef("English");
    for (const char* language : languages) harness.folder.Language(language);
    TFM_Main& form = harness.Start();
    // The UI settings decide whether the list is enabled.
    form.CB_Language->SetEnabled(enabled);
    // The list shows only when it is enabled and there is more than one language to choose from.
    form.ShowLanguageList();
    EXPECT_EQ(form.CB_Language->Visible(), visible) << languages.size() << enabled;
  }
}

// Stands for an owned part released at shutdown; notes whether the pages were still there.
class ReleaseProbe : public TComponent {
 public:
  // Takes a weak reference to page 6's lifetime at construction. The destructor logs whether that
  // page was already gone when the probe was released.
  ReleaseProbe(std::vector<std::string>& log, std::string name, const TFM_Main& form)
      : TComponent(nullptr), log_(log), name_(std::move(name)), page_(form.Page(6)->Lifetime()) {}
  ~ReleaseProbe() override { log_.push_back(name_ + (page_.expired() ? " after" : " before")); }

 private:
  std::vector<std::string>& log_;
  std::string name_;
  // A weak_ptr<void> observes the page without keeping it alive.
  std::weak_ptr<void> page_;
};

TEST_F(MainWindowStartupTest, ShutdownReleasesBindersThenTheIcmpClientBeforeThePages) {
  h.folder.LanguageDef("English").Language("English");
  TFM_Main& form = h.Start();
  std::vector<std::string> log;
  for (int i = 0; i < 7; ++i) {
    // Destroying the form destroys these probes, so their log entries record the release order.
    form.Binders[i] = new ReleaseProbe(log, "binder " + std::to_string(i), form);
  }
  form.ICMPClient = new ReleaseProbe(log, "icmp", form);
  // Destroying the form releases binders 0 to 6 in order and then the ICMP client, each while page
  // 6 still exists.
  h.form.reset();

  EXPECT_EQ(log, (std::vector<std::string>{"binder 0 before", "binder 1 before", "binder 2 before",
                                           "binder 3 before", "binder 4 before", "binder 5 before",
                                           "binder 6 before", "icmp before"}));
}

}  // namespace
