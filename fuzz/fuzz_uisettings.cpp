// UI settings come from translators' language folders: whatever the settings file holds, applying
// it to a form either works or raises the system's error, and the result can be saved again.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "../tests/resources/SmallForm.h"
#include "common/KvError.h"
#include "platform/posix/PrivateProfileFile.h"
#include "resources/UISettings.h"

namespace {

// Keeps what the save writes in memory, so the fuzzer never grows a file on disk.
class MemoryProfile : public platform::PrivateProfile {
 public:
  std::string GetString(const std::string&, const std::string& key, const std::string& defaultValue,
                        std::size_t, const std::string&) override {
    const auto found = values_.find(key);
    return found == values_.end() || found->second.empty() ? defaultValue : found->second;
  }
  bool WriteString(const std::string&, const std::string& key, const std::string& value,
                   const std::string&) override {
    values_[key] = value;
    return true;
  }

 private:
  std::map<std::string, std::string> values_;
};

// The input as a settings file, memory-backed where available; removed when the fuzzer exits.
// Pictures are looked for in a folder of the same name, which does not exist.
struct ScratchFile {
  ScratchFile()
      : folder(std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
               "/dslsetup-fuzz-uisettings-" + std::to_string(::getpid())),
        path(folder + ".ini") {}
  ~ScratchFile() { std::remove(path.c_str()); }
  const std::string folder;
  const std::string path;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFile scratch;
  const std::string& folder = scratch.folder;
  const std::string& path = scratch.path;
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  SmallForm form;
  // A fresh reader per input: the cache must not answer from an earlier input's parse.
  platform::PrivateProfileFile profile;
  try {
    ApplyUISettings(form.application, profile, path, "UI Settings", folder);
  } catch (const KvError&) {
    // bad colour numbers and pictures that cannot be loaded are reported, not survived
  }
  MemoryProfile saved;
  SaveUISettings(form.application, saved, path, "UI Settings");
  return 0;
}
