// The ISP list comes from translators' language folders: any content must load or fail with a
// catalogue error, never crash.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "ScratchFile.h"
#include "common/KvError.h"
#include "resources/ISPProfileList.h"
#include "text/TextUtils.h"

namespace {

// Used by the list as a predicate deciding which protocol labels it accepts.
bool KnownProtocol(const std::string& label) {
  return SameText(label, "PPPoE") || SameText(label, "PPPoA") || SameText(label, "Bridge");
}

bool KnownEncapsulation(const std::string& label) {
  return SameText(label, "LLC") || SameText(label, "VC Mux");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Static, so the fuzzer reuses one scratch file per process and overwrites it on every run.
  static const ScratchFile scratch("isplist");
  const std::string& path = scratch.path;
  scratch.Write(std::string_view(reinterpret_cast<const char*>(data), size));
  ISPProfileList list(KnownProtocol, KnownEncapsulation);
  try {
    list.Load(path);
  } catch (const KvError& error) {
    // Only codes -5005 through -5003 may be thrown.
    if (error.Code() > -5003 || error.Code() < -5005) __builtin_trap();
  }
  // Whatever the list holds, including after a refused load, each profile needs a name and a
  // country, and looking it up by them must find it.
  for (std::size_t i = 0; i < list.Count(); ++i) {
    const ISPProfile& profile = list.At(i);
    if (profile.name.empty() || profile.country.empty()) __builtin_trap();
    if (list.Find(profile.country, profile.name) == nullptr) __builtin_trap();
  }
  return 0;
}
