#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "platform/HttpClient.h"

namespace platform {

// The test HTTP client: addresses in `reachable` answer after `answerMs` of loop time, every
// other address fails after `failMs` (a refused connection or a time-out). Records each GET.
class FakeHttpClient : public HttpClient {
 public:
  struct Call {
    std::string address;
    std::uint32_t timeoutMs;
  };

  void Get(const std::string& address, std::uint32_t timeoutMs, EventLoop& loop) override;

  std::set<std::string> reachable;
  std::uint32_t answerMs = 50;
  std::uint32_t failMs = 1000;
  std::vector<Call> calls;
};

}  // namespace platform
