/*
 * Opens non-blocking IPv4 UDP sockets with broadcasting on, bound to the requested local address.
 * Each socket reports readability through the event loop, with at most one watch at a time. The
 * destructor drops that watch before closing the descriptor. Under loopbackOnly, sends to any
 * non-loopback address are refused.
 */
#include "platform/posix/UdpNetwork.h"

#include <unistd.h>

#include <cerrno>

#include "platform/SocketAddress.h"

namespace platform {

namespace {

class UdpSocket : public DatagramSocket {
 public:
  UdpSocket(EventLoop& loop, int fd, bool loopbackOnly)
      : loop_(loop), fd_(fd), loopbackOnly_(loopbackOnly) {}
  ~UdpSocket() override {
    // The watch is removed before close, so the loop never polls a closed or reused descriptor.
    if (watch_) loop_.Unwatch(watch_);
    ::close(fd_);
  }

  bool SendTo(const DatagramAddress& to, std::span<const std::uint8_t> data) override {
    if (loopbackOnly_ && !to.IsLoopback()) return false;
    const sockaddr_in address = ToSockaddr(to);
    ssize_t sent;
    // Retried only on EINTR; EAGAIN and other errors end in false.
    do {
      sent = ::sendto(fd_, data.data(), data.size(), 0, reinterpret_cast<const sockaddr*>(&address),
                      sizeof address);
    } while (sent < 0 && errno == EINTR);
    // A partial send counts as failure.
    return sent == static_cast<ssize_t>(data.size());
  }

  std::optional<std::size_t> ReceiveFrom(std::span<std::uint8_t> buffer,
                                         DatagramAddress& from) override {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    ssize_t received;
    do {
      received = ::recvfrom(fd_, buffer.data(), buffer.size(), 0,
                            reinterpret_cast<sockaddr*>(&address), &length);
    } while (received < 0 && errno == EINTR);
    // Includes EAGAIN when nothing is queued, since the socket is non-blocking.
    if (received < 0) return std::nullopt;
    from = FromSockaddr(address);
    return static_cast<std::size_t>(received);
  }

  DatagramAddress LocalAddress() const override {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    // A failed lookup yields a default-constructed address.
    if (::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length) != 0) return {};
    return FromSockaddr(address);
  }

  void SetOnReadable(std::function<void()> onReadable) override {
    // The old watch is always dropped first; a null callback leaves the socket unwatched.
    if (watch_) loop_.Unwatch(watch_);
    watch_ = 0;
    if (onReadable) watch_ = loop_.WatchReadable(SocketHandle{fd_}, std::move(onReadable));
  }

 private:
  EventLoop& loop_;
  int fd_;
  bool loopbackOnly_;
  WatchId watch_ = 0;
};

}  // namespace

std::unique_ptr<DatagramSocket> UdpNetwork::Open(const DatagramAddress& local) {
  const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return nullptr;
  const int on = 1;
  const sockaddr_in address = ToSockaddr(local);
  // If either step fails, the descriptor is closed and no socket is returned.
  if (::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0 ||
      ::bind(fd, reinterpret_cast<const sockaddr*>(&address), sizeof address) != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::make_unique<UdpSocket>(loop_, fd, loopbackOnly_);
}

std::optional<DatagramAddress> UdpNetwork::Resolve(std::string_view text,
                                                   std::uint16_t defaultPort) {
  // The system resolver is asked only when the base class cannot read the text itself.
  if (auto address = DatagramNetwork::Resolve(text, defaultPort)) return address;
  return ResolveWithSystem(text, defaultPort);
}

}  // namespace platform
