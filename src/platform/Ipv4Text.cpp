/*
 * Formats and parses dotted-decimal IPv4 addresses in host order, taking the four bytes from the
 * top down.
 */
#include "platform/Ipv4Text.h"

namespace platform {

std::string Ipv4ToDotted(std::uint32_t address) {
  // At most 15 characters: the string never allocates.
  char text[16];
  char* end = text;
  for (int shift = 24; shift >= 0; shift -= 8) {
    const unsigned part = (address >> shift) & 0xFF;
    if (part >= 100) *end++ = static_cast<char>('0' + part / 100);
    if (part >= 10) *end++ = static_cast<char>('0' + part / 10 % 10);
    *end++ = static_cast<char>('0' + part % 10);
    if (shift > 0) *end++ = '.';
  }
  return std::string(text, end);
}

std::optional<std::uint32_t> Ipv4FromDotted(std::string_view text) {
  std::uint32_t address = 0;
  for (int part = 0; part < 4; ++part) {
    if (part > 0) {
      if (text.empty() || text.front() != '.') return std::nullopt;
      text.remove_prefix(1);
    }
    std::uint32_t value = 0;
    std::size_t digits = 0;
    // Each part takes at most three digits, so "0001" leaves a digit where a dot must follow and
    // fails, while "010" reads as 10.
    while (digits < text.size() && text[digits] >= '0' && text[digits] <= '9' && digits < 3) {
      value = value * 10 + static_cast<std::uint32_t>(text[digits] - '0');
      ++digits;
    }
    if (digits == 0 || value > 255) return std::nullopt;
    text.remove_prefix(digits);
    address = address << 8 | value;
  }
  if (!text.empty()) return std::nullopt;
  return address;
}

}  // namespace platform
