// Applying and saving the UI settings of a form the size of the wizard's main window: every
// component reads twenty keys, so the INI reader must answer from its parsed copy.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/fake/VirtualEventLoop.h"
#include "platform/posix/PrivateProfileFile.h"
#include "resources/UISettings.h"
#include "ui/Components.h"

namespace {

constexpr int kPages = 15;
constexpr int kControlsPerPage = 20;

struct WizardSizedForm {
  WizardSizedForm() {
    for (int page = 0; page < kPages; ++page) {
      auto& panel = Create<TPanel>(form, "PL_Page" + std::to_string(page) + "Dlg");
      panel.SetParent(&form);
      for (int i = 0; i < kControlsPerPage; ++i) {
        const std::string suffix = std::to_string(page) + "_" + std::to_string(i);
        if (i % 3 == 0) {
          Create<TImage>(form, "IMG_" + suffix).SetParent(&panel);
        } else if (i % 3 == 1) {
          Create<TEdit>(form, "ED_" + suffix).SetParent(&panel);
        } else {
          auto& combo = Create<TComboBox>(form, "CB_" + suffix);
          combo.SetParent(&panel);
          combo.Items().Assign({"one", "two", "three"});
        }
      }
    }
  }

  platform::VirtualEventLoop loop;
  TApplication application{loop};
  TForm& form = Create<TForm>(application, "FM_Main");
};

class MemoryProfile : public platform::PrivateProfile {
 public:
  std::string GetString(const std::string&, const std::string& key, const std::string& fallback,
                        std::size_t, const std::string&) override {
    const auto found = values_.find(key);
    return found == values_.end() ? fallback : found->second;
  }
  bool WriteString(const std::string&, const std::string& key, const std::string& value,
                   const std::string&) override {
    values_[key] = value;
    return true;
  }

 private:
  std::map<std::string, std::string> values_;
};

std::string TempPath(const std::string& name) {
  return (std::filesystem::temp_directory_path() /
          ("dslsetup-bench-" + std::to_string(getpid()) + "-" + name))
      .string();
}

// A settings file as a translator leaves it: every key of every component.
std::string WriteSettingsFile() {
  WizardSizedForm form;
  const std::string path = TempPath("settings.ini");
  std::filesystem::remove(path);
  platform::PrivateProfileFile profile;
  SaveUISettings(form.application, profile, path, "UI Settings");
  return path;
}

void BM_ApplyUISettings(benchmark::State& state) {
  const std::string path = WriteSettingsFile();
  WizardSizedForm form;
  platform::PrivateProfileFile profile;
  for (auto _ : state) {
    ApplyUISettings(form.application, profile, path, "UI Settings", "/nonexistent/");
  }
  constexpr int kComponents = 2 + kPages * (kControlsPerPage + 1);
  state.SetItemsProcessed(state.iterations() * 20 * kComponents);  // keys read
  state.counters["parses"] = static_cast<double>(profile.Parses());
  std::filesystem::remove(path);
}
BENCHMARK(BM_ApplyUISettings)->Unit(benchmark::kMillisecond);

// The save without the file writes: what the tree walk and the value forms cost.
void BM_SaveUISettingsToMemory(benchmark::State& state) {
  WizardSizedForm form;
  for (auto _ : state) {
    MemoryProfile profile;
    SaveUISettings(form.application, profile, "settings.ini", "UI Settings");
  }
}
BENCHMARK(BM_SaveUISettingsToMemory)->Unit(benchmark::kMillisecond);

// The save as the InitUISetting start option runs it, to a new file: the keys are collected and
// the file written once.
void BM_SaveUISettingsToFile(benchmark::State& state) {
  WizardSizedForm form;
  const std::string path = TempPath("saved.ini");
  std::uint64_t writes = 0;
  for (auto _ : state) {
    std::filesystem::remove(path);
    platform::PrivateProfileFile profile;
    SaveUISettings(form.application, profile, path, "UI Settings");
    writes += profile.Writes();
  }
  state.counters["file_writes"] =
      benchmark::Counter(static_cast<double>(writes), benchmark::Counter::kAvgIterations);
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}
BENCHMARK(BM_SaveUISettingsToFile)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
