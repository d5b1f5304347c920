// Switching the wizard to another language while it runs.

#include <exception>

#include "app/StartupChoices.h"
#include "app/TFM_Main.h"

// Reloads every per-language resource in start-up order. A failure part-way keeps what was
// already reloaded: the wizard stays usable with that mix. Binders, page stack and the visible
// page stay as they are.
void TFM_Main::CB_LanguageChange(TComponent*) {
  try {
    languageFolder_ = LanguageFolderOf(programFolder_, CB_Language->Text());
    LoadLanguageResources();
    ShowLanguageList();
    LoadISPProfiles();
    CB_ConnectionType->SetItemIndex(0);
    CB_DSLProtocol->SetItemIndex(0);
    CB_CountrySelectorChange(this);
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
}
