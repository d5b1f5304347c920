#include "ui/qt/QtEventLoop.h"

#include <QCoreApplication>
#include <QTimerEvent>
#include <chrono>

namespace platform {

// Receives the Qt timers and carries the posted messages; deleting it drops what is pending.
class QtEventLoop::Dispatcher : public QObject {
 public:
  explicit Dispatcher(QtEventLoop& loop) : loop_(loop) {}

 protected:
  void timerEvent(QTimerEvent* event) override { loop_.FireTimer(event->timerId()); }

 private:
  QtEventLoop& loop_;
};

QtEventLoop::QtEventLoop() : dispatcher_(std::make_unique<Dispatcher>(*this)) {
  wake_.setSingleShot(true);
}

QtEventLoop::~QtEventLoop() {
  for (auto& [id, watch] : watches_) delete watch.data();
  for (auto& [id, timer] : timers_) dispatcher_->killTimer(timer.first);
}

Tick QtEventLoop::TickCount() const {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  return static_cast<Tick>(std::chrono::duration_cast<std::chrono::milliseconds>(now).count());
}

void QtEventLoop::Post(std::function<void()> message) {
  QMetaObject::invokeMethod(dispatcher_.get(), std::move(message), Qt::QueuedConnection);
}

TimerId QtEventLoop::StartTimer(std::uint32_t intervalMs, std::function<void()> onTimer) {
  const int qtId = dispatcher_->startTimer(
      std::chrono::milliseconds(intervalMs < 1 ? 1 : intervalMs), Qt::PreciseTimer);
  const TimerId id = nextTimer_++;
  qtTimers_[qtId] = id;
  timers_[id] = {qtId, Timer{std::move(onTimer)}};
  return id;
}

void QtEventLoop::StopTimer(TimerId id) {
  const auto it = timers_.find(id);
  if (it == timers_.end()) return;
  dispatcher_->killTimer(it->second.first);
  qtTimers_.erase(it->second.first);
  timers_.erase(it);
}

void QtEventLoop::FireTimer(int qtTimerId) {
  const auto found = qtTimers_.find(qtTimerId);
  if (found == qtTimers_.end()) return;
  const TimerId id = found->second;
  auto it = timers_.find(id);
  // A timer whose callback is still running (a nested wait) skips this tick.
  if (it == timers_.end() || it->second.second.running) return;
  it->second.second.running = true;
  auto callback = it->second.second.callback;  // the timer may be stopped from inside
  callback();
  it = timers_.find(id);
  if (it != timers_.end()) it->second.second.running = false;
}

WatchId QtEventLoop::WatchReadable(SocketHandle socket, std::function<void()> onReadable) {
  auto* notifier = new QSocketNotifier(static_cast<qintptr>(socket.value), QSocketNotifier::Read,
                                       dispatcher_.get());
  QObject::connect(notifier, &QSocketNotifier::activated, dispatcher_.get(),
                   [callback = std::move(onReadable)] { callback(); });
  const WatchId id = nextWatch_++;
  watches_[id] = notifier;
  return id;
}

void QtEventLoop::Unwatch(WatchId id) {
  const auto it = watches_.find(id);
  if (it == watches_.end()) return;
  if (QSocketNotifier* notifier = it->second.data()) {
    // May run inside the notifier's own signal: disable now, free once back in the loop.
    notifier->setEnabled(false);
    notifier->disconnect();
    notifier->deleteLater();
  }
  watches_.erase(it);
}

void QtEventLoop::ProcessMessages() {
  // The wake-up bounds the wait when nothing at all is scheduled. Objects released with
  // deleteLater() inside handlers are freed by Qt once those handlers have returned.
  wake_.start(static_cast<int>(kIdleSliceMs));
  QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  wake_.stop();
}

}  // namespace platform
