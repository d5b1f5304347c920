// Where the per-language UI settings and the ISP list join the main window.

#include "app/TFM_Main.h"
#include "mcfp/MCFPTables.h"
#include "platform/Paths.h"
#include "resources/UISettings.h"

namespace {

constexpr const char* kUISettingsSection = "UI Settings";

}  // namespace

// Applies section "UI Settings" of the settings file, pictures relative to the language folder.
void TFM_Main::ApplyUISettingsOfLanguage() {
  TComponent& root = Application() ? static_cast<TComponent&>(*Application()) : *this;
  ApplyUISettings(root, seams_.profile, SettingsFile(), kUISettingsSection, languageFolder_);
}

// Writes the current layout of every form into section "UI Settings" of the settings file.
void TFM_Main::SaveUISettingsOfLanguage() {
  TComponent& root = Application() ? static_cast<TComponent&>(*Application()) : *this;
  SaveUISettings(root, seams_.profile, SettingsFile(), kUISettingsSection);
}

// Loads "isplist.txt" of the language folder and fills CB_CountrySelector with its countries.
void TFM_Main::LoadISPProfiles() {
  ispProfiles_.Load(platform::JoinPath(languageFolder_, "isplist.txt"));
  ispProfiles_.FillCountries(*CB_CountrySelector);
}

ISPProfileList::LabelCheck TFM_Main::ProtocolLabelCheck() {
  return [](const std::string& label) { return DSLProtocolOptions.FindByLabel(label) >= 0; };
}

ISPProfileList::LabelCheck TFM_Main::EncapsulationLabelCheck() {
  return [](const std::string& label) { return EncapsulationOptions.FindByLabel(label) >= 0; };
}
