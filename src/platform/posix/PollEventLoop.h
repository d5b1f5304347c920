#pragma once

#include <cstdint>
#include <functional>
#include <map>

#include "platform/EventLoop.h"
#include "platform/TimerTable.h"

namespace platform {

// The real loop without a GUI: poll() over the watched sockets with the next timer deadline as
// time-out. The Qt window brings its own loop.
class PollEventLoop : public EventLoop {
 public:
  PollEventLoop();

  Tick TickCount() const override { return static_cast<Tick>(NowMs()); }
  void Post(std::function<void()> message) override { table_.Post(std::move(message)); }
  TimerId StartTimer(std::uint32_t intervalMs, std::function<void()> onTimer) override {
    return table_.Start(NowMs(), intervalMs, std::move(onTimer));
  }
  void StopTimer(TimerId id) override { table_.Stop(id); }
  WatchId WatchReadable(SocketHandle socket, std::function<void()> onReadable) override;
  void Unwatch(WatchId id) override { watches_.erase(id); }
  void ProcessMessages() override;

 private:
  struct Watch {
    SocketHandle socket;
    std::function<void()> onReadable;
  };
  std::uint64_t NowMs() const;
  // Polls the watched sockets for up to `timeoutMs` and runs the handlers of the ready ones.
  bool PollSockets(int timeoutMs);

  TimerTable table_;
  std::map<WatchId, Watch> watches_;
  WatchId nextWatch_ = 1;
};

}  // namespace platform
