#include "platform/posix/CurlHttpClient.h"

#include <arpa/inet.h>
#include <curl/curl.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>

#include "common/KvError.h"
#include "platform/DatagramSocket.h"
#include "platform/EventLoop.h"
#include "platform/Ipv4Text.h"

namespace platform {

namespace {

[[noreturn]] void Fail(const std::string& address, const std::string& why) {
  throw KvError("HTTP GET of " + address + " failed: " + why, 0);
}

struct CurlUrlDeleter {
  void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct CurlDeleter {
  void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};

// The host part of `address`, read the way the transfer will read it; empty when it has none.
std::string HostOf(const std::string& address) {
  std::unique_ptr<CURLU, CurlUrlDeleter> url(curl_url());
  if (!url ||
      curl_url_set(url.get(), CURLUPART_URL, address.c_str(), CURLU_DEFAULT_SCHEME) != CURLUE_OK) {
    return {};
  }
  char* host = nullptr;
  if (curl_url_get(url.get(), CURLUPART_HOST, &host, 0) != CURLUE_OK || host == nullptr) return {};
  std::string text(host);
  curl_free(host);
  return text;
}

bool IsLoopbackHost(const std::string& host) {
  if (host == "localhost" || host == "[::1]") return true;
  const auto address = Ipv4FromDotted(host);
  return address && IsLoopbackIpv4(*address);
}

// The last guard: whatever a name resolved to, no socket connects beyond this machine.
curl_socket_t OpenLoopbackSocket(void*, curlsocktype, curl_sockaddr* address) {
  bool loopback = false;
  if (address->family == AF_INET) {
    const auto* in = reinterpret_cast<const sockaddr_in*>(&address->addr);
    loopback = IsLoopbackIpv4(ntohl(in->sin_addr.s_addr));
  } else if (address->family == AF_INET6) {
    const auto* in6 = reinterpret_cast<const sockaddr_in6*>(&address->addr);
    loopback = IN6_IS_ADDR_LOOPBACK(&in6->sin6_addr);
  }
  if (!loopback) return CURL_SOCKET_BAD;
  return ::socket(address->family, address->socktype, address->protocol);
}

// The body is not wanted: the first bytes of it prove that a server answered.
std::size_t DiscardBody(char*, std::size_t, std::size_t, void*) {
  return 0;
}

// A pipe whose read end the event loop watches, so the worker's end of the transfer wakes it.
class WakePipe {
 public:
  WakePipe() {
    if (::pipe2(fds_, O_CLOEXEC | O_NONBLOCK) != 0) fds_[0] = fds_[1] = -1;
  }
  ~WakePipe() {
    for (int fd : fds_) {
      if (fd >= 0) ::close(fd);
    }
  }
  WakePipe(const WakePipe&) = delete;
  WakePipe& operator=(const WakePipe&) = delete;

  SocketHandle ReadEnd() const { return {fds_[0]}; }
  void Signal() const {
    const char byte = 1;
    if (fds_[1] >= 0 && ::write(fds_[1], &byte, 1) < 0) {
      // the waiting loop still sees the finished flag on its next turn
    }
  }
  void Drain() const {
    char buffer[16];
    while (fds_[0] >= 0 && ::read(fds_[0], buffer, sizeof buffer) > 0) {
    }
  }

 private:
  int fds_[2];
};

}  // namespace

CurlHttpClient::CurlHttpClient() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

void CurlHttpClient::Get(const std::string& address, std::uint32_t timeoutMs, EventLoop& loop) {
  const std::string host = HostOf(address);
  if (host.empty()) Fail(address, "no host in the address");
  const bool loopbackOnly = LoopbackOnlyFromEnvironment();
  if (loopbackOnly && !IsLoopbackHost(host)) Fail(address, "not a loopback host");

  std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
  if (!curl) Fail(address, "no transfer handle");
  CURL* handle = curl.get();
  curl_easy_setopt(handle, CURLOPT_URL, address.c_str());
  curl_easy_setopt(handle, CURLOPT_DEFAULT_PROTOCOL, "http");
  curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(handle, CURLOPT_HTTPGET, 1L);
  curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(timeoutMs));
  curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, DiscardBody);
  if (loopbackOnly) curl_easy_setopt(handle, CURLOPT_OPENSOCKETFUNCTION, OpenLoopbackSocket);

  WakePipe wake;
  std::atomic<bool> finished = false;
  CURLcode result = CURLE_OK;
  const WatchId watch =
      wake.ReadEnd().Valid() ? loop.WatchReadable(wake.ReadEnd(), [&wake] { wake.Drain(); }) : 0;
  std::thread worker([&] {
    result = curl_easy_perform(handle);
    finished = true;
    wake.Signal();
  });
  try {
    while (!finished) loop.ProcessMessages();
  } catch (...) {
    worker.join();  // the transfer ends by its time-out at the latest
    if (watch != 0) loop.Unwatch(watch);
    throw;
  }
  worker.join();
  if (watch != 0) loop.Unwatch(watch);

  long status = 0;
  curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &status);
  if (status > 0) return;  // any answer of a web server counts, even one cut short here
  Fail(address, curl_easy_strerror(result));
}

}  // namespace platform
