#pragma once

#include "platform/HttpClient.h"

namespace platform {

// HTTP GET on libcurl. The transfer runs on a worker thread that wakes the event loop through a
// pipe when it ends, so the loop keeps handling events meanwhile. With DSLSETUP_LOOPBACK_ONLY=1
// only loopback hosts ("localhost", 127.0.0.0/8, [::1]) are contacted.
class CurlHttpClient : public HttpClient {
 public:
  CurlHttpClient();

  void Get(const std::string& address, std::uint32_t timeoutMs, EventLoop& loop) override;
};

}  // namespace platform
