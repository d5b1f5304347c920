// A 2-second wait that loops on ProcessMessages() must leave the processor idle: compared with
// a spin-wait of the same length, measured in one run as process CPU time over wall time.
#include <benchmark/benchmark.h>

#include <cstdint>

#include "CpuShare.h"
#include "platform/posix/PollEventLoop.h"

namespace {

constexpr std::uint32_t kWaitMs = 2000;

void BM_WaitLoopProcessorUse(benchmark::State& state) {
  const bool withClientTimer = state.range(0) != 0;
  double loopPercent = 0;
  double spinPercent = 0;
  std::uint64_t calls = 0;
  for (auto _ : state) {
    platform::PollEventLoop loop;
    // the protocol client's 20 ms expiry timer runs during every real wait
    std::uint64_t ticks = 0;
    if (withClientTimer) loop.StartTimer(20, [&ticks] { ++ticks; });
    loopPercent = bench::CpuPercent([&] {
      const auto start = loop.TickCount();
      while (platform::TicksSince(start, loop.TickCount()) < kWaitMs) {
        loop.ProcessMessages();
        ++calls;
      }
    });
    spinPercent = bench::CpuPercent([&] {
      const auto start = loop.TickCount();
      while (platform::TicksSince(start, loop.TickCount()) < kWaitMs) benchmark::ClobberMemory();
    });
    benchmark::DoNotOptimize(ticks);
  }
  state.counters["wait_loop_cpu_percent"] = loopPercent;
  state.counters["spin_wait_cpu_percent"] = spinPercent;
  state.counters["loop_over_spin"] = spinPercent > 0 ? loopPercent / spinPercent : 0;
  state.counters["process_messages_calls"] = static_cast<double>(calls);
}
BENCHMARK(BM_WaitLoopProcessorUse)
    ->Arg(0)
    ->Arg(1)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
