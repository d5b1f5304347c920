// Page 13 waits in real time after the save and the reset: WaitWithProgress on the real poll
// loop, with the protocol client's socket watch and its 20 ms expiry scan running and the bar
// and label moving. The process must stay under 2 % of a core there; a spin-wait of the same
// length in the same run shows what a busy wait costs.
#include <benchmark/benchmark.h>
#include <time.h>

#include <cstdint>

#include "ProgramFolderFixture.h"
#include "app/TFM_Main.h"
#include "mcfp/KvMCFPClient.h"
#include "platform/fake/RecordingDialogs.h"
#include "platform/posix/PollEventLoop.h"
#include "platform/posix/PosixProcesses.h"
#include "platform/posix/PosixSystemFacts.h"
#include "platform/posix/PrivateProfileFile.h"
#include "platform/posix/UdpNetwork.h"

namespace {

constexpr double kWaitSeconds = 3;

double Seconds(clockid_t clock) {
  timespec now{};
  ::clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Process CPU time over wall time while `wait` runs, in percent of one core.
template <typename Wait>
double CpuPercent(Wait wait) {
  const double wallStart = Seconds(CLOCK_MONOTONIC);
  const double cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
  wait();
  const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
  return 100.0 * cpu / (Seconds(CLOCK_MONOTONIC) - wallStart);
}

void BM_Page13WaitProcessorUse(benchmark::State& state) {
  ProgramFolderFixture folder;
  folder.LanguageDef("English").Language("English");
  platform::PollEventLoop loop;
  platform::RecordingDialogs dialogs;
  platform::FixedSystemFacts facts;
  platform::PrivateProfileFile profile;
  platform::RecordingProcesses processes;
  TApplication application(loop, &dialogs);
  TFM_Main form(application, MainWindowSeams{dialogs, facts, profile, processes},
                folder.ExecutablePath(), {});
  platform::UdpNetwork network(loop);
  KvMCFPClient client(&form, loop, network, {platform::kLoopbackHost, 64512});
  form.ShowPage(13);

  double waitPercent = 0;
  double spinPercent = 0;
  for (auto _ : state) {
    waitPercent = CpuPercent([&] {
      form.WaitWithProgress(kWaitSeconds, form.PB_CheckSWLinkStatus, 25, 15,
                            form.LB_CheckSWLinkStatusProgressPercent);
    });
    spinPercent = CpuPercent([&] {
      const platform::Tick start = loop.TickCount();
      while (platform::TicksSince(start, loop.TickCount()) < kWaitSeconds * 1000)
        benchmark::ClobberMemory();
    });
  }
  state.counters["wait_cpu_percent"] = waitPercent;
  state.counters["spin_cpu_percent"] = spinPercent;
  state.counters["wait_over_spin"] = spinPercent > 0 ? waitPercent / spinPercent : 0;
}
BENCHMARK(BM_Page13WaitProcessorUse)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

}  // namespace
