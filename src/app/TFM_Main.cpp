/*
 * Builds the wizard's main window and runs its start-up and shutdown. The constructor lays out
 * every page and control and attaches the menu handlers before FormCreate runs, because start-up
 * fills CB_Language and reads IMG_CloseBT. FormCreate takes the program folder from the executable
 * path, picks a language folder from the system language and the command line, loads the
 * catalogues and settings from that folder, creates the binders and enters page 0, or page 1 on a
 * resume. Any exception during start-up is shown in an OK box and the application is terminated.
 * The destructor releases the binders and the ICMP client.
 */
#include "app/TFM_Main.h"

#include <exception>

#include "app/StartupChoices.h"
#include "common/KvError.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "platform/SystemFacts.h"
#include "resources/MessageCatalogue.h"
#include "text/NumberText.h"

TFM_Main::TFM_Main(TApplication& application, MainWindowSeams seams, std::string executablePath,
                   std::vector<std::string> arguments)
    : TForm(&application),
      seams_(seams),
      arguments_(std::move(arguments)),
      executablePath_(std::move(executablePath)) {
  SetName("FM_Main");
  // Only the first form created becomes the main form; a main form that already exists is kept.
  if (!application.MainForm()) application.SetMainForm(this);
  SetBorderStyle(TBorderStyle::Single);
  SetClientSize(kClientWidth, kClientHeight);
  CreateControls();
  AttachMenuHandlers();
  FormCreate();
}

TFM_Main::~TFM_Main() {
  FormDestroy();
}

TPanel* TFM_Main::Page(int page) const {
  // An index out of range, such as -1 or 15, gives null instead of reading outside pages_.
  return page >= 0 && page < kPageCount ? pages_[page] : nullptr;
}

TControl* TFM_Main::Control(const std::string& name) const {
  TComponent* found = FindComponent(name);
  // A component of that name that is not a control also gives null.
  return found ? found->As<TControl>() : nullptr;
}

std::string TFM_Main::SettingsFile() const {
  return platform::JoinPath(languageFolder_, settingsFileName_);
}

void TFM_Main::ShowError(const std::string& text) {
  seams_.dialogs.MessageBox(text, executableFileName_, platform::MessageButtons::Ok);
}

void TFM_Main::ShowPage(int page) {
  for (int i = 0; i < kPageCount; ++i) {
    if (TControl* panel = Control(PageName(i))) panel->SetVisible(i == page);
  }
}

void TFM_Main::FormCreate() {
  try {
    // Keeps the low 10 bits of the system language id, for example 0x0409 & 0x3FF = 0x009.
    const int primaryLanguageId = PrimaryLanguageId(seams_.facts.DefaultLanguageId());
    executableFileName_ = platform::FileNameOf(executablePath_);
    programFolder_ = platform::FolderOf(executablePath_);

    const std::string defaultLanguage = ReadDefaultLanguageName(programFolder_);
    const LanguageChoice choice =
        ChooseLanguage(programFolder_, defaultLanguage, primaryLanguageId, FolderExists);
    CB_Language->Items().Assign(choice.items);
    CB_Language->SetItemIndex(choice.selected);
    languageFolder_ = choice.languageFolder;
    settingsFileName_ = SettingsFileNameOf(executableFileName_);

    const StartupArguments startup = ParseStartupArguments(arguments_);
    resumed_ = startup.resumed;
    // The language override only serves the resume after a restart.
    if (resumed_ && !startup.languageOverride.empty()) {
      // The override replaces only the folder; CB_Language keeps the item that ChooseLanguage
      // selected.
      languageFolder_ = LanguageFolderOf(programFolder_, startup.languageOverride);
    }

    // This has to run after the override so that the catalogues and settings come from the final
    // folder.
    LoadLanguageResources();
    // CreateControls leaves IMG_CloseBT disabled, so the border is dropped only if it has been
    // enabled since then.
    if (IMG_CloseBT->Enabled()) SetBorderStyle(TBorderStyle::None);
    ShowLanguageList();
    LoadISPProfiles();

    CreateBinders();
    ReadAttributeTableNumbers();

    CB_ConnectionType->SetItemIndex(0);
    CB_DSLProtocol->SetItemIndex(0);
    // Runs the country handler directly, with the form as sender, after both lists are set to
    // their first item.
    CB_CountrySelectorChange(this);

    // The stack is emptied so that page 0 becomes its first entry, below which BackToPage never
    // pops.
    pageStack_.clear();
    SetClientSize(kClientWidth, kClientHeight);
    GoToPage(0);
    // After a restart the wizard continues at the power help page.
    if (parameters_.EnableLocalDHCP && resumed_) GoToPage(1);

    // Each argument only enables the timer again, so two arguments still give a single save
    // because the handler disables the timer when it fires.
    for (int i = 0; i < startup.initUISettingCount; ++i) TM_InitUISetting->SetEnabled(true);
    // The steps are shown in command-line order, so the last one stays in view; a number outside
    // 0..14 hides every page.
    for (const std::string& step : startup.steps) ShowPage(StrToInt(step));
  } catch (const std::exception& error) {
    ShowError(error.what());
    // The window object is still alive here; only the application is asked to end.
    if (Application()) Application()->Terminate();
  }
}

void TFM_Main::LoadLanguageResources() {
  const std::pair<MessageCatalogue*, const char*> catalogues[] = {
      {&CommonErrors, "common.err"},
      {&MCFPErrors, "mcfp.err"},
      {&MCFPMessages, "mcfp.msg"},
      {&ApplicationErrors, "application.err"},
      {&ApplicationMessages, "application.msg"},
  };
  for (const auto& [catalogue, file] : catalogues) {
    // Each catalogue is read from its file in the chosen language folder.
    LoadCatalogue(*catalogue, platform::JoinPath(languageFolder_, file));
  }
  // The parameters come from the settings file of the language folder, so a different language can
  // bring different parameters.
  ReadSetupParameters(parameters_, seams_.profile, SettingsFile());
  ApplyUISettingsOfLanguage();
  // Message 0 of ApplicationMessages becomes both the application title and the window caption.
  const std::string title = ApplicationMessages.Text(0);
  if (Application()) Application()->SetTitle(title);
  SetCaption(title);
}

void TFM_Main::ShowLanguageList() {
  // A list with one language, or a disabled list, stays hidden.
  CB_Language->SetVisible(CB_Language->Enabled() && CB_Language->Items().Count() > 1);
}

void TFM_Main::TM_InitUISettingTimer(TComponent*) {
  // The timer is disabled before saving so it fires once; a failed save is shown and not retried.
  TM_InitUISetting->SetEnabled(false);
  try {
    SaveUISettingsOfLanguage();
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
}

void TFM_Main::FormDestroy() {
  // The binders still reach their controls and the ICMP client its timer: both go before the
  // pages and the protocol client the form owns.
  for (TComponent*& binder : Binders) {
    delete binder;
    // Setting the slots to null lets a second FormDestroy call run without effect, because
    // deleting null does nothing.
    binder = nullptr;
  }
  delete ICMPClient;
  ICMPClient = nullptr;
  pageStack_.clear();
}
