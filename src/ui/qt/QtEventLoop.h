#pragma once

#include <QObject>
#include <QPointer>
#include <QSocketNotifier>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

#include "platform/EventLoop.h"

namespace platform {

// The program's loop on top of Qt's: posts, timers and socket watches are Qt events, so they
// also run inside Qt's own nested loops (message boxes). Needs a QCoreApplication.
class QtEventLoop : public EventLoop {
 public:
  QtEventLoop();
  ~QtEventLoop() override;

  Tick TickCount() const override;
  void Post(std::function<void()> message) override;
  TimerId StartTimer(std::uint32_t intervalMs, std::function<void()> onTimer) override;
  void StopTimer(TimerId id) override;
  WatchId WatchReadable(SocketHandle socket, std::function<void()> onReadable) override;
  void Unwatch(WatchId id) override;
  // Handles the pending Qt events; when none is pending, sleeps until the next event, timer or
  // socket, or at most kIdleSliceMs.
  void ProcessMessages() override;

 private:
  class Dispatcher;
  struct Timer {
    std::function<void()> callback;
    bool running = false;
  };

  void FireTimer(int qtTimerId);

  std::unique_ptr<Dispatcher> dispatcher_;
  QTimer wake_;
  std::map<int, TimerId> qtTimers_;  // Qt's timer id -> ours
  std::map<TimerId, std::pair<int, Timer>> timers_;
  std::map<WatchId, QPointer<QSocketNotifier>> watches_;
  TimerId nextTimer_ = 1;
  WatchId nextWatch_ = 1;
};

}  // namespace platform
