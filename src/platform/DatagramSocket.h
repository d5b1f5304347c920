#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>

namespace platform {

// An IPv4 endpoint. The address is in host order: 127.0.0.1 is 0x7F000001.
struct DatagramAddress {
  std::uint32_t host = 0;
  std::uint16_t port = 0;

  friend bool operator==(const DatagramAddress&, const DatagramAddress&) = default;
  bool IsLoopback() const { return (host >> 24) == 127; }
  bool IsBroadcast() const { return host == 0xFFFFFFFFu; }
  // "a.b.c.d:port"
  std::string ToString() const;
  // "a.b.c.d" in host order.
  std::string HostText() const;
};

inline constexpr std::uint32_t kLoopbackHost = 0x7F000001u;
inline constexpr std::uint32_t kBroadcastHost = 0xFFFFFFFFu;

// Reads "a.b.c.d" or "a.b.c.d:port" (dotted decimal only, no name lookup). Without a port the
// result carries `defaultPort`. Empty when the text is not such an address.
std::optional<DatagramAddress> ParseDatagramAddress(std::string_view text,
                                                    std::uint16_t defaultPort = 0);

// Splits "host" or "host:port" at its last colon. Without a port the result carries
// `defaultPort`. Empty when the host part is empty or holds a colon, or the port is not a number
// 1 to 65535.
std::optional<std::pair<std::string, std::uint16_t>> SplitHostAndPort(std::string_view text,
                                                                      std::uint16_t defaultPort);

// True when DSLSETUP_LOOPBACK_ONLY=1: socket adapters then refuse every destination outside
// 127.0.0.0/8.
bool LoopbackOnlyFromEnvironment();

// One bound UDP socket. Readiness comes through the event loop the socket was opened with.
class DatagramSocket {
 public:
  virtual ~DatagramSocket() = default;

  // Sends one datagram. False when it could not be sent, including a destination that the
  // loopback-only guard refuses.
  virtual bool SendTo(const DatagramAddress& to, std::span<const std::uint8_t> data) = 0;

  // Reads one waiting datagram into `buffer`; a longer datagram is truncated to the buffer. The
  // size written, or empty when nothing is waiting or the read failed.
  virtual std::optional<std::size_t> ReceiveFrom(std::span<std::uint8_t> buffer,
                                                 DatagramAddress& from) = 0;

  // The bound address; port 0 at bind time has become the port the system chose.
  virtual DatagramAddress LocalAddress() const = 0;

  // Called from the event loop whenever a datagram is waiting (again after each read while more
  // are queued). An empty function stops the calls.
  virtual void SetOnReadable(std::function<void()> onReadable) = 0;
};

// Where sockets come from: the real UDP stack or the in-memory network of the tests.
class DatagramNetwork {
 public:
  virtual ~DatagramNetwork() = default;
  // A socket bound to `local` with broadcasting enabled; null when it cannot be prepared.
  virtual std::unique_ptr<DatagramSocket> Open(const DatagramAddress& local) = 0;
  // The IPv4 address "host" or "host:port" names (port `defaultPort` when none is given): dotted
  // decimal, "localhost", or here a name the network resolves. Empty when it names none.
  virtual std::optional<DatagramAddress> Resolve(std::string_view text, std::uint16_t defaultPort);
};

}  // namespace platform
