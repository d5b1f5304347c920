/*
 * Converts between hex text and byte strings. Parsing is lenient and never fails; printing uses
 * the shared HexText form.
 */
#include "mcfp/OctetStr.h"

#include "mcfp/ValueForms.h"

namespace {

std::uint8_t HexValue(char c) {
  if (c >= '0' && c <= '9') return static_cast<std::uint8_t>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<std::uint8_t>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<std::uint8_t>(c - 'A' + 10);
  return 0;  // any other character reads as the digit 0
}

}  // namespace

OctetStr OctetStr::from_hex_string(const std::string& text) {
  std::vector<std::uint8_t> digits;
  digits.reserve(text.size());
  for (const char c : text) {
    if (c != ' ') digits.push_back(HexValue(c));
  }
  std::vector<std::uint8_t> bytes;
  bytes.reserve(digits.size() / 2 + 1);
  std::size_t i = 0;
  // An odd digit count makes the first digit a byte of its own. The remaining digit count is then
  // even, so digits[i + 1] below is always in range.
  if (digits.size() % 2 == 1) bytes.push_back(digits[i++]);
  for (; i < digits.size(); i += 2) {
    bytes.push_back(static_cast<std::uint8_t>((digits[i] << 4) | digits[i + 1]));
  }
  return OctetStr(std::move(bytes));
}

std::string OctetStr::get_printable_hex() const {
  return HexText(bytes_);
}
