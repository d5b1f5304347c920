#pragma once
// IPv4 socket addresses and the system's name look-up: the BSD socket calls POSIX and Winsock
// share, for the UDP adapters of both.

#ifdef _WIN32
#include <winsock2.h>
#include <ws2tcpip.h>
#else
#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#endif

#include <cstdint>
#include <optional>
#include <string_view>

#include "platform/DatagramSocket.h"

namespace platform {

inline sockaddr_in ToSockaddr(const DatagramAddress& address) {
  sockaddr_in out{};
  out.sin_family = AF_INET;
  out.sin_addr.s_addr = htonl(address.host);
  out.sin_port = htons(address.port);
  return out;
}

inline DatagramAddress FromSockaddr(const sockaddr_in& address) {
  return {ntohl(address.sin_addr.s_addr), ntohs(address.sin_port)};
}

// `text` as host and port, the host asked of the system's resolver (first IPv4 address).
inline std::optional<DatagramAddress> ResolveWithSystem(std::string_view text,
                                                        std::uint16_t defaultPort) {
  const auto split = SplitHostAndPort(text, defaultPort);
  if (!split) return std::nullopt;
  addrinfo hints{};
  hints.ai_family = AF_INET;
  hints.ai_socktype = SOCK_DGRAM;
  addrinfo* found = nullptr;
  if (::getaddrinfo(split->first.c_str(), nullptr, &hints, &found) != 0 || found == nullptr)
    return std::nullopt;
  const auto* ipv4 = reinterpret_cast<const sockaddr_in*>(found->ai_addr);
  const DatagramAddress address{ntohl(ipv4->sin_addr.s_addr), split->second};
  ::freeaddrinfo(found);
  return address;
}

}  // namespace platform
