// Loading and applying the modem settings and checking the connection.

#include "app/TFM_Main.h"

void TFM_Main::EnterISPPage() {}

void TFM_Main::LeaveISPPage() {}

void TFM_Main::EnterCompletionPage() {}
