// Preparing the PC's network before the modem is looked for.

#include "app/TFM_Main.h"

void TFM_Main::LeaveMainMenu() {}

void TFM_Main::LeaveEthernetHelp() {}
