#pragma once

#include <string>

#include "platform/PrivateProfile.h"

class TComponent;

// The "UI Settings" section of a language folder's settings file: keys "<component>.<property>"
// that place, colour, caption, fill, picture, show and enable every named component. The
// application object takes part as "Application".

// Applies the section to `component` and, depth first, to everything it owns. Pictures and icons
// are named relative to `languageFolder`. A bad colour number or a picture that cannot be loaded
// raises its error; what was applied before it stays.
void ApplyUISettings(TComponent& component, platform::PrivateProfile& profile,
                     const std::string& iniPath, const std::string& section,
                     const std::string& languageFolder);

// Writes the state of the application and everything below it into the section, in five groups
// each opened by a comment key: positions; colours, captions, texts, checks and selections;
// pictures; hints; visibility and enabled state. Raises CommonErrors entry 20 (code -20) when a
// write fails, keeping what was written before.
void SaveUISettings(TComponent& application, platform::PrivateProfile& profile,
                    const std::string& iniPath, const std::string& section);

// Writes one group (0 to 4) for `component` and everything it owns.
void SaveUISettingsGroup(int group, TComponent& component, platform::PrivateProfile& profile,
                         const std::string& iniPath, const std::string& section);
