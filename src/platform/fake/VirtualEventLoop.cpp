/*
 * Socket watches and idle turns of the test loop: readiness becomes posted messages, and an idle
 * turn moves the virtual clock forward.
 */
#include "platform/fake/VirtualEventLoop.h"

namespace platform {

WatchId VirtualEventLoop::WatchReadable(SocketHandle socket, std::function<void()> onReadable) {
  const WatchId id = nextWatch_++;
  watches_.emplace(id, Watch{socket, std::move(onReadable)});
  return id;
}

void VirtualEventLoop::NotifyReadable(SocketHandle socket) {
  for (const auto& [id, watch] : watches_) {
    if (watch.socket.value != socket.value) continue;
    const WatchId watchId = id;
    // Posting the watch id rather than the callback means a watch removed before the next
    // ProcessMessages() is skipped.
    Post([this, watchId] {
      if (auto it = watches_.find(watchId); it != watches_.end()) {
        // The callback is copied, so it outlives its watch if it calls Unwatch.
        auto callback = it->second.onReadable;
        callback();
      }
    });
  }
}

void VirtualEventLoop::ProcessMessages() {
  if (table_.RunDue(now_)) return;
  // Idle: jump to the next deadline, or let one idle slice pass.
  const auto next = table_.NextDeadline();
  const std::uint64_t sliceEnd = now_ + kIdleSliceMs;
  now_ = next && *next < sliceEnd ? *next : sliceEnd;
  table_.RunDue(now_);
}

}  // namespace platform
