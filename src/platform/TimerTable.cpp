#include "platform/TimerTable.h"

#include <algorithm>
#include <vector>

namespace platform {

TimerId TimerTable::Start(std::uint64_t now, std::uint32_t intervalMs,
                          std::function<void()> onTimer) {
  const std::uint32_t interval = std::max<std::uint32_t>(intervalMs, 1);
  const TimerId id = nextId_++;
  timers_.emplace(id, Timer{interval, now + interval, std::move(onTimer)});
  return id;
}

std::optional<std::uint64_t> TimerTable::NextDeadline() const {
  std::optional<std::uint64_t> next;
  for (const auto& [id, timer] : timers_) {
    if (!next || timer.deadline < *next) next = timer.deadline;
  }
  return next;
}

bool TimerTable::RunDue(std::uint64_t now) {
  bool ran = false;
  // Only what was posted before this call: a message that posts again must not starve the loop.
  for (std::size_t n = posted_.size(); n > 0 && !posted_.empty(); --n) {
    auto message = std::move(posted_.front());
    posted_.pop_front();
    message();
    ran = true;
  }
  std::vector<TimerId> due;
  for (const auto& [id, timer] : timers_) {
    if (timer.deadline <= now) due.push_back(id);
  }
  for (TimerId id : due) {
    const auto it = timers_.find(id);
    // stopped by an earlier callback, or fired meanwhile by a nested loop
    if (it == timers_.end() || it->second.deadline > now) continue;
    // A late timer fires once and is rescheduled from now, like WM_TIMER which never queues up.
    // Rescheduled before the callback: a wait inside it fires the timer again when it is due.
    it->second.deadline = now + it->second.interval;
    auto callback = it->second.callback;  // the timer may be stopped from inside its callback
    callback();
    ran = true;
  }
  return ran;
}

}  // namespace platform
