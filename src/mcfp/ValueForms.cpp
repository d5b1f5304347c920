/*
 * Formats value bytes as text: bytes up to a zero byte, uppercase hex, or a dotted IPv4 address.
 */
#include "mcfp/ValueForms.h"

#include <algorithm>

#include "platform/Ipv4Text.h"

// With no zero byte, the whole span becomes the text.
std::string TextUpToZero(std::span<const std::uint8_t> bytes) {
  const auto end = std::find(bytes.begin(), bytes.end(), std::uint8_t{0});
  return std::string(bytes.begin(), end);
}

std::string HexText(std::span<const std::uint8_t> bytes) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string text;
  text.reserve(bytes.size() * 2);
  for (const std::uint8_t b : bytes) {
    text += kDigits[b >> 4];
    text += kDigits[b & 0x0F];
  }
  return text;
}

std::string DottedAddress(std::span<const std::uint8_t, 4> bytes) {
  // The first byte is placed as the most significant byte of the address.
  return platform::Ipv4ToDotted(std::uint32_t{bytes[0]} << 24 | std::uint32_t{bytes[1]} << 16 |
                                std::uint32_t{bytes[2]} << 8 | bytes[3]);
}
