// The main menu's document, reader and support actions and the USB driver installation.

#include <exception>

#include "app/StartupChoices.h"
#include "app/TFM_Main.h"
#include "platform/Dialogs.h"
#include "platform/DocumentHandlers.h"
#include "platform/LanguageIds.h"
#include "platform/Paths.h"
#include "platform/Processes.h"
#include "platform/SystemFacts.h"
#include "resources/MessageCatalogue.h"

namespace {

constexpr const char* kPdfType = "application/pdf";

// Example: folder "Docs" and name "manual.pdf" join to programFolder/Docs/manual.pdf.
std::string ProgramFile(const std::string& programFolder, const char* folder, const char* name) {
  return platform::JoinPath(platform::JoinPath(programFolder, folder), name);
}

}  // namespace

// Besides the main menu buttons, this wires the USB driver button of the connection page and the
// language list.
void TFM_Main::AttachMenuHandlers() {
  IMG_ViewManualBT->OnClick = [this](TComponent* sender) { IMG_ViewManualBTClick(sender); };
  IMG_ViewQIGBT->OnClick = [this](TComponent* sender) { IMG_ViewQIGBTClick(sender); };
  IMG_AcrobatBT->OnClick = [this](TComponent* sender) { IMG_AcrobatBTClick(sender); };
  IMG_TechnicalSupportBT->OnClick = [this](TComponent* sender) {
    IMG_TechnicalSupportBTClick(sender);
  };
  IMG_InstallUSBDriverBT->OnClick = [this](TComponent* sender) {
    IMG_InstallUSBDriverBTClick(sender);
  };
  CB_Language->OnChange = [this](TComponent* sender) { CB_LanguageChange(sender); };
}

void TFM_Main::IMG_ViewManualBTClick(TComponent*) {
  try {
    // A false return shows catalogue error 0; an exception shows its own text.
    if (!seams_.processes.OpenDocument(ProgramFile(programFolder_, "Docs", "manual.pdf"))) {
      ShowError(ApplicationErrors.Text(0));
    }
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
}

std::string TFM_Main::QuickInstallationGuide() const {
  // With EnableDiffQIG off, every language gets the single qig.pdf.
  if (!parameters_.EnableDiffQIG) return ProgramFile(programFolder_, "Docs", "qig.pdf");
  // The guide follows the system language, not the one chosen in the language list.
  const std::string defaultLanguage = ReadDefaultLanguageName(programFolder_);
  const int primaryLanguageId = PrimaryLanguageId(seams_.facts.DefaultLanguageId());
  std::string language = defaultLanguage;
  // The loop never breaks, so the last entry matching the system's primary language decides. With
  // no match the default language name stays.
  for (const platform::PrimaryLanguage& entry : platform::kPrimaryLanguages) {
    if (entry.id != primaryLanguageId) continue;
    const std::string name(entry.name);
    // A language without its own folder falls back to the default, giving "qig_" + default +
    // ".pdf".
    language = FolderExists(LanguageFolderOf(programFolder_, name)) ? name : defaultLanguage;
  }
  return platform::JoinPath(platform::JoinPath(programFolder_, "Docs"), "qig_" + language + ".pdf");
}

void TFM_Main::IMG_ViewQIGBTClick(TComponent*) {
  try {
    if (!seams_.processes.OpenDocument(QuickInstallationGuide())) {
      ShowError(ApplicationErrors.Text(1));
    }
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
}

void TFM_Main::IMG_AcrobatBTClick(TComponent*) {
  try {
    // With a PDF handler registered, the reader is not offered; when there is no documentHandlers
    // seam, the offer is always made.
    if (seams_.documentHandlers && seams_.documentHandlers->HasDefaultApplication(kPdfType)) {
      ShowError(ApplicationErrors.Text(2));
      return;
    }
    if (seams_.dialogs.MessageBox(ApplicationMessages.Text(2), ApplicationMessages.Text(1),
                                  platform::MessageButtons::YesNo) ==
        platform::MessageResult::Yes) {
      // The bundled reader starts, with no arguments, only after the user answers Yes.
      seams_.processes.Launch(ProgramFile(programFolder_, "Acrobat", "pdfreader.exe"), {});
    }
  } catch (...) {
    // The reader's installation is an offer; nothing about it may stop the wizard.
  }
}

void TFM_Main::IMG_TechnicalSupportBTClick(TComponent*) {
  try {
    // Unlike the guide buttons, a false return here shows nothing.
    seams_.processes.OpenDocument(parameters_.TechniqueSupportURL);
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
}

void TFM_Main::IMG_InstallUSBDriverBTClick(TComponent*) {
  try {
    // Any failure to launch is swallowed, so the wizard stays on its page.
    seams_.processes.Launch(ProgramFile(programFolder_, "USBDriver", "setup.exe"), {});
  } catch (...) {
    // The driver's installer reports its own troubles.
  }
}
