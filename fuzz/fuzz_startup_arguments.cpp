// The command line: arguments separated by NUL bytes; every "/Step" page is converted as start-up
// does.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/StartupChoices.h"
#include "common/KvError.h"
#include "text/NumberText.h"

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
  for (const std::string& step : parsed.steps) {
    try {
      StrToInt(step);
    } catch (const KvError&) {
    }
  }
  return 0;
}
