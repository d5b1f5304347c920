// 4,000 look-ups in a 300-key settings file must cost less than 20 parses of that file: the
// file is parsed once and kept until it changes. Both costs are measured in the same run.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <time.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/posix/PrivateProfileFile.h"
#include "resources/KvIni.h"

namespace {

constexpr int kKeys = 300;
constexpr int kReads = 4000;

std::string WriteSettingsFile() {
  const auto path = std::filesystem::temp_directory_path() /
                    ("dslsetup-bench-" + std::to_string(::getpid()) + ".ini");
  std::ofstream out(path, std::ios::binary);
  out << "[Setup Parameters]\r\nAppliedModules=DSL-X530N:DSL,WAP\r\n\r\n[UI Settings]\r\n";
  for (int i = 0; i < kKeys; ++i) {
    out << "IMG_Control" << i << ".Picture = \"page" << i << ".jpg\"\r\n";
  }
  return path.string();
}

// Process CPU time of `work` in microseconds: other programs on the machine do not count.
template <typename Work>
double Microseconds(Work work) {
  timespec start{};
  timespec end{};
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &start);
  work();
  ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &end);
  return static_cast<double>(end.tv_sec - start.tv_sec) * 1e6 +
         static_cast<double>(end.tv_nsec - start.tv_nsec) / 1e3;
}

void BM_IniReadsAgainstParses(benchmark::State& state) {
  const std::string path = WriteSettingsFile();
  std::vector<std::string> keys;
  for (int i = 0; i < kKeys; ++i) keys.push_back("IMG_Control" + std::to_string(i) + ".Picture");
  double readsUs = 0;
  double parseUs = 0;
  std::uint64_t parses = 0;
  for (auto _ : state) {
    platform::PrivateProfileFile profile;
    const KvIni ini(profile, path);
    readsUs = Microseconds([&] {
      for (int i = 0; i < kReads; ++i) {
        benchmark::DoNotOptimize(ini.ReadString("UI Settings", keys[i % kKeys], ""));
      }
    });
    parses = profile.Parses();
    // one parse: a fresh service reading one key (open, read, index), averaged over 20
    parseUs = Microseconds([&] {
                for (int i = 0; i < 20; ++i) {
                  platform::PrivateProfileFile fresh;
                  benchmark::DoNotOptimize(
                      fresh.GetString("UI Settings", "IMG_Control0.Picture", "", 4096, path));
                }
              }) /
              20;
  }
  std::filesystem::remove(path);
  state.counters["reads_4000_us"] = readsUs;
  state.counters["one_parse_us"] = parseUs;
  state.counters["reads_in_parses"] = parseUs > 0 ? readsUs / parseUs : 0;
  state.counters["file_parses_during_reads"] = static_cast<double>(parses);
}
BENCHMARK(BM_IniReadsAgainstParses)->Iterations(5)->Unit(benchmark::kMillisecond);

}  // namespace
