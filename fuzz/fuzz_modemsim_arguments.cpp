// The simulator's command line: arguments separated by NUL bytes. Whatever it holds, reading it
// either refuses with std::invalid_argument or gives options within their bounds that read the
// same when written out as a command line again; the simulator then starts on them or refuses
// its MAC address.
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "ModemSim.h"
#include "ModemSimOptions.h"
#include "ScratchFile.h"
#include "platform/fake/MemoryNetwork.h"
#include "platform/fake/VirtualEventLoop.h"

namespace {

// std::to_chars gives the shortest text that reads back as the same double, e.g. 0.5 becomes
// "0.5". The 64-character buffer is enough, so an error here traps.
std::string Real(double value) {
  char text[64];
  const auto [end, ec] = std::to_chars(text, text + sizeof text, value);
  if (ec != std::errc()) __builtin_trap();
  return std::string(text, end);
}

std::string YesNo(bool value) {
  return value ? "yes" : "no";
}

// Every option, in the --name=value form.
std::vector<std::string> CommandLineOf(const ModemSimCommandLine& parsed) {
  const ModemSimOptions& o = parsed.options;
  std::vector<std::string> arguments{
      "--host=" + o.address.HostText(),
      "--port=" + std::to_string(o.address.port),
      "--mac=" + o.identity.mac,
      "--model=" + o.identity.model,
      "--modules=" + o.identity.modules,
      "--password=" + o.identity.password,
      "--web-password-readable=" + YesNo(o.webPasswordReadable),
      "--line-vpi=" + std::to_string(o.line.vpi),
      "--line-vci=" + std::to_string(o.line.vci),
      "--isp-protocol=" + std::to_string(o.isp.protocol),
      "--isp-encapsulation=" + std::to_string(o.isp.encapsulation),
      "--isp-user=" + o.isp.user,
      "--isp-password=" + o.isp.password,
      "--isp-ip=" + o.isp.ipAddress,
      "--isp-netmask=" + o.isp.netmask,
      "--isp-gateway=" + o.isp.gateway,
      "--isp-dns=" + o.isp.dns,
      "--dsl-polls=" + std::to_string(o.dslPolls),
      "--wan-polls=" + std::to_string(o.wanPolls),
      "--reset-time=" + std::to_string(o.resetTimeMs),
      "--state=" + o.stateFile,
      "--log=" + o.logFile,
      "--drop-rate=" + Real(o.faults.dropRate),
      "--duplicate-rate=" + Real(o.faults.duplicateRate),
      "--delay=" + std::to_string(o.faults.delayMs),
      "--wrong-mac=" + YesNo(o.faults.wrongMac),
      "--wrong-sequence=" + YesNo(o.faults.wrongSequence),
      "--wrong-length=" + YesNo(o.faults.wrongLength),
      "--truncated-tlv=" + YesNo(o.faults.truncatedTlv),
      "--seed=" + std::to_string(o.seed),
  };
  // An errorStatus of -1 means no forced status and is not written out; WithinBounds lets only -1
  // to 15 through.
  if (o.faults.errorStatus >= 0)
    arguments.push_back("--error-status=" + std::to_string(o.faults.errorStatus));
  // The help flag is written too, so the round trip also compares it.
  if (parsed.help) arguments.push_back("--help");
  return arguments;
}

// Upper limits are checked for resetTimeMs and delayMs, and both rates must lie between 0 and 1.
bool WithinBounds(const ModemSimOptions& o) {
  const auto rate = [](double r) { return r >= 0 && r <= 1; };
  return o.line.vpi >= 0 && o.line.vpi <= 255 && o.line.vci >= 0 && o.line.vci <= 65535 &&
         o.isp.protocol >= 0 && o.isp.protocol <= 255 && o.isp.encapsulation >= 0 &&
         o.isp.encapsulation <= 255 && o.dslPolls >= 0 && o.dslPolls <= 1000000 &&
         o.wanPolls >= 0 && o.wanPolls <= 1000000 && o.resetTimeMs <= 3600000 &&
         rate(o.faults.dropRate) && rate(o.faults.duplicateRate) && o.faults.delayMs <= 600000 &&
         o.faults.errorStatus >= -1 && o.faults.errorStatus <= 15;
}

// Only uppercase hexadecimal passes: "0050ba000001" fails, "0050BA000001" passes.
bool HexDigits(const std::string& text, std::size_t count) {
  if (text.size() != count) return false;
  for (char c : text) {
    if (!((c >= '0' && c <= '9') || (c >= 'A' && c <= 'F'))) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFile stateFile("modemsim-arguments-state");
  static const ScratchFile logFile("modemsim-arguments-log");
  // The list starts with one empty argument, and each NUL opens another, so bytes "a\0\0b" give
  // "a", "", "b".
  std::vector<std::string> arguments(1);
  for (std::size_t i = 0; i < size; ++i) {
    if (data[i] == 0) {
      arguments.emplace_back();
    } else {
      arguments.back() += static_cast<char>(data[i]);
    }
  }
  ModemSimCommandLine parsed;
  try {
    // Only std::invalid_argument counts as a refusal. Any other exception leaves the fuzz target.
    parsed = ParseModemSimArguments(arguments);
  } catch (const std::invalid_argument&) {
    return 0;
  }
  if (!WithinBounds(parsed.options)) __builtin_trap();
  const std::vector<std::string> written = CommandLineOf(parsed);
  // The written form must be a fixed point: parsed and written again, it gives the same arguments.
  // Here a throw from the second parse is not caught.
  if (CommandLineOf(ParseModemSimArguments(written)) != written) __builtin_trap();

  // Files named on the command line are never touched: the simulator gets files of its own.
  ModemSimOptions options = parsed.options;
  // Any named file is replaced by a scratch file, so the simulator never opens a path taken from
  // the input.
  if (!options.stateFile.empty()) options.stateFile = stateFile.path;
  if (!options.logFile.empty()) options.logFile = logFile.path;
  // Both files are removed first, so state or log left by an earlier run is not read back.
  stateFile.Remove();
  logFile.Remove();
  platform::VirtualEventLoop loop;
  platform::MemoryNetwork network(loop);
  try {
    // This constructor may throw std::runtime_error, and only that exception is caught.
    ModemSim modem(loop, network, options);
    // A simulator that starts must report a MAC of exactly 12 uppercase hex digits.
    if (!HexDigits(modem.Mac(), 12)) __builtin_trap();
  } catch (const std::runtime_error&) {
    // a MAC address that is not 12 hexadecimal digits
  }
  return 0;
}
