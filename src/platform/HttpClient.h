#pragma once

#include <cstdint>
#include <string>

namespace platform {

class EventLoop;

// HTTP GET for the Internet test: only whether a web server answered matters.
class HttpClient {
 public:
  virtual ~HttpClient() = default;

  // GETs `address` (a URL, or a bare host fetched over HTTP) and returns once any HTTP response
  // has arrived, whatever its status. Raises KvError when no connection is made or nothing
  // answers within `timeoutMs`. `loop` keeps running while it waits.
  virtual void Get(const std::string& address, std::uint32_t timeoutMs, EventLoop& loop) = 0;
};

}  // namespace platform
