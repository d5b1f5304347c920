/*
 * Sends real echo requests to the loopback address through the POSIX socket network, with one
 * client per test over raw, datagram or either kind of ICMP socket. When the process may open no
 * such socket, client creation raises -1201 and the test is skipped, with a message quoting the
 * kernel's ping group range. SetUp turns on the loopback-only guard through the environment before
 * any client exists, so the last test can check that other destinations are refused.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "icmp/KvICMPClient.h"
#include "platform/posix/PollEventLoop.h"
#include "platform/posix/PosixIcmpNetwork.h"
#include "platform/posix/PosixSystemFacts.h"

using platform::PosixIcmpNetwork;

namespace {

// Returns the two numbers of the range as "low high"; both parts stay empty when the file cannot
// be read.
std::string PingGroupRange() {
  std::ifstream in("/proc/sys/net/ipv4/ping_group_range");
  std::string low, high;
  in >> low >> high;
  return low + " " + high;
}

// Real ICMP on 127.0.0.1 only: the loopback guard is on for every socket made here.
class IcmpLoopbackTest : public testing::Test {
 protected:
  void SetUp() override { ::setenv("DSLSETUP_LOOPBACK_ONLY", "1", 1); }

  // A client over `kind` sockets, or null (the test is then skipped) when the host has none.
  std::unique_ptr<KvICMPClient> MakeClient(PosixIcmpNetwork::Kind kind) {
    network = std::make_unique<PosixIcmpNetwork>(kind);
    try {
      return std::make_unique<KvICMPClient>(&owner, loop, *network, facts);
    } catch (const KvError& error) {
      EXPECT_EQ(error.Code(), -1201);
      return nullptr;
    }
  }

  platform::PollEventLoop loop;
  platform::PosixSystemFacts facts;
  std::unique_ptr<PosixIcmpNetwork> network;
  TComponent owner{nullptr};
};

// `what` must be a string literal, because it is joined to the neighbouring literals at compile
// time.
#define SKIP_WITHOUT(client, what)                                                       \
  if (!(client))                                                                         \
  GTEST_SKIP() << "no " what " can be opened here (not root; net.ipv4.ping_group_range " \
               << PingGroupRange() << " excludes this process's group)"

TEST_F(IcmpLoopbackTest, PingOfTheLoopbackSucceeds) {
  auto client = MakeClient(PosixIcmpNetwork::Kind::Any);
  SKIP_WITHOUT(client, "ICMP socket of either kind");
  const std::uint32_t result = client->Ping("127.0.0.1", 300);
  EXPECT_EQ(result >> 16, 44u);       // 20 + 12 + "Ping Hello!" and its zero byte
  EXPECT_LT(result & 0xFFFF, 3000u);  // round-trip milliseconds
  EXPECT_EQ(client->LastError().address, "127.0.0.1");
  EXPECT_EQ(client->Ping("localhost", 300) >> 16, 44u);
}

TEST_F(IcmpLoopbackTest, BothSocketKindsDeliverRepliesAlike) {
  for (auto kind : {PosixIcmpNetwork::Kind::RawOnly, PosixIcmpNetwork::Kind::DatagramOnly}) {
    auto client = MakeClient(kind);
    const char* name = kind == PosixIcmpNetwork::Kind::RawOnly ? "raw" : "datagram";
    // GTEST_SKIP would end the whole test, so a missing kind is only reported and the loop goes on
    // to the other kind.
    if (!client) {
      std::cout << "[ SKIPPED  ] no " << name << " ICMP socket here (ping_group_range "
                << PingGroupRange() << ")\n";
      continue;
    }
    EXPECT_EQ(client->Ping("127.0.0.1", 300) >> 16, 44u) << name;
    EXPECT_EQ(client->Ping("127.0.0.1", 300) >> 16, 44u) << name;
    // Two successful pings leave the counter at 2, the next sequence number to use.
    EXPECT_EQ(client->SequenceCounter(), 2) << name;
  }
}

TEST_F(IcmpLoopbackTest, TheGuardRefusesOtherDestinationsAndLooksNoNamesUp) {
  auto client = MakeClient(PosixIcmpNetwork::Kind::Any);
  SKIP_WITHOUT(client, "ICMP socket of either kind");
  for (const char* destination : {"10.0.0.1", "255.255.255.255", "example.com"}) {
    try {
      client->Ping(destination, 100);
      ADD_FAILURE() << destination << " was pinged";
    } catch (const KvError& error) {
      EXPECT_EQ(error.Code(), -1202) << destination;
    }
  }
  // Nothing is pending and the counter is still 0: refused destinations are turned away before a
  // sequence number is taken.
  EXPECT_EQ(client->PendingCount(), 0u);
  EXPECT_EQ(client->SequenceCounter(), 0);
}

}  // namespace
