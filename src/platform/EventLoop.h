#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Milliseconds since an arbitrary start; wraps after 2^32 ms like GetTickCount.
using Tick = std::uint32_t;
using TimerId = std::uint64_t;
using WatchId = std::uint64_t;

// An opaque socket handle: a POSIX descriptor or a Winsock SOCKET, never interpreted above the
// adapters.
struct SocketHandle {
  std::intptr_t value = -1;
  bool Valid() const { return value >= 0; }
};

// The program's single-threaded message loop. Socket readiness, timer ticks and posted messages
// are events of this one loop.
class EventLoop {
 public:
  // Longest a ProcessMessages() call blocks when nothing at all is scheduled, so that waiting
  // loops re-check their own conditions.
  static constexpr std::uint32_t kIdleSliceMs = 10;

  virtual ~EventLoop() = default;

  virtual Tick TickCount() const = 0;

  // Runs `message` from a later ProcessMessages() call, after the messages posted before it.
  virtual void Post(std::function<void()> message) = 0;

  // A periodic timer: fires every `intervalMs` until stopped. As with window-message timers, a
  // ProcessMessages() inside its own callback fires it again when it is due, so a callback that
  // waits must be safe to re-enter.
  virtual TimerId StartTimer(std::uint32_t intervalMs, std::function<void()> onTimer) = 0;
  // Stopping an unknown or already stopped timer does nothing; safe from inside its callback.
  virtual void StopTimer(TimerId id) = 0;

  // Calls `onReadable` from ProcessMessages() whenever the socket has data to read.
  virtual WatchId WatchReadable(SocketHandle socket, std::function<void()> onReadable) = 0;
  virtual void Unwatch(WatchId id) = 0;

  // Handles every event pending now. When none is pending, blocks until the next event or timer
  // deadline, or at most kIdleSliceMs, so waiting loops never spin a core.
  virtual void ProcessMessages() = 0;
};

// Elapsed milliseconds between two ticks, correct across the 32-bit wrap.
inline std::uint32_t TicksSince(Tick start, Tick now) {
  return now - start;
}

}  // namespace platform
