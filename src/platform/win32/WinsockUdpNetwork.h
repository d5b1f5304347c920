#pragma once

#include <memory>

#include "platform/DatagramSocket.h"
#include "platform/EventLoop.h"

namespace platform {

// The real UDP stack on Windows: non-blocking Winsock IPv4 sockets with broadcasting enabled,
// read readiness watched by `loop` (WSAAsyncSelect with the message loop). With `loopbackOnly`
// every send outside 127.0.0.0/8 is refused.
class WinsockUdpNetwork : public DatagramNetwork {
 public:
  explicit WinsockUdpNetwork(EventLoop& loop, bool loopbackOnly = LoopbackOnlyFromEnvironment());

  std::unique_ptr<DatagramSocket> Open(const DatagramAddress& local) override;
  // Host names are looked up by the system's resolver (IPv4 only); the first address counts.
  std::optional<DatagramAddress> Resolve(std::string_view text, std::uint16_t defaultPort) override;

 private:
  EventLoop& loop_;
  bool loopbackOnly_;
};

}  // namespace platform
