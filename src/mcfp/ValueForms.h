#pragma once
// Text forms of value bytes shared by the wire codec and the byte images.
//
//   std::string TextUpToZero(std::span<const std::uint8_t> bytes);
//   std::string HexText(std::span<const std::uint8_t> bytes);  // uppercase, no separators
//   std::string DottedAddress(std::span<const std::uint8_t, 4> bytes);
//   std::string BoolText(bool value);  // "true" / "false"

#include <cstdint>
#include <span>
#include <string>

std::string TextUpToZero(std::span<const std::uint8_t> bytes);
std::string HexText(std::span<const std::uint8_t> bytes);
std::string DottedAddress(std::span<const std::uint8_t, 4> bytes);
inline std::string BoolText(bool value) {
  return value ? "true" : "false";
}
