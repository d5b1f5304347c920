// Where the per-language UI settings and the ISP list join the main window.

#include "app/TFM_Main.h"

// Applies section "UI Settings" of the settings file, pictures relative to the language folder.
// The built-in layout stands until the settings loader joins here.
void TFM_Main::ApplyUISettingsOfLanguage() {}

// Writes the current layout of every form into section "UI Settings" of the settings file.
void TFM_Main::SaveUISettingsOfLanguage() {}

// Loads "isplist.txt" of the language folder and fills CB_CountrySelector with its countries.
void TFM_Main::LoadISPProfiles() {}
