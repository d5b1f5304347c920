// The typical run on a bad segment: datagrams lost, duplicated, reordered or corrupted.

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "../app/ModemRig.h"
#include "TypicalRun.h"
#include "WizardDriver.h"
#include "resources/MessageCatalogue.h"

namespace {

constexpr std::uint32_t kRunBoundMs = 60 * 60 * 1000;

// Texts of the errors a run on a bad segment may end with: every protocol error, and the
// connection failures a lost or mangled status reply can look like.
std::set<std::string> AcceptableErrors() {
  std::set<std::string> texts;
  for (std::size_t entry = 1; entry < MCFPErrors.Count(); ++entry)
    texts.insert(MCFPErrors.Text(entry));
  for (int entry : {6, 7, 10, 14, 15}) texts.insert(ApplicationErrors.Text(entry));
  return texts;
}

struct FaultCase {
  const char* name;
  platform::MemoryFaults faults;
  // Duplicates and late replies are screened out by sequence number: nothing is lost.
  bool mustComplete;
};

const FaultCase kFaultCases[] = {
    {"30 % loss", {.drop = 0.3}, false},
    {"30 % duplication", {.duplicate = 0.3}, true},
    {"30 % reordering", {.reorder = 0.3, .reorderDelayMs = 150}, true},
    {"30 % corruption", {.corrupt = 0.3}, false},
    {"all at once", {.drop = 0.3, .duplicate = 0.3, .corrupt = 0.3, .reorder = 0.3}, false},
};

TEST(WizardFaultTest, TypicalRunCompletesOrStopsCleanlyAndWritesOnlyWhatWasEntered) {
  const std::set<std::string> acceptable = AcceptableErrors();
  for (const FaultCase& c : kFaultCases) {
    for (std::uint32_t seed = 1; seed <= 8; ++seed) {
      SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
      ModemRig rig(seed);
      TFM_Main& form = rig.Start("WPAKeySupport=7\n", "@Land\nProvider, PPPoE, LLC, 8, 35, 1400\n");
      ModemSim& modem = rig.AddModem();
      const auto before = modem.State().Values();
      rig.network.SetFaults(c.faults);
      bool inTime = true;
      const platform::TimerId bound =
          rig.h.loop.StartTimer(kRunBoundMs, [] { throw VirtualTimeExceeded{}; });
      std::vector<int> pages;
      {
        PageRecorder recorder(form);
        WizardDriver driver(form, rig.h.loop);
        driver.strict = false;
        try {
          TypicalRun(driver);
        } catch (const VirtualTimeExceeded&) {
          inTime = false;
        }
        pages = recorder.pages;
      }
      rig.h.loop.StopTimer(bound);
      ASSERT_TRUE(inTime) << "the run did not end";

      for (const auto& [id, value] : modem.State().Values()) {
        if (before.at(id) == value) continue;
        const auto entered = kTypicalRunEntries.find(id);
        EXPECT_TRUE(entered != kTypicalRunEntries.end() && entered->second == value)
            << "variable " << int(id) << " became " << value;
      }
      if (form.Closed()) {
        for (const auto& [id, value] : kTypicalRunEntries)
          EXPECT_EQ(modem.State().Values().at(id), value) << int(id);
        continue;
      }
      EXPECT_FALSE(c.mustComplete) << "stopped on page " << WizardDriver(form, rig.h.loop).Page();
      ASSERT_FALSE(rig.h.dialogs.messages.empty()) << "stopped without a message";
      const std::string& last = rig.h.dialogs.messages.back().text;
      EXPECT_TRUE(acceptable.count(last)) << last;
      // Failures while the modem is found return to the page left for it; later ones to the
      // page whose data is at fault, the ISP page for everything but the PPP link.
      const bool finding = std::find(pages.begin(), pages.end(), 6) == pages.end();
      const int expected = finding ? 4 : last == ApplicationErrors.Text(14) ? 8 : 6;
      EXPECT_EQ(WizardDriver(form, rig.h.loop).Page(), expected) << last;
    }
  }
}

}  // namespace
