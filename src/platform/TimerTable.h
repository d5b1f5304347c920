#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <optional>

#include "platform/EventLoop.h"

namespace platform {

// Posted messages and periodic timers, shared by the real and the virtual loop. Deadlines are
// kept as 64-bit milliseconds so that the 32-bit tick wrap never reorders them.
class TimerTable {
 public:
  void Post(std::function<void()> message) { posted_.push_back(std::move(message)); }
  bool HasPosted() const { return !posted_.empty(); }

  TimerId Start(std::uint64_t now, std::uint32_t intervalMs, std::function<void()> onTimer);
  void Stop(TimerId id) { timers_.erase(id); }

  // The earliest deadline of all timers.
  std::optional<std::uint64_t> NextDeadline() const;

  // Runs the messages posted before this call, then every timer due at `now`. Returns whether
  // anything ran.
  bool RunDue(std::uint64_t now);

 private:
  struct Timer {
    std::uint32_t interval;
    std::uint64_t deadline;
    std::function<void()> callback;
  };
  std::deque<std::function<void()>> posted_;
  std::map<TimerId, Timer> timers_;
  TimerId nextId_ = 1;
};

}  // namespace platform
