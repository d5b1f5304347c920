/*
 * Checks the main menu's buttons, covering the manual, the guide, the support page, the USB driver
 * and the PDF reader installer. It reads what they hand to the harness's recording processes,
 * dialogs and document handler queries. kMessages and kErrors are catalogue files whose lines the
 * tests expect back by position as prompts and errors. Throwing subclasses check that failures
 * while launching or while asking for a PDF handler are absorbed. Guide tests follow how
 * EnableDiffQIG and the system language pick the guide file.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "MainWindowHarness.h"

namespace {

using platform::MessageButtons;
using platform::MessageResult;
using Call = platform::RecordingProcesses::Call;
using Kind = platform::RecordingProcesses::Kind;

// Read by line: the second line is the reader prompt's caption and the third its question.
constexpr const char* kMessages = "Title\nReader caption\nInstall the reader?\n";
// The three lines are the manual's open failure, the guide's open failure and the reader-present
// notice, in that order.
constexpr const char* kErrors = "No reader for the manual\nNo reader for the guide\nReader there\n";

// Processes whose every call fails by raising.
class ThrowingProcesses : public platform::RecordingProcesses {
 public:
  // Both arguments are ignored; the call raises before anything is recorded.
  bool OpenDocument(const std::string&, OpenResult) override {
    throw std::runtime_error("open broke");
  }
  bool Launch(const std::string&, const std::vector<std::string>&) override {
    throw std::runtime_error("launch broke");
  }
};

class ThrowingDocumentHandlers : public platform::DocumentHandlers {
 public:
  // The handler query raises instead of answering.
  bool HasDefaultApplication(const std::string&) override { throw std::runtime_error("broke"); }
};

class MainWindowMenuTest : public ::testing::Test {
 protected:
  // Settings are appended under the section header; the default leaves the section empty.
  TFM_Main& Start(const std::string& settings = {}) {
    h.folder.LanguageDef("English").Language("English");
    h.folder.Write("Language/English/application.msg", kMessages);
    h.folder.Write("Language/English/application.err", kErrors);
    h.folder.Write("Language/English/dslsetup.ini", "[Setup Parameters]\n" + settings);
    TFM_Main& form = h.Start();
    // Start-up messages are cleared, so each test counts only its own.
    h.dialogs.messages.clear();
    return form;
  }
  std::string Root() const { return h.folder.Root(); }

  MainWindowHarness h;
};

TEST_F(MainWindowMenuTest, ButtonsReachTheirActions) {
  TFM_Main& form = Start();
  form.IMG_ViewManualBT->Click();
  form.IMG_ViewQIGBT->Click();
  form.IMG_TechnicalSupportBT->Click();
  form.IMG_InstallUSBDriverBT->Click();
  // No PDF handler is registered, so the reader click asks its question. Yes leads to the launch.
  h.dialogs.QueueAnswer(MessageResult::Yes);
  form.IMG_AcrobatBT->Click();
  // Calls appear in click order. The guide is qig_English.pdf because the unset EnableDiffQIG
  // defaults to the system language's guide.
  EXPECT_EQ(
      h.processes.calls,
      (std::vector<Call>{{Kind::OpenDocument, h.folder.FilePath("Docs", "manual.pdf"), {}},
                         {Kind::OpenDocument, h.folder.FilePath("Docs", "qig_English.pdf"), {}},
                         {Kind::OpenDocument, "https://www.example.com/support", {}},
                         {Kind::Launch, h.folder.FilePath("USBDriver", "setup.exe"), {}},
                         {Kind::Launch, h.folder.FilePath("Acrobat", "pdfreader.exe"), {}}}));
}

TEST_F(MainWindowMenuTest, DocumentsReportAFailedOpenWithTheirOwnMessage) {
  struct Case {
    bool opens;
    // A pointer to member lets one table drive three different click handlers.
    void (TFM_Main::*handler)(TComponent*);
    const char* message;  // null: nothing shown
  };
  const Case cases[] = {
      {true, &TFM_Main::IMG_ViewManualBTClick, nullptr},
      {false, &TFM_Main::IMG_ViewManualBTClick, "No reader for the manual"},
      {true, &TFM_Main::IMG_ViewQIGBTClick, nullptr},
      {false, &TFM_Main::IMG_ViewQIGBTClick, "No reader for the guide"},
      // The support page's result is not looked at.
      {false, &TFM_Main::IMG_TechnicalSupportBTClick, nullptr},
  };
  for (const Case& c : cases) {
    MainWindowHarness harness;
    harness.folder.LanguageDef("English").Language("English");
    harness.folder.Write("Language/English/application.err", kErrors);
    TFM_Main& form = harness.Start();
    // A false result makes OpenDocument report failure.
    harness.processes.result = c.opens;
    (form.*c.handler)(nullptr);
    // Exactly one open is attempted, whether it succeeds or fails.
    ASSERT_EQ(harness.processes.calls.size(), 1u);
    if (!c.message) {
      EXPECT_TRUE(harness.dialogs.messages.empty()) << c.opens;
      continue;
    }
    ASSERT_EQ(harness.dialogs.messages.size(), 1u) << c.message;
    EXPECT_EQ(harness.dialogs.messages[0].text, c.message);
    EXPECT_EQ(harness.dialogs.messages[0].caption, "dslsetup");
    // Open failures show a plain Ok box under the "dslsetup" caption.
    EXPECT_EQ(harness.dialogs.messages[0].buttons, MessageButtons::Ok);
  }
}

TEST_F(MainWindowMenuTest, SupportOpensTheConfiguredAddress) {
  // The configured address replaces the built-in support address.
  TFM_Main& form = Start("TechniqueSupportURL=http://127.0.0.1/help\n");
  form.IMG_TechnicalSupportBTClick(nullptr);
  EXPECT_EQ(h.processes.calls,
            (std::vector<Call>{{Kind::OpenDocument, "http://127.0.0.1/help", {}}}));
}

TEST_F(MainWindowMenuTest, GuideFollowsTheSystemLanguageWhenTheSettingsAskForIt) {
  struct Case {
    const char* name;
    bool diffQig;
    std::uint16_t systemLanguage;
    std::vector<std::string> folders;
    const char* guide;
  };
  const Case cases[] = {
      {"same guide for all", false, kFrenchId, {"English", "French"}, "qig.pdf"},
      {"system language folder", true, kFrenchId, {"English", "French"}, "qig_French.pdf"},
      {"no folder of the system language", true, kFrenchId, {"English"}, "qig_English.pdf"},
      {"language outside the table", true, 0x3E | (1 << 10), {"English"}, "qig_English.pdf"},
      // Croatian and Serbian share an identifier: the later entry, Serbian, decides.
      {"only the earlier entry has a folder",
       true,
       kSerbianId,
       {"English", "Croatian"},
       "qig_English.pdf"},
      {"the later entry has a folder", true, kSerbianId, {"English", "Serbian"}, "qig_Serbian.pdf"},
  };
  for (const Case& c : cases) {
    MainWindowHarness harness;
    harness.folder.LanguageDef("English");
    for (const std::string& folder : c.folders) {
      // Each folder gets its own settings, so EnableDiffQIG is the same whichever folder loads.
      harness.folder.Language(folder);
      harness.folder.Write(
          "Language/" + folder + "/dslsetup.ini",
          std::string("[Setup Parameters]\nEnableDiffQIG=") + (c.diffQig ? "1" : "0") + "\n");
    }
    harness.facts.languageId = c.systemLanguage;
    TFM_Main& form = harness.Start();
    // The guide path is fixed at start, from the system language and the folders present.
    EXPECT_EQ(form.QuickInstallationGuide(), harness.folder.FilePath("Docs", c.guide)) << c.name;
  }
}

TEST_F(MainWindowMenuTest, GuideIgnoresTheLanguageChosenInTheList) {
  h.folder.LanguageDef("English").Language("English").Language("French");
  h.facts.languageId = kFrenchId;
  TFM_Main& form = h.Start();
  // Choosing English changes the loaded folder but not the guide, which still follows the French
  // system language.
  form.CB_Language->UserSelect(0);
  ASSERT_EQ(form.LanguageFolder(), h.folder.LanguageFolder("English"));
  EXPECT_EQ(form.QuickInstallationGuide(), h.folder.FilePath("Docs", "qig_French.pdf"));
}

TEST_F(MainWindowMenuTest, GuideWithoutLanguageDefShowsTheErrorAndOpensNothing) {
  TFM_Main& form = Start();
  // language.def is removed after start; the click looks for it again and fails.
  std::filesystem::remove(Root() + "language.def");
  form.IMG_ViewQIGBTClick(nullptr);
  EXPECT_TRUE(h.processes.calls.empty());
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  // The error text names the missing file.
  EXPECT_NE(h.dialogs.messages[0].text.find("language.def"), std::string::npos);
}

TEST_F(MainWindowMenuTest, ReaderIsOfferedOnlyWhereNoneIsSetUp) {
  struct Case {
    bool readerThere;
    MessageResult answer;
    bool asked;
    bool launched;
  };
  const Case cases[] = {
      {true, MessageResult::Yes, false, false},
      {true, MessageResult::No, false, false},
      {false, MessageResult::Yes, true, true},
      {false, MessageResult::No, true, false},
  };
  for (const Case& c : cases) {
    MainWindowHarness harness;
    harness.folder.LanguageDef("English").Language("English");
    harness.folder.Write("Language/English/application.msg", kMessages);
    harness.folder.Write("Language/English/application.err", kErrors);
    // Registering a handler for application/pdf is what makes a reader count as present.
    if (c.readerThere) harness.documentHandlers.handled.insert("application/pdf");
    TFM_Main& form = harness.Start();
    // The answer is queued in every case; it is only used when the question is asked.
    harness.dialogs.QueueAnswer(c.answer);
    form.IMG_AcrobatBTClick(nullptr);

    // The handler query is made exactly once, with the PDF MIME type.
    EXPECT_EQ(harness.documentHandlers.queries, std::vector<std::string>{"application/pdf"});
    // Exactly one message appears either way: the question, or the notice that a reader is
    // present.
    ASSERT_EQ(harness.dialogs.messages.size(), 1u);
    const auto& message = harness.dialogs.messages[0];
    if (c.asked) {
      EXPECT_EQ(message.text, "Install the reader?");
      EXPECT_EQ(message.caption, "Reader caption");
      EXPECT_EQ(message.buttons, MessageButtons::YesNo);
    } else {
      EXPECT_EQ(message.text, "Reader there");
      EXPECT_EQ(message.caption, "dslsetup");
    }
    const std::vector<Call> launch{
        {Kind::Launch, harness.folder.FilePath("Acrobat", "pdfreader.exe"), {}}};
    EXPECT_EQ(harness.processes.calls, c.launched ? launch : std::vector<Call>{}) << c.readerThere;
  }
}

TEST_F(MainWindowMenuTest, ReaderAndDriverSwallowEveryFailure) {
  h.folder.LanguageDef("English").Language("English");
  ThrowingProcesses processes;
  ThrowingDocumentHandlers handlers;
  // Built directly from seams, so both the processes and the handlers throw; no language settings
  // are written.
  TFM_Main form(h.application,
                MainWindowSeams{h.dialogs, h.facts, h.profile, processes, &h.secureRandom, &h.host,
                                &handlers},
                h.folder.ExecutablePath(), {});
  // A throwing handler query is absorbed and shows neither the question nor the notice.
  EXPECT_NO_THROW(form.IMG_AcrobatBTClick(nullptr));
  EXPECT_TRUE(h.dialogs.messages.empty());

  form.Seams().documentHandlers = nullptr;  // counts as no reader: the question comes
  h.dialogs.QueueAnswer(MessageResult::Yes);
  // Answering Yes makes the launch throw as well; that failure is absorbed too.
  EXPECT_NO_THROW(form.IMG_AcrobatBTClick(nullptr));
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  EXPECT_EQ(h.dialogs.messages[0].buttons, MessageButtons::YesNo);

  EXPECT_NO_THROW(form.IMG_InstallUSBDriverBTClick(nullptr));
  // The driver's throwing launch adds no message to the one already shown.
  EXPECT_EQ(h.dialogs.messages.size(), 1u);
}

TEST_F(MainWindowMenuTest, DriverFailureShowsNothing) {
  TFM_Main& form = Start();
  // A failed driver launch shows no message, unlike a failed document open.
  h.processes.result = false;
  form.IMG_InstallUSBDriverBTClick(nullptr);
  EXPECT_EQ(h.processes.calls.size(), 1u);
  EXPECT_TRUE(h.dialogs.messages.empty());
}

}  // namespace
