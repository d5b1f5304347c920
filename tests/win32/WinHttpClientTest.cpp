// WinHTTP GET against a small server of the test's own on 127.0.0.1.
#include <gtest/gtest.h>
#include <winsock2.h>

#include <atomic>
#include <string>
#include <thread>

#include "common/KvError.h"
#include "platform/win32/MessageEventLoop.h"
#include "platform/win32/WinHttpClient.h"

namespace {

// A one-connection-at-a-time TCP server on a free loopback port that answers each request with
// `reply`.
class LoopbackServer {
 public:
  // The address is value-initialized, so its port is 0 and the system picks a free port;
  // getsockname reads it back.
  explicit LoopbackServer(std::string reply) : reply_(std::move(reply)) {
    WSADATA data;
    ::WSAStartup(MAKEWORD(2, 2), &data);
    listener_ = ::socket(AF_INET, SOCK_STREAM, IPPROTO_TCP);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int length = sizeof address;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 4);
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    // The serving thread starts only after port_ is set, so Address is valid as soon as the
    // constructor returns.
    thread_ = std::thread([this] { Serve(); });
  }
  // Closing the listener makes the blocking accept fail, which ends Serve so that join can return.
  ~LoopbackServer() {
    ::closesocket(listener_);
    thread_.join();
    ::WSACleanup();
  }
  std::string Address(const std::string& path = "/") const {
    return "127.0.0.1:" + std::to_string(port_) + path;
  }
  int Requests() const { return requests_; }

 private:
  // Reads until the blank line that ends the headers, or until the peer closes, then sends the
  // same reply whatever was asked.
  void Serve() {
    for (;;) {
      const SOCKET client = ::accept(listener_, nullptr, nullptr);
      if (client == INVALID_SOCKET) return;
      char buffer[2048];
      std::string request;
      while (request.find("\r\n\r\n") == std::string::npos) {
        const int got = ::recv(client, buffer, sizeof buffer, 0);
        if (got <= 0) break;
        request.append(buffer, static_cast<std::size_t>(got));
      }
      ++requests_;
      ::send(client, reply_.data(), static_cast<int>(reply_.size()), 0);
      ::closesocket(client);
    }
  }

  std::string reply_;
  SOCKET listener_ = INVALID_SOCKET;
  unsigned short port_ = 0;
  // Atomic because the server thread writes it while the test thread reads it.
  std::atomic<int> requests_ = 0;
  std::thread thread_;
};

// Any answer counts, whatever its status.
TEST(WinHttpClient, AnyHttpAnswerIsSuccess) {
  for (const char* reply : {"HTTP/1.0 200 OK\r\nContent-Length: 2\r\n\r\nok",
                            "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n"}) {
    LoopbackServer server(reply);
    platform::MessageEventLoop loop;
    platform::WinHttpClient client;
    // An address without a scheme and with a query string is accepted.
    EXPECT_NO_THROW(client.Get(server.Address("/index.html?x=1"), 20000, loop)) << reply;
    EXPECT_NO_THROW(client.Get("http://localhost:" + server.Address().substr(10), 20000, loop));
    // Two requests per server, one for each Get, whatever status the reply carries.
    EXPECT_EQ(server.Requests(), 2);
  }
}

TEST(WinHttpClient, NoServerRaises) {
  platform::MessageEventLoop loop;
  platform::WinHttpClient client;
  std::string closedPort;
  {
    // The server is destroyed at the end of this block, so nothing listens on its port when Get
    // runs.
    LoopbackServer gone("HTTP/1.0 200 OK\r\n\r\n");
    closedPort = gone.Address();
  }
  EXPECT_THROW(client.Get(closedPort, 20000, loop), KvError);
}

// The test command sets DSLSETUP_LOOPBACK_ONLY=1: nothing leaves this machine.
TEST(WinHttpClient, RefusesOtherHostsAndAddressesWithoutOne) {
  platform::MessageEventLoop loop;
  platform::WinHttpClient client;
  // An outside host, an address outside loopback, a non-HTTP scheme and an empty string each raise
  // KvError.
  for (const char* refused : {"http://www.example.com/", "10.0.0.1", "ftp://127.0.0.1/", ""}) {
    EXPECT_THROW(client.Get(refused, 20000, loop), KvError) << refused;
  }
}

}  // namespace
