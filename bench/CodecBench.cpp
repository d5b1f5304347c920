// Cost of the codec alone for the wireless security table's get reply, to compare against a
// whole request round trip over loopback.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

#include "mcfp/MCFPCodec.h"
#include "mcfp/MCFPTables.h"

namespace {

KvMCFPVarList WirelessSecurityValues() {
  KvMCFPVarList vars(WirelessSecurityTable);
  vars.At(0).value = "Home WLAN";
  vars.At(1).value = "6";
  vars.At(2).value = "WPA2-PSK(ASCII)";
  vars.At(3).value = "";
  vars.At(4).value = "correct horse battery staple";
  return vars;
}

// A get reply carries the same value TLVs that a set request writes.
std::vector<std::uint8_t> GetReply(const KvMCFPVarList& vars) {
  std::vector<std::uint8_t> payload;
  EncodePayload(vars, MCFPCommand::set, payload);
  return payload;
}

void BM_EncodeDecodeWirelessSecurity(benchmark::State& state) {
  const KvMCFPVarList source = WirelessSecurityValues();
  KvMCFPVarList target(WirelessSecurityTable);
  std::vector<std::uint8_t> payload;
  payload.reserve(256);
  for (auto _ : state) {
    payload.clear();
    EncodePayload(source, MCFPCommand::set, payload);
    const int result = DecodePayload(target, MCFPCommand::get, payload);
    benchmark::DoNotOptimize(result);
    benchmark::DoNotOptimize(target.At(4).value.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(payload.size()));
}
BENCHMARK(BM_EncodeDecodeWirelessSecurity);

void BM_EncodeWirelessSecurity(benchmark::State& state) {
  const KvMCFPVarList source = WirelessSecurityValues();
  std::vector<std::uint8_t> payload;
  payload.reserve(256);
  for (auto _ : state) {
    payload.clear();
    benchmark::DoNotOptimize(EncodePayload(source, MCFPCommand::set, payload));
  }
}
BENCHMARK(BM_EncodeWirelessSecurity);

void BM_DecodeWirelessSecurity(benchmark::State& state) {
  const std::vector<std::uint8_t> payload = GetReply(WirelessSecurityValues());
  KvMCFPVarList target(WirelessSecurityTable);
  for (auto _ : state) {
    benchmark::DoNotOptimize(DecodePayload(target, MCFPCommand::get, payload));
  }
}
BENCHMARK(BM_DecodeWirelessSecurity);

void BM_CopyWirelessSecurityList(benchmark::State& state) {
  // Every request copies its list at send time and again for its completion.
  const KvMCFPVarList source = WirelessSecurityValues();
  for (auto _ : state) {
    KvMCFPVarList copy(source);
    benchmark::DoNotOptimize(copy.Count());
  }
}
BENCHMARK(BM_CopyWirelessSecurityList);

}  // namespace
