/*
 * Tests CurlHttpClient::Get against a small HTTP server that runs on loopback on its own thread.
 * The tests check that any HTTP status counts as an answer, that failures come out as KvError, and
 * that a long wait keeps the PollEventLoop turning. The server records the first request line
 * under a mutex, because the serving thread writes it while the test thread reads it. The fixture
 * wraps each Get with a 10 ms timer on the same loop, so the tick count shows whether the loop ran
 * while the client waited. The loopback-only test needs DSLSETUP_LOOPBACK_ONLY set to "1" in the
 * environment.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>

#include "common/KvError.h"
#include "platform/posix/CurlHttpClient.h"
#include "platform/posix/PollEventLoop.h"

namespace {

// A web server on 127.0.0.1 for one test: answers every connection with `reply`, or holds it
// open without a word when `reply` is empty. Records the first request line it read.
class TinyHttpServer {
 public:
  // Binding without setting a port leaves port 0, so the kernel picks a free port, and getsockname
  // reads that choice back into address. If any of the three calls fails, the test is marked
  // failed, no thread starts and port_ stays 0.
  explicit TinyHttpServer(std::string reply) : reply_(std::move(reply)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (::bind(listener_, reinterpret_cast<sockaddr*>(&address), size) != 0 ||
        ::listen(listener_, 4) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      ADD_FAILURE() << "cannot listen on 127.0.0.1";
      return;
    }
    port_ = ntohs(address.sin_port);
    // The serving thread starts only after port_ holds the real port, so Url and Port give it as
    // soon as the constructor returns.
    thread_ = std::thread([this] { Serve(); });
  }
  // stop_ is set first so that Serve leaves its loop instead of accepting again. shutdown is what
  // wakes the thread from a blocked accept4, and that failure returns from Serve. The listener is
  // closed only after join, so the thread never calls accept4 on a closed descriptor.
  ~TinyHttpServer() {
    stop_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    if (thread_.joinable()) thread_.join();
    ::close(listener_);
  }

  std::string Url(const std::string& path = "/") const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
  }
  std::uint16_t Port() const { return port_; }
  std::string FirstLine() const {
    std::lock_guard lock(mutex_);
    return firstLine_;
  }
  int Connections() const { return connections_; }

 private:
  // Connections are handled one after another. Only the first recv of each one is parsed, so
  // firstLine_ holds at most 2048 bytes of the request. If no CRLF arrived, find returns npos and
  // substr keeps the whole chunk.
  void Serve() {
    while (!stop_) {
      const int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
      if (connection < 0) return;
      ++connections_;
      char buffer[2048];
      const ssize_t got = ::recv(connection, buffer, sizeof buffer, 0);
      if (got > 0) {
        std::lock_guard lock(mutex_);
        const std::string request(buffer, static_cast<std::size_t>(got));
        firstLine_ = request.substr(0, request.find("\r\n"));
      }
      if (!reply_.empty()) {
        if (::send(connection, reply_.data(), reply_.size(), MSG_NOSIGNAL) < 0) {
        }
      } else {
        // silent: hold the connection until the client gives up
        while (!stop_ && ::recv(connection, buffer, sizeof buffer, 0) > 0) {
        }
      }
      ::close(connection);
    }
  }

  std::string reply_;
  int listener_ = -1;
  std::uint16_t port_ = 0;
  std::thread thread_;
  // stop_ and connections_ are touched by both threads and so are atomic; firstLine_ is guarded by
  // mutex_ instead, which is mutable so the const FirstLine can lock it.
  std::atomic<bool> stop_ = false;
  std::atomic<int> connections_ = 0;
  mutable std::mutex mutex_;
  std::string firstLine_;
};

// A port nothing listens on: bound and closed again.
std::uint16_t ClosedPort() {
  // No client connects, so the "x" reply is never sent; it only has to be non-empty. The server is
  // destroyed on return, which closes the listener and leaves its port without a listener.
  TinyHttpServer server("x");
  return server.Port();
}

class CurlHttpClientTest : public ::testing::Test {
 protected:
  // Runs the GET and counts the ticks of a 10 ms timer that ran meanwhile.
  bool Get(const std::string& address, std::uint32_t timeoutMs) {
    // The timer is stopped on both the success and the KvError path. That happens before ticks
    // leaves scope, so the callback never writes to a dead local. A thrown error's text goes to
    // message and the result is false.
    int ticks = 0;
    const platform::TimerId timer = loop.StartTimer(10, [&] { ++ticks; });
    bool answered = true;
    try {
      client.Get(address, timeoutMs, loop);
    } catch (const KvError& error) {
      answered = false;
      message = error.what();
    }
    loop.StopTimer(timer);
    timerTicks = ticks;
    return answered;
  }

  platform::PollEventLoop loop;
  platform::CurlHttpClient client;
  std::string message;
  int timerTicks = 0;
};

// 404 and 500 answers still return normally: Get throws only when no HTTP reply came at all. The
// server replies in HTTP/1.0, but the client's request line must say HTTP/1.1.
TEST_F(CurlHttpClientTest, AnyHttpAnswerCountsAsReached) {
  for (const char* status : {"200 OK", "404 Not Found", "500 Internal Server Error"}) {
    SCOPED_TRACE(status);
    TinyHttpServer server(std::string("HTTP/1.0 ") + status + "\r\nContent-Length: 5\r\n\r\nhello");
    EXPECT_TRUE(Get(server.Url("/probe"), 20000)) << message;
    EXPECT_EQ(server.FirstLine(), "GET /probe HTTP/1.1");
  }
}

TEST_F(CurlHttpClientTest, BareHostIsFetchedOverHttp) {
  TinyHttpServer server("HTTP/1.0 204 No Content\r\n\r\n");
  EXPECT_TRUE(Get("127.0.0.1:" + std::to_string(server.Port()), 20000)) << message;
  EXPECT_EQ(server.FirstLine(), "GET / HTTP/1.1");
}

// The error text must name the host that refused the connection.
TEST_F(CurlHttpClientTest, RefusedConnectionRaises) {
  EXPECT_FALSE(Get("http://127.0.0.1:" + std::to_string(ClosedPort()) + "/", 20000));
  EXPECT_NE(message.find("127.0.0.1"), std::string::npos);
}

// With a 300 ms timeout the call must take at least 290 ms, allowing slack for clock steps, and
// far less than 10 s. More than 5 ticks of the 10 ms timer, out of about 30 possible, show that
// Get pumped the loop while it waited.
TEST_F(CurlHttpClientTest, SilentServerTimesOutWhileTheLoopRuns) {
  TinyHttpServer server("");
  const auto start = std::chrono::steady_clock::now();
  EXPECT_FALSE(Get(server.Url(), 300));
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_GE(elapsed, std::chrono::milliseconds(290));
  EXPECT_LT(elapsed, std::chrono::seconds(10));
  // The loop's own timer kept firing during the wait.
  EXPECT_GT(timerTicks, 5);
}

// ASSERT fails the test outright when the variable is missing or differs. Each address gets a 20 s
// timeout but must fail within one second, which shows no connection attempt waited. The list
// covers IPv4 with and without a scheme, a host name, IPv6, and inputs with no host at all.
TEST_F(CurlHttpClientTest, LoopbackOnlyRefusesOtherHostsWithoutContactingThem) {
  ASSERT_STREQ(std::getenv("DSLSETUP_LOOPBACK_ONLY"), "1");
  for (const char* address : {"192.0.2.1", "http://198.51.100.7/", "www.example.com",
                              "http://[2001:db8::1]/", "", "http://"}) {
    SCOPED_TRACE(address);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(Get(address, 20000));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
  }
}

// The name "localhost" passes the loopback-only check, not only the literal 127.0.0.1.
TEST_F(CurlHttpClientTest, LocalhostByNameIsAllowed) {
  TinyHttpServer server("HTTP/1.0 200 OK\r\n\r\n");
  EXPECT_TRUE(Get("http://localhost:" + std::to_string(server.Port()) + "/", 20000)) << message;
}

}  // namespace
