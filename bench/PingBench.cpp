/*
 * Times 200 loopback ICMP echoes through KvICMPClient against the same count through BareEcho, a
 * single blocking socket, and reports the median per-echo time of each and their ratio. BareEcho
 * tries a raw socket first and falls back to a datagram ICMP socket. Each echo sends one request
 * and then blocks in recv until the reply with its sequence number arrives.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#ifdef __linux__
#include <linux/icmp.h>
#endif

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "icmp/IcmpEcho.h"
#include "icmp/KvICMPClient.h"
#include "platform/posix/PollEventLoop.h"
#include "platform/posix/PosixIcmpNetwork.h"
#include "platform/posix/PosixSystemFacts.h"

namespace {

constexpr int kRounds = 200;
constexpr std::uint8_t kPayload[12] = {'P', 'i', 'n', 'g', ' ', 'H', 'e', 'l', 'l', 'o', '!', 0};

// The least a program can do: one blocking socket, send, read until the matching reply.
class BareEcho {
 public:
  explicit BareEcho(std::uint16_t identifier) : identifier_(identifier) {
    fd_ = ::socket(AF_INET, SOCK_RAW, IPPROTO_ICMP);
    if (fd_ >= 0) {
#ifdef ICMP_FILTER
      // Set bits in the filter mask drop those ICMP types, so the kernel passes only echo replies
      // to this socket.
      icmp_filter filter{~(1u << ICMP_ECHOREPLY)};
      ::setsockopt(fd_, SOL_RAW, ICMP_FILTER, &filter, sizeof filter);
#endif
      return;
    }
    // Reached only when the raw socket could not be opened: the datagram ICMP socket is bound with
    // identifier_'s bytes copied as they are into the port.
    fd_ = ::socket(AF_INET, SOCK_DGRAM, IPPROTO_ICMP);
    datagram_ = true;
    sockaddr_in local{};
    local.sin_family = AF_INET;
    std::memcpy(&local.sin_port, &identifier_, 2);
    // A failed bind closes the socket, so Ok() reports false.
    if (fd_ >= 0 && ::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0) {
      ::close(fd_);
      fd_ = -1;
    }
  }
  ~BareEcho() {
    if (fd_ >= 0) ::close(fd_);
  }
  bool Ok() const {
    return fd_ >= 0;
  }

  bool Echo() {
    const auto message = BuildEchoRequest(identifier_, sequence_, 0, kPayload);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (::sendto(fd_, message.data(), message.size(), 0, reinterpret_cast<sockaddr*>(&to),
                 sizeof to) < 0)
      return false;
    std::uint8_t buffer[1024];
    // Raw sockets deliver the 20-byte IPv4 header (no options assumed) before the ICMP message;
    // datagram ICMP sockets deliver the ICMP message alone.
    const std::size_t offset = datagram_ ? 0 : 20;
    while (true) {
      const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
      if (n < 0) return false;
      // Short reads and non-replies are skipped; a reply from an earlier round fails the sequence
      // check at ICMP bytes 6 and 7, and no time-out applies, so a lost reply blocks here.
      if (static_cast<std::size_t>(n) < offset + 8 || buffer[offset] != kEchoReplyType) continue;
      if (LoadHost16(buffer + offset + 6) == sequence_) break;
    }
    ++sequence_;
    return true;
  }

 private:
  int fd_ = -1;
  bool datagram_ = false;
  std::uint16_t identifier_;
  std::uint16_t sequence_ = 0;
};

double SecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  // With 31 iterations the sorted index is 15, the middle value; an empty list gives 0.
  return values.empty() ? 0 : values[values.size() / 2];
}

// Both loops take turns within every iteration, each on a socket of its own that is closed
// before the other runs, so neither reads the other's replies. The machine is shared, so the
// counters are the medians of the per-iteration means.
void BM_PingAgainstBareEcho(benchmark::State& state) {
  ::setenv("DSLSETUP_LOOPBACK_ONLY", "1", 1);
  platform::PosixIcmpNetwork network;
  platform::PollEventLoop loop;
  platform::PosixSystemFacts facts;
  std::vector<double> pingMeans, bareMeans;
  for (auto _ : state) {
    {
      TComponent owner(nullptr);
      std::unique_ptr<KvICMPClient> client;
      try {
        // The client may throw KvError when it cannot open its socket; the whole benchmark is then
        // skipped.
        client = std::make_unique<KvICMPClient>(&owner, loop, network, facts);
      } catch (const KvError& error) {
        state.SkipWithError(error.Message());
        return;
      }
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < kRounds; ++i) benchmark::DoNotOptimize(client->Ping("127.0.0.1", 300));
      pingMeans.push_back(SecondsSince(start) / kRounds);
    }
    {
      // The process id is truncated to 16 bits for the identifier.
      BareEcho bare(static_cast<std::uint16_t>(facts.ProcessId()));
      if (!bare.Ok()) {
        state.SkipWithError("no ICMP socket");
        return;
      }
      const auto start = std::chrono::steady_clock::now();
      for (int i = 0; i < kRounds; ++i) {
        if (!bare.Echo()) {
          state.SkipWithError("bare echo failed");
          return;
        }
      }
      bareMeans.push_back(SecondsSince(start) / kRounds);
    }
  }
  const double ping = Median(pingMeans), bare = Median(bareMeans);
  state.counters["ping_us"] = ping * 1e6;
  state.counters["bare_us"] = bare * 1e6;
  // For example, 30 us per ping against 20 us bare gives a ratio of 1.5.
  state.counters["ratio"] = bare > 0 ? ping / bare : 0;
}
BENCHMARK(BM_PingAgainstBareEcho)->Iterations(31)->Unit(benchmark::kMillisecond);

}  // namespace
