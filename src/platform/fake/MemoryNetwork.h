#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/DatagramSocket.h"
#include "platform/EventLoop.h"

namespace platform {

struct MemoryDatagram {
  DatagramAddress from;
  DatagramAddress to;
  std::vector<std::uint8_t> bytes;
};

// Faults applied to every datagram sent from the moment they are set. Chances are 0..1.
struct MemoryFaults {
  double drop = 0;       // lost
  double duplicate = 0;  // arrives twice
  double corrupt = 0;    // one byte changed
  double truncate = 0;   // loses a tail of random length
  double reorder = 0;    // held back by reorderDelayMs, so later datagrams overtake it
  std::uint32_t delayMs = 0;
  std::uint32_t reorderDelayMs = 50;
};

// A UDP segment in memory for tests and in-process simulations. Delivery, delays and readiness
// are events of `loop` (with the virtual loop, delays pass in virtual time). A datagram reaches
// every socket bound to its port whose address is the destination, the wildcard 0.0.0.0, or
// any address when the destination is 255.255.255.255. The loop must outlive the network.
class MemoryNetwork : public DatagramNetwork {
 public:
  explicit MemoryNetwork(EventLoop& loop, std::uint32_t seed = 1);
  ~MemoryNetwork() override;

  // Null when the address is taken. Port 0 picks a free port from 49152 up.
  std::unique_ptr<DatagramSocket> Open(const DatagramAddress& local) override;

  void SetFaults(const MemoryFaults& faults);
  // A socket bound to 0.0.0.0 sends from this address (127.0.0.1 unless changed).
  void SetDefaultHost(std::uint32_t host);

  // Every datagram sent through the network, before faults, in send order.
  const std::vector<MemoryDatagram>& Sent() const;
  void ClearSent();
  // Delivers `bytes` as if a socket at `from` had sent them; faults apply.
  void Inject(const DatagramAddress& from, const DatagramAddress& to,
              std::vector<std::uint8_t> bytes);

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace platform
