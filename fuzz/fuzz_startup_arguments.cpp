// The command line: arguments separated by NUL bytes. What start-up reads from it accounts for
// the arguments exactly (the "/Step" pages in order, the first "/L" language, every marker), and
// every "/Step" page converted as start-up does either raises the conversion error or gives a
// number that reads back the same from its text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/StartupChoices.h"
#include "common/KvError.h"
#include "text/NumberText.h"
#include "text/TextUtils.h"

namespace {

bool Rest(const std::string& argument, const std::string& prefix, std::string& rest) {
  if (argument.size() <= prefix.size() || argument.compare(0, prefix.size(), prefix) != 0)
    return false;
  rest = argument.substr(prefix.size());
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.emplace_back();
    } else {
      arguments.back() += static_cast<char>(data[i]);
    }
  }
  const StartupArguments parsed = ParseStartupArguments(arguments);

  std::vector<std::string> steps;
  std::string language;
  bool languageSeen = false;
  bool resumed = false;
  int markers = 0;
  for (const std::string& argument : arguments) {
    std::string rest;
    if (Rest(argument, "/Step", rest)) steps.push_back(rest);
    if (!languageSeen && Rest(argument, "/L", rest)) {
      language = rest;
      languageSeen = true;
    }
    resumed = resumed || SameText(argument, "RunStep2For9X");
    markers += SameText(argument, "InitUISetting");
  }
  if (parsed.steps != steps || parsed.languageOverride != language || parsed.resumed != resumed ||
      parsed.initUISettingCount != markers)
    __builtin_trap();

  for (const std::string& step : parsed.steps) {
    try {
      const int page = StrToInt(step);
      if (StrToInt(std::to_string(page)) != page) __builtin_trap();
    } catch (const KvError& error) {
      if (error.Code() != 0) __builtin_trap();
    }
  }
  return 0;
}
