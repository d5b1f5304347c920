#pragma once

#include "platform/IcmpSocket.h"

namespace platform {

// ICMP on the host: a raw IPv4 socket, or where the process may not open one, the kernel's
// unprivileged ICMP datagram socket, whose replies are given an IPv4 header so that both read
// alike. With DSLSETUP_LOOPBACK_ONLY=1 nothing is sent outside 127.0.0.0/8 and names other than
// "localhost" are not looked up.
class PosixIcmpNetwork : public IcmpNetwork {
 public:
  enum class Kind { Any, RawOnly, DatagramOnly };

  explicit PosixIcmpNetwork(Kind kind = Kind::Any);

  std::unique_ptr<IcmpSocket> Open(std::uint16_t identifier) override;
  std::optional<std::uint32_t> Resolve(const std::string& name) override;

 private:
  Kind kind_;
  bool loopbackOnly_;
};

}  // namespace platform
