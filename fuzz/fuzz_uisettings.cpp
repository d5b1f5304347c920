// UI settings come from translators' language folders: whatever the settings file holds, applying
// it to a form either works or raises the system's error, and the result can be saved again.
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "../tests/resources/SmallForm.h"
#include "ScratchFile.h"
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

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The input as a settings file; pictures are looked for in a folder of the same name, which
  // does not exist.
  static const ScratchFile scratch("uisettings", ".ini");
  const std::string& folder = scratch.stem;
  const std::string& path = scratch.path;
  scratch.Write(std::string_view(reinterpret_cast<const char*>(data), size));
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
