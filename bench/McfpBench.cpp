// Cost of a get of the wireless security table through KvMCFPRequest, the client and the
// simulator over real loopback UDP, against a bare UDP echo round trip of a datagram of the
// request's size on the same loop. Both are timed alternately in the same iterations so that
// machine load affects them alike; the counters report each and their ratio (target: <= 1.5).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "ModemSim.h"
#include "mcfp/KvMCFPRequest.h"
#include "mcfp/MCFPTables.h"
#include "platform/PollEventLoop.h"
#include "platform/UdpNetwork.h"

namespace {

using Clock = std::chrono::steady_clock;

void BM_GetAgainstUdpEcho(benchmark::State& state) {
  platform::PollEventLoop loop;
  platform::UdpNetwork network(loop, true);

  // The echo: one socket sends, the other returns what it reads.
  auto echo = network.Open({platform::kLoopbackHost, 0});
  auto sender = network.Open({platform::kLoopbackHost, 0});
  std::vector<std::uint8_t> echoBuffer(mcfp::kReceiveBufferSize);
  echo->SetOnReadable([&] {
    platform::DatagramAddress from;
    if (auto size = echo->ReceiveFrom(echoBuffer, from))
      echo->SendTo(from, std::span(echoBuffer.data(), *size));
  });
  bool echoed = false;
  std::vector<std::uint8_t> senderBuffer(mcfp::kReceiveBufferSize);
  sender->SetOnReadable([&] {
    platform::DatagramAddress from;
    if (sender->ReceiveFrom(senderBuffer, from)) echoed = true;
  });
  const std::vector<std::uint8_t> probe(mcfp::kHeaderSize + 5 * 3, 0x5A);
  const platform::DatagramAddress echoAddress = echo->LocalAddress();

  ModemSimOptions options;
  options.address = {platform::kLoopbackHost, 0};
  ModemSim modem(loop, network, options);
  TComponent root(nullptr);
  setenv("DSLSETUP_MCFP_TARGET", modem.Address().ToString().c_str(), 1);
  CreateSharedClient(&root, loop, network);
  unsetenv("DSLSETUP_MCFP_TARGET");
  DefaultMCFPDevice() = {modem.Mac(), "tovek"};
  KvMCFPRequest request;
  request.Variables().Assign(KvMCFPVarList(WirelessSecurityTable));
  request.SetTimeOut(100);

  Clock::duration echoTime{}, getTime{};
  for (auto _ : state) {
    auto start = Clock::now();
    echoed = false;
    sender->SendTo(echoAddress, probe);
    while (!echoed) loop.ProcessMessages();
    echoTime += Clock::now() - start;

    start = Clock::now();
    request.Get();
    getTime += Clock::now() - start;
  }
  const double iterations = static_cast<double>(state.iterations());
  const double echoUs = std::chrono::duration<double, std::micro>(echoTime).count() / iterations;
  const double getUs = std::chrono::duration<double, std::micro>(getTime).count() / iterations;
  state.counters["echo_us"] = echoUs;
  state.counters["get_us"] = getUs;
  state.counters["get_over_echo"] = getUs / echoUs;
  state.counters["within_1_5"] = getUs <= 1.5 * echoUs ? 1 : 0;
}

BENCHMARK(BM_GetAgainstUdpEcho)->MinTime(2.0)->Unit(benchmark::kMicrosecond);

}  // namespace
