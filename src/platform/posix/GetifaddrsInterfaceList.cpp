/*
 * Lists the host's IPv4 interfaces with getifaddrs(). Each AF_INET entry becomes an InterfaceEntry
 * whose addresses are in host byte order and whose system flags are mapped onto InterfaceEntry's
 * own bits. Entries of other families, or with no address, are skipped.
 */
#include "platform/posix/GetifaddrsInterfaceList.h"

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netinet/in.h>

namespace platform {
namespace {

std::uint32_t HostOrder(const sockaddr* address) {
  // Zero stands for an address that is missing or not IPv4, such as an absent netmask.
  if (address == nullptr || address->sa_family != AF_INET) return 0;
  return ntohl(reinterpret_cast<const sockaddr_in*>(address)->sin_addr.s_addr);
}

std::uint32_t WinsockFlags(unsigned int flags) {
  std::uint32_t out = 0;
  if (flags & IFF_UP) out |= InterfaceEntry::kUp;
  if (flags & IFF_BROADCAST) out |= InterfaceEntry::kBroadcast;
  if (flags & IFF_LOOPBACK) out |= InterfaceEntry::kLoopback;
  if (flags & IFF_POINTOPOINT) out |= InterfaceEntry::kPointToPoint;
  if (flags & IFF_MULTICAST) out |= InterfaceEntry::kMulticast;
  return out;
}

}  // namespace

bool GetifaddrsInterfaceList::Query(std::vector<InterfaceEntry>& entries, std::size_t maxEntries) {
  entries.clear();
  ifaddrs* list = nullptr;
  // On failure `entries` is left empty.
  if (::getifaddrs(&list) != 0) return false;
  // The loop stops once maxEntries are kept, and the list is freed either way.
  for (const ifaddrs* it = list; it != nullptr && entries.size() < maxEntries; it = it->ifa_next) {
    if (it->ifa_addr == nullptr || it->ifa_addr->sa_family != AF_INET) continue;
    InterfaceEntry entry;
    entry.flags = WinsockFlags(it->ifa_flags);
    entry.address = HostOrder(it->ifa_addr);
    entry.netmask = HostOrder(it->ifa_netmask);
    // The system keeps the broadcast and the peer address in one field; the flags say which.
    if (it->ifa_flags & IFF_BROADCAST) entry.broadcast = HostOrder(it->ifa_broadaddr);
    if (it->ifa_flags & IFF_POINTOPOINT) entry.destination = HostOrder(it->ifa_dstaddr);
    entries.push_back(entry);
  }
  ::freeifaddrs(list);
  // True even when no interface had an IPv4 address.
  return true;
}

}  // namespace platform
