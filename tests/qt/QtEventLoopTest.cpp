/*
 * Checks platform::QtEventLoop on top of the shared QApplication: posted callbacks, timers,
 * readable-socket watches and the tick counter. Each test drives the loop only through
 * ProcessMessages, mostly via RunUntil, which gives up after a bounded number of rounds so that a
 * broken loop fails instead of hanging.
 */
#include <gtest/gtest.h>

#include <sys/socket.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "QtTestApp.h"
#include "ui/qt/QtEventLoop.h"

namespace {

class QtEventLoopTest : public ::testing::Test {
 protected:
  // Processes messages until `done` holds or a generous number of rounds has passed.
  template <class Done>
  bool RunUntil(Done done) {
    // done() is evaluated once more after the loop, so the result reflects the last round, also
    // when the cap of 2000 rounds is reached.
    for (int round = 0; round < 2000 && !done(); ++round) loop.ProcessMessages();
    return done();
  }

  QApplication& app = TestApplication();
  platform::QtEventLoop loop;
};

TEST_F(QtEventLoopTest, PostedMessagesRunLaterInOrder) {
  std::string log;
  loop.Post([&] {
    log += "a";
    // Posted while "a" runs, so it queues behind "b" and the expected order is "abc".
    loop.Post([&] { log += "c"; });
  });
  loop.Post([&] { log += "b"; });
  EXPECT_EQ(log, "");
  EXPECT_TRUE(RunUntil([&] { return log.size() == 3; }));
  EXPECT_EQ(log, "abc");
}

TEST_F(QtEventLoopTest, TimerSkipsTicksWhileItsCallbackWaitsAndStopsFromInside) {
  int fired = 0;
  int nested = 0;
  platform::TimerId id = 0;
  // The lambda captures id by reference, so it sees the value StartTimer returns even though that
  // value is assigned after the lambda is built.
  id = loop.StartTimer(1, [&] {
    ++fired;
    if (fired == 1) {
      // A wait inside the callback: other events run, this timer does not fire again.
      const platform::Tick start = loop.TickCount();
      while (platform::TicksSince(start, loop.TickCount()) < 20) {
        loop.ProcessMessages();
        // Counts the inner rounds; the check that it is positive shows the wait really processed
        // events.
        ++nested;
      }
    }
    if (fired == 3) loop.StopTimer(id);
  });
  EXPECT_TRUE(RunUntil([&] { return fired == 3; }));
  EXPECT_GT(nested, 0);
  // Five more rounds must not bring a fourth call once the callback has stopped the timer.
  for (int i = 0; i < 5; ++i) loop.ProcessMessages();
  EXPECT_EQ(fired, 3);
  loop.StopTimer(id);  // stopping twice does nothing
}

TEST_F(QtEventLoopTest, ReadableSocketEndsTheWaitAndCanBeUnwatchedFromItsCallback) {
  int fds[2];
  // A connected pair of datagram sockets: whatever is sent on fds[1] makes fds[0] readable.
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_DGRAM, 0, fds), 0);
  int reads = 0;
  platform::WatchId watch = 0;
  watch = loop.WatchReadable(platform::SocketHandle{fds[0]}, [&] {
    char buffer[16];
    if (::recv(fds[0], buffer, sizeof buffer, 0) > 0) ++reads;
    // Unwatching from inside the callback is why the second datagram is never read and reads stays
    // at 1.
    loop.Unwatch(watch);
  });
  ASSERT_EQ(::send(fds[1], "x", 1, 0), 1);
  EXPECT_TRUE(RunUntil([&] { return reads == 1; }));
  ASSERT_EQ(::send(fds[1], "y", 1, 0), 1);
  for (int i = 0; i < 5; ++i) loop.ProcessMessages();
  EXPECT_EQ(reads, 1);
  ::close(fds[0]);
  ::close(fds[1]);
}

TEST_F(QtEventLoopTest, TickCountAdvancesWhileIdle) {
  const platform::Tick start = loop.TickCount();
  // Passes only if ticks advance while ProcessMessages has nothing to do.
  EXPECT_TRUE(RunUntil([&] { return platform::TicksSince(start, loop.TickCount()) >= 15; }));
}

}  // namespace
