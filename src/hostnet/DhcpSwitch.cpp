/*
 * Rewrites the host's TCP/IP settings in the registry so that the next address comes from DHCP,
 * and restarts the PC. The OS family derived from the system version picks the work. On 9x each
 * binding with a real address has its address, mask and gateway cleared and the MSTCP DNS settings
 * reset. On the NT layout each adapter interface loses its gateway and name servers, and the
 * switching program is launched. Win95NT4 leaves the registry alone.
 */
#include "hostnet/DhcpSwitch.h"

#include "hostnet/HostTcpIpState.h"
#include "hostnet/OsFamily.h"
#include "hostnet/RegistryAccess.h"

using platform::Registry;
using platform::RegistryRoot;

namespace {

constexpr RegistryRoot kMachine = RegistryRoot::LocalMachine;

void SwitchBindings9x(Registry& registry) {
  RegStringList bindings;
  // Without the NetTrans key there are no bindings to rewrite.
  if (!RegEnumSubKeys(registry, kMachine, hostkeys::kNetTrans, bindings)) return;
  for (const auto& binding : bindings.strings) {
    const std::string path = std::string(hostkeys::kNetTrans) + "\\" + binding;
    std::string address;
    if (!RegReadString(registry, kMachine, path, "IPAddress", address, kRegTextSize))
      address.clear();
    if (address.empty() || address == "0.0.0.0") continue;
    RegWriteString(registry, kMachine, path, "IPAddress", "0.0.0.0");
    RegWriteString(registry, kMachine, path, "IPMask", "0.0.0.0");
    RegWriteString(registry, kMachine, path, "DefaultGateway", "");
    // The MSTCP values are shared by all bindings; writing them once per changed binding gives the
    // same end state.
    RegWriteDword(registry, kMachine, hostkeys::kMstcp, "EnableDNS", 0);
    RegWriteString(registry, kMachine, hostkeys::kMstcp, "NameServer", "");
    RegWriteString(registry, kMachine, hostkeys::kMstcp, "HostName", "");
  }
}

void SwitchInterfacesNt(Registry& registry, OsFamily family, platform::Processes& processes,
                        const std::string& dhcpProgramPath) {
  RegStringList interfaces;
  std::string parent;
  if (!ListNtInterfaceKeys(registry, interfaces, parent)) return;
  for (const auto& name : interfaces.strings) {
    const std::string path = parent + "\\" + name;
    // Non-adapter interface keys are left untouched.
    if (!IsAdapterInterface(registry, path)) continue;
    // An empty list is written as two zero bytes, which clears the gateway list.
    RegWriteMultiString(registry, kMachine, path, "DefaultGateway", RegStringList{},
                        kRegListBufferSize);
    RegWriteString(registry, kMachine, path, "NameServer", "");
    if (family == Win2000) RegWriteString(registry, kMachine, path, "DhcpNameServer", "");
    // The launch sits inside the loop: three adapter interfaces start the program three times. An
    // empty path starts nothing.
    if (!dhcpProgramPath.empty()) processes.LaunchHidden(CommandLineFor(dhcpProgramPath));
  }
}

}  // namespace

// WinExec splits an unquoted path at its spaces.
std::string CommandLineFor(const std::string& program) {
  // An empty path returns at the first test, so front() is never reached on it. For example,
  // C:\Program Files\x.exe becomes "C:\Program Files\x.exe" in quotes, while an already quoted
  // path or one without spaces is returned unchanged.
  if (program.find(' ') == std::string::npos || program.front() == '"') return program;
  return '"' + program + '"';
}

void SwitchHostToDhcp(Registry& registry, const platform::SystemFacts& facts,
                      platform::Processes& processes, const std::string& dhcpProgramPath) {
  const OsFamily family = GetOsFamily(facts);
  if (family == Win98Me) {
    SwitchBindings9x(registry);
  } else if (UsesNtLayout(family)) {
    SwitchInterfacesNt(registry, family, processes, dhcpProgramPath);
  }
}

void RestartComputer(const platform::SystemFacts& facts, platform::Processes& processes) {
  // Only the 9x family restarts through ExitWindows; every other family, including unknown ones,
  // uses InitiateShutdown.
  processes.Restart(GetOsFamily(facts) == Win98Me ? platform::RestartMethod::ExitWindows
                                                  : platform::RestartMethod::InitiateShutdown);
}
