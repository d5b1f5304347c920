#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/IcmpSocket.h"
#include "platform/fake/VirtualEventLoop.h"

namespace platform {

// ICMP in memory, for tests: every message sent is recorded and handed to a peer function whose
// answers arrive, IPv4 header included, through the virtual loop like datagrams from the wire.
class MemoryIcmpNetwork : public IcmpNetwork {
 public:
  struct Message {
    std::uint32_t destination;
    std::vector<std::uint8_t> bytes;  // the ICMP message as sent
  };
  struct Datagram {
    std::uint32_t sender;
    std::vector<std::uint8_t> bytes;  // IPv4 header and ICMP message
  };
  using Peer = std::function<std::vector<Datagram>(const Message&)>;

  explicit MemoryIcmpNetwork(VirtualEventLoop& loop);
  ~MemoryIcmpNetwork() override;

  std::unique_ptr<IcmpSocket> Open(std::uint16_t identifier) override;
  std::optional<std::uint32_t> Resolve(const std::string& name) override;

  // Queues `datagram` on every open socket and signals them readable.
  void Deliver(Datagram datagram);

  // The echo reply to `message` from its destination: a 20-byte IPv4 header (or a longer one
  // when `ipOptionWords` > 0) and the message turned into type 0 with a fresh checksum.
  static Datagram EchoReply(const Message& message, std::size_t ipOptionWords = 0);
  // Answers every echo request with EchoReply.
  static std::vector<Datagram> EchoPeer(const Message& message);

  bool canOpen = true;
  bool sendFails = false;
  std::map<std::string, std::uint32_t> names;
  Peer peer = EchoPeer;
  std::vector<Message> sent;

 private:
  class Socket;
  VirtualEventLoop& loop_;
  std::vector<Socket*> sockets_;
  std::intptr_t nextHandle_ = 7000;
};

}  // namespace platform
