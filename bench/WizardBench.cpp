// The typical whole-wizard run in virtual time with the shipped time-outs: the real main window
// and component model against the simulator on the in-memory network, with in-memory pings. Its
// real time must stay under 1 % of the virtual time it covers.
#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <iostream>
#include <string>

#include "ModemRig.h"
#include "TypicalRun.h"
#include "WizardDriver.h"

namespace {

// The "Setup Parameters" lines of the shipped English settings: every time-out and wait as a
// customer's installation has them.
std::string ShippedSetupParameters() {
  std::ifstream file(DSLSETUP_SOURCE_DIR "/data/Language/English/dslsetup.ini");
  std::string lines;
  std::string line;
  bool inSection = false;
  while (std::getline(file, line)) {
    if (!line.empty() && line.front() == '[') {
      inSection = line.starts_with("[Setup Parameters]");
      continue;
    }
    if (inSection) lines += line + "\n";
  }
  return lines;
}

// The recorded host-network actions print a line each; the report stays readable without them.
struct QuietStandardOutput {
  QuietStandardOutput() { std::cout.setstate(std::ios::failbit); }
  ~QuietStandardOutput() { std::cout.clear(); }
};

void BM_TypicalWizardRunInVirtualTime(benchmark::State& state) {
  // Earlier lines win: the run's provider answers pings and takes a WPA2 passphrase; every
  // time-out and wait stays as shipped.
  const std::string settings =
      "InternetTestIPAddresses=192.0.2.10\nWPAKeySupport=7\n" + ShippedSetupParameters();
  if (settings.find("ResetWaitTime=") == std::string::npos) {
    state.SkipWithError("the shipped settings file was not found");
    return;
  }
  double realMs = 0;
  double simulatedMs = 0;
  for (auto _ : state) {
    const QuietStandardOutput quiet;
    const auto start = std::chrono::steady_clock::now();
    ModemRig rig;
    const std::uint64_t virtualStart = rig.h.loop.Now();
    TFM_Main& form = rig.Start(settings, "@Land\nProvider, PPPoE, LLC, 8, 35, 1400\n");
    rig.AddModem();
    WizardDriver driver(form, rig.h.loop);
    driver.strict = false;
    TypicalRun(driver);
    if (!form.Closed()) {
      state.SkipWithError("the typical run did not complete");
      return;
    }
    simulatedMs += static_cast<double>(rig.h.loop.Now() - virtualStart);
    realMs +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  }
  const double runs = static_cast<double>(state.iterations());
  state.counters["simulated_ms"] = simulatedMs / runs;
  state.counters["real_ms"] = realMs / runs;
  state.counters["real_percent_of_simulated"] = 100.0 * realMs / simulatedMs;
}
BENCHMARK(BM_TypicalWizardRunInVirtualTime)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
