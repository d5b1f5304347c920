#include "platform/posix/PollEventLoop.h"

#include <poll.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstddef>
#include <memory_resource>
#include <vector>

namespace platform {

PollEventLoop::PollEventLoop() = default;

std::uint64_t PollEventLoop::NowMs() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

WatchId PollEventLoop::WatchReadable(SocketHandle socket, std::function<void()> onReadable) {
  const WatchId id = nextWatch_++;
  watches_.emplace(id, Watch{socket, std::move(onReadable)});
  return id;
}

bool PollEventLoop::PollSockets(int timeoutMs) {
  // A loop watches a handful of sockets: their lists live on the stack unless there are many.
  // (Not members: a handler may wait on this loop again.)
  std::array<std::byte, 1024> space;
  std::pmr::monotonic_buffer_resource arena(space.data(), space.size());
  std::pmr::vector<pollfd> fds(&arena);
  std::pmr::vector<WatchId> ids(&arena);
  fds.reserve(watches_.size());
  ids.reserve(watches_.size());
  for (const auto& [id, watch] : watches_) {
    fds.push_back({static_cast<int>(watch.socket.value), POLLIN, 0});
    ids.push_back(id);
  }
  if (::poll(fds.data(), fds.size(), timeoutMs) <= 0) return false;
  bool ran = false;
  for (std::size_t i = 0; i < fds.size(); ++i) {
    if (fds[i].revents & POLLNVAL) {
      // closed without Unwatch: it would wake every poll at once and spin the waiting loops
      watches_.erase(ids[i]);
      continue;
    }
    if ((fds[i].revents & (POLLIN | POLLERR | POLLHUP)) == 0) continue;
    // A handler may have removed this or another watch.
    if (auto it = watches_.find(ids[i]); it != watches_.end()) {
      auto callback = it->second.onReadable;
      callback();
      ran = true;
    }
  }
  return ran;
}

void PollEventLoop::ProcessMessages() {
  bool ran = PollSockets(0);
  ran = table_.RunDue(NowMs()) || ran;
  if (ran) return;
  const std::uint64_t now = NowMs();
  std::uint64_t wait = kIdleSliceMs;
  if (auto next = table_.NextDeadline())
    wait = std::min<std::uint64_t>(wait, *next > now ? *next - now : 0);
  PollSockets(static_cast<int>(wait));
  table_.RunDue(NowMs());
}

}  // namespace platform
