// Cost of a get of the wireless security table through KvMCFPRequest, the client and the
// simulator over real loopback UDP, against a bare UDP echo round trip of a datagram of the
// request's size on the same loop. Both are timed alternately in the same iterations so that
// machine load affects them alike; the counters report each and their ratio (target: <= 1.5).
// The same iterations also time encoding plus decoding the table's payload (repeated for
// resolution) and report its share of each round trip (target: codec_over_get < 0.01).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <vector>

#include "ModemSim.h"
#include "mcfp/KvMCFPRequest.h"
#include "mcfp/MCFPCodec.h"
#include "mcfp/MCFPTables.h"
#include "platform/PollEventLoop.h"
#include "platform/UdpNetwork.h"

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

  const KvMCFPVarList codecSource = WirelessSecurityValues();
  KvMCFPVarList codecTarget(WirelessSecurityTable);
  std::vector<std::uint8_t> payload;
  payload.reserve(256);

  Clock::duration echoTime{}, getTime{}, codecTime{};
  for (auto _ : state) {
    auto start = Clock::now();
    echoed = false;
    sender->SendTo(echoAddress, probe);
    while (!echoed) loop.ProcessMessages();
    echoTime += Clock::now() - start;

    start = Clock::now();
    request.Get();
    getTime += Clock::now() - start;

    start = Clock::now();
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

BENCHMARK(BM_GetAgainstUdpEcho)->MinTime(2.0)->Unit(benchmark::kMicrosecond);

}  // namespace
