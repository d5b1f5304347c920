/*
 * Checks that choosing a language in the main window's list reloads everything language-dependent,
 * and that nothing from the previous language survives. The fixture copies a test tree of language
 * folders into the program folder, starts the form in English, and Choose selects a list entry as
 * a user would. View collects the catalogue texts, titles, loaded parameters, the main menu
 * picture name and list contents into a LanguageView. That view is compared whole, and PrintTo
 * renders it readably on failure. Tests cover a round trip, reloading the current language, a
 * folder broken part way, where pictures come from, and every shipped language.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "MainWindowHarness.h"
#include "platform/Paths.h"

namespace {

// DSLSETUP_TEST_DATA_DIR comes from the build, so the test tree is found wherever the tests run.
const std::string kLanguages = std::string(DSLSETUP_TEST_DATA_DIR) + "/app/languages";

// Everything a language change reloads, as the window shows it.
struct LanguageView {
  // The first text of each of the five catalogues, in the order View reads them.
  std::vector<std::string> catalogues;
  std::string title;
  std::string caption;
  std::string supportUrl;
  bool diffQig;
  std::string progressCaption;
  std::string menuPicture;
  std::vector<std::string> connectionTypes;
  std::vector<std::string> countries;
  bool languageListVisible;
  // The defaulted == compares every field, so a single leftover value fails the whole view.
  bool operator==(const LanguageView&) const = default;
};

// gtest finds this overload through LanguageView's namespace, so failed comparisons print fields
// instead of raw bytes.
void PrintTo(const LanguageView& view, std::ostream* out) {
  // Each item is followed by '|' and the list ends with "; ". For example, {"Ethernet", "USB"}
  // prints "Ethernet|USB|; ".
  const auto list = [out](const std::vector<std::string>& items) {
    for (const auto& item : items) *out << item << "|";
    *out << "; ";
  };
  list(view.catalogues);
  *out << view.title << "; " << view.caption << "; " << view.supportUrl << "; " << view.diffQig
       << "; " << view.progressCaption << "; " << view.menuPicture << "; ";
  list(view.connectionTypes);
  list(view.countries);
  *out << view.languageListVisible;
}

LanguageView View(TFM_Main& form, TApplication& application) {
  // The brace list is positional and must follow LanguageView's field order.
  return {{CommonErrors.Text(0), MCFPErrors.Text(0), MCFPMessages.Text(0),
           ApplicationErrors.Text(0), ApplicationMessages.Text(0)},
          application.Title(),
          form.Caption(),
          form.Parameters().TechniqueSupportURL,
          form.Parameters().EnableDiffQIG,
          form.LB_CheckSWLinkStatusProgressPercent->Caption(),
          platform::FileNameOf(form.IMG_MainMenuDlgBG->Picture().FileName()),
          form.CB_ConnectionType->Items().Items(),
          form.CB_CountrySelector->Items().Items(),
          form.CB_Language->Visible()};
}

class MainWindowLanguageTest : public ::testing::Test {
 protected:
  TFM_Main& Start() {
    // Only English is named here; the language list is filled from the folders copied in next.
    h.folder.LanguageDef("English");
    std::filesystem::copy(kLanguages, h.folder.Root() + "Language",
                          std::filesystem::copy_options::recursive);
    // An English system language makes the start load English.
    h.facts.languageId = kEnglishId;
    TFM_Main& form = h.Start();
    EXPECT_TRUE(h.dialogs.messages.empty());
    return form;
  }
  void Choose(TFM_Main& form, const std::string& language) {
    // IndexOf gives a negative index for a missing name. ASSERT then returns from Choose only, and
    // the test goes on.
    const int index = form.CB_Language->Items().IndexOf(language);
    ASSERT_GE(index, 0) << language;
    form.CB_Language->UserSelect(index);
  }

  MainWindowHarness h;
};

TEST_F(MainWindowLanguageTest, EnglishGermanEnglishReloadsEveryResourceWithoutLeftovers) {
  TFM_Main& form = Start();
  const LanguageView english{
      {"common 0 en", "mcfp error 0 en", "mcfp message 0 en", "application error 0 en", "Title en"},
      "Title en",
      "Title en",
      "http://127.0.0.1/en",
      false,
      "(en %)",
      "menu_en.bmp",
      {"Ethernet", "USB"},
      {"England", "Wales", "Other"},
      true};
  // German names no EnableDiffQIG: the default comes back, not English's value.
  const LanguageView german{
      {"common 0 de", "mcfp error 0 de", "mcfp message 0 de", "application error 0 de", "Title de"},
      "Title de",
      "Title de",
      "http://127.0.0.1/de",
      true,
      "(de %)",
      "menu_de.bmp",
      {"Ethernet-Kabel", "USB-Kabel"},
      {"Deutschland", "Schweiz", "Other"},
      false};
  // German leaves EnableDiffQIG unset and goes back to the default, true, while English sets it to
  // false.
  EXPECT_EQ(View(form, h.application), english);

  Choose(form, "German");
  EXPECT_EQ(form.LanguageFolder(), h.folder.LanguageFolder("German"));
  EXPECT_EQ(View(form, h.application), german);
  // Providers are reloaded, not appended: the count stays 3 after each switch.
  EXPECT_EQ(form.ISPProfiles().Count(), 3u);

  Choose(form, "English");
  EXPECT_EQ(View(form, h.application), english);
  EXPECT_EQ(form.ISPProfiles().Count(), 3u);
  EXPECT_EQ(form.ISPProfiles().At(0).name, "BT");
  EXPECT_TRUE(h.dialogs.messages.empty());
}

TEST_F(MainWindowLanguageTest, ResetsTheISPPageAndLeavesPagesAndBindersAlone) {
  TFM_Main& form = Start();
  // Non-zero selections on the ISP page are set, so that their reset to 0 is visible.
  form.CB_ConnectionType->SetItemIndex(1);
  form.CB_DSLProtocol->SetItemIndex(1);
  form.CB_CountrySelector->SetItemIndex(1);
  form.GoToPage(1);
  const auto stack = form.PageStack();
  // Copies of the page stack and the binders, for comparison after the reload.
  const auto binders = form.Binders;

  // The language already loaded is reloaded all the same.
  Choose(form, "English");
  EXPECT_EQ(form.CB_ConnectionType->ItemIndex(), 0);
  EXPECT_EQ(form.CB_DSLProtocol->ItemIndex(), 0);
  EXPECT_EQ(form.CB_CountrySelector->ItemIndex(), 0);
  EXPECT_EQ(form.PageStack(), stack);
  // Only page 1 stays visible: the reload does not re-show any page.
  EXPECT_EQ(h.VisiblePages(), std::vector<int>{1});
  EXPECT_EQ(form.Binders, binders);
}

TEST_F(MainWindowLanguageTest, AFolderBrokenPartWayKeepsWhatWasReloaded) {
  TFM_Main& form = Start();
  // Going through German first shows which values French replaced and which it left behind.
  Choose(form, "German");
  Choose(form, "French");

  // The broken folder produces exactly one message.
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  // The error already speaks the new language's catalogue.
  EXPECT_EQ(h.dialogs.messages[0].text, "bad format xx");
  EXPECT_EQ(h.dialogs.messages[0].caption, "dslsetup");
  const LanguageView view = View(form, h.application);
  EXPECT_EQ(view.title, "Title xx");
  EXPECT_EQ(view.supportUrl, "http://127.0.0.1/xx");
  EXPECT_EQ(view.progressCaption, "(xx %)");
  // The language list was shown again before the providers failed.
  EXPECT_TRUE(view.languageListVisible);
  // The countries were not refilled; the providers before the faulty line were read.
  EXPECT_EQ(view.countries, (std::vector<std::string>{"Deutschland", "Schweiz", "Other"}));
  // Only the providers read before the faulty line remain, here just "First".
  ASSERT_EQ(form.ISPProfiles().Count(), 1u);
  EXPECT_EQ(form.ISPProfiles().At(0).name, "First");

  // The wizard stays usable: a good language loads whole again.
  Choose(form, "English");
  EXPECT_EQ(View(form, h.application).countries,
            (std::vector<std::string>{"England", "Wales", "Other"}));
  // The good reload adds no message to the earlier one.
  EXPECT_EQ(h.dialogs.messages.size(), 1u);
}

// Every picture the form shows was loaded from `folder` (or from no file at all).
void ExpectPicturesFrom(const TFM_Main& form, const std::string& folder) {
  // Components are scanned by index, because pictures may sit on any page.
  for (int i = 0; i < form.ComponentCount(); ++i) {
    const auto* image = form.Components(i)->As<TImage>();
    // Non-images and images without a file are skipped.
    if (!image || image->Picture().FileName().empty()) continue;
    // rfind(folder, 0) can only match at position 0, so it returns 0 exactly when the file name
    // starts with folder.
    EXPECT_EQ(image->Picture().FileName().rfind(folder, 0), 0u)
        << image->Name() << " shows " << image->Picture().FileName();
  }
}

TEST_F(MainWindowLanguageTest, PicturesComeFromTheLanguageInUse) {
  TFM_Main& form = Start();
  // German, then back to English, so both directions of a switch are checked.
  for (const char* language : {"German", "English"}) {
    Choose(form, language);
    ExpectPicturesFrom(form, form.LanguageFolder());
  }
}

// The shipped languages: switching to each one and back leaves nothing behind.
TEST_F(MainWindowLanguageTest, ShippedLanguagesSwitchThereAndBack) {
  // The real data tree is used instead of the test tree.
  h.folder.CopyIn(std::string(DSLSETUP_SOURCE_DIR) + "/data");
  h.facts.languageId = kEnglishId;
  TFM_Main& form = h.Start();
  // gtest evaluates the streamed text only on failure, so messages[0] is read only when a message
  // exists.
  ASSERT_TRUE(h.dialogs.messages.empty()) << h.dialogs.messages[0].text;
  const std::vector<std::string> languages = form.CB_Language->Items().Items();
  // A round trip needs at least two languages.
  if (languages.size() < 2) GTEST_SKIP() << "only one language is shipped";
  // The language selected at start is the reference each switch returns to.
  const std::string first = form.CB_Language->Text();
  const LanguageView before = View(form, h.application);
  for (const std::string& language : languages) {
    if (language == first) continue;
    Choose(form, language);
    EXPECT_EQ(form.LanguageFolder(), h.folder.LanguageFolder(language));
    ExpectPicturesFrom(form, form.LanguageFolder());
    Choose(form, first);
    EXPECT_EQ(View(form, h.application), before) << "after " << language;
    ExpectPicturesFrom(form, form.LanguageFolder());
  }
  // Any message raised during the switches is reported as its own failure.
  for (const auto& message : h.dialogs.messages) ADD_FAILURE() << message.text;
}

}  // namespace
