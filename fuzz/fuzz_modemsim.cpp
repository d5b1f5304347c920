// Requests reach the simulator from anyone on the segment. The first input byte chooses which
// header fields are made right (magic, length, target MAC, digest) so that the fuzzer also
// reaches the get and set handling behind the checks.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "ModemSim.h"
#include "mcfp/MCFPDatagram.h"
#include "platform/fake/MemoryNetwork.h"
#include "platform/fake/VirtualEventLoop.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 1) return 0;
  const std::uint8_t mode = data[0];
  std::vector<std::uint8_t> datagram(data + 1, data + size);

  platform::VirtualEventLoop loop;
  platform::MemoryNetwork network(loop);
  ModemSimOptions options;
  options.address = {0x0A000001, mcfp::kPort};
  options.resetTimeMs = 10;
  ModemSim modem(loop, network, options);

  if (datagram.size() >= mcfp::kHeaderSize) {
    if (mode & 1) std::copy(mcfp::kMagic.begin(), mcfp::kMagic.end(), datagram.begin());
    if (mode & 2) {
      datagram[mcfp::kLengthOffset] = static_cast<std::uint8_t>(datagram.size() >> 8);
      datagram[mcfp::kLengthOffset + 1] = static_cast<std::uint8_t>(datagram.size());
    }
    if (mode & 4) {
      const std::uint8_t mac[] = {0x00, 0x50, 0xBA, 0x00, 0x00, 0x01};
      std::copy(std::begin(mac), std::end(mac), datagram.begin() + mcfp::kMacOffset);
    }
    if (mode & 8) {
      const auto digest = mcfp::ComputeDigest(datagram, "tovek");
      std::copy(digest.begin(), digest.end(), datagram.begin() + mcfp::kDigestOffset);
    }
  }
  network.Inject({platform::kLoopbackHost, 50000}, options.address, datagram);
  for (int i = 0; i < 4; ++i) loop.ProcessMessages();
  return 0;
}
