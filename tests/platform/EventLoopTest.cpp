#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "platform/fake/VirtualEventLoop.h"

using platform::VirtualEventLoop;

TEST(VirtualEventLoop, IdleLoopJumpsToTheNextDeadline) {
  VirtualEventLoop loop(1000);
  std::vector<platform::Tick> fired;
  const auto id = loop.StartTimer(20, [&] { fired.push_back(loop.TickCount()); });
  while (fired.size() < 3) loop.ProcessMessages();
  loop.StopTimer(id);
  EXPECT_EQ(fired, (std::vector<platform::Tick>{1020, 1040, 1060}));
}

TEST(VirtualEventLoop, WaitWithoutTimersAdvancesBySlices) {
  VirtualEventLoop loop;
  const auto start = loop.TickCount();
  while (platform::TicksSince(start, loop.TickCount()) < 2000) loop.ProcessMessages();
  EXPECT_EQ(loop.TickCount(), 2000u);
}

TEST(VirtualEventLoop, TicksWrapAndElapsedTimeStaysRight) {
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

// As window-message timers: a wait inside a timer's callback fires that timer when it is due.
TEST(VirtualEventLoop, ATimerFiresAgainInsideItsOwnWaitingCallback) {
  VirtualEventLoop loop;
  int depth = 0, maxDepth = 0;
  std::vector<platform::Tick> fired;
  platform::TimerId id = 0;
  id = loop.StartTimer(20, [&] {
    fired.push_back(loop.TickCount());
    maxDepth = std::max(maxDepth, ++depth);
    if (fired.size() == 1) {
      const auto start = loop.TickCount();
      while (platform::TicksSince(start, loop.TickCount()) < 100) loop.ProcessMessages();
    }
    if (fired.size() == 8) loop.StopTimer(id);  // from a nested call as well
    --depth;
  });
  for (int i = 0; i < 50 && fired.size() < 8; ++i) loop.ProcessMessages();
  for (int i = 0; i < 10; ++i) loop.ProcessMessages();
  EXPECT_EQ(fired, (std::vector<platform::Tick>{20, 40, 60, 80, 100, 120, 140, 160}));
  EXPECT_EQ(maxDepth, 2);
}

TEST(VirtualEventLoop, ATimerStoppedInsideANestedCallbackDoesNotFireOnceMore) {
  VirtualEventLoop loop;
  int fired = 0;
  platform::TimerId id = 0;
  id = loop.StartTimer(20, [&] {
    if (++fired == 1) {
      for (int i = 0; i < 100 && fired < 2; ++i) loop.ProcessMessages();
    } else {
      loop.StopTimer(id);
    }
  });
  for (int i = 0; i < 20; ++i) loop.ProcessMessages();
  EXPECT_EQ(fired, 2);
}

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
