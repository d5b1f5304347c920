#include "platform/win32/WinsockInterfaceList.h"

#include <winsock2.h>
#include <ws2tcpip.h>

#include <array>

#include "platform/win32/Winsock.h"

namespace platform {
namespace {

std::uint32_t HostOrder(const sockaddr_gen& address) {
  return address.Address.sa_family == AF_INET ? ntohl(address.AddressIn.sin_addr.s_addr) : 0;
}

}  // namespace

bool WinsockInterfaceList::Query(std::vector<InterfaceEntry>& entries, std::size_t maxEntries) {
  entries.clear();
  EnsureWinsock();
  const SOCKET probe = ::WSASocketA(AF_INET, SOCK_DGRAM, IPPROTO_UDP, nullptr, 0, 0);
  if (probe == INVALID_SOCKET) return false;
  // Far more entries than a PC has; the call fails rather than cutting the list.
  std::array<INTERFACE_INFO, 64> list{};
  DWORD bytes = 0;
  const int result = ::WSAIoctl(probe, SIO_GET_INTERFACE_LIST, nullptr, 0, list.data(),
                                static_cast<DWORD>(sizeof list), &bytes, nullptr, nullptr);
  ::closesocket(probe);
  if (result != 0) return false;
  const std::size_t count = bytes / sizeof(INTERFACE_INFO);
  for (std::size_t i = 0; i < count && entries.size() < maxEntries; ++i) {
    const INTERFACE_INFO& info = list[i];
    InterfaceEntry entry;
    // Winsock's flags are the layout InterfaceEntry keeps.
    entry.flags = static_cast<std::uint32_t>(info.iiFlags) &
                  (InterfaceEntry::kUp | InterfaceEntry::kBroadcast | InterfaceEntry::kLoopback |
                   InterfaceEntry::kPointToPoint | InterfaceEntry::kMulticast);
    entry.address = HostOrder(info.iiAddress);
    entry.netmask = HostOrder(info.iiNetmask);
    // One field holds the broadcast or the peer address; the flags say which.
    if (entry.flags & InterfaceEntry::kPointToPoint)
      entry.destination = HostOrder(info.iiBroadcastAddress);
    else if (entry.flags & InterfaceEntry::kBroadcast)
      entry.broadcast = HostOrder(info.iiBroadcastAddress);
    entries.push_back(entry);
  }
  return true;
}

}  // namespace platform
