/*
 * Drives the ICMP client over an in-memory network and a virtual event loop, so sent bytes, reply
 * timing and deadlines are exact. The fixture creates the client lazily on the first Client()
 * call, which lets a test change the network first (no peer, failing sends, no socket). PingCode
 * turns a raised KvError into its code. ReplyLater installs a peer that answers each request after
 * a fixed virtual delay, optionally altering the reply first. The tests cover reply matching and
 * validation, sequence numbering, deadline expiry on the client's periodic ticks, progress display
 * and destruction.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "icmp/IcmpEcho.h"
#include "icmp/KvICMPClient.h"
#include "platform/fake/FixedSystemFacts.h"
#include "platform/fake/MemoryIcmpNetwork.h"
#include "platform/fake/VirtualEventLoop.h"
#include "ui/TLabel.h"
#include "ui/TProgressBar.h"

using platform::MemoryIcmpNetwork;

namespace {

constexpr std::uint32_t kLoopback = 0x7F000001;
constexpr std::uint32_t kPeer = 0x0A000001;  // 10.0.0.1, only ever in memory

class IcmpClientTest : public testing::Test {
 protected:
  // The loop starts at tick 1000. The tests expect the identifier 0x5678, the low half of this
  // process id.
  IcmpClientTest() : loop(1000), network(loop) { facts.processId = 0x12345678; }

  KvICMPClient& Client() {
    if (!client) client = std::make_unique<KvICMPClient>(&owner, loop, network, facts);
    return *client;
  }

  // Pings and returns the raised code (0 when it returned).
  int PingCode(const std::string& destination, std::uint32_t timeout = 600) {
    try {
      result = Client().Ping(destination, timeout);
      return 0;
    } catch (const KvError& error) {
      message = error.Message();
      return error.Code();
    }
  }

  // Replies come back after `delayMs`, changed by `change` first.
  void ReplyLater(std::uint32_t delayMs,
                  std::function<void(MemoryIcmpNetwork::Datagram&)> change = nullptr) {
    // The peer answers nothing at once (it returns an empty vector); the reply comes from a timer
    // instead. That timer stops itself on its first firing. Its id is shared through a pointer
    // because the id is only known after StartTimer returns.
    network.peer = [this, delayMs, change](const MemoryIcmpNetwork::Message& sent) {
      auto reply = MemoryIcmpNetwork::EchoReply(sent);
      if (change) change(reply);
      auto id = std::make_shared<platform::TimerId>();
      *id = loop.StartTimer(delayMs, [this, id, reply] {
        loop.StopTimer(*id);
        network.Deliver(reply);
      });
      return std::vector<MemoryIcmpNetwork::Datagram>{};
    };
  }

  platform::VirtualEventLoop loop;
  MemoryIcmpNetwork network;
  platform::FixedSystemFacts facts;
  TComponent owner{nullptr};
  std::unique_ptr<KvICMPClient> client;
  std::uint32_t result = 0;
  std::string message;
};

TEST_F(IcmpClientTest, PingReturnsReplySizeAndRoundTripTime) {
  ReplyLater(30);
  EXPECT_EQ(PingCode("127.0.0.1"), 0) << message;
  // The reply size is in the high half and the round-trip milliseconds in the low half: 44 reply
  // bytes and exactly the 30 ms delay, since the clock is virtual.
  EXPECT_EQ(result, (44u << 16) | 30u);
  EXPECT_EQ(Client().LastError().code, 0);
  EXPECT_EQ(Client().LastError().message, "Ok!");
  EXPECT_EQ(Client().LastError().address, "127.0.0.1");
  EXPECT_EQ(Client().LastError().identifier, 0x5678);
  EXPECT_EQ(Client().PendingCount(), 0u);
  EXPECT_FALSE(Client().Busy());

  ASSERT_EQ(network.sent.size(), 1u);
  const auto& sent = network.sent[0];
  EXPECT_EQ(sent.destination, kLoopback);
  ASSERT_EQ(sent.bytes.size(), 24u);
  EXPECT_EQ(LoadHost16(&sent.bytes[4]), 0x5678);
  EXPECT_EQ(LoadHost16(&sent.bytes[6]), 0);
  // The 32-bit field after the identifier and sequence holds the tick at sending, 1000.
  EXPECT_EQ(LoadHost32(&sent.bytes[8]), 1000u);
  EXPECT_EQ(std::memcmp(&sent.bytes[12], "Ping Hello!", 12), 0);
  EXPECT_EQ(InternetChecksum(sent.bytes), 0);
}

TEST_F(IcmpClientTest, NamesResolveThroughTheNetworkAndUnknownTextsAreNotSent) {
  network.names["modem.local"] = kPeer;
  EXPECT_EQ(PingCode("modem.local"), 0) << message;
  EXPECT_EQ(network.sent.back().destination, kPeer);
  EXPECT_EQ(Client().LastError().address, "10.0.0.1");

  // An unresolved name, an empty text, too few octets, an octet over 255 and a trailing space each
  // raise -1202 before anything is sent.
  for (const char* destination : {"no.such.host", "", "1.2.3", "1.2.3.256", "127.0.0.1 "}) {
    const std::size_t before = network.sent.size();
    EXPECT_EQ(PingCode(destination), -1202) << destination;
    EXPECT_EQ(message, "Socket read/write error!");
    EXPECT_EQ(network.sent.size(), before) << destination;
    EXPECT_EQ(Client().PendingCount(), 0u);
    EXPECT_FALSE(Client().Busy());
  }
  // Only the resolved ping took a sequence number.
  EXPECT_EQ(Client().SequenceCounter(), 1);
}

TEST_F(IcmpClientTest, ASendFailureRaisesAndRegistersNothing) {
  network.sendFails = true;
  EXPECT_EQ(PingCode("127.0.0.1"), -1202);
  EXPECT_EQ(Client().SequenceCounter(), 0);
  EXPECT_EQ(Client().PendingCount(), 0u);
  network.sendFails = false;
  EXPECT_EQ(PingCode("127.0.0.1"), 0);
  // The retry still uses sequence 0, so a failed send does not consume the number.
  EXPECT_EQ(LoadHost16(&network.sent.back().bytes[6]), 0);
}

TEST_F(IcmpClientTest, CreationWithoutASocketRaisesSocketNotReady) {
  network.canOpen = false;
  try {
    Client();
    FAIL() << "created without a socket";
  } catch (const KvError& error) {
    EXPECT_EQ(error.Code(), -1201);
    EXPECT_STREQ(error.Message(), "Socket not ready!Please check if the network is ready.");
  }
  // A failed construction leaves nothing registered with the owner.
  EXPECT_EQ(owner.ComponentCount(), 0);
}

TEST_F(IcmpClientTest, BadRepliesEndInTheRightError) {
  struct Case {
    const char* what;
    std::function<void(MemoryIcmpNetwork::Datagram&)> change;
    int code;
  };
  const Case cases[] = {
      {"IP header with options",
       [](auto& reply) {
         // Four zero bytes go after the 20-byte IP header, and first byte 0x46 gives a header
         // length of 6 words, 24 bytes. Such a reply is not taken as the answer, so the request
         // runs out its time.
         reply.bytes.insert(reply.bytes.begin() + 20, 4, 0);
         reply.bytes[0] = 0x46;
       },
       -1204},
      {"from another address", [](auto& reply) { reply.sender = kPeer; }, -1203},
      {"payload changed", [](auto& reply) { reply.bytes[20 + 12 + 9] = 'x'; }, -1203},
      {"payload shorter", [](auto& reply) { reply.bytes.pop_back(); }, -1203},
      {"payload longer", [](auto& reply) { reply.bytes.push_back(0); }, -1203},
      {"zero byte changed only", [](auto& reply) { reply.bytes.back() = '?'; }, 0},
      {"checksum ignored", [](auto& reply) { reply.bytes[22] ^= 0xFF; }, 0},
  };
  for (const auto& [what, change, code] : cases) {
    // Each case replaces the peer, but one client serves every case, so PendingCount 0 after each
    // shows that no request outlives its outcome.
    ReplyLater(40, change);
    EXPECT_EQ(PingCode("127.0.0.1"), code) << what;
    if (code != 0) {
      EXPECT_EQ(Client().LastError().code, code) << what;
    }
    EXPECT_EQ(Client().PendingCount(), 0u) << what;
  }
}

TEST_F(IcmpClientTest, AReplyFromAnotherAddressCarriesNoSizeOrTime) {
  ReplyLater(30);
  EXPECT_EQ(PingCode("127.0.0.1"), 0);
  ReplyLater(30, [](auto& reply) { reply.sender = kPeer; });
  EXPECT_EQ(PingCode("127.0.0.1"), -1203);
  EXPECT_EQ(message, "Bad ICMP packet!");
  // A mismatched sender clears the size and time left by the previous success. LastError names
  // that sender and the second sequence number.
  EXPECT_EQ(Client().ReplySize(), 0);
  EXPECT_EQ(Client().RoundTripTime(), 0);
  EXPECT_EQ(Client().LastError().address, "10.0.0.1");
  EXPECT_EQ(Client().LastError().sequence, 1);
}

TEST_F(IcmpClientTest, DatagramsThatDoNotMatchArePassedOverAndTheRequestTimesOut) {
  network.peer = nullptr;
  Client();
  std::vector<int> codes;
  const std::uint8_t payload[12] = {};
  Client().SendEcho(
      "127.0.0.1", payload,
      [&](void*, KvICMPError& error, const KvICMPReply*) { codes.push_back(error.code); }, nullptr,
      100);
  const auto request = network.sent.back();
  auto reply = [&] { return MemoryIcmpNetwork::EchoReply(request); };
  // Each stray differs from the true reply in one way: empty, 32 bytes of 0x45, ICMP type 8, the
  // identifier's low bit (byte 24), the sequence's low bit (byte 26), or cut to 32 bytes so that
  // no payload is left.
  std::vector<MemoryIcmpNetwork::Datagram> strays;
  strays.push_back({kLoopback, {}});
  strays.push_back({kLoopback, std::vector<std::uint8_t>(32, 0x45)});
  auto request8 = reply();
  request8.bytes[20] = 8;  // our own request looped back
  strays.push_back(request8);
  auto otherId = reply();
  otherId.bytes[24] ^= 1;
  strays.push_back(otherId);
  auto otherSequence = reply();
  otherSequence.bytes[26] ^= 1;
  strays.push_back(otherSequence);
  auto truncated = reply();
  truncated.bytes.resize(32);
  strays.push_back(truncated);
  for (auto& stray : strays) network.Deliver(stray);
  // No stray completes the request. It stays pending until its deadline raises -1204, which is the
  // only callback.
  for (int i = 0; i < 10; ++i) loop.ProcessMessages();
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(Client().PendingCount(), 1u);
  while (codes.empty()) loop.ProcessMessages();
  EXPECT_EQ(codes, std::vector<int>{-1204});
}

TEST_F(IcmpClientTest, ARequestExpiresAtTheFirstTickAfterItsDeadline) {
  network.peer = nullptr;
  Client();         // timer ticks at 1020, 1040, ...
  loop.Advance(5);  // sent at 1005: due after 7005
  std::vector<platform::Tick> expired;
  Client().SendEcho(
      "127.0.0.1", {},
      [&](void*, KvICMPError&, const KvICMPReply*) { expired.push_back(loop.TickCount()); },
      nullptr, 600);
  while (expired.empty()) loop.ProcessMessages();
  // 600 units give 6000 ms here. 7005 falls between the ticks 7000 and 7020, so the first later
  // tick expires the request.
  EXPECT_EQ(expired, std::vector<platform::Tick>{7020});
  EXPECT_EQ(Client().LastError().code, -1204);
  EXPECT_EQ(Client().LastError().message, "Connection timeout!");
  EXPECT_EQ(Client().LastError().address, "127.0.0.1");
}

TEST_F(IcmpClientTest, ADeadlineOnATickDoesNotExpireOnThatTick) {
  network.peer = nullptr;
  EXPECT_EQ(PingCode("127.0.0.1", 600), -1204);
  // Sent at 1000, due after 7000: the tick at 7000 is not yet past it.
  EXPECT_EQ(loop.TickCount(), 7020u);
}

TEST_F(IcmpClientTest, TwoRequestsDueTogetherExpireOnSuccessiveTicks) {
  network.peer = nullptr;
  Client();
  std::vector<std::pair<std::uint16_t, platform::Tick>> expired;
  auto record = [&](void*, KvICMPError& error, const KvICMPReply*) {
    expired.emplace_back(error.sequence, loop.TickCount());
  };
  Client().SendEcho("127.0.0.1", {}, record, nullptr, 10);
  Client().SendEcho("127.0.0.2", {}, record, nullptr, 10);
  while (expired.size() < 2) loop.ProcessMessages();
  // Both requests are due after 1100, which is itself a tick. Sequence 0 expires at 1120 and
  // sequence 1 at the next tick, 1140, one expiry per tick.
  EXPECT_EQ(expired, (std::vector<std::pair<std::uint16_t, platform::Tick>>{{0, 1120}, {1, 1140}}));
}

TEST_F(IcmpClientTest, TheSequenceNumberWrapsAfter65535) {
  network.peer = nullptr;
  Client();
  for (int i = 0; i < 65537; ++i) Client().SendEcho("127.0.0.1", {}, nullptr, nullptr, 600);
  ASSERT_EQ(network.sent.size(), 65537u);
  // Sequence 65535 is followed by 0, and the counter then holds 1, the next number to use.
  EXPECT_EQ(LoadHost16(&network.sent[65535].bytes[6]), 65535);
  EXPECT_EQ(LoadHost16(&network.sent[65536].bytes[6]), 0);
  EXPECT_EQ(Client().SequenceCounter(), 1);
}

TEST_F(IcmpClientTest, ProgressMovesWithElapsedTimeAndEndsAtBasePlusSpan) {
  TProgressBar bar(&owner);
  TLabel label(&owner);
  bar.SetMax(200);
  ReplyLater(3000);
  std::vector<int> seen;
  auto sampler = std::make_shared<platform::TimerId>();
  *sampler = loop.StartTimer(1500, [&] { seen.push_back(bar.Position()); });
  Client().Ping("127.0.0.1", 600, &bar, 20, 100, &label);
  loop.StopTimer(*sampler);
  // 1480 ms of 6000 into 100 steps above 20, then 2980 ms.
  EXPECT_EQ(seen, (std::vector<int>{44, 69}));
  // The bar ends at base 20 plus span 100. The label shows 120 of the bar's max 200 as (60%).
  EXPECT_EQ(bar.Position(), 120);
  EXPECT_EQ(label.Caption(), "(60%)");
}

TEST_F(IcmpClientTest, WithoutAProgressBarTheLabelIsLeftAlone) {
  TLabel label(&owner);
  label.SetCaption("untouched");
  ReplyLater(10);
  Client().Ping("127.0.0.1", 50, nullptr, 0, 100, &label);
  network.peer = nullptr;
  // With no peer this ping raises; the label keeps its caption after both the success and the
  // failure.
  EXPECT_THROW(Client().Ping("127.0.0.1", 50, nullptr, 0, 100, &label), KvError);
  EXPECT_EQ(label.Caption(), "untouched");
}

TEST_F(IcmpClientTest, DestroyWaitsForOutstandingRepliesButNotForTimeOuts) {
  int completed = 0;
  auto count = [&](void*, KvICMPError& error, const KvICMPReply* reply) {
    EXPECT_EQ(error.code, 0);
    EXPECT_NE(reply, nullptr);
    ++completed;
  };
  // A reply must carry a payload to be read at all.
  const std::uint8_t payload[4] = {1, 2, 3, 4};
  ReplyLater(2000);
  Client().SendEcho("127.0.0.1", payload, count, nullptr, 100);
  client.reset();
  EXPECT_EQ(completed, 1);
  // Destruction waits for the pending reply: the callback runs once, and the clock reaches 3000,
  // which is 1000 plus the 2000 ms delay.
  EXPECT_EQ(loop.TickCount(), 3000u);

  network.peer = nullptr;
  Client().SendEcho("127.0.0.1", payload, count, nullptr, 100);
  const platform::Tick start = loop.TickCount();
  client.reset();
  EXPECT_EQ(completed, 1);
  // With nothing answering, destruction spends 6000 virtual ms and does not call the callback.
  EXPECT_EQ(loop.TickCount() - start, 6000u);
}

TEST_F(IcmpClientTest, TheOwnerFreesTheClient) {
  {
    TComponent form(nullptr);
    // The form owns the raw new and frees it when it leaves scope.
    new KvICMPClient(&form, loop, network, facts);
    ASSERT_EQ(form.ComponentCount(), 1);
    EXPECT_TRUE(form.Components(0)->Is<KvICMPClient>());
    EXPECT_TRUE(form.Components(0)->Is<TWinControl>());
  }
  // The socket went with it: a new client gets a socket of its own and works.
  ReplyLater(5);
  EXPECT_EQ(PingCode("127.0.0.1"), 0);
}

}  // namespace
