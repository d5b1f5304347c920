// One outstanding request, then the input as the reply datagram. The first input byte chooses
// the request and which header fields are made right, so that the fuzzer also reaches the
// status handling and the payload decoder behind the guards.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/KvError.h"
#include "mcfp/KvMCFPClient.h"
#include "mcfp/MCFPTables.h"
#include "platform/fake/MemoryNetwork.h"
#include "platform/fake/VirtualEventLoop.h"

namespace {

struct Choice {
  std::uint8_t command;
  std::span<const _MCFPVarDef> table;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t mode = data[0];
  std::vector<std::uint8_t> datagram(data + 1, data + size);

  const Choice choices[] = {
      {mcfp::kDiscover, DiscoveryTable},
      {mcfp::kGet, DSLConnectionTable},
      {mcfp::kGet, WirelessSecurityTable},
      {mcfp::kGet, StaticIPTable},
      {mcfp::kGet, LoginTable},
      {mcfp::kSet, PPPoEUserTable},
      {mcfp::kGet, VOIPTable},
      {mcfp::kGet, ADSLStatusTable},
  };
  const Choice& choice = choices[(mode >> 4) & 7];

  platform::VirtualEventLoop loop;
  platform::MemoryNetwork network(loop);
  KvMCFPClient client(nullptr, loop, network, {platform::kBroadcastHost, mcfp::kPort});
  KvMCFPVarList variables(choice.table);
  for (int i = 0; i < variables.Count(); ++i) {
    if (variables.At(i).type != MCFPValueType::group) variables.At(i).value = "1";
  }
  int outcomes = 0;
  const std::uint8_t sequence = client.SendRequest(
      "0050BA000001", "tovek", variables, choice.command,
      [&](void*, const KvMCFPError&, KvMCFPVarList&) { ++outcomes; }, nullptr, 0);

  if (datagram.size() >= mcfp::kHeaderSize) {
    if (mode & 1) std::copy(mcfp::kMagic.begin(), mcfp::kMagic.end(), datagram.begin());
    if (mode & 2) {
      datagram[mcfp::kLengthOffset] = static_cast<std::uint8_t>(datagram.size() >> 8);
      datagram[mcfp::kLengthOffset + 1] = static_cast<std::uint8_t>(datagram.size());
    }
    if (mode & 4) datagram[mcfp::kSequenceOffset] = sequence;
    if (mode & 8) {
      const std::uint8_t mac[] = {0x00, 0x50, 0xBA, 0x00, 0x00, 0x01};
      std::copy(std::begin(mac), std::end(mac), datagram.begin() + mcfp::kMacOffset);
    }
  }
  const platform::DatagramAddress from{0x0A000002, mcfp::kPort};
  const platform::DatagramAddress to{platform::kLoopbackHost, network.Sent().front().from.port};
  network.Inject(from, to, datagram);
  loop.ProcessMessages();
  // A reply completes a request at most once; an expired or completed one is gone.
  if (outcomes > 1 && choice.command != mcfp::kDiscover) __builtin_trap();
  return 0;
}
