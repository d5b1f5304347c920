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
// makes it come from an address other than the one pinged; bit 2 delivers it twice; bit 3 sends
// the echo request from SendEcho, not Ping. Whatever arrives, a request completes exactly once
// (by its reply or its time-out), and a reply handed over lies within what was received.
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
    std::vector<platform::MemoryIcmpNetwork::Datagram> replies{reply};
    if (flags & 4) replies.push_back(reply);
    return replies;
  };
  TComponent owner(nullptr);
  KvICMPClient client(&owner, loop, network, facts);
  if (flags & 8) {
    int completions = 0;
    const std::uint8_t payload[] = {'f', 'u', 'z', 'z'};
    client.SendEcho(
        "127.0.0.1", payload,
        [&](void*, KvICMPError& error, const KvICMPReply* reply) {
          ++completions;
          if (!reply) return;
          const auto within = [&](std::span<const std::uint8_t> part) {
            return part.data() >= reply->datagram.data() &&
                   part.data() + part.size() <= reply->datagram.data() + reply->datagram.size();
          };
          if (error.code != 0 || reply->datagram.size() > KvICMPClient::kReceiveSize ||
              reply->datagram.size() > datagram.size() || !within(reply->header) ||
              !within(reply->payload))
            __builtin_trap();
        },
        nullptr, 2);
    // Far past the time-out and the ticks that expire it.
    while (loop.Now() < 1000) loop.ProcessMessages();
    if (completions != 1 || client.PendingCount() != 0) __builtin_trap();
    return 0;
  }
  try {
    client.Ping("127.0.0.1", 2);
  } catch (const KvError&) {
  }
  return 0;
}
