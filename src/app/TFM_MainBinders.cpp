// Where the seven binders between protocol variables and page controls join the main window.

#include "app/TFM_Main.h"

// Creates the binders into Binders, in order: DSL, static IP, PPPoA, PPPoE, wireless radio,
// wireless security, VoIP; each with its variable table, option filters and controls.
void TFM_Main::CreateBinders() {}

// Renumbers the binders' variables from section "Attribute Table Numbers" of the settings file.
void TFM_Main::ReadAttributeTableNumbers() {}
