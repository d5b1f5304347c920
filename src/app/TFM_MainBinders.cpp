// Where the seven binders between protocol variables and page controls join the main window.

#include <algorithm>

#include "app/BinderWiring.h"
#include "app/TFM_Main.h"

// Creates the binders into Binders, in order: DSL, static IP, PPPoA, PPPoE, wireless radio,
// wireless security, VoIP; each with its variable table, option filters and controls.
void TFM_Main::CreateBinders() {
  BinderSettings settings;
  settings.useDSLConnectionTableEx = parameters_.UseDSLConnectionTableEx;
  settings.protocolSupport = parameters_.ProtocolSupport;
  settings.wpaKeySupport = parameters_.WPAKeySupport;
  settings.programFileName = executableFileName_;
  MainBinders created;
  const auto keep = [&] {
    const auto made = created.InOrder();
    std::copy(made.begin(), made.end(), Binders.begin());
  };
  try {
    ::CreateBinders(*this, settings, created);
  } catch (...) {
    keep();  // the binders made so far are released at shutdown with the others
    throw;
  }
  keep();
}

// Renumbers the binders' variables from section "Attribute Table Numbers" of the settings file.
void TFM_Main::ReadAttributeTableNumbers() {
  MainBinders binders = MainBinders::FromOrder(Binders);
  ::ReadAttributeTableNumbers(seams_.profile, SettingsFile(), parameters_.UseDSLConnectionTableEx,
                              binders);
}
