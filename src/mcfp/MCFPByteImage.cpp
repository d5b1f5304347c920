/*
 * Converts value text to and from the raw little-endian byte image of an MCFP value type, and cuts
 * one value's bytes out of a larger image. ValueToBytes and BytesToValue switch over the same
 * types. Fixed-width types go through PutLE/GetLE at the type's width, while address, hex and
 * string types use their own forms. SliceBytes uses the same widths, so its result can be passed
 * to BytesToValue.
 */
#include "mcfp/MCFPByteImage.h"

#include <bit>
#include <cstddef>

#include "mcfp/ByteOrder.h"
#include "mcfp/DateTimeText.h"
#include "mcfp/OctetStr.h"
#include "mcfp/Oid.h"
#include "mcfp/TimeTicks.h"
#include "mcfp/ValueForms.h"
#include "resources/MessageCatalogue.h"
#include "text/NumberText.h"

namespace {

// A value of `width` bytes, least significant first; callers pass the type's width.
std::vector<std::uint8_t> LittleEndian(std::uint64_t value, int width) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(width));
  PutLE(bytes.data(), value, width);
  return bytes;
}

}  // namespace

std::vector<std::uint8_t> ValueToBytes(const std::string& text, MCFPValueType type) {
  const int width = MCFPValueWidth(type);
  switch (type) {
    case MCFPValueType::bool8:
    case MCFPValueType::bool16:
    case MCFPValueType::bool32:
      // Only the exact text "true" gives 1; "True" or "1" give 0. The result is padded to the
      // width, so bool16 "true" gives 01 00.
      return LittleEndian(text == "true" ? 1 : 0, width);
    case MCFPValueType::int8:
    case MCFPValueType::uint8:
    case MCFPValueType::int16:
    case MCFPValueType::uint16:
    case MCFPValueType::int32:
    case MCFPValueType::uint32:
      // A negative number wraps through the unsigned cast and keeps its low bytes: int16 "-2"
      // gives FE FF.
      return LittleEndian(static_cast<std::uint64_t>(LeadingInteger(text)), width);
    case MCFPValueType::double_:
      return LittleEndian(std::bit_cast<std::uint64_t>(LeadingFloat(text)), width);
    case MCFPValueType::timeticks:
      return LittleEndian(TimeTicks::from_string(text).value(), width);
    case MCFPValueType::datetime:
      return LittleEndian(std::bit_cast<std::uint64_t>(ParseDateTimeText(text)), width);
    // One byte per dotted component, as many as the text has; a component above 255 keeps its low
    // 8 bits.
    case MCFPValueType::ipaddress: {
      const Oid dotted(text);
      std::vector<std::uint8_t> bytes;
      for (const std::uint32_t component : dotted.components()) {
        bytes.push_back(static_cast<std::uint8_t>(component));
      }
      return bytes;
    }
    case MCFPValueType::macaddress:
    case MCFPValueType::bitstr:
    case MCFPValueType::octetstr:
      return OctetStr::from_hex_string(text).bytes();
    case MCFPValueType::displaystr:
    case MCFPValueType::trimstr:
      return std::vector<std::uint8_t>(text.begin(), text.end());
    default:
      throw MCFPError(7);
  }
}

std::string BytesToValue(std::span<const std::uint8_t> image, MCFPValueType type) {
  if (!IsKnownValueType(type)) throw MCFPError(7);
  const int width = MCFPValueWidth(type);
  if (image.size() < static_cast<std::size_t>(width)) throw MCFPError(18);
  // Width 0 or above 8 reads nothing and leaves v at 0; those types read `image` directly below.
  const std::uint64_t v = width > 0 && width <= 8 ? GetLE(image.data(), width) : 0;
  switch (type) {
    case MCFPValueType::bool8:
    case MCFPValueType::bool16:
    case MCFPValueType::bool32:
      return BoolText(v != 0);
    case MCFPValueType::int8:
      // The cast restores the sign: int8 byte FF gives v 255 and the text "-1".
      return std::to_string(static_cast<std::int8_t>(v));
    case MCFPValueType::int16:
      return std::to_string(static_cast<std::int16_t>(v));
    case MCFPValueType::int32:
      return std::to_string(static_cast<std::int32_t>(v));
    case MCFPValueType::uint8:
    case MCFPValueType::uint16:
    case MCFPValueType::uint32:
      return std::to_string(v);
    case MCFPValueType::double_:
      return FormatFloatGeneral(std::bit_cast<double>(v));
    case MCFPValueType::timeticks:
      return TimeTicks(static_cast<std::uint32_t>(v)).get_printable();
    case MCFPValueType::datetime: {
      std::string text;
      if (!TryFormatDateTime(std::bit_cast<double>(v), text)) throw MCFPError(18);
      return text;
    }
    case MCFPValueType::ipaddress:
      return DottedAddress(image.first<4>());
    case MCFPValueType::macaddress:
    case MCFPValueType::bitstr:
    case MCFPValueType::octetstr:
      return HexText(image);
    default:  // displaystr, trimstr: not trimmed here
      return TextUpToZero(image);
  }
}

std::vector<std::uint8_t> SliceBytes(std::span<const std::uint8_t> image, int start,
                                     MCFPValueType type) {
  if (!IsKnownValueType(type)) throw MCFPError(7);
  if (start < 0) throw MCFPError(19);
  const auto from = static_cast<std::size_t>(start);
  if (!IsFixedWidth(type)) {
    if (from >= image.size()) return {};
    return std::vector<std::uint8_t>(image.begin() + start, image.end());
  }
  const auto width = static_cast<std::size_t>(MCFPValueWidth(type));
  // Compares the remainder with the width so that start plus width cannot overflow: an 8-byte
  // image, start 6 and a 4-byte type leave 2 bytes, which raises -1019.
  if (image.size() < from || image.size() - from < width) throw MCFPError(19);
  return std::vector<std::uint8_t>(image.begin() + start, image.begin() + start + width);
}
