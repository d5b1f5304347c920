/*
 * Tests PollEventLoop with real pipes standing in for sockets: readable watches, posted messages,
 * timers, and watches whose descriptor has been closed. Each Pipe opens a read end and a write end
 * in its constructor and closes them when destroyed.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <memory>
#include <vector>

#include "platform/posix/PollEventLoop.h"

namespace {

using platform::PollEventLoop;
using platform::SocketHandle;

struct Pipe {
  Pipe() { EXPECT_EQ(::pipe(fds), 0); }
  ~Pipe() { Close(); }
  // Each end is set to -1 after closing, so a later Close or the destructor skips it instead of
  // closing the number twice.
  void Close() {
    for (int& fd : fds) {
      if (fd >= 0) ::close(fd);
      fd = -1;
    }
  }
  SocketHandle ReadEnd() const { return SocketHandle{fds[0]}; }
  void Send() const { ASSERT_EQ(::write(fds[1], "x", 1), 1); }
  int fds[2] = {-1, -1};
};

// The callback must read the byte, or the pipe would stay readable. After Unwatch the second byte
// sits unread and no callback runs.
TEST(PollEventLoop, DataWaitingOnAWatchedSocketIsHandledByTheNextCall) {
  PollEventLoop loop;
  Pipe pipe;
  int reads = 0;
  const auto watch = loop.WatchReadable(pipe.ReadEnd(), [&] {
    char byte;
    ASSERT_EQ(::read(pipe.fds[0], &byte, 1), 1);
    ++reads;
  });
  pipe.Send();
  loop.ProcessMessages();
  EXPECT_EQ(reads, 1);
  loop.Unwatch(watch);
  pipe.Send();
  loop.ProcessMessages();
  EXPECT_EQ(reads, 1);
}

// A message posted while messages are being processed waits for the next call rather than joining
// the current one.
TEST(PollEventLoop, PostedMessagesRunInOrder) {
  PollEventLoop loop;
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

TEST(PollEventLoop, TimerFiresAfterItsInterval) {
  PollEventLoop loop;
  const auto start = loop.TickCount();
  platform::Tick firedAt = 0;
  int fired = 0;
  const auto id = loop.StartTimer(5, [&] {
    if (fired++ == 0) firedAt = loop.TickCount();
  });
  // Up to 1000 calls give the 5 ms timer time to come due. Only the first firing is timed, and it
  // must come at least 5 ticks after start.
  for (int i = 0; i < 1000 && fired == 0; ++i) loop.ProcessMessages();
  loop.StopTimer(id);
  ASSERT_GT(fired, 0);
  EXPECT_GE(platform::TicksSince(start, firedAt), 5u);
}

// The read end is closed while still watched, then the loop runs once. The new pipe reuses the
// same descriptor number, so a watch that was kept would fire on the new pipe's byte; staleCalls
// staying 0 shows it was dropped.
TEST(PollEventLoop, AWatchOfAClosedDescriptorIsDropped) {
  PollEventLoop loop;
  auto stale = std::make_unique<Pipe>();
  const int closedFd = stale->fds[0];
  int staleCalls = 0;
  loop.WatchReadable(stale->ReadEnd(), [&] { ++staleCalls; });
  stale->Close();
  loop.ProcessMessages();

  // the next descriptor takes the lowest free number: the closed one
  Pipe fresh;
  ASSERT_EQ(fresh.fds[0], closedFd);
  fresh.Send();
  loop.ProcessMessages();
  EXPECT_EQ(staleCalls, 0);
}

}  // namespace
