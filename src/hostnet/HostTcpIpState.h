#pragma once

#include <string>

#include "hostnet/OsFamily.h"
#include "hostnet/RegistryAccess.h"
#include "platform/Registry.h"
#include "platform/SystemFacts.h"

// Where Windows keeps the host's TCP/IP settings, all below HKEY_LOCAL_MACHINE.
namespace hostkeys {
// 9x: one subkey per TCP/IP binding.
inline constexpr const char* kNetTrans = "System\\CurrentControlSet\\Services\\Class\\NetTrans";
inline constexpr const char* kMstcp = "System\\CurrentControlSet\\Services\\VxD\\MSTCP";
// NT: one subkey per interface; the DC21X41 key only where the Tcpip one does not open.
inline constexpr const char* kTcpipInterfaces =
    "System\\CurrentControlSet\\Services\\Tcpip\\Parameters\\Interfaces";
inline constexpr const char* kDc21x41Tcpip =
    "System\\CurrentControlSet\\Services\\DC21X41\\Parameters\\Tcpip";
}  // namespace hostkeys

// Buffer sizes of every registry read here: names and texts of up to 255 characters, lists of
// up to 8192 bytes.
inline constexpr std::size_t kRegTextSize = 256;
inline constexpr std::size_t kRegListBufferSize = 8192;

// The NT interface keys: the subkeys of the Tcpip key, else of the DC21X41 key. `parent`
// receives the key they are below. False when neither opens.
bool ListNtInterfaceKeys(platform::Registry& registry, RegStringList& keys, std::string& parent);

// True when the interface key at `path` carries a 4-byte InterfaceMetric or AddressType, which
// marks an adapter.
bool IsAdapterInterface(platform::Registry& registry, const std::string& path);

// The default gateway (dotted text) of the adapter that owns the local `address`, or "".
std::string GetGatewayForAddress(platform::Registry& registry, const platform::SystemFacts& facts,
                                 const std::string& address);

// True when the host already takes its address by DHCP.
bool IsHostOnDhcp(platform::Registry& registry, const platform::SystemFacts& facts);
