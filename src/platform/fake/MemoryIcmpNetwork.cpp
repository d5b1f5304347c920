/*
 * Simulates ICMP in memory, where each socket registers with the network when built and
 * unregisters when destroyed, so Deliver queues a datagram only on sockets still open. Sending
 * records the message and runs the peer function at once; its replies are queued on every open
 * socket, whose handle is then signalled readable on the virtual loop. Echo replies are built as
 * full IPv4 datagrams with a recomputed ICMP checksum.
 */
#include "platform/fake/MemoryIcmpNetwork.h"

#include <algorithm>
#include <cstring>

namespace platform {

class MemoryIcmpNetwork::Socket : public IcmpSocket {
 public:
  Socket(MemoryIcmpNetwork& network, SocketHandle handle) : network_(network), handle_(handle) {
    network_.sockets_.push_back(this);
  }
  ~Socket() override { std::erase(network_.sockets_, this); }

  SocketHandle Handle() const override { return handle_; }

  bool SendTo(std::uint32_t address, std::span<const std::uint8_t> message) override {
    // A failing send is not recorded in `sent` and reaches no peer.
    if (network_.sendFails) return false;
    Message sent{address, {message.begin(), message.end()}};
    network_.sent.push_back(sent);
    if (network_.peer) {
      // Replies arrive during SendTo itself, before it returns, and go to every open socket, the
      // sender included.
      for (auto& reply : network_.peer(sent)) network_.Deliver(std::move(reply));
    }
    return true;
  }

  std::optional<std::size_t> ReceiveFrom(std::span<std::uint8_t> buffer,
                                         std::uint32_t& sender) override {
    if (queue_.empty()) return std::nullopt;
    Datagram datagram = std::move(queue_.front());
    queue_.pop_front();
    sender = datagram.sender;
    // A datagram longer than the buffer is cut to fit; the rest is lost, since the datagram was
    // already popped.
    const std::size_t size = std::min(buffer.size(), datagram.bytes.size());
    std::copy_n(datagram.bytes.begin(), size, buffer.begin());
    return size;
  }

  void Queue(const Datagram& datagram) {
    queue_.push_back(datagram);
    network_.loop_.NotifyReadable(handle_);
  }

 private:
  MemoryIcmpNetwork& network_;
  SocketHandle handle_;
  std::deque<Datagram> queue_;
};

MemoryIcmpNetwork::MemoryIcmpNetwork(VirtualEventLoop& loop) : loop_(loop) {}

MemoryIcmpNetwork::~MemoryIcmpNetwork() = default;

std::unique_ptr<IcmpSocket> MemoryIcmpNetwork::Open(std::uint16_t /*identifier*/) {
  if (!canOpen) return nullptr;
  // Handles count up from 7000; the identifier is not used.
  return std::make_unique<Socket>(*this, SocketHandle{nextHandle_++});
}

std::optional<std::uint32_t> MemoryIcmpNetwork::Resolve(const std::string& name) {
  if (auto it = names.find(name); it != names.end()) return it->second;
  return std::nullopt;
}

void MemoryIcmpNetwork::Deliver(Datagram datagram) {
  for (Socket* socket : sockets_) socket->Queue(datagram);
}

MemoryIcmpNetwork::Datagram MemoryIcmpNetwork::EchoReply(const Message& message,
                                                         std::size_t ipOptionWords) {
  // Example: ipOptionWords 2 gives a 28-byte header and a first byte of 0x47, version 4 with the
  // header length counted in 32-bit words.
  const std::size_t headerSize = 20 + 4 * ipOptionWords;
  Datagram reply{message.destination, std::vector<std::uint8_t>(headerSize, 0)};
  reply.bytes[0] = static_cast<std::uint8_t>(0x40 | ((headerSize / 4) & 0x0F));
  reply.bytes[8] = 64;
  reply.bytes[9] = 1;  // ICMP
  // The source address is the echoed destination, written most significant byte first.
  for (int i = 0; i < 4; ++i)
    reply.bytes[12 + i] = static_cast<std::uint8_t>(message.destination >> (24 - 8 * i));
  reply.bytes.insert(reply.bytes.end(), message.bytes.begin(), message.bytes.end());
  // Type and checksum are rewritten only when the ICMP part holds at least its 4-byte header; a
  // shorter message is echoed unchanged.
  if (reply.bytes.size() >= headerSize + 4) {
    std::uint8_t* icmp = reply.bytes.data() + headerSize;
    icmp[0] = 0;  // echo reply
    icmp[2] = icmp[3] = 0;
    std::uint32_t sum = 0;
    const std::size_t size = message.bytes.size();
    // Summing bytes as little-endian pairs and storing the complement low byte first gives the
    // same wire bytes as the big-endian one's complement sum; the two folds absorb every carry.
    for (std::size_t i = 0; i + 1 < size; i += 2) sum += icmp[i] | icmp[i + 1] << 8;
    if (size % 2) sum += icmp[size - 1];
    sum = (sum & 0xFFFF) + (sum >> 16);
    sum = (sum & 0xFFFF) + (sum >> 16);
    icmp[2] = static_cast<std::uint8_t>(~sum);
    icmp[3] = static_cast<std::uint8_t>(~sum >> 8);
  }
  // The total-length field is clamped to 16 bits; an 8-byte echo request with no options gives 28.
  const std::size_t total = std::min<std::size_t>(reply.bytes.size(), 0xFFFF);
  reply.bytes[2] = static_cast<std::uint8_t>(total >> 8);
  reply.bytes[3] = static_cast<std::uint8_t>(total);
  return reply;
}

std::vector<MemoryIcmpNetwork::Datagram> MemoryIcmpNetwork::EchoPeer(const Message& message) {
  if (message.bytes.empty() || message.bytes[0] != 8) return {};
  return {EchoReply(message)};
}

}  // namespace platform
