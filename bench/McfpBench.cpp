// Cost of a get of the wireless security table through KvMCFPRequest, the client and the
// simulator over real loopback UDP, against a bare UDP echo round trip of a datagram of the
// request's size on the same loopback. Both are timed in the same iterations, in alternating
// order, so that machine load affects them alike; the counters report each and their ratio (target:
// <= 1.5). The same iterations also time encoding plus decoding the table's payload (repeated for
// resolution) and report its share of each round trip (target: codec_over_get < 0.01).
//
// The echo and the simulator run either on the client's own loop, where every wait finds its
// answer already queued and no thread ever sleeps, or on a thread of their own, as a device or
// an echo server would, where every round trip includes the peer's wake-up.
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <future>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "ModemSim.h"
#include "mcfp/KvMCFPRequest.h"
#include "mcfp/MCFPCodec.h"
#include "mcfp/MCFPTables.h"
#include "platform/posix/PollEventLoop.h"
#include "platform/posix/UdpNetwork.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kCodecRepeats = 1000;

KvMCFPVarList WirelessSecurityValues() {
  KvMCFPVarList vars(WirelessSecurityTable);
  vars.At(0).value = "Home WLAN";
  vars.At(1).value = "6";
  vars.At(2).value = "WPA2-PSK(ASCII)";
  vars.At(3).value = "";
  vars.At(4).value = "correct horse battery staple";
  return vars;
}

// The far side of both round trips: a socket that returns what it reads, and the simulator.
class Peers {
 public:
  Peers(platform::EventLoop& loop, platform::UdpNetwork& network)
      : echo_(network.Open({platform::kLoopbackHost, 0})),
        buffer_(mcfp::kReceiveBufferSize),
        modem_(loop, network, ModemOptions()) {
    echo_->SetOnReadable([this] {
      platform::DatagramAddress from;
      if (auto size = echo_->ReceiveFrom(buffer_, from))
        echo_->SendTo(from, std::span(buffer_.data(), *size));
    });
  }

  struct Addresses {
    platform::DatagramAddress echo;
    platform::DatagramAddress modem;
    std::string mac;
  };
  Addresses Where() const { return {echo_->LocalAddress(), modem_.Address(), modem_.Mac()}; }

 private:
  static ModemSimOptions ModemOptions() {
    ModemSimOptions options;
    options.address = {platform::kLoopbackHost, 0};
    return options;
  }

  std::unique_ptr<platform::DatagramSocket> echo_;
  std::vector<std::uint8_t> buffer_;
  ModemSim modem_;
};

// Peers on a thread with a loop of its own, which sleeps in poll() between datagrams.
class PeerThread {
 public:
  PeerThread() {
    std::promise<Peers::Addresses> ready;
    std::future<Peers::Addresses> where = ready.get_future();
    thread_ = std::thread([this, &ready] {
      platform::PollEventLoop loop;
      platform::UdpNetwork network(loop, true);
      Peers peers(loop, network);
      ready.set_value(peers.Where());
      while (!stop_.load()) loop.ProcessMessages();
    });
    where_ = where.get();
  }
  ~PeerThread() {
    stop_.store(true);
    thread_.join();
  }
  PeerThread(const PeerThread&) = delete;
  PeerThread& operator=(const PeerThread&) = delete;

  const Peers::Addresses& Where() const { return where_; }

 private:
  std::atomic<bool> stop_{false};
  Peers::Addresses where_;
  std::thread thread_;
};

enum class Placement { clientLoop, ownThread };

void BM_GetAgainstUdpEcho(benchmark::State& state, Placement placement) {
  platform::PollEventLoop loop;
  platform::UdpNetwork network(loop, true);

  std::unique_ptr<Peers> localPeers;
  std::unique_ptr<PeerThread> peerThread;
  Peers::Addresses where;
  if (placement == Placement::clientLoop) {
    localPeers = std::make_unique<Peers>(loop, network);
    where = localPeers->Where();
  } else {
    peerThread = std::make_unique<PeerThread>();
    where = peerThread->Where();
  }

  auto sender = network.Open({platform::kLoopbackHost, 0});
  bool echoed = false;
  std::vector<std::uint8_t> senderBuffer(mcfp::kReceiveBufferSize);
  sender->SetOnReadable([&] {
    platform::DatagramAddress from;
    if (sender->ReceiveFrom(senderBuffer, from)) echoed = true;
  });
  const std::vector<std::uint8_t> probe(mcfp::kHeaderSize + 5 * 3, 0x5A);

  TComponent root(nullptr);
  setenv("DSLSETUP_MCFP_TARGET", where.modem.ToString().c_str(), 1);
  CreateSharedClient(&root, loop, network);
  unsetenv("DSLSETUP_MCFP_TARGET");
  DefaultMCFPDevice() = {where.mac, "tovek"};
  KvMCFPRequest request;
  request.Variables().Assign(KvMCFPVarList(WirelessSecurityTable));
  request.SetTimeOut(100);

  const KvMCFPVarList codecSource = WirelessSecurityValues();
  KvMCFPVarList codecTarget(WirelessSecurityTable);
  std::vector<std::uint8_t> payload;
  payload.reserve(256);

  auto timeEcho = [&] {
    const auto start = Clock::now();
    echoed = false;
    sender->SendTo(where.echo, probe);
    while (!echoed) loop.ProcessMessages();
    return Clock::now() - start;
  };
  auto timeGet = [&] {
    const auto start = Clock::now();
    request.Get();
    return Clock::now() - start;
  };

  Clock::duration echoTime{}, getTime{}, codecTime{};
  bool echoFirst = true;
  for (auto _ : state) {
    // Whichever goes first may find the peer asleep: alternate so that both pay for it alike.
    if (echoFirst) {
      echoTime += timeEcho();
      getTime += timeGet();
    } else {
      getTime += timeGet();
      echoTime += timeEcho();
    }
    echoFirst = !echoFirst;

    const auto start = Clock::now();
    for (int i = 0; i < kCodecRepeats; ++i) {
      payload.clear();
      EncodePayload(codecSource, MCFPCommand::set, payload);
      benchmark::DoNotOptimize(DecodePayload(codecTarget, MCFPCommand::get, payload));
      benchmark::DoNotOptimize(codecTarget.At(4).value.data());
    }
    codecTime += Clock::now() - start;
  }
  const double iterations = static_cast<double>(state.iterations());
  const double echoUs = std::chrono::duration<double, std::micro>(echoTime).count() / iterations;
  const double getUs = std::chrono::duration<double, std::micro>(getTime).count() / iterations;
  const double codecUs =
      std::chrono::duration<double, std::micro>(codecTime).count() / iterations / kCodecRepeats;
  state.counters["echo_us"] = echoUs;
  state.counters["get_us"] = getUs;
  state.counters["get_over_echo"] = getUs / echoUs;
  state.counters["within_1_5"] = getUs <= 1.5 * echoUs ? 1 : 0;
  state.counters["codec_us"] = codecUs;
  state.counters["codec_over_get"] = codecUs / getUs;
  state.counters["codec_over_echo"] = codecUs / echoUs;
  state.counters["codec_within_1pc"] = codecUs < 0.01 * getUs ? 1 : 0;
}

BENCHMARK_CAPTURE(BM_GetAgainstUdpEcho, peer_on_client_loop, Placement::clientLoop)
    ->MinTime(2.0)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_GetAgainstUdpEcho, peer_on_own_thread, Placement::ownThread)
    ->MinTime(2.0)
    ->Unit(benchmark::kMicrosecond)
    ->UseRealTime();

}  // namespace
