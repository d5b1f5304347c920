// Reply payloads come from any device on the segment: decoding must stay inside the bytes,
// and every value it yields must encode and decode back to the same text.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <string>
#include <vector>

#include "common/KvError.h"
#include "mcfp/MCFPCodec.h"
#include "mcfp/MCFPTables.h"

namespace {

KvMCFPVarList EveryTable() {
  KvMCFPVarList vars(DiscoveryTable);
  for (const auto table : {LoginTable, DSLConnectionTable, StaticIPTable, PPPoAUserTable,
                           PPPoEUserTable, WirelessRadioTable, WirelessSecurityTable, VOIPTable,
                           ADSLStatusTable, ProtocolStatusTable, ActionTable}) {
    vars.Append(table);
  }
  return vars;
}

void CheckRoundTrip(std::uint8_t id, MCFPValueType type, const std::string& text) {
  std::vector<std::uint8_t> tlv;
  try {
    if (EncodeValue(id, type, text, tlv) < 0) return;
  } catch (const KvError&) {
    return;  // texts such as "NAN" have no encoding
  }
  std::string again;
  if (DecodeValue(id, type, again, tlv) != 0 || again != text) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Copy so that the sanitizer sees the exact end of the payload.
  const std::vector<std::uint8_t> payload(data, data + size);
  static const KvMCFPVarList kTemplate = EveryTable();
  for (const std::uint8_t command : {MCFPCommand::discover, MCFPCommand::get}) {
    KvMCFPVarList vars(kTemplate);
    DecodePayload(vars, command, payload);
  }
  const std::uint8_t id = size > 0 ? payload[0] : 0;
  for (int code = 0; code <= 20; ++code) {
    const auto type = static_cast<MCFPValueType>(code);
    std::string value;
    if (DecodeValue(id, type, value, payload) == 0 && IsKnownValueType(type)) {
      CheckRoundTrip(id, type, value);
    }
  }
  return 0;
}
