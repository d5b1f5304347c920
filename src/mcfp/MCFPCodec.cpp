#include "mcfp/MCFPCodec.h"

#include <bit>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/KvError.h"
#include "mcfp/ByteOrder.h"
#include "mcfp/DateTimeText.h"
#include "mcfp/OctetStr.h"
#include "mcfp/TimeTicks.h"
#include "mcfp/ValueForms.h"
#include "text/NumberText.h"
#include "text/TextUtils.h"

namespace {

constexpr std::size_t kHeaderBytes = 3;
constexpr std::size_t kMaxValueBytes = 0xFFFF - kHeaderBytes;

void AppendBytes(std::vector<std::uint8_t>& out, const void* data, std::size_t size) {
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out.insert(out.end(), bytes, bytes + size);
}

void AppendBE32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  std::uint8_t bytes[4];
  PutBE32(bytes, v);
  AppendBytes(out, bytes, 4);
}

// Eight-byte numbers travel as the low 32 bits, then the high 32 bits, each big-endian.
void AppendWordSwapped(std::vector<std::uint8_t>& out, double value) {
  const auto bits = std::bit_cast<std::uint64_t>(value);
  AppendBE32(out, static_cast<std::uint32_t>(bits));
  AppendBE32(out, static_cast<std::uint32_t>(bits >> 32));
}

double ReadWordSwapped(const std::uint8_t* p) {
  const std::uint64_t bits = (std::uint64_t{GetBE32(p + 4)} << 32) | GetBE32(p);
  return std::bit_cast<double>(bits);
}

bool IsIntegerType(MCFPValueType type) {
  switch (type) {
    case MCFPValueType::int8:
    case MCFPValueType::uint8:
    case MCFPValueType::int16:
    case MCFPValueType::uint16:
    case MCFPValueType::int32:
    case MCFPValueType::uint32:
      return true;
    default:
      return false;
  }
}

// Writes the value bytes of a number of an integer type, truncated to the type's width.
void PutInteger(MCFPValueType type, std::int64_t number, std::uint8_t* p) {
  switch (MCFPValueWidth(type)) {
    case 1:
      p[0] = static_cast<std::uint8_t>(number);
      return;
    case 2:
      PutBE16(p, static_cast<std::uint16_t>(number));
      return;
    default:
      PutBE32(p, static_cast<std::uint32_t>(number));
      return;
  }
}

// The number in the value bytes of an integer type, whose width has been checked.
std::int64_t IntegerValue(MCFPValueType type, const std::uint8_t* p) {
  switch (type) {
    case MCFPValueType::int8:
      return static_cast<std::int8_t>(p[0]);
    case MCFPValueType::uint8:
      return p[0];
    case MCFPValueType::int16:
      return static_cast<std::int16_t>(GetBE16(p));
    case MCFPValueType::uint16:
      return GetBE16(p);
    case MCFPValueType::int32:
      return static_cast<std::int32_t>(GetBE32(p));
    default:
      return GetBE32(p);
  }
}

// The platform's 32-bit integer conversion, which a uint32 widens to its own top: a number
// beyond them raises the conversion error rather than lose its high bits. 8- and 16-bit values
// keep the low bits of what the conversion reads.
std::int64_t IntegerText(MCFPValueType type, const std::string& text) {
  if (type != MCFPValueType::uint32) return ParseIntegerText(text, {.bits = 32});
  const std::int64_t number = ParseIntegerText(text);
  if (number < INT32_MIN || number > UINT32_MAX) throw IntegerConversionError(text);
  return number;
}

// The value bytes of a text, for every type but displaystr (which EncodeValue copies straight
// into place); false for a type the codec does not know.
bool ValueBytes(MCFPValueType type, const std::string& text, std::vector<std::uint8_t>& out) {
  switch (type) {
    case MCFPValueType::bool8:
      out.push_back(text == "false" ? 0 : 1);
      return true;
    case MCFPValueType::bool16:
      out.insert(out.end(), {static_cast<std::uint8_t>(text == "false" ? 0 : 1), 0});
      return true;
    case MCFPValueType::bool32:
      out.insert(out.end(), {static_cast<std::uint8_t>(text == "false" ? 0 : 1), 0, 0, 0});
      return true;
    case MCFPValueType::int8:
    case MCFPValueType::uint8:
    case MCFPValueType::int16:
    case MCFPValueType::uint16:
    case MCFPValueType::int32:
    case MCFPValueType::uint32: {
      std::uint8_t bytes[4];
      PutInteger(type, IntegerText(type, text), bytes);
      AppendBytes(out, bytes, static_cast<std::size_t>(MCFPValueWidth(type)));
      return true;
    }
    case MCFPValueType::double_:
      AppendWordSwapped(out, ParseFloatText(text));
      return true;
    case MCFPValueType::timeticks:
      AppendBE32(out, TimeTicks::from_string(text).value());
      return true;
    case MCFPValueType::datetime:
      AppendWordSwapped(out, ParseDateTimeText(text));
      return true;
    case MCFPValueType::ipaddress:
      AppendBE32(out, ParseInetAddr(text));
      return true;
    case MCFPValueType::macaddress: {
      // A short MAC text is padded with zero bytes: the wire value always has six.
      std::vector<std::uint8_t> bytes = OctetStr::from_hex_string(text).bytes();
      bytes.resize(6, 0);
      out.insert(out.end(), bytes.begin(), bytes.end());
      return true;
    }
    case MCFPValueType::bitstr:
    case MCFPValueType::octetstr: {
      const OctetStr bytes = OctetStr::from_hex_string(text);
      out.insert(out.end(), bytes.bytes().begin(), bytes.bytes().end());
      return true;
    }
    case MCFPValueType::trimstr: {
      const std::string trimmed = Trim(text);
      AppendBytes(out, trimmed.data(), trimmed.size());
      return true;
    }
    default:
      return false;
  }
}

// Text of a fixed-width value whose width has been checked; false when it has no text form.
bool FixedValueText(MCFPValueType type, const std::uint8_t* p, std::string& text) {
  switch (type) {
    case MCFPValueType::bool8:
      text = BoolText(p[0] != 0);
      return true;
    case MCFPValueType::bool16:
      text = BoolText(GetBE16(p) != 0);
      return true;
    case MCFPValueType::bool32:
      text = BoolText(GetBE32(p) != 0);
      return true;
    case MCFPValueType::int8:
    case MCFPValueType::uint8:
    case MCFPValueType::int16:
    case MCFPValueType::uint16:
    case MCFPValueType::int32:
    case MCFPValueType::uint32:
      text = std::to_string(IntegerValue(type, p));
      return true;
    case MCFPValueType::double_:
      text = FormatFloatGeneral(ReadWordSwapped(p));
      return true;
    case MCFPValueType::timeticks:
      text = TimeTicks(GetBE32(p)).get_printable();
      return true;
    case MCFPValueType::datetime:
      return TryFormatDateTime(ReadWordSwapped(p), text);
    case MCFPValueType::ipaddress:
      text = DottedAddress(std::span<const std::uint8_t, 4>(p, 4));
      return true;
    case MCFPValueType::macaddress:
      text = HexText(std::span<const std::uint8_t>(p, 6));
      return true;
    default:
      return false;
  }
}

// Restores the destination unless the encoding completes.
class AppendGuard {
 public:
  explicit AppendGuard(std::vector<std::uint8_t>& dest) : dest_(dest), size_(dest.size()) {}
  ~AppendGuard() {
    if (!done_) dest_.resize(size_);
  }
  AppendGuard(const AppendGuard&) = delete;
  AppendGuard& operator=(const AppendGuard&) = delete;
  int Commit() {
    done_ = true;
    return static_cast<int>(dest_.size() - size_);
  }

 private:
  std::vector<std::uint8_t>& dest_;
  std::size_t size_;
  bool done_ = false;
};

// Appends one TLV whose value bytes `writeValue(dest)` appends; it returns false for a type the
// codec does not know.
template <typename WriteValue>
int AppendTlv(std::uint8_t id, std::vector<std::uint8_t>& dest, WriteValue writeValue) {
  AppendGuard guard(dest);
  const std::size_t headerAt = dest.size();
  dest.resize(headerAt + kHeaderBytes);
  dest[headerAt] = id;
  if (!writeValue(dest)) return kMCFPBadValueType;
  const std::size_t valueBytes = dest.size() - headerAt - kHeaderBytes;
  // The length field has 16 bits; a longer value would be sent corrupted.
  if (valueBytes > kMaxValueBytes) return kMCFPBadPacket;
  PutBE16(&dest[headerAt + 1], static_cast<std::uint16_t>(valueBytes + kHeaderBytes));
  return guard.Commit();
}

// Appends one TLV of `valueBytes` value bytes, which `writeValue(start)` writes without failing.
// Sizing the vector once and writing in place is cheaper than inserting ranges.
template <typename WriteValue>
int AppendSizedTlv(std::uint8_t id, std::size_t valueBytes, std::vector<std::uint8_t>& dest,
                   WriteValue writeValue) {
  if (valueBytes > kMaxValueBytes) return kMCFPBadPacket;
  const std::size_t at = dest.size();
  dest.resize(at + kHeaderBytes + valueBytes);
  std::uint8_t* tlv = dest.data() + at;
  tlv[0] = id;
  PutBE16(tlv + 1, static_cast<std::uint16_t>(kHeaderBytes + valueBytes));
  writeValue(tlv + kHeaderBytes);
  return static_cast<int>(kHeaderBytes + valueBytes);
}

// Finds TLVs by id in one payload. Lookups in the order the TLVs appear (the usual reply) walk
// the payload once in all; an id met before the resume point is searched from the start, so
// the first TLV with an id is always the one found.
class TlvScanner {
 public:
  explicit TlvScanner(std::span<const std::uint8_t> payload) : payload_(payload) {}

  // 0 with the position and length of the value bytes of the first TLV with the id (which may
  // run past the payload's end), or -1005 / -1013.
  int Find(std::uint8_t id, std::size_t& pos, std::size_t& valueBytes) {
    if (seen_.test(id)) return Walk(id, 0, false, pos, valueBytes);
    return Walk(id, resumeAt_, true, pos, valueBytes);
  }

  // Finds the value bytes of a fixed-width type: 0 and their start, or -1005 / -1013.
  int FindFixed(std::uint8_t id, MCFPValueType type, const std::uint8_t*& bytes) {
    std::size_t pos = 0;
    std::size_t valueBytes = 0;
    const int result = Find(id, pos, valueBytes);
    if (result != 0) return result;
    if (valueBytes == 0) return kMCFPBadVariableId;
    if (valueBytes != static_cast<std::size_t>(MCFPValueWidth(type)) ||
        valueBytes > payload_.size() - pos) {
      return kMCFPBadPacket;
    }
    bytes = payload_.data() + pos;
    return 0;
  }

  std::span<const std::uint8_t> Payload() const { return payload_; }

 private:
  // Walks the TLVs from `pos`, learning the ids walked past when `learn`.
  int Walk(std::uint8_t id, std::size_t pos, bool learn, std::size_t& valuePos,
           std::size_t& valueBytes) {
    const std::size_t size = payload_.size();
    while (true) {
      if (pos >= size) return kMCFPBadVariableId;
      if (size - pos < kHeaderBytes) {
        // A header cut off by the end of the payload: a bad packet if it is the one asked for.
        return payload_[pos] == id ? kMCFPBadPacket : kMCFPBadVariableId;
      }
      valueBytes = static_cast<std::uint16_t>(GetBE16(&payload_[pos + 1]) - kHeaderBytes);
      const std::uint8_t at = payload_[pos];
      pos += kHeaderBytes;
      if (learn) {
        seen_.set(at);
        resumeAt_ = pos + valueBytes;
      }
      if (at == id) break;
      pos += valueBytes;
    }
    valuePos = pos;
    return 0;
  }

  std::span<const std::uint8_t> payload_;
  std::size_t resumeAt_ = 0;  // every TLV before this offset has been walked
  std::bitset<256> seen_;     // the ids of those TLVs
};

// Sets a value without going through the general string replace: a reply usually repeats the
// sizes of the last one, so the bytes are copied over the old ones.
void AssignText(std::string& value, const void* bytes, std::size_t size) {
  if (value.size() == size) {
    if (size != 0) std::memcpy(value.data(), bytes, size);
    return;
  }
  value.assign(static_cast<const char*>(bytes), size);
}

void AssignTextUpToZero(std::string& value, const std::uint8_t* bytes, std::size_t size) {
  const void* zero = std::memchr(bytes, 0, size);
  AssignText(
      value, bytes,
      zero ? static_cast<std::size_t>(static_cast<const std::uint8_t*>(zero) - bytes) : size);
}

// An integer variable with a list of numbered options: its label and number translate
// directly, without the detour through the number's text.
bool HasNumberedOptions(const _MCFPVar& var) {
  return var.options && var.options->Kind() == KvOptionKind::integer && IsIntegerType(var.type);
}

int EncodeNumberedOption(const _MCFPVar& var, std::vector<std::uint8_t>& dest) {
  const int index = var.options->FindByLabel(var.value);
  if (index < 0) return EncodeValue(var.id, var.type, var.value, dest);
  const std::int64_t number = var.options->At(index).value;
  return AppendSizedTlv(var.id, static_cast<std::size_t>(MCFPValueWidth(var.type)), dest,
                        [&](std::uint8_t* value) { PutInteger(var.type, number, value); });
}

int DecodeNumberedOption(_MCFPVar& var, TlvScanner& tlvs) {
  const std::uint8_t* bytes = nullptr;
  const int result = tlvs.FindFixed(var.id, var.type, bytes);
  if (result != 0) return result;
  const std::int64_t number = IntegerValue(var.type, bytes);
  const int index = var.options->FindByNumber(number);
  if (index < 0) {
    var.value = std::to_string(number);
  } else {
    const std::string& label = var.options->At(index).label;
    AssignText(var.value, label.data(), label.size());
  }
  return 0;
}

// DecodeValue on the payload that `tlvs` scans.
int DecodeScanned(TlvScanner& tlvs, std::uint8_t id, MCFPValueType type, std::string& value) {
  if (IsFixedWidth(type)) {
    const std::uint8_t* bytes = nullptr;
    const int result = tlvs.FindFixed(id, type, bytes);
    if (result != 0) return result;
    std::string text;
    if (!FixedValueText(type, bytes, text)) return kMCFPBadPacket;
    value = std::move(text);
    return 0;
  }
  std::size_t pos = 0;
  std::size_t valueBytes = 0;
  const int result = tlvs.Find(id, pos, valueBytes);
  if (result != 0) return result;
  const std::span<const std::uint8_t> payload = tlvs.Payload();
  const bool fits = valueBytes <= payload.size() - pos;
  const std::uint8_t* bytes = payload.data() + pos;
  switch (type) {
    case MCFPValueType::bitstr:
    case MCFPValueType::octetstr:
      if (!fits) return kMCFPBadPacket;
      value = HexText({bytes, valueBytes});
      return 0;
    case MCFPValueType::displaystr:
      if (!fits) return kMCFPBadPacket;
      AssignTextUpToZero(value, bytes, valueBytes);
      return 0;
    case MCFPValueType::trimstr:
      if (!fits) return kMCFPBadPacket;
      value = Trim(TextUpToZero({bytes, valueBytes}));
      return 0;
    default:
      return 0;  // a type without a text form leaves the value as it was
  }
}

}  // namespace

int EncodeValue(std::uint8_t id, MCFPValueType type, const std::string& text,
                std::vector<std::uint8_t>& dest) {
  if (type == MCFPValueType::displaystr) {
    return AppendSizedTlv(id, text.size(), dest, [&](std::uint8_t* value) {
      if (!text.empty()) std::memcpy(value, text.data(), text.size());
    });
  }
  return AppendTlv(id, dest,
                   [&](std::vector<std::uint8_t>& out) { return ValueBytes(type, text, out); });
}

int DecodeValue(std::uint8_t id, MCFPValueType type, std::string& value,
                std::span<const std::uint8_t> payload) {
  TlvScanner tlvs(payload);
  return DecodeScanned(tlvs, id, type, value);
}

int EncodePayload(const KvMCFPVarList& vars, std::uint8_t command,
                  std::vector<std::uint8_t>& dest) {
  AppendGuard guard(dest);
  if (command == MCFPCommand::discover || command == MCFPCommand::set) {
    for (int i = 0; i < vars.Count(); ++i) {
      const _MCFPVar& var = vars.At(i);
      if (!IsWritable(var.access)) continue;
      int result = 0;
      if (HasNumberedOptions(var)) {
        result = EncodeNumberedOption(var, dest);
      } else if (var.options) {
        result = EncodeValue(var.id, var.type, var.options->LabelToValue(var.value), dest);
      } else {
        result = EncodeValue(var.id, var.type, var.value, dest);
      }
      if (result < 0) return result;
    }
  } else if (command == MCFPCommand::get) {
    for (int i = 0; i < vars.Count(); ++i) {
      const _MCFPVar& var = vars.At(i);
      if (IsReadable(var.access)) dest.insert(dest.end(), {var.id, 0, 3});
    }
  } else {
    return kMCFPBadCommandType;
  }
  return guard.Commit();
}

int DecodePayload(KvMCFPVarList& vars, std::uint8_t command,
                  std::span<const std::uint8_t> payload) {
  TlvScanner tlvs(payload);
  for (int i = 0; i < vars.Count(); ++i) {
    _MCFPVar& var = vars.At(i);
    if (!IsReadable(var.access)) continue;
    if (var.IsGroup()) {
      if (!var.members) continue;
      for (int m = 0; m < var.members->Count(); ++m) {
        _MCFPResponseVar& member = var.members->At(m);
        const int result = DecodeScanned(tlvs, member.id, member.type, member.value);
        if (result != 0) {
          // Devices of other models may lack a member: discovery keeps the others.
          if (command != MCFPCommand::discover) return result;
          member.value.clear();
        }
        if (member.options) member.value = member.options->ValueToLabel(member.value);
      }
      continue;
    }
    if (HasNumberedOptions(var)) {
      const int result = DecodeNumberedOption(var, tlvs);
      if (result != 0) return result;
      continue;
    }
    const int result = DecodeScanned(tlvs, var.id, var.type, var.value);
    if (result != 0) return result;
    if (var.options) var.value = var.options->ValueToLabel(var.value);
  }
  return 0;
}
