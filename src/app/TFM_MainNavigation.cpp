// Entering pages and the page input handlers.

#include "app/TFM_Main.h"

// Pages without entry work are pushed and shown; the entry work of pages 6, 9, 10, 12 and 14
// (discovery, module checks, applying the settings) joins here.
void TFM_Main::GoToPage(int page) {
  pageStack_.push_back(page);
  ShowPage(page);
}

// Fills the ISP list and the DSL fields for the chosen country; runs once the ISP list and the
// DSL binder are in place.
void TFM_Main::CB_CountrySelectorChange(TComponent*) {}
