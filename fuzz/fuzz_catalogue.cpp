// Catalogue files come from the language folder: any bytes must load or be ignored.
#include <unistd.h>

#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>

#include "resources/MessageCatalogue.h"

namespace {

// Memory-backed where available: the file is rewritten on every run.
std::string ScratchFolder() {
  return ::access("/dev/shm", W_OK) == 0 ? "/dev/shm" : "/tmp";
}

constexpr std::array<std::string_view, 2> kBuiltIn{"zero", "one"};

std::string TempPath() {
  return ScratchFolder() + "/dslsetup-fuzz-catalogue-" + std::to_string(::getpid());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const std::string path = TempPath();
  const std::string content(reinterpret_cast<const char*>(data), size);
  if (std::FILE* file = std::fopen(path.c_str(), "wb")) {
    std::fwrite(content.data(), 1, content.size(), file);
    std::fclose(file);
  }
  MessageCatalogue catalogue(kBuiltIn);
  LoadCatalogue(catalogue, path);
  // every entry is a piece of one line: never longer than the file
  for (std::size_t n = 0; n < catalogue.Count() + 2; ++n) {
    if (catalogue.Text(n).size() > content.size() + 4) std::abort();
  }
  try {
    if (ReadWholeFile(path) != content) std::abort();
  } catch (const KvError& error) {
    if (!content.empty() || error.Code() != -18) std::abort();
  }
  return 0;
}
