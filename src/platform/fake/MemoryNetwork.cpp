/*
 * Simulates a UDP segment whose endpoints and queues live in a State shared by the network and
 * every socket it opens, so the state stays alive while any socket does. Send records a datagram,
 * applies the random faults and delivers it at once or from a one-shot timer; Deliver queues it on
 * each matching endpoint and posts one readable signal per datagram. Posted and timed work holds
 * only a weak pointer, so it does nothing once the state is gone.
 */
#include "platform/fake/MemoryNetwork.h"

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <random>

namespace platform {

struct MemoryNetwork::State : std::enable_shared_from_this<MemoryNetwork::State> {
  struct Endpoint {
    DatagramAddress bound;
    std::deque<MemoryDatagram> queue;
    std::function<void()> onReadable;
  };

  explicit State(EventLoop& eventLoop, std::uint32_t seed) : loop(eventLoop), random(seed) {}

  EventLoop& loop;
  std::mt19937 random;
  MemoryFaults faults;
  std::uint32_t defaultHost = kLoopbackHost;
  std::map<std::uint64_t, Endpoint> endpoints;
  std::uint64_t nextEndpoint = 1;
  std::vector<MemoryDatagram> sent;

  bool Chance(double p) {
    // A zero chance draws no random number, so faults left at 0 do not shift the seeded sequence
    // used by the others.
    return p > 0 && std::uniform_real_distribution<double>(0.0, 1.0)(random) < p;
  }

  // Like the real stack, a wildcard bind and a specific bind of one port clash.
  bool Taken(const DatagramAddress& address) const {
    return std::any_of(endpoints.begin(), endpoints.end(), [&](const auto& entry) {
      const DatagramAddress& bound = entry.second.bound;
      return bound.port == address.port &&
             (address.host == 0 || bound.host == 0 || bound.host == address.host);
    });
  }

  void Signal(std::uint64_t id) {
    loop.Post([weak = weak_from_this(), id] {
      const auto self = weak.lock();
      if (!self) return;
      const auto it = self->endpoints.find(id);
      // The signal is dropped when the socket has closed, an earlier signal already drained its
      // queue, or no handler is set.
      if (it == self->endpoints.end() || it->second.queue.empty() || !it->second.onReadable) return;
      auto callback = it->second.onReadable;  // the handler may close the socket
      callback();
    });
  }

  void Deliver(const MemoryDatagram& datagram) {
    for (auto& [id, endpoint] : endpoints) {
      const DatagramAddress& bound = endpoint.bound;
      if (bound.port != datagram.to.port) continue;
      // A broadcast skips the host check, so it reaches every endpoint on the port.
      if (!datagram.to.IsBroadcast() && bound.host != 0 && bound.host != datagram.to.host) continue;
      endpoint.queue.push_back(datagram);
      Signal(id);
    }
  }

  void DeliverLater(MemoryDatagram datagram, std::uint32_t delayMs) {
    if (delayMs == 0) {
      Deliver(datagram);
      return;
    }
    // The id is shared with the callback, which needs it to stop its own timer but is created
    // before StartTimer returns that id.
    auto timer = std::make_shared<TimerId>(0);
    EventLoop* eventLoop = &loop;
    *timer = loop.StartTimer(
        delayMs, [weak = weak_from_this(), eventLoop, timer, datagram = std::move(datagram)] {
          eventLoop->StopTimer(*timer);  // one-shot
          if (const auto self = weak.lock()) self->Deliver(datagram);
        });
  }

  void Send(MemoryDatagram datagram) {
    sent.push_back(datagram);
    if (Chance(faults.drop)) return;
    if (!datagram.bytes.empty() && Chance(faults.corrupt)) {
      const auto at =
          std::uniform_int_distribution<std::size_t>(0, datagram.bytes.size() - 1)(random);
      // XOR with 1..255 always changes the chosen byte.
      datagram.bytes[at] ^=
          static_cast<std::uint8_t>(std::uniform_int_distribution<int>(1, 255)(random));
    }
    if (!datagram.bytes.empty() && Chance(faults.truncate)) {
      // The new length is 0..size-1, so at least one byte is removed.
      datagram.bytes.resize(
          std::uniform_int_distribution<std::size_t>(0, datagram.bytes.size() - 1)(random));
    }
    std::uint32_t delay = faults.delayMs;
    if (Chance(faults.reorder)) delay += faults.reorderDelayMs;
    // Both copies carry the same corruption, truncation and delay.
    const bool twice = Chance(faults.duplicate);
    if (twice) DeliverLater(datagram, delay);
    DeliverLater(std::move(datagram), delay);
  }
};

namespace {

class MemorySocket : public DatagramSocket {
 public:
  MemorySocket(std::shared_ptr<MemoryNetwork::State> state, std::uint64_t id)
      : state_(std::move(state)), id_(id) {}
  ~MemorySocket() override { state_->endpoints.erase(id_); }

  bool SendTo(const DatagramAddress& to, std::span<const std::uint8_t> data) override {
    DatagramAddress from = LocalAddress();
    // A wildcard host is replaced by the default host, so receivers see a concrete sender.
    if (from.host == 0) from.host = state_->defaultHost;
    state_->Send(MemoryDatagram{from, to, {data.begin(), data.end()}});
    // Always true: a dropped datagram looks sent to the caller.
    return true;
  }

  std::optional<std::size_t> ReceiveFrom(std::span<std::uint8_t> buffer,
                                         DatagramAddress& from) override {
    auto& queue = state_->endpoints.at(id_).queue;
    if (queue.empty()) return std::nullopt;
    const MemoryDatagram datagram = std::move(queue.front());
    queue.pop_front();
    const std::size_t size = std::min(buffer.size(), datagram.bytes.size());
    std::copy_n(datagram.bytes.begin(), size, buffer.begin());
    from = datagram.from;
    return size;
  }

  DatagramAddress LocalAddress() const override { return state_->endpoints.at(id_).bound; }

  void SetOnReadable(std::function<void()> onReadable) override {
    auto& endpoint = state_->endpoints.at(id_);
    endpoint.onReadable = std::move(onReadable);
    // Datagrams that arrived before anyone listened are signalled now.
    for (std::size_t i = 0; i < endpoint.queue.size(); ++i) state_->Signal(id_);
  }

 private:
  std::shared_ptr<MemoryNetwork::State> state_;
  std::uint64_t id_;
};

}  // namespace

MemoryNetwork::MemoryNetwork(EventLoop& loop, std::uint32_t seed)
    : state_(std::make_shared<State>(loop, seed)) {}

MemoryNetwork::~MemoryNetwork() = default;

std::unique_ptr<DatagramSocket> MemoryNetwork::Open(const DatagramAddress& local) {
  DatagramAddress bound = local;
  if (bound.port == 0) {
    bound.port = 49152;
    while (state_->Taken({0, bound.port}) && bound.port < 65535) ++bound.port;
  }
  // Checked again with the requested host, which also rejects an explicit port already in use.
  if (state_->Taken(bound)) return nullptr;
  const std::uint64_t id = state_->nextEndpoint++;
  state_->endpoints.emplace(id, State::Endpoint{bound, {}, {}});
  return std::make_unique<MemorySocket>(state_, id);
}

void MemoryNetwork::SetFaults(const MemoryFaults& faults) {
  state_->faults = faults;
}

void MemoryNetwork::SetDefaultHost(std::uint32_t host) {
  state_->defaultHost = host;
}

const std::vector<MemoryDatagram>& MemoryNetwork::Sent() const {
  return state_->sent;
}

void MemoryNetwork::ClearSent() {
  state_->sent.clear();
}

void MemoryNetwork::Inject(const DatagramAddress& from, const DatagramAddress& to,
                           std::vector<std::uint8_t> bytes) {
  state_->Send(MemoryDatagram{from, to, std::move(bytes)});
}

}  // namespace platform
