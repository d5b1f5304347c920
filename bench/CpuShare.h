#pragma once
// How much of one core a stretch of work takes: process CPU time over wall time.
#include <time.h>

namespace bench {

inline double Seconds(clockid_t clock) {
  timespec now{};
  ::clock_gettime(clock, &now);
  return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) / 1e9;
}

// Percent of one core the process spent while `work` ran.
template <typename Work>
double CpuPercent(Work work) {
  const double wallStart = Seconds(CLOCK_MONOTONIC);
  const double cpuStart = Seconds(CLOCK_PROCESS_CPUTIME_ID);
  work();
  const double cpu = Seconds(CLOCK_PROCESS_CPUTIME_ID) - cpuStart;
  return 100.0 * cpu / (Seconds(CLOCK_MONOTONIC) - wallStart);
}

}  // namespace bench
