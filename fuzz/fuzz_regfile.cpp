// .reg text feeds the in-memory registry. Whatever it holds, what the reader makes of it, written
// out again as .reg text, reads back the same (round trip), and the host queries cope with
// whatever values it made, of whatever type and size.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>
#include <string_view>

#include "hostnet/DhcpSwitch.h"
#include "hostnet/HostTcpIpState.h"
#include "hostnet/KvNetInterface.h"
#include "platform/RegFile.h"
#include "platform/fake/MemoryRegistry.h"
#include "platform/posix/PosixProcesses.h"
#include "platform/posix/PosixSystemFacts.h"

namespace {

using platform::RegFileKey;
using platform::RegFileValue;

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    out += c;
  }
  return out + "\"";
}

// Every value as hex(type): so that its bytes and type come back exactly.
std::string RegText(const platform::RegFileParse& parse) {
  std::string text = "REGEDIT4\n";
  for (const RegFileKey& key : parse.keys) {
    text += std::string("[") + (key.remove ? "-" : "") +
            (key.root == platform::RegistryRoot::LocalMachine ? "HKEY_LOCAL_MACHINE"
                                                              : "HKEY_CURRENT_USER") +
            "\\" + key.path + "]\n";
    for (const RegFileValue& value : key.values) {
      text += value.name.empty() ? "@" : Quoted(value.name);
      if (value.remove) {
        text += "=-\n";
        continue;
      }
      char type[16];
      std::snprintf(type, sizeof type, "=hex(%x):", static_cast<unsigned>(value.type));
      text += type;
      for (std::size_t i = 0; i < value.data.size(); ++i) {
        char byte[4];
        std::snprintf(byte, sizeof byte, i == 0 ? "%02x" : ",%02x", value.data[i]);
        text += byte;
      }
      text += "\n";
    }
  }
  return text;
}

bool Same(const platform::RegFileParse& a, const platform::RegFileParse& b) {
  if (a.ok != b.ok || a.keys.size() != b.keys.size()) return false;
  for (std::size_t k = 0; k < a.keys.size(); ++k) {
    const RegFileKey& x = a.keys[k];
    const RegFileKey& y = b.keys[k];
    if (x.root != y.root || x.path != y.path || x.remove != y.remove ||
        x.values.size() != y.values.size())
      return false;
    for (std::size_t v = 0; v < x.values.size(); ++v) {
      const RegFileValue& p = x.values[v];
      const RegFileValue& q = y.values[v];
      if (p.name != q.name || p.remove != q.remove ||
          (!p.remove && (p.type != q.type || p.data != q.data)))
        return false;
    }
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const platform::RegFileParse parse = platform::ParseRegFile(text);
  if (parse.ok && !Same(platform::ParseRegFile(RegText(parse)), parse)) __builtin_trap();

  platform::MemoryRegistry registry;
  const auto loaded = registry.LoadRegText(text);
  if (loaded.ok && !parse.ok) __builtin_trap();
  if (!loaded.ok) return 0;

  // Every layout over whatever values the text made, of whatever type and size.
  platform::FixedInterfaceList interfaces(
      {{0x1, 0x0A000002, 0, 0, 0xFFFFFF00}, {0x5, 0x7F000001, 0, 0, 0xFF000000}});
  for (std::uint32_t version : {0x0A04u, 0x0004u, 0x0005u, 0x0105u, 0x0006u}) {
    platform::FixedSystemFacts facts;
    facts.versionWord = version;
    IsHostOnDhcp(registry, facts);
    GetGatewayForAddress(registry, facts, "10.0.0.2");
    KvNetInterfaces records;
    EnumerateInterfaces(interfaces, registry, facts, records);
    platform::RecordingProcesses processes;
    SwitchHostToDhcp(registry, facts, processes, "DhcpSwitch.exe");
  }
  return 0;
}
