// The ISP list comes from translators' language folders: any content must load or fail with a
// catalogue error, never crash.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "common/KvError.h"
#include "resources/ISPProfileList.h"
#include "text/TextUtils.h"

namespace {

// The input as a file, memory-backed where available; removed when the fuzzer exits.
struct ScratchFile {
  ScratchFile()
      : path(std::string(::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp") +
             "/dslsetup-fuzz-isplist-" + std::to_string(::getpid())) {}
  ~ScratchFile() { std::remove(path.c_str()); }
  const std::string path;
};

bool KnownProtocol(const std::string& label) {
  return SameText(label, "PPPoE") || SameText(label, "PPPoA") || SameText(label, "Bridge");
}

bool KnownEncapsulation(const std::string& label) {
  return SameText(label, "LLC") || SameText(label, "VC Mux");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFile scratch;
  const std::string& path = scratch.path;
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(data, 1, size, file);
    std::fclose(file);
  }
  ISPProfileList list(KnownProtocol, KnownEncapsulation);
  try {
    list.Load(path);
  } catch (const KvError& error) {
    if (error.Code() > -5003 || error.Code() < -5005) __builtin_trap();
  }
  for (std::size_t i = 0; i < list.Count(); ++i) {
    const ISPProfile& profile = list.At(i);
    if (profile.name.empty() || profile.country.empty()) __builtin_trap();
    if (list.Find(profile.country, profile.name) == nullptr) __builtin_trap();
  }
  return 0;
}
