#pragma once

#include <memory>

#include "platform/DatagramSocket.h"
#include "platform/EventLoop.h"

namespace platform {

// The real UDP stack: non-blocking IPv4 sockets with broadcasting enabled, read readiness
// watched by `loop`. With `loopbackOnly` every send outside 127.0.0.0/8 is refused.
class UdpNetwork : public DatagramNetwork {
 public:
  explicit UdpNetwork(EventLoop& loop, bool loopbackOnly = LoopbackOnlyFromEnvironment())
      : loop_(loop), loopbackOnly_(loopbackOnly) {}

  std::unique_ptr<DatagramSocket> Open(const DatagramAddress& local) override;

 private:
  EventLoop& loop_;
  bool loopbackOnly_;
};

}  // namespace platform
