#pragma once
// A client on the in-memory network in virtual time, with helpers to read what it sent and to
// answer as devices would.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "common/KvError.h"
#include "mcfp/KvMCFPClient.h"
#include "mcfp/MCFPCodec.h"
#include "mcfp/MCFPDatagram.h"
#include "platform/fake/MemoryNetwork.h"
#include "platform/fake/VirtualEventLoop.h"

namespace mcfptest {

inline constexpr platform::DatagramAddress kBroadcast{platform::kBroadcastHost, mcfp::kPort};
inline constexpr platform::DatagramAddress kDevice{0x0A000002, mcfp::kPort};
inline const std::string kMacText = "0050BA000001";
inline constexpr mcfp::MacBytes kMac{0x00, 0x50, 0xBA, 0x00, 0x00, 0x01};

// One call of a completion handler.
struct Outcome {
  KvMCFPError error;
  KvMCFPVarList variables;
  platform::Tick at = 0;
};

// A datagram as a device would answer: header with `status`, then `payload`.
inline std::vector<std::uint8_t> Reply(std::uint8_t command, std::uint8_t sequence,
                                       const mcfp::MacBytes& mac, std::uint8_t status,
                                       const std::vector<std::uint8_t>& payload = {}) {
  std::vector<std::uint8_t> datagram(mcfp::kHeaderSize + payload.size());
  mcfp::WriteReplyHeader(datagram, command, sequence, mac, payload.size(), status);
  std::copy(payload.begin(), payload.end(), datagram.begin() + mcfp::kHeaderSize);
  return datagram;
}

// TLVs of (id, type, text) as the codec writes them.
inline std::vector<std::uint8_t> Tlvs(
    const std::vector<std::tuple<std::uint8_t, MCFPValueType, std::string>>& values) {
  std::vector<std::uint8_t> payload;
  for (const auto& [id, type, text] : values) EncodeValue(id, type, text, payload);
  return payload;
}

class ClientFixture {
 public:
  explicit ClientFixture(platform::Tick start = 1000,
                         platform::DatagramAddress destination = kBroadcast)
      : loop(start), network(loop) {
    client = std::make_unique<KvMCFPClient>(nullptr, loop, network, destination);
    handler = [this](void*, const KvMCFPError& error, KvMCFPVarList& variables) {
      outcomes.push_back({error, variables, loop.TickCount()});
    };
  }

  // Runs the loop until `done` or `ms` of virtual time have passed.
  template <class Done>
  void RunUntil(Done done, std::uint32_t ms = 60000) {
    const platform::Tick start = loop.TickCount();
    while (!done() && platform::TicksSince(start, loop.TickCount()) < ms) loop.ProcessMessages();
  }
  void RunFor(std::uint32_t ms) {
    RunUntil([] { return false; }, ms);
  }

  // The last datagram the client sent.
  const std::vector<std::uint8_t>& LastSent() const { return network.Sent().back().bytes; }
  // Where the client's first request came from.
  platform::DatagramAddress ClientAddress() const {
    return {platform::kLoopbackHost, network.Sent().front().from.port};
  }
  void Answer(std::vector<std::uint8_t> datagram, platform::DatagramAddress from = kDevice) {
    network.Inject(from, ClientAddress(), std::move(datagram));
  }

  platform::VirtualEventLoop loop;
  platform::MemoryNetwork network;
  std::unique_ptr<KvMCFPClient> client;
  KvMCFPCompletion handler;
  std::vector<Outcome> outcomes;
};

}  // namespace mcfptest
