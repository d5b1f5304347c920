// Page 13 waits in real time after the save and the reset: WaitWithProgress on the real loop,
// with the protocol client's socket watch and its 20 ms expiry scan running and the bar and
// label moving. The process must stay under 2 % of a core there; a spin-wait of the same length
// in the same run shows what a busy wait costs. Measured on the poll loop with the component
// model alone, and, where the window is built, on the Qt loop with the window drawn offscreen.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <functional>

#include "CpuShare.h"
#include "ProgramFolderFixture.h"
#include "app/TFM_Main.h"
#include "mcfp/KvMCFPClient.h"
#include "platform/fake/RecordingDialogs.h"
#include "platform/posix/PollEventLoop.h"
#include "platform/posix/PosixProcesses.h"
#include "platform/posix/PosixSystemFacts.h"
#include "platform/posix/PrivateProfileFile.h"
#include "platform/posix/UdpNetwork.h"
#ifdef DSLSETUP_BENCH_QT
#include <QtGlobal>

#include "ui/qt/QtWindow.h"
#endif

namespace {

constexpr double kWaitSeconds = 3;

// The main window on page 13 over `loop`; `attach` gives it a renderer where there is one.
void MeasurePage13Wait(benchmark::State& state, platform::EventLoop& loop,
                       platform::Dialogs& dialogs,
                       const std::function<void(TApplication&)>& attach) {
  ProgramFolderFixture folder;
  folder.LanguageDef("English").Language("English");
  platform::FixedSystemFacts facts;
  platform::PrivateProfileFile profile;
  platform::RecordingProcesses processes;
  TApplication application(loop, &dialogs);
  attach(application);
  TFM_Main form(application, MainWindowSeams{dialogs, facts, profile, processes},
                folder.ExecutablePath(), {});
  platform::UdpNetwork network(loop);
  KvMCFPClient client(&form, loop, network, {platform::kLoopbackHost, 64512});
  form.ShowPage(13);
  form.Show();

  double waitPercent = 0;
  double spinPercent = 0;
  for (auto _ : state) {
    waitPercent = bench::CpuPercent([&] {
      form.WaitWithProgress(kWaitSeconds, form.PB_CheckSWLinkStatus, 25, 15,
                            form.LB_CheckSWLinkStatusProgressPercent);
    });
    spinPercent = bench::CpuPercent([&] {
      const platform::Tick start = loop.TickCount();
      while (platform::TicksSince(start, loop.TickCount()) < kWaitSeconds * 1000)
        benchmark::ClobberMemory();
    });
  }
  state.counters["wait_cpu_percent"] = waitPercent;
  state.counters["spin_cpu_percent"] = spinPercent;
  state.counters["wait_over_spin"] = spinPercent > 0 ? waitPercent / spinPercent : 0;
}

void BM_Page13WaitOnPollLoop(benchmark::State& state) {
  platform::PollEventLoop loop;
  platform::RecordingDialogs dialogs;
  MeasurePage13Wait(state, loop, dialogs, [](TApplication&) {});
}
BENCHMARK(BM_Page13WaitOnPollLoop)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);

#ifdef DSLSETUP_BENCH_QT
void BM_Page13WaitOnQtLoop(benchmark::State& state) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "bench_page_wait";
  char* argv[] = {name, nullptr};
  QtWindow window(argc, argv);
  MeasurePage13Wait(state, window.Loop(), window.Dialogs(),
                    [&window](TApplication& application) { window.Attach(application); });
}
BENCHMARK(BM_Page13WaitOnQtLoop)->Iterations(1)->UseRealTime()->Unit(benchmark::kMillisecond);
#endif

}  // namespace
