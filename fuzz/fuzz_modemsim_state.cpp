// The simulator's saved-state file is written by the simulator and edited by hand. Whatever it
// holds, the simulator starts on it and keeps only writable variables named by a line of their
// own (bounds), and what it keeps reads back the same after a save and a restart (round trip).
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <string_view>

#include "ModemSim.h"
#include "ScratchFile.h"
#include "mcfp/MCFPTypes.h"
#include "platform/fake/MemoryNetwork.h"
#include "platform/fake/VirtualEventLoop.h"

namespace {

constexpr std::uint8_t kAction = 5;

// The variable id a line names: decimal digits alone before its first '='.
std::optional<int> NamedId(std::string_view line) {
  const auto equals = line.find('=');
  if (equals == std::string_view::npos || equals == 0) return std::nullopt;
  int id = 0;
  for (char c : line.substr(0, equals)) {
    if (c < '0' || c > '9') return std::nullopt;
    id = id * 10 + (c - '0');
    if (id > 255) return std::nullopt;
  }
  return id;
}

// The lines naming an id, the last one of each id.
std::map<int, std::string> Lines(const std::string& text) {
  std::map<int, std::string> lines;
  std::stringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    if (const auto id = NamedId(line)) lines[*id] = line;
  }
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFile stateFile("modemsim-state-file");
  const std::string text(reinterpret_cast<const char*>(data), size);
  stateFile.Write(text);

  platform::VirtualEventLoop loop;
  platform::MemoryNetwork network(loop);
  ModemSimOptions options;
  options.identity.modules = "DSL,WAP,VOIP";
  options.stateFile = stateFile.path;
  ModemSim modem(loop, network, options);
  ModemState& state = modem.State();

  // Only writable variables are kept, and only a line naming one changes it.
  const ModemState factory(options.identity, options.line, options.isp, 1, 1);
  const auto factoryLines = Lines(factory.SavedText());
  const auto named = Lines(text);
  const std::string saved = state.SavedText();
  for (const auto& [id, line] : Lines(saved)) {
    const ModemState::Variable* variable = state.Find(static_cast<std::uint8_t>(id));
    if (variable == nullptr || (variable->access & MCFPAccess::writeonly) == 0 || id == kAction)
      __builtin_trap();
    if (line != factoryLines.at(id) && !named.contains(id)) __builtin_trap();
  }

  // Saved again and read by a simulator starting on it, the configuration is the same.
  ModemState restarted(options.identity, options.line, options.isp, 1, 1);
  restarted.LoadSaved(saved);
  if (restarted.SavedText() != saved || restarted.Values() != state.Values()) __builtin_trap();
  return 0;
}
