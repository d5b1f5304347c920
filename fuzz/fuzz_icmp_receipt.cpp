#include <cstddef>
#include <cstdint>
#include <cstring>
#include <vector>

#include "icmp/KvICMPClient.h"
#include "platform/fake/MemoryIcmpNetwork.h"
#include "platform/fake/VirtualEventLoop.h"
#include "platform/posix/PosixSystemFacts.h"

// Input: one flag byte, then the datagram as a socket would deliver it. Flag bit 0 writes the
// pending request's identifier and sequence into it so the deeper checks are reached; bit 1
// makes it come from an address other than the one pinged.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::uint8_t flags = data[0];
  const std::vector<std::uint8_t> datagram(data + 1, data + size);

  platform::VirtualEventLoop loop;
  platform::MemoryIcmpNetwork network(loop);
  platform::FixedSystemFacts facts;
  network.peer = [&](const platform::MemoryIcmpNetwork::Message& sent) {
    platform::MemoryIcmpNetwork::Datagram reply{sent.destination, datagram};
    if ((flags & 1) && reply.bytes.size() >= 28 && sent.bytes.size() >= 8)
      std::memcpy(&reply.bytes[24], &sent.bytes[4], 4);
    if (flags & 2) reply.sender = 0x0A000001;
    return std::vector<platform::MemoryIcmpNetwork::Datagram>{reply};
  };
  TComponent owner(nullptr);
  KvICMPClient client(&owner, loop, network, facts);
  try {
    client.Ping("127.0.0.1", 2);
  } catch (const KvError&) {
  }
  return 0;
}
