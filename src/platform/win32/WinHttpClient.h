#pragma once

#include "platform/HttpClient.h"

namespace platform {

// HTTP GET on WinHTTP. The synchronous transfer runs on a worker thread while the event loop
// keeps handling events; WinHTTP's time-outs (each of resolving, connecting, sending and
// receiving) end it. With DSLSETUP_LOOPBACK_ONLY=1 only loopback hosts ("localhost", 127.0.0.0/8)
// are contacted.
class WinHttpClient : public HttpClient {
 public:
  void Get(const std::string& address, std::uint32_t timeoutMs, EventLoop& loop) override;
};

}  // namespace platform
