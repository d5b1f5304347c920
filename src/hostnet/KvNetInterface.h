#pragma once

#include <array>
#include <cstddef>
#include <string>

#include "platform/InterfaceList.h"
#include "platform/Registry.h"
#include "platform/SystemFacts.h"

// One local IPv4 interface.
struct KvNetInterface {
  std::string address;
  std::string broadcastAddress;    // "" when the interface has none
  std::string destinationAddress;  // the peer of a point-to-point link, else ""
  std::string netmask;
  std::string gateway;  // as GetGatewayForAddress reports it for `address`
  bool isUp = false;
  bool isBroadcast = false;
  bool isLoopback = false;
  bool isPointToPoint = false;
  bool isMulticast = false;
};

inline constexpr std::size_t kMaxNetInterfaces = 10;
using KvNetInterfaces = std::array<KvNetInterface, kMaxNetInterfaces>;

// Fills `records` with the host's IPv4 interfaces and returns how many are valid (0 to 10).
// Non-loopback interfaces come first in platform order; "127.0.0.1" entries fill the array from
// the end of the valid range. A platform that cannot list its interfaces gives 0.
std::size_t EnumerateInterfaces(platform::InterfaceList& interfaces, platform::Registry& registry,
                                const platform::SystemFacts& facts, KvNetInterfaces& records);
