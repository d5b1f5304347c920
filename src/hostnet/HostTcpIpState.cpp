/*
 * Reads the host's TCP/IP state from the registry: the gateway that belongs to a local address,
 * and whether the host already uses DHCP. Both public queries choose the layout by OS family. 9x
 * keeps its bindings under NetTrans, while NT keeps its interfaces under the Tcpip key, with the
 * DC21X41 key as a fallback. Families with no known layout give "" or false. Any value that cannot
 * be read is treated as empty, so missing keys never raise an error.
 */
#include "hostnet/HostTcpIpState.h"

using platform::Registry;
using platform::RegistryRoot;

namespace {

constexpr RegistryRoot kMachine = RegistryRoot::LocalMachine;

std::string Child(const std::string& parent, const std::string& name) {
  return parent + "\\" + name;
}

// A value that cannot be read counts as empty.
std::string ReadTextOrEmpty(Registry& registry, const std::string& path, const char* name) {
  std::string text;
  if (!RegReadString(registry, kMachine, path, name, text, kRegTextSize)) text.clear();
  return text;
}

RegStringList ReadListOrEmpty(Registry& registry, const std::string& path, const char* name) {
  RegStringList list;
  // The read's result is ignored: on failure the fresh list stays empty.
  RegReadMultiString(registry, kMachine, path, name, list, kRegListBufferSize);
  return list;
}

std::string GatewayOn9x(Registry& registry, const std::string& address) {
  RegStringList bindings;
  if (!RegEnumSubKeys(registry, kMachine, hostkeys::kNetTrans, bindings)) return {};
  for (const auto& binding : bindings.strings) {
    const std::string path = Child(hostkeys::kNetTrans, binding);
    // The first binding whose IPAddress matches wins.
    if (ReadTextOrEmpty(registry, path, "IPAddress") == address)
      return ReadTextOrEmpty(registry, path, "DefaultGateway");
  }
  return {};
}

std::string GatewayOnNt(Registry& registry, const std::string& address) {
  RegStringList interfaces;
  std::string parent;
  if (!ListNtInterfaceKeys(registry, interfaces, parent)) return {};
  std::string result;
  // A later interface listing the same address replaces the result.
  for (const auto& name : interfaces.strings) {
    const std::string path = Child(parent, name);
    std::uint32_t dhcp = 0;
    // A missing or unreadable EnableDHCP counts as a static interface.
    if (!RegReadDword(registry, kMachine, path, "EnableDHCP", dhcp)) dhcp = 0;
    // DHCP interfaces keep their leased address and gateway under the Dhcp-prefixed names, so the
    // names must follow the flag.
    const char* addressName = dhcp != 0 ? "DhcpIPAddress" : "IPAddress";
    const char* gatewayName = dhcp != 0 ? "DhcpDefaultGateway" : "DefaultGateway";
    const RegStringList addresses = ReadListOrEmpty(registry, path, addressName);
    for (std::size_t p = 0; p < addresses.count(); ++p) {
      if (addresses.strings[p] != address) continue;
      const RegStringList gateways = ReadListOrEmpty(registry, path, gatewayName);
      // An interface with no gateways does not clear an earlier result; the search goes on.
      if (gateways.count() == 0) continue;
      // Addresses beyond the gateway list share its last gateway.
      result = p < gateways.count() ? gateways.strings[p] : gateways.strings.back();
      // This leaves only the address loop; later interfaces are still searched and may replace the
      // result.
      break;
    }
  }
  return result;
}

bool IsOnDhcp9x(Registry& registry) {
  RegStringList bindings;
  // With no bindings key the host is taken to be on DHCP. Otherwise every binding must lack a
  // static address; one static binding makes the answer false.
  if (!RegEnumSubKeys(registry, kMachine, hostkeys::kNetTrans, bindings)) return true;
  for (const auto& binding : bindings.strings) {
    const std::string address =
        ReadTextOrEmpty(registry, Child(hostkeys::kNetTrans, binding), "IPAddress");
    if (!address.empty() && address != "0.0.0.0") return false;
  }
  return true;
}

bool IsOnDhcpNt(Registry& registry) {
  RegStringList interfaces;
  std::string parent;
  // Unlike 9x, one adapter with a nonzero EnableDHCP is enough for true, and an unreadable
  // interface list means false.
  if (!ListNtInterfaceKeys(registry, interfaces, parent)) return false;
  for (const auto& name : interfaces.strings) {
    const std::string path = Child(parent, name);
    std::uint32_t dhcp = 0;
    if (IsAdapterInterface(registry, path) &&
        RegReadDword(registry, kMachine, path, "EnableDHCP", dhcp) && dhcp != 0)
      return true;
  }
  return false;
}

}  // namespace

bool ListNtInterfaceKeys(Registry& registry, RegStringList& keys, std::string& parent) {
  // The DC21X41 key is tried only when the Tcpip key does not open. `keys` is left untouched when
  // neither opens.
  for (const char* candidate : {hostkeys::kTcpipInterfaces, hostkeys::kDc21x41Tcpip}) {
    if (RegEnumSubKeys(registry, kMachine, candidate, keys)) {
      parent = candidate;
      return true;
    }
  }
  return false;
}

bool IsAdapterInterface(Registry& registry, const std::string& path) {
  std::uint32_t ignored = 0;
  // The value itself is discarded; only a readable 4-byte value counts.
  return RegReadDword(registry, kMachine, path, "InterfaceMetric", ignored) ||
         RegReadDword(registry, kMachine, path, "AddressType", ignored);
}

std::string GetGatewayForAddress(Registry& registry, const platform::SystemFacts& facts,
                                 const std::string& address) {
  const OsFamily family = GetOsFamily(facts);
  if (family == Win98Me) return GatewayOn9x(registry, address);
  if (UsesNtLayout(family)) return GatewayOnNt(registry, address);
  // Win95NT4 has no known layout, so no gateway is reported.
  return {};
}

bool IsHostOnDhcp(Registry& registry, const platform::SystemFacts& facts) {
  const OsFamily family = GetOsFamily(facts);
  if (family == Win98Me) return IsOnDhcp9x(registry);
  if (UsesNtLayout(family)) return IsOnDhcpNt(registry);
  return false;
}
