/*
 * Simulates a GET: records the call, spins the loop for the answer or failure delay capped at the
 * time-out, then throws unless the address answers within that time-out.
 */
#include "platform/fake/FakeHttpClient.h"

#include <algorithm>

#include "common/KvError.h"
#include "platform/EventLoop.h"

namespace platform {

void FakeHttpClient::Get(const std::string& address, std::uint32_t timeoutMs, EventLoop& loop) {
  calls.push_back({address, timeoutMs});
  const bool answers = reachable.count(address) > 0;
  const std::uint32_t wait = std::min(answers ? answerMs : failMs, timeoutMs);
  const Tick start = loop.TickCount();
  while (TicksSince(start, loop.TickCount()) < wait) loop.ProcessMessages();
  if (!answers || answerMs > timeoutMs) throw KvError("HTTP GET of " + address + " failed", 0);
}

}  // namespace platform
