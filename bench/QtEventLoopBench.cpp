// A 2-second wait looping on the Qt loop's ProcessMessages() must leave the processor idle
// while the protocol client's 20 ms timer runs: process CPU time over wall time.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <cstdint>

#include "CpuShare.h"
#include "ui/qt/QtEventLoop.h"

namespace {

constexpr std::uint32_t kWaitMs = 2000;

void BM_QtWaitLoopProcessorUse(benchmark::State& state) {
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  int argc = 1;
  char name[] = "bench_qt_event_loop";
  char* argv[] = {name, nullptr};
  QApplication app(argc, argv);
  double percent = 0;
  std::uint64_t calls = 0;
  std::uint64_t ticks = 0;
  for (auto _ : state) {
    platform::QtEventLoop loop;
    const auto timer = loop.StartTimer(20, [&ticks] { ++ticks; });
    percent = bench::CpuPercent([&] {
      const auto start = loop.TickCount();
      while (platform::TicksSince(start, loop.TickCount()) < kWaitMs) {
        loop.ProcessMessages();
        ++calls;
      }
    });
    loop.StopTimer(timer);
  }
  state.counters["wait_loop_cpu_percent"] = percent;
  state.counters["process_messages_calls"] = static_cast<double>(calls);
  state.counters["timer_ticks"] = static_cast<double>(ticks);
}
BENCHMARK(BM_QtWaitLoopProcessorUse)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
