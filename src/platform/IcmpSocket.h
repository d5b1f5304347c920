#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>

#include "platform/EventLoop.h"

namespace platform {

// An ICMP socket as a raw IPv4 socket presents it: every datagram read starts with its IPv4
// header. Addresses are IPv4 in host order.
class IcmpSocket {
 public:
  virtual ~IcmpSocket() = default;

  // The handle an event loop watches for readable datagrams.
  virtual SocketHandle Handle() const = 0;

  // Sends one ICMP message. False when it could not be sent, including a destination that the
  // loopback-only guard refuses.
  virtual bool SendTo(std::uint32_t address, std::span<const std::uint8_t> message) = 0;

  // Reads one waiting datagram into `buffer`, truncated to it. The size read, or empty when
  // nothing is waiting or the read failed.
  virtual std::optional<std::size_t> ReceiveFrom(std::span<std::uint8_t> buffer,
                                                 std::uint32_t& sender) = 0;
};

class IcmpNetwork {
 public:
  virtual ~IcmpNetwork() = default;
  // A socket whose echo requests carry `identifier`; null when none can be opened.
  virtual std::unique_ptr<IcmpSocket> Open(std::uint16_t identifier) = 0;
  // The first IPv4 address of a host name; empty when it does not resolve.
  virtual std::optional<std::uint32_t> Resolve(const std::string& name) = 0;
};

}  // namespace platform
