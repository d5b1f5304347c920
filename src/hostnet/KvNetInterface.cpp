/*
 * Turns the platform's IPv4 interface list into at most ten records, adding each address's gateway
 * from the registry. Loopback entries fill from the end of the valid range backwards, while the
 * others close up at the front in platform order.
 */
#include "hostnet/KvNetInterface.h"

#include <vector>

#include "hostnet/HostTcpIpState.h"
#include "platform/Ipv4Text.h"

using platform::InterfaceEntry;

namespace {

std::string DottedOrEmpty(std::uint32_t address) {
  return address != 0 ? platform::Ipv4ToDotted(address) : std::string();
}

}  // namespace

std::size_t EnumerateInterfaces(platform::InterfaceList& interfaces, platform::Registry& registry,
                                const platform::SystemFacts& facts, KvNetInterfaces& records) {
  // Clearing all ten records first leaves nothing stale past the valid count or after an early
  // return.
  records.fill(KvNetInterface{});
  std::vector<InterfaceEntry> entries;
  if (!interfaces.Query(entries, kMaxNetInterfaces)) return 0;
  // The cap holds even if the platform returns more entries than asked for.
  const std::size_t n = std::min(entries.size(), kMaxNetInterfaces);
  std::size_t loopbacks = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const InterfaceEntry& entry = entries[k];
    const std::string address = platform::Ipv4ToDotted(entry.address);
    std::size_t index;
    // Loopback is judged by the dotted text, not the kLoopback flag. For example, entries [lo,
    // eth0, wlan0] with n=3 give lo index 2, eth0 index 0 and wlan0 index 1.
    if (address == "127.0.0.1") {
      ++loopbacks;
      index = n - loopbacks;
    } else {
      index = k - loopbacks;
    }
    KvNetInterface& record = records[index];
    record.address = address;
    record.broadcastAddress = DottedOrEmpty(entry.broadcast);
    record.destinationAddress = DottedOrEmpty(entry.destination);
    record.netmask = platform::Ipv4ToDotted(entry.netmask);
    // One registry lookup per record, keyed by the dotted address.
    record.gateway = GetGatewayForAddress(registry, facts, address);
    record.isUp = entry.flags & InterfaceEntry::kUp;
    record.isBroadcast = entry.flags & InterfaceEntry::kBroadcast;
    record.isLoopback = entry.flags & InterfaceEntry::kLoopback;
    record.isPointToPoint = entry.flags & InterfaceEntry::kPointToPoint;
    record.isMulticast = entry.flags & InterfaceEntry::kMulticast;
  }
  return n;
}
