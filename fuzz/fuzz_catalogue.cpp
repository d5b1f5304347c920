// Catalogue files come from the language folder: any bytes must load or be ignored.
#include <array>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ScratchFile.h"
#include "resources/MessageCatalogue.h"

namespace {

constexpr std::array<std::string_view, 2> kBuiltIn{"zero", "one"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFile scratch("catalogue");
  const std::string& path = scratch.path;
  const std::string content(reinterpret_cast<const char*>(data), size);
  scratch.Write(content);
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
