// The message-queue loop: posted messages, timers and Winsock readiness as window messages.
#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/MessageEventLoop.h"
#include "platform/win32/WinsockUdpNetwork.h"

namespace {

using platform::DatagramAddress;
using platform::kLoopbackHost;
using platform::MessageEventLoop;

// Runs the loop until `done` holds or a generous number of rounds has passed.
template <typename Done>
bool RunUntil(MessageEventLoop& loop, Done done) {
  for (int round = 0; round < 2000 && !done(); ++round) loop.ProcessMessages();
  return done();
}

TEST(MessageEventLoop, PostedMessagesRunInOrder) {
  MessageEventLoop loop;
  std::vector<int> order;
  loop.Post([&] {
    order.push_back(1);
    loop.Post([&] { order.push_back(3); });  // waits for the next call
  });
  loop.Post([&] { order.push_back(2); });
  loop.ProcessMessages();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  loop.ProcessMessages();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

TEST(MessageEventLoop, TimerFiresAfterItsIntervalUntilStopped) {
  MessageEventLoop loop;
  const auto start = loop.TickCount();
  platform::Tick firedAt = 0;
  int fired = 0;
  const auto id = loop.StartTimer(20, [&] {
    if (fired++ == 0) firedAt = loop.TickCount();
  });
  ASSERT_TRUE(RunUntil(loop, [&] { return fired >= 2; }));
  EXPECT_GE(platform::TicksSince(start, firedAt), 20u);
  loop.StopTimer(id);
  const int afterStop = fired;
  for (int i = 0; i < 5; ++i) loop.ProcessMessages();
  EXPECT_EQ(fired, afterStop);
  loop.StopTimer(id);  // stopping twice does nothing
}

// A datagram reaching a watched socket arrives as a window message and runs its handler; after
// Unwatch, nothing does.
TEST(MessageEventLoop, WinsockReadinessRunsTheWatchUntilUnwatched) {
  MessageEventLoop loop;
  platform::WinsockUdpNetwork network(loop, true);
  auto receiver = network.Open({kLoopbackHost, 0});
  auto sender = network.Open({kLoopbackHost, 0});
  ASSERT_TRUE(receiver && sender);
  int reads = 0;
  receiver->SetOnReadable([&] {
    std::uint8_t buffer[16];
    DatagramAddress from;
    while (receiver->ReceiveFrom(buffer, from)) ++reads;
  });
  const std::uint8_t bytes[] = {1, 2, 3};
  ASSERT_TRUE(sender->SendTo(receiver->LocalAddress(), bytes));
  ASSERT_TRUE(sender->SendTo(receiver->LocalAddress(), bytes));
  EXPECT_TRUE(RunUntil(loop, [&] { return reads == 2; }));

  receiver->SetOnReadable({});
  ASSERT_TRUE(sender->SendTo(receiver->LocalAddress(), bytes));
  for (int i = 0; i < 5; ++i) loop.ProcessMessages();
  EXPECT_EQ(reads, 2);
  std::uint8_t buffer[16];
  DatagramAddress from;
  EXPECT_EQ(receiver->ReceiveFrom(buffer, from), 3u);  // still queued, only not announced
}

// A handler that waits on the loop again (as the program's waiting loops do) sees the other
// events meanwhile.
TEST(MessageEventLoop, AHandlerMayWaitOnTheLoopAgain) {
  MessageEventLoop loop;
  bool inner = false;
  bool outerDone = false;
  loop.Post([&] {
    loop.Post([&] { inner = true; });
    RunUntil(loop, [&] { return inner; });
    outerDone = true;
  });
  ASSERT_TRUE(RunUntil(loop, [&] { return outerDone; }));
  EXPECT_TRUE(inner);
}

}  // namespace
