// Settings files come from the language folder. Input: a query line (section, key and value
// separated by '|') and the file's content after the first line break.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "ScratchFile.h"
#include "platform/IniDocument.h"
#include "platform/posix/PrivateProfileFile.h"

namespace {

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
  while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
  return text;
}

std::string_view Field(std::string_view& rest) {
  const auto bar = rest.find('|');
  const auto field = rest.substr(0, bar);
  rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
  return field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const auto lineEnd = input.find('\n');
  std::string_view query = input.substr(0, lineEnd);
  const std::string content(lineEnd == std::string_view::npos ? std::string_view()
                                                              : input.substr(lineEnd + 1));
  const std::string section(Field(query));
  const std::string key(Field(query));
  const std::string value(Field(query));

  platform::IniDocument document(content);
  (void)document.Find(section, key);
  const std::string before = document.Content();
  if (document.Set(section, key, value)) {
    // what was written reads back, blanks around it aside
    const auto found = document.Find(section, key);
    if (!found || *found != TrimBlanks(value)) std::abort();
  } else if (document.Content() != before) {
    std::abort();  // a refused write changes nothing
  }

  // the file service over the same bytes
  static const ScratchFile scratch("ini");
  scratch.Write(content);
  platform::PrivateProfileFile profile;
  const auto got = profile.GetString(section, key, value, 1 + size % 64, scratch.path);
  if (got.size() > size % 64) std::abort();
  return 0;
}
