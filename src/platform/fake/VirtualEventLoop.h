#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "platform/EventLoop.h"
#include "platform/TimerTable.h"

namespace platform {

// The test loop: time stands still while events are pending and jumps to the next deadline when
// the loop is idle, so a 30 s wait takes microseconds and always ends at the same tick.
class VirtualEventLoop : public EventLoop {
 public:
  explicit VirtualEventLoop(Tick start = 0) : now_(start) {}

  Tick TickCount() const override { return static_cast<Tick>(now_); }
  void Post(std::function<void()> message) override { table_.Post(std::move(message)); }
  TimerId StartTimer(std::uint32_t intervalMs, std::function<void()> onTimer) override {
    return table_.Start(now_, intervalMs, std::move(onTimer));
  }
  void StopTimer(TimerId id) override { table_.Stop(id); }
  // Virtual sockets signal readiness themselves; a watch is kept and run by NotifyReadable().
  WatchId WatchReadable(SocketHandle socket, std::function<void()> onReadable) override;
  void Unwatch(WatchId id) override { watches_.erase(id); }
  void ProcessMessages() override;

  // Calls the watches of `socket` from the next ProcessMessages().
  void NotifyReadable(SocketHandle socket);
  // Moves the clock forward without running anything.
  void Advance(std::uint32_t ms) { now_ += ms; }
  std::uint64_t Now() const { return now_; }

 private:
  struct Watch {
    SocketHandle socket;
    std::function<void()> onReadable;
  };
  std::uint64_t now_;
  TimerTable table_;
  std::map<WatchId, Watch> watches_;
  WatchId nextWatch_ = 1;
};

}  // namespace platform
