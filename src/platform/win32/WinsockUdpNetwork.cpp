/*
 * Provides UDP over Winsock for DatagramNetwork. Open creates a non-blocking, broadcast-capable
 * IPv4 socket bound to the requested address and wraps it in a socket object that owns the handle.
 * Readiness comes through an event-loop watch that the socket object sets up and removes itself.
 * When the network is loopback-only, the socket refuses sends to any other address.
 */
#include "platform/win32/WinsockUdpNetwork.h"

#include <mswsock.h>
#include <winsock2.h>
#include <ws2tcpip.h>

#include "platform/SocketAddress.h"
#include "platform/win32/Winsock.h"

namespace platform {

namespace {

class WinsockUdpSocket : public DatagramSocket {
 public:
  WinsockUdpSocket(EventLoop& loop, SOCKET socket, bool loopbackOnly)
      : loop_(loop), socket_(socket), loopbackOnly_(loopbackOnly) {}
  // The watch is removed before the handle is closed, so the loop never keeps watching a closed
  // socket.
  ~WinsockUdpSocket() override {
    if (watch_) loop_.Unwatch(watch_);
    ::closesocket(socket_);
  }

  bool SendTo(const DatagramAddress& to, std::span<const std::uint8_t> data) override {
    // A refused send reports false without touching the network.
    if (loopbackOnly_ && !to.IsLoopback()) return false;
    const sockaddr_in address = ToSockaddr(to);
    const int sent =
        ::sendto(socket_, reinterpret_cast<const char*>(data.data()), static_cast<int>(data.size()),
                 0, reinterpret_cast<const sockaddr*>(&address), sizeof address);
    // A partial send counts as a failure.
    return sent == static_cast<int>(data.size());
  }

  std::optional<std::size_t> ReceiveFrom(std::span<std::uint8_t> buffer,
                                         DatagramAddress& from) override {
    sockaddr_in address{};
    int length = sizeof address;
    const int received =
        ::recvfrom(socket_, reinterpret_cast<char*>(buffer.data()), static_cast<int>(buffer.size()),
                   0, reinterpret_cast<sockaddr*>(&address), &length);
    std::size_t size = static_cast<std::size_t>(received);
    if (received == SOCKET_ERROR) {
      // Winsock reports a datagram longer than the buffer as an error after filling the buffer.
      if (::WSAGetLastError() != WSAEMSGSIZE) return std::nullopt;
      // Example: a 1500-byte datagram read into a 512-byte buffer returns 512, and the remainder
      // of that datagram is lost.
      size = buffer.size();
    }
    // The sender is filled in even when the datagram was cut short.
    from = FromSockaddr(address);
    return size;
  }

  DatagramAddress LocalAddress() const override {
    sockaddr_in address{};
    int length = sizeof address;
    // If the query fails, a default DatagramAddress is returned.
    if (::getsockname(socket_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
    return FromSockaddr(address);
  }

  void SetOnReadable(std::function<void()> onReadable) override {
    // The previous watch is dropped before the handler is replaced; an empty function leaves the
    // socket unwatched, and watch_ 0 marks that state.
    if (watch_) loop_.Unwatch(watch_);
    watch_ = 0;
    if (onReadable)
      watch_ = loop_.WatchReadable(SocketHandle{static_cast<std::intptr_t>(socket_)},
                                   std::move(onReadable));
  }

 private:
  EventLoop& loop_;
  SOCKET socket_;
  bool loopbackOnly_;
  WatchId watch_ = 0;
};

}  // namespace

WinsockUdpNetwork::WinsockUdpNetwork(EventLoop& loop, bool loopbackOnly)
    : loop_(loop), loopbackOnly_(loopbackOnly) {
  EnsureWinsock();
}

std::unique_ptr<DatagramSocket> WinsockUdpNetwork::Open(const DatagramAddress& local) {
  const SOCKET socket =
      ::WSASocketA(AF_INET, SOCK_DGRAM, IPPROTO_UDP, nullptr, 0, WSA_FLAG_NO_HANDLE_INHERIT);
  if (socket == INVALID_SOCKET) return nullptr;
  const BOOL on = TRUE;
  u_long nonBlocking = 1;
  // A datagram to a closed port must not turn the next read into a "connection reset".
  BOOL reportResets = FALSE;
  DWORD returned = 0;
  ::WSAIoctl(socket, SIO_UDP_CONNRESET, &reportResets, sizeof reportResets, nullptr, 0, &returned,
             nullptr, nullptr);
  const sockaddr_in address = ToSockaddr(local);
  // Broadcast and non-blocking mode are set before bind; if any of the three steps fails, the
  // socket is closed and null is returned.
  if (::setsockopt(socket, SOL_SOCKET, SO_BROADCAST, reinterpret_cast<const char*>(&on),
                   sizeof on) != 0 ||
      ::ioctlsocket(socket, FIONBIO, &nonBlocking) != 0 ||
      ::bind(socket, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::closesocket(socket);
    return nullptr;
  }
  return std::make_unique<WinsockUdpSocket>(loop_, socket, loopbackOnly_);
}

std::optional<DatagramAddress> WinsockUdpNetwork::Resolve(std::string_view text,
                                                          std::uint16_t defaultPort) {
  // Literal addresses are handled by the base class first, and only text it cannot parse goes to
  // the system resolver.
  if (auto address = DatagramNetwork::Resolve(text, defaultPort)) return address;
  return ResolveWithSystem(text, defaultPort);
}

}  // namespace platform
