/*
 * Opens ICMP echo sockets on the host and turns host names into IPv4 addresses in host byte order.
 * Open tries a raw socket first and then the kernel's ICMP datagram socket, as the Kind allows,
 * and Configure makes each one non-blocking, broadcast-capable and bound before it is wrapped.
 * ReceiveFrom on a datagram socket reads into a 65535-byte buffer owned by the socket and places a
 * built IPv4 header in front, so callers parse replies from both kinds of socket the same way. The
 * loopback-only flag is read from the environment once per network object, and every socket it
 * opens inherits it.
 */
#include "platform/posix/PosixIcmpNetwork.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/icmp.h>
#endif

#include <strings.h>
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "platform/Ipv4Text.h"

namespace platform {
namespace {

constexpr std::size_t kIpHeaderSize = 20;

bool LoopbackOnlyFromEnv() {
  const char* value = std::getenv("DSLSETUP_LOOPBACK_ONLY");
  return value && std::strcmp(value, "1") == 0;
}

// The IPv4 header a raw socket would have delivered in front of `payloadSize` bytes.
void WriteIpHeader(std::uint8_t* header, std::size_t payloadSize, std::uint32_t source) {
  // The IPv4 total-length field is 16 bits wide, hence the clamp; a 64-byte echo reply gives 84 =
  // 0x0054, so byte 2 is 0x00 and byte 3 is 0x54.
  const std::size_t total = std::min<std::size_t>(kIpHeaderSize + payloadSize, 0xFFFF);
  std::memset(header, 0, kIpHeaderSize);
  header[0] = 0x45;  // version 4, 5 words
  header[2] = static_cast<std::uint8_t>(total >> 8);
  header[3] = static_cast<std::uint8_t>(total);
  header[8] = 64;  // time to live
  header[9] = IPPROTO_ICMP;
  // The source goes in big-endian at bytes 12 to 15, so 0x7F000001 becomes 127, 0, 0, 1; the
  // destination bytes 16 to 19 stay zero.
  for (int i = 0; i < 4; ++i) header[12 + i] = static_cast<std::uint8_t>(source >> (24 - 8 * i));
  std::uint32_t sum = 0;
  // Sums the ten 16-bit words. The checksum bytes 10 and 11 are still zero from the memset, so
  // they add nothing.
  for (std::size_t i = 0; i < kIpHeaderSize; i += 2) sum += header[i] << 8 | header[i + 1];
  // The first fold can itself carry, so a second fold is needed: 0x2FFFE folds to 0x10000, and
  // then to 0x0001.
  sum = (sum & 0xFFFF) + (sum >> 16);
  sum = (sum & 0xFFFF) + (sum >> 16);
  header[10] = static_cast<std::uint8_t>(~sum >> 8);
  header[11] = static_cast<std::uint8_t>(~sum);
}

class PosixIcmpSocket : public IcmpSocket {
 public:
  PosixIcmpSocket(int fd, bool datagram, bool loopbackOnly)
      : fd_(fd), datagram_(datagram), loopbackOnly_(loopbackOnly) {
    // A raw socket delivers straight into the caller's buffer. A datagram socket needs room for
    // the largest message, because its header is built later and the payload is copied behind it.
    if (datagram_) message_.resize(0xFFFF);
  }
  ~PosixIcmpSocket() override { ::close(fd_); }

  SocketHandle Handle() const override { return {fd_}; }

  bool SendTo(std::uint32_t address, std::span<const std::uint8_t> message) override {
    // Refused before any system call, so no packet leaves.
    if (loopbackOnly_ && !IsLoopbackIpv4(address)) return false;
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(address);
    const ssize_t sent = ::sendto(fd_, message.data(), message.size(), 0,
                                  reinterpret_cast<const sockaddr*>(&to), sizeof to);
    // A partial send counts as failure.
    return sent >= 0 && static_cast<std::size_t>(sent) == message.size();
  }

  std::optional<std::size_t> ReceiveFrom(std::span<std::uint8_t> buffer,
                                         std::uint32_t& sender) override {
    sockaddr_in from{};
    socklen_t length = sizeof from;
    std::uint8_t* target = datagram_ ? message_.data() : buffer.data();
    const std::size_t capacity = datagram_ ? message_.size() : buffer.size();
    const ssize_t received = ::recvfrom(fd_, target, capacity, MSG_DONTWAIT,
                                        reinterpret_cast<sockaddr*>(&from), &length);
    if (received < 0) return std::nullopt;
    sender = ntohl(from.sin_addr.s_addr);
    if (!datagram_) return static_cast<std::size_t>(received);
    // The datagram socket hands over the ICMP message alone.
    std::uint8_t header[kIpHeaderSize];
    WriteIpHeader(header, static_cast<std::size_t>(received), sender);
    const std::size_t total = kIpHeaderSize + static_cast<std::size_t>(received);
    // The result is cut to the caller's buffer. An 8-byte reply into a 16-byte buffer gives total
    // 28, stored 16 and headerPart 16, so no payload is copied; into a 100-byte buffer it gives 20
    // header bytes and all 8 payload bytes.
    const std::size_t stored = std::min(total, buffer.size());
    const std::size_t headerPart = std::min(kIpHeaderSize, stored);
    std::memcpy(buffer.data(), header, headerPart);
    if (stored > headerPart) std::memcpy(buffer.data() + headerPart, target, stored - headerPart);
    return stored;
  }

 private:
  int fd_;
  bool datagram_;
  bool loopbackOnly_;
  std::vector<std::uint8_t> message_;
};

// Any failing step fails the whole socket, except the ICMP filter, whose setsockopt result is
// ignored.
bool Configure(int fd, bool datagram, std::uint16_t identifier) {
  timeval timeout{3, 0};
  const int on = 1;
  if (::setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout) != 0) return false;
  if (::setsockopt(fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on) != 0) return false;
  // Readiness comes from the event loop; a read must never block it.
  const int flags = ::fcntl(fd, F_GETFL);
  if (flags < 0 || ::fcntl(fd, F_SETFL, flags | O_NONBLOCK) != 0) return false;
#ifdef ICMP_FILTER
  if (!datagram) {
    // Only echo replies are of interest; spares a wake-up for every other ICMP message.
    icmp_filter filter{~(1u << ICMP_ECHOREPLY)};
    ::setsockopt(fd, SOL_RAW, ICMP_FILTER, &filter, sizeof filter);
  }
#endif
  sockaddr_in local{};
  local.sin_family = AF_INET;
  local.sin_addr.s_addr = htonl(INADDR_ANY);
  // The kernel writes the bound port into the echo identifier: bind the identifier's bytes as
  // they stand in the request.
  if (datagram) std::memcpy(&local.sin_port, &identifier, sizeof identifier);
  // A raw socket is bound to any local address with port 0.
  return ::bind(fd, reinterpret_cast<const sockaddr*>(&local), sizeof local) == 0;
}

int OpenConfigured(int type, std::uint16_t identifier) {
  // SOCK_CLOEXEC keeps the socket out of programs spawned later.
  const int fd = ::socket(AF_INET, type | SOCK_CLOEXEC, IPPROTO_ICMP);
  if (fd < 0) return -1;
  // On failure the descriptor is closed here, so the caller only ever sees -1 or an open,
  // configured socket.
  if (!Configure(fd, type == SOCK_DGRAM, identifier)) {
    ::close(fd);
    return -1;
  }
  return fd;
}

}  // namespace

// The environment is read once, so changing it later has no effect on this object.
PosixIcmpNetwork::PosixIcmpNetwork(Kind kind) : kind_(kind), loopbackOnly_(LoopbackOnlyFromEnv()) {}

std::unique_ptr<IcmpSocket> PosixIcmpNetwork::Open(std::uint16_t identifier) {
  // With Kind::Any a failed raw open falls through to the datagram socket; nullptr only when every
  // allowed kind failed.
  if (kind_ != Kind::DatagramOnly) {
    if (int fd = OpenConfigured(SOCK_RAW, identifier); fd >= 0)
      return std::make_unique<PosixIcmpSocket>(fd, false, loopbackOnly_);
  }
  if (kind_ != Kind::RawOnly) {
    if (int fd = OpenConfigured(SOCK_DGRAM, identifier); fd >= 0)
      return std::make_unique<PosixIcmpSocket>(fd, true, loopbackOnly_);
  }
  return nullptr;
}

std::optional<std::uint32_t> PosixIcmpNetwork::Resolve(const std::string& name) {
  if (loopbackOnly_) {
    // A lookup could itself reach a name server beyond the loopback.
    if (::strcasecmp(name.c_str(), "localhost") == 0) return 0x7F000001u;
    // In loopback-only mode no resolver is asked; anything but "localhost" must already be dotted
    // text.
    return Ipv4FromDotted(name);
  }
  addrinfo hints{};
  hints.ai_family = AF_INET;
  addrinfo* found = nullptr;
  // An empty name is rejected before getaddrinfo, and only the first result is used.
  if (name.empty() || ::getaddrinfo(name.c_str(), nullptr, &hints, &found) != 0 || !found)
    return std::nullopt;
  const auto address = ntohl(reinterpret_cast<const sockaddr_in*>(found->ai_addr)->sin_addr.s_addr);
  ::freeaddrinfo(found);
  return address;
}

}  // namespace platform
