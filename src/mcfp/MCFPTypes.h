#pragma once
// Value type codes, access bits and command codes of MCFP variables.
//
//   enum class MCFPValueType : std::uint8_t { group = 0, bool8, int8, uint8, bool16, int16, uint16,
//       bool32, int32, uint32, double_ (code 10), timeticks, datetime, ipaddress, macaddress,
//       bitstr, octetstr, displaystr, trimstr = 18 };   any other code is a bad value type
//   namespace MCFPAccess  { readonly = 1, writeonly = 2, readwrite = 3 }   (bit set, std::uint8_t)
//   namespace MCFPCommand { discover = 1, set = 3, get = 5 }               (std::uint8_t)
//   int  MCFPValueWidth(MCFPValueType t);  // wire and image width of fixed types, 0 otherwise
//   bool IsFixedWidth(MCFPValueType t);    // codes 1..14
//   bool IsKnownValueType(MCFPValueType t);  // codes 1..18
//   bool IsReadable(std::uint8_t access);  bool IsWritable(std::uint8_t access);

#include <cstdint>

// The underlying byte may hold any code; codes outside 1..18 are reported, not assumed away.
enum class MCFPValueType : std::uint8_t {
  group = 0,
  bool8 = 1,
  int8 = 2,
  uint8 = 3,
  bool16 = 4,
  int16 = 5,
  uint16 = 6,
  bool32 = 7,
  int32 = 8,
  uint32 = 9,
  double_ = 10,  // "double" is a keyword
  timeticks = 11,
  datetime = 12,
  ipaddress = 13,
  macaddress = 14,
  bitstr = 15,
  octetstr = 16,
  displaystr = 17,
  trimstr = 18,
};

namespace MCFPAccess {
inline constexpr std::uint8_t readonly = 1;
inline constexpr std::uint8_t writeonly = 2;
inline constexpr std::uint8_t readwrite = 3;
}  // namespace MCFPAccess

namespace MCFPCommand {
inline constexpr std::uint8_t discover = 1;
inline constexpr std::uint8_t set = 3;
inline constexpr std::uint8_t get = 5;
}  // namespace MCFPCommand

constexpr bool IsReadable(std::uint8_t access) {
  return (access & 1) != 0;
}
constexpr bool IsWritable(std::uint8_t access) {
  return (access & 2) != 0;
}

constexpr bool IsKnownValueType(MCFPValueType type) {
  const auto code = static_cast<std::uint8_t>(type);
  return code >= 1 && code <= 18;
}

constexpr bool IsFixedWidth(MCFPValueType type) {
  const auto code = static_cast<std::uint8_t>(type);
  return code >= 1 && code <= 14;
}

constexpr int MCFPValueWidth(MCFPValueType type) {
  switch (type) {
    case MCFPValueType::bool8:
    case MCFPValueType::int8:
    case MCFPValueType::uint8:
      return 1;
    case MCFPValueType::bool16:
    case MCFPValueType::int16:
    case MCFPValueType::uint16:
      return 2;
    case MCFPValueType::bool32:
    case MCFPValueType::int32:
    case MCFPValueType::uint32:
    case MCFPValueType::timeticks:
    case MCFPValueType::ipaddress:
      return 4;
    case MCFPValueType::double_:
    case MCFPValueType::datetime:
      return 8;
    case MCFPValueType::macaddress:
      return 6;
    default:
      return 0;
  }
}
