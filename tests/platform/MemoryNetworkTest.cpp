/*
 * Tests MemoryNetwork, a datagram network held in memory and driven by a VirtualEventLoop. Sockets
 * opened on it learn of sent or injected datagrams through readiness callbacks that the loop runs,
 * and fault settings can delay, drop, duplicate, corrupt, truncate or reorder them. Listener reads
 * one datagram per signal and stamps it with the virtual tick. RunFor pumps the loop over a span
 * of virtual time, so delayed deliveries come due. The last test covers ParseDatagramAddress and
 * ToString.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/MemoryNetwork.h"
#include "platform/fake/VirtualEventLoop.h"

using platform::DatagramAddress;
using platform::DatagramSocket;
using platform::MemoryFaults;
using platform::MemoryNetwork;
using platform::VirtualEventLoop;

namespace {

constexpr DatagramAddress kDevice{0x0A000002, 64512};

struct Received {
  DatagramAddress from;
  std::vector<std::uint8_t> bytes;
  platform::Tick at;
};

// A socket that collects what it reads, one datagram per readiness signal.
struct Listener {
  // The callback captures this, so it refers to this Listener's own members. bufferSize is read on
  // each signal, so changing it after construction still takes effect.
  Listener(MemoryNetwork& network, VirtualEventLoop& loop, DatagramAddress at)
      : socket(network.Open(at)) {
    socket->SetOnReadable([this, &loop] {
      std::vector<std::uint8_t> buffer(bufferSize);
      DatagramAddress from;
      // An empty optional means nothing was read, and nothing is recorded. On success the buffer
      // is shrunk to the size actually received.
      if (auto size = socket->ReceiveFrom(buffer, from)) {
        buffer.resize(*size);
        received.push_back({from, buffer, loop.TickCount()});
      }
    });
  }
  std::unique_ptr<DatagramSocket> socket;
  std::size_t bufferSize = 64;
  std::vector<Received> received;
};

std::vector<std::uint8_t> Bytes(const std::string& text) {
  return {text.begin(), text.end()};
}

// Pumps the loop until at least ms virtual milliseconds have passed; TicksSince keeps this right
// across a tick wrap.
void RunFor(VirtualEventLoop& loop, std::uint32_t ms) {
  const auto start = loop.TickCount();
  while (platform::TicksSince(start, loop.TickCount()) < ms) loop.ProcessMessages();
}

}  // namespace

// Opening at port 0 gets a nonzero port assigned. The receiver must see the sender as the loopback
// host with that port. Sent() logs the destination of each send, and one virtual millisecond is
// enough because no delay is set.
TEST(MemoryNetwork, DeliversToTheAddressedSocketWithTheSenderAddress) {
  VirtualEventLoop loop;
  MemoryNetwork network(loop);
  Listener device(network, loop, kDevice);
  Listener other(network, loop, {0x0A000003, 64512});
  auto client = network.Open({0, 0});
  ASSERT_TRUE(client);
  EXPECT_NE(client->LocalAddress().port, 0);

  ASSERT_TRUE(client->SendTo(kDevice, Bytes("hello")));
  RunFor(loop, 1);
  ASSERT_EQ(device.received.size(), 1u);
  EXPECT_EQ(device.received[0].bytes, Bytes("hello"));
  EXPECT_EQ(device.received[0].from,
            (DatagramAddress{platform::kLoopbackHost, client->LocalAddress().port}));
  EXPECT_TRUE(other.received.empty());
  ASSERT_EQ(network.Sent().size(), 1u);
  EXPECT_EQ(network.Sent()[0].to, kDevice);
}

// A datagram to the broadcast host on port 64512 reaches both sockets on that port whatever their
// host, but not the socket on 64513.
TEST(MemoryNetwork, BroadcastReachesEverySocketOnThePort) {
  VirtualEventLoop loop;
  MemoryNetwork network(loop);
  Listener a(network, loop, kDevice);
  Listener b(network, loop, {0x0A000003, 64512});
  Listener elsewhere(network, loop, {0x0A000003, 64513});
  auto client = network.Open({0, 0});
  client->SendTo({platform::kBroadcastHost, 64512}, Bytes("who"));
  RunFor(loop, 1);
  EXPECT_EQ(a.received.size(), 1u);
  EXPECT_EQ(b.received.size(), 1u);
  EXPECT_TRUE(elsewhere.received.empty());
}

// Closing the first socket frees its address, so the same bind then succeeds.
TEST(MemoryNetwork, AddressInUseIsRefused) {
  VirtualEventLoop loop;
  MemoryNetwork network(loop);
  auto first = network.Open(kDevice);
  ASSERT_TRUE(first);
  EXPECT_FALSE(network.Open(kDevice));
  EXPECT_FALSE(network.Open({0, kDevice.port}));  // the wildcard clashes with the specific bind
  first.reset();
  EXPECT_TRUE(network.Open(kDevice));
}

// Eight bytes read into a 4-byte buffer arrive as "abcd"; the rest is lost.
TEST(MemoryNetwork, LongDatagramIsTruncatedToTheReadBuffer) {
  VirtualEventLoop loop;
  MemoryNetwork network(loop);
  Listener device(network, loop, kDevice);
  device.bufferSize = 4;
  network.Inject({1, 2}, kDevice, Bytes("abcdefgh"));
  RunFor(loop, 1);
  ASSERT_EQ(device.received.size(), 1u);
  EXPECT_EQ(device.received[0].bytes, Bytes("abcd"));
}

// Injected at tick 1000 with a 250 ms delay, the datagram arrives exactly at tick 1250.
TEST(MemoryNetwork, DelayPassesInVirtualTime) {
  VirtualEventLoop loop(1000);
  MemoryNetwork network(loop);
  Listener device(network, loop, kDevice);
  network.SetFaults({.delayMs = 250});
  network.Inject({1, 2}, kDevice, Bytes("late"));
  RunFor(loop, 1000);
  ASSERT_EQ(device.received.size(), 1u);
  EXPECT_EQ(device.received[0].at, 1250u);
}

// Each fault is switched on alone. drop gives no arrival, duplicate gives two intact copies, and
// corrupt and truncate each give one altered copy. 100 virtual ms leaves room for every delivery
// to come due.
TEST(MemoryNetwork, FaultsChangeWhatArrives) {
  struct Case {
    const char* name;
    MemoryFaults faults;
    std::size_t arrivals;
    bool intact;
  };
  const Case cases[] = {
      {"drop", {.drop = 1}, 0, true},
      {"duplicate", {.duplicate = 1}, 2, true},
      {"corrupt", {.corrupt = 1}, 1, false},
      {"truncate", {.truncate = 1}, 1, false},
      {"none", {}, 1, true},
  };
  for (const auto& [name, faults, arrivals, intact] : cases) {
    SCOPED_TRACE(name);
    VirtualEventLoop loop;
    MemoryNetwork network(loop);
    Listener device(network, loop, kDevice);
    network.SetFaults(faults);
    network.Inject({1, 2}, kDevice, Bytes("payload"));
    RunFor(loop, 100);
    ASSERT_EQ(device.received.size(), arrivals);
    for (const auto& datagram : device.received)
      EXPECT_EQ(datagram.bytes == Bytes("payload"), intact);
    EXPECT_EQ(network.Sent().size(), 1u);  // the log holds what was sent, not what arrived
  }
}

// Reorder is on only for the first injection, which it holds back 30 ms. The second, sent with
// faults cleared, overtakes it.
TEST(MemoryNetwork, ReorderLetsALaterDatagramOvertake) {
  VirtualEventLoop loop;
  MemoryNetwork network(loop);
  Listener device(network, loop, kDevice);
  network.SetFaults({.reorder = 1, .reorderDelayMs = 30});
  network.Inject({1, 2}, kDevice, Bytes("first"));
  network.SetFaults({});
  network.Inject({1, 2}, kDevice, Bytes("second"));
  RunFor(loop, 100);
  ASSERT_EQ(device.received.size(), 2u);
  EXPECT_EQ(device.received[0].bytes, Bytes("second"));
  EXPECT_EQ(device.received[1].bytes, Bytes("first"));
}

// The first datagram's signal is posted, then its listener is destroyed before the loop runs. The
// second waits on a 5 ms delay timer and its socket is closed before the timer fires. The test
// passes if neither delivery reaches the freed socket.
TEST(MemoryNetwork, SocketClosedBeforeDeliveryIsSafe) {
  VirtualEventLoop loop;
  MemoryNetwork network(loop);
  auto device = std::make_unique<Listener>(network, loop, kDevice);
  network.Inject({1, 2}, kDevice, Bytes("x"));
  device.reset();
  RunFor(loop, 10);
  network.SetFaults({.delayMs = 5});
  auto again = network.Open(kDevice);
  network.Inject({1, 2}, kDevice, Bytes("y"));
  again.reset();
  RunFor(loop, 10);  // neither the posted signal nor the delay timer touches the closed socket
}

// The port may come from the second argument when the text has none. The bad inputs are a missing
// octet, an octet over 255, an empty port, a port over 65535, a host name, trailing characters
// after the port, and a leading blank.
TEST(DatagramAddress, ParsesAndPrints) {
  EXPECT_EQ(platform::ParseDatagramAddress("127.0.0.1:5000"),
            (DatagramAddress{platform::kLoopbackHost, 5000}));
  EXPECT_EQ(platform::ParseDatagramAddress("10.1.2.3", 64512),
            (DatagramAddress{0x0A010203, 64512}));
  for (const char* bad : {"", "1.2.3", "1.2.3.256", "1.2.3.4:", "1.2.3.4:70000", "host:1",
                          "1.2.3.4:5x", " 1.2.3.4"}) {
    EXPECT_FALSE(platform::ParseDatagramAddress(bad)) << bad;
  }
  EXPECT_EQ((DatagramAddress{0xC0A80001, 80}).ToString(), "192.168.0.1:80");
}
