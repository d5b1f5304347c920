// Winsock UDP on 127.0.0.1 with the message loop.
#include <gtest/gtest.h>

#include <array>
#include <optional>

#include "platform/win32/MessageEventLoop.h"
#include "platform/win32/WinsockUdpNetwork.h"

namespace {

using platform::DatagramAddress;
using platform::kLoopbackHost;

struct Loopback {
  platform::MessageEventLoop loop;
  platform::WinsockUdpNetwork network{loop, true};
};

// Waits for one datagram on `socket` and reads it into `buffer`.
std::optional<std::size_t> Receive(platform::MessageEventLoop& loop,
                                   platform::DatagramSocket& socket, std::span<std::uint8_t> buffer,
                                   DatagramAddress& from) {
  std::optional<std::size_t> got;
  socket.SetOnReadable([&] {
    if (!got) got = socket.ReceiveFrom(buffer, from);
  });
  for (int round = 0; round < 2000 && !got; ++round) loop.ProcessMessages();
  socket.SetOnReadable({});
  return got;
}

TEST(WinsockUdpNetwork, RoundTripOnLoopbackWithTheSendersAddress) {
  Loopback net;
  auto a = net.network.Open({kLoopbackHost, 0});
  auto b = net.network.Open({kLoopbackHost, 0});
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->LocalAddress().host, kLoopbackHost);
  EXPECT_NE(a->LocalAddress().port, 0);
  const std::array<std::uint8_t, 4> sent{0xDE, 0xAD, 0xBE, 0xEF};
  ASSERT_TRUE(a->SendTo(b->LocalAddress(), sent));
  std::array<std::uint8_t, 16> buffer{};
  DatagramAddress from;
  ASSERT_EQ(Receive(net.loop, *b, buffer, from), sent.size());
  EXPECT_TRUE(std::equal(sent.begin(), sent.end(), buffer.begin()));
  EXPECT_EQ(from, a->LocalAddress());
}

// Winsock reports a datagram longer than the buffer as an error; the seam delivers it cut.
TEST(WinsockUdpNetwork, ALongerDatagramIsCutToTheBuffer) {
  Loopback net;
  auto a = net.network.Open({kLoopbackHost, 0});
  auto b = net.network.Open({kLoopbackHost, 0});
  ASSERT_TRUE(a && b);
  const std::array<std::uint8_t, 8> sent{1, 2, 3, 4, 5, 6, 7, 8};
  ASSERT_TRUE(a->SendTo(b->LocalAddress(), sent));
  std::array<std::uint8_t, 3> buffer{};
  DatagramAddress from;
  ASSERT_EQ(Receive(net.loop, *b, buffer, from), 3u);
  EXPECT_EQ(buffer, (std::array<std::uint8_t, 3>{1, 2, 3}));
}

// A datagram to a port nobody listens on must not turn the next read into a failure.
TEST(WinsockUdpNetwork, ASendToAClosedPortLeavesTheSocketUsable) {
  Loopback net;
  auto a = net.network.Open({kLoopbackHost, 0});
  ASSERT_TRUE(a);
  DatagramAddress closed;
  {
    auto gone = net.network.Open({kLoopbackHost, 0});
    ASSERT_TRUE(gone);
    closed = gone->LocalAddress();
  }
  const std::uint8_t byte = 7;
  ASSERT_TRUE(a->SendTo(closed, {&byte, 1}));
  auto b = net.network.Open({kLoopbackHost, 0});
  ASSERT_TRUE(b);
  ASSERT_TRUE(b->SendTo(a->LocalAddress(), {&byte, 1}));
  std::array<std::uint8_t, 4> buffer{};
  DatagramAddress from;
  EXPECT_EQ(Receive(net.loop, *a, buffer, from), 1u);
  EXPECT_EQ(from, b->LocalAddress());
}

TEST(WinsockUdpNetwork, RefusesDestinationsOutsideLoopbackAndBusyPorts) {
  Loopback net;
  auto a = net.network.Open({kLoopbackHost, 0});
  ASSERT_TRUE(a);
  const std::uint8_t byte = 0;
  EXPECT_FALSE(a->SendTo({platform::kBroadcastHost, 64512}, {&byte, 1}));
  EXPECT_FALSE(a->SendTo({0x0A000001, 64512}, {&byte, 1}));
  EXPECT_EQ(net.network.Open(a->LocalAddress()), nullptr);  // the port is taken
}

// Only names answered on this machine: a lookup must never reach a name server outside it.
TEST(WinsockUdpNetwork, ResolvesLocalNamesAndDottedAddresses) {
  Loopback net;
  struct Case {
    const char* text;
    std::optional<DatagramAddress> address;
  };
  const std::array cases{
      Case{"localhost:5000", DatagramAddress{kLoopbackHost, 5000}},
      Case{"localhost", DatagramAddress{kLoopbackHost, 64512}},
      Case{"10.0.0.1:65535", DatagramAddress{0x0A000001, 65535}},
      Case{"localhost:65536", std::nullopt},
      Case{"localhost:0", std::nullopt},
      Case{"", std::nullopt},
  };
  for (const auto& [text, address] : cases) {
    EXPECT_EQ(net.network.Resolve(text, 64512), address) << text;
  }
}

}  // namespace
