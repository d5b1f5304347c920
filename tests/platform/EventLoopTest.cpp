/*
 * Checks VirtualEventLoop's simulated clock. Each ProcessMessages call either jumps straight to
 * the next timer deadline or, with no timers, advances by a slice. Tick counts wrap at 32 bits
 * while TicksSince still gives the elapsed time. The tests also check that posted messages run
 * before time moves, that a timer is never re-entered from its own nested loop, and that a
 * readable watch runs only for the notified handle.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/fake/VirtualEventLoop.h"

using platform::VirtualEventLoop;

// Starting at 1000 with a 20 ms interval, the deadlines are 1020, 1040 and 1060, and each call
// lands exactly on one without overshooting.
TEST(VirtualEventLoop, IdleLoopJumpsToTheNextDeadline) {
  VirtualEventLoop loop(1000);
  std::vector<platform::Tick> fired;
  const auto id = loop.StartTimer(20, [&] { fired.push_back(loop.TickCount()); });
  while (fired.size() < 3) loop.ProcessMessages();
  loop.StopTimer(id);
  EXPECT_EQ(fired, (std::vector<platform::Tick>{1020, 1040, 1060}));
}

// The loop starts at 0 and stops as soon as 2000 ticks have passed; ending exactly at 2000 shows
// the slices never overshoot that mark.
TEST(VirtualEventLoop, WaitWithoutTimersAdvancesBySlices) {
  VirtualEventLoop loop;
  const auto start = loop.TickCount();
  while (platform::TicksSince(start, loop.TickCount()) < 2000) loop.ProcessMessages();
  EXPECT_EQ(loop.TickCount(), 2000u);
}

TEST(VirtualEventLoop, TicksWrapAndElapsedTimeStaysRight) {
  // 0xFFFFFFF0 plus 32 is 16 ticks to the wrap and 16 after it, which gives 0x10. TicksSince still
  // reports 32 across the wrap.
  VirtualEventLoop loop(0xFFFFFFF0u);
  const auto start = loop.TickCount();
  int fired = 0;
  loop.StartTimer(32, [&] { ++fired; });
  while (fired == 0) loop.ProcessMessages();
  EXPECT_EQ(loop.TickCount(), 0x10u);
  EXPECT_EQ(platform::TicksSince(start, loop.TickCount()), 32u);
}

TEST(VirtualEventLoop, PostedMessagesRunInOrderBeforeTimeMoves) {
  VirtualEventLoop loop(5);
  std::vector<int> order;
  loop.Post([&] { order.push_back(1); });
  loop.Post([&] { order.push_back(2); });
  loop.ProcessMessages();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  EXPECT_EQ(loop.TickCount(), 5u);
}

// The callback spins a nested loop for 100 ms, which spans several 20 ms deadlines. maxDepth
// staying 1 shows the timer was held back while its own callback ran. The outer loop is capped at
// 50 calls, so a stuck timer fails the test instead of hanging it.
TEST(VirtualEventLoop, TimerIsNotReenteredFromANestedLoop) {
  VirtualEventLoop loop;
  int depth = 0, maxDepth = 0, fired = 0;
  platform::TimerId id = 0;
  id = loop.StartTimer(20, [&] {
    ++fired;
    maxDepth = std::max(maxDepth, ++depth);
    const auto start = loop.TickCount();
    while (platform::TicksSince(start, loop.TickCount()) < 100) loop.ProcessMessages();
    --depth;
    if (fired == 2) loop.StopTimer(id);
  });
  for (int i = 0; i < 50 && fired < 2; ++i) loop.ProcessMessages();
  EXPECT_EQ(fired, 2);
  EXPECT_EQ(maxDepth, 1);
}

// A notification for handle 8, which nobody watches, runs nothing. After Unwatch, a notification
// for handle 7 is ignored as well.
TEST(VirtualEventLoop, WatchRunsWhenTheSocketIsNotified) {
  VirtualEventLoop loop;
  int reads = 0;
  const platform::SocketHandle socket{7};
  const auto watch = loop.WatchReadable(socket, [&] { ++reads; });
  loop.NotifyReadable(platform::SocketHandle{8});
  loop.NotifyReadable(socket);
  loop.ProcessMessages();
  EXPECT_EQ(reads, 1);
  loop.Unwatch(watch);
  loop.NotifyReadable(socket);
  loop.ProcessMessages();
  EXPECT_EQ(reads, 1);
}
