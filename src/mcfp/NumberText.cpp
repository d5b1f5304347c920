/*
 * Converts text to numbers and numbers to text. The strict parsers accept only whole, well-formed
 * text: TryParseIntegerText reports failure, while ParseIntegerText and ParseFloatText throw
 * KvError. LeadingInteger and LeadingFloat read whatever number begins the text and never fail.
 * ScanFloat rebuilds float text into a canonical "[-]W.F[eX]" form for std::from_chars, which
 * ignores the locale. FormatFloatGeneral prints 15 significant digits and switches to exponent
 * form outside 1e-4 to below 1e15. ParseInetAddr reads dotted addresses in the style of inet_addr.
 */
#include "mcfp/NumberText.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <limits>

#include "common/KvError.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

// Returns -1 for a non-hex character, so callers can stop or reject at that character.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Space plus the control codes 9 to 13 (tab, LF, VT, FF, CR). Only the Leading* functions and
// ParseInetAddr use it; the strict parsers skip plain spaces only.
bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

// Scans sign, digits, optional fraction and exponent at text[pos]; fills a normalised copy
// that std::from_chars reads without regard to the process locale.
bool ScanFloat(const std::string& text, std::size_t& pos, std::string& normalised) {
  std::size_t i = pos;
  std::string sign;
  // A "+" is consumed but not copied, because std::from_chars does not accept a leading plus.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
    if (text[i] == '-') sign = "-";
    ++i;
  }
  std::string whole, fraction;
  while (i < text.size() && IsDigit(text[i])) whole += text[i++];
  if (i < text.size() && text[i] == '.') {
    ++i;
    while (i < text.size() && IsDigit(text[i])) fraction += text[i++];
  }
  // A lone sign or "." fails here, and pos is left unchanged.
  if (whole.empty() && fraction.empty()) return false;
  std::string exponent;
  // The exponent is consumed only if digits follow it. For "1e", pos stays at the 'e', so
  // ParseFloatText rejects the leftover 'e' while LeadingFloat returns 1.
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    std::size_t j = i + 1;
    std::string expSign;
    if (j < text.size() && (text[j] == '+' || text[j] == '-')) {
      if (text[j] == '-') expSign = "-";
      ++j;
    }
    std::string digits;
    while (j < text.size() && IsDigit(text[j])) digits += text[j++];
    if (!digits.empty()) {
      exponent = "e" + expSign + digits;
      i = j;
    }
  }
  // Missing parts become "0": "-.5e3" becomes "-0.5e3" and "7." becomes "7.0".
  normalised =
      sign + (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction) + exponent;
  pos = i;
  return true;
}

// Fails unless the whole string is consumed without error. Out-of-range magnitudes give
// result_out_of_range and therefore false.
bool ReadDouble(const std::string& normalised, double& value) {
  const char* first = normalised.data();
  const char* last = first + normalised.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && end == last;
}

}  // namespace

// Only spaces may lead the text, and nothing may follow the digits. Tabs or trailing blanks make
// the parse fail.
bool TryParseIntegerText(const std::string& text, std::int64_t& value) {
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  // The sign comes before the hex prefix, so "-$FF" gives -255.
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool hex = false;
  if (i < text.size() && text[i] == '$') {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // Rejects text that ends after the sign or prefix, such as "", "-", "$" or "0x".
  if (i >= text.size()) return false;
  std::uint64_t magnitude = 0;
  if (hex) {
    // Sixteen hex digits fill 64 bits exactly. "$FFFFFFFFFFFFFFFF" therefore yields -1 after the
    // cast, and a seventeenth digit is rejected.
    if (text.size() - i > 16) return false;
    for (; i < text.size(); ++i) {
      const int digit = HexDigit(text[i]);
      if (digit < 0) return false;
      magnitude = (magnitude << 4) | static_cast<std::uint64_t>(digit);
    }
    // Sixteen hexadecimal digits may set the sign bit, as the platform allows.
    value = static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
    return true;
  }
  // A negative number may reach 2^63 in magnitude, which is INT64_MIN. The check below tests
  // magnitude*10+digit > limit without overflowing, so "9223372036854775808" fails but
  // "-9223372036854775808" succeeds.
  const std::uint64_t limit =
      negative ? std::uint64_t{1} << 63 : static_cast<std::uint64_t>(INT64_MAX);
  for (; i < text.size(); ++i) {
    if (!IsDigit(text[i])) return false;
    const auto digit = static_cast<std::uint64_t>(text[i] - '0');
    if (magnitude > (limit - digit) / 10) return false;
    magnitude = magnitude * 10 + digit;
  }
  // Unsigned negation wraps, and the cast gives the two's-complement value. A magnitude of 2^63
  // becomes INT64_MIN.
  value = static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
  return true;
}

std::int64_t ParseIntegerText(const std::string& text) {
  std::int64_t value = 0;
  if (!TryParseIntegerText(text, value)) {
    throw KvError("'" + text + "' is not a valid integer value", 0);
  }
  return value;
}

// Spaces are allowed on both sides. Text such as "inf" or "nan" fails in ScanFloat because it has
// no digits.
double ParseFloatText(const std::string& text) {
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  std::string normalised;
  double value = 0;
  bool ok = ScanFloat(text, pos, normalised);
  while (ok && pos < text.size() && text[pos] == ' ') ++pos;
  ok = ok && pos == text.size() && ReadDouble(normalised, value) && std::isfinite(value);
  if (!ok) throw KvError("'" + text + "' is not a valid floating point value", 0);
  return value;
}

// Stops at the first non-digit, with no overflow check, so the magnitude wraps modulo 2^64.
// "12abc" gives 12 and "abc" gives 0. There is no hex form.
std::int64_t LeadingInteger(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && IsSpace(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::uint64_t magnitude = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    magnitude = magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
  }
  return static_cast<std::int64_t>(negative ? 0 - magnitude : magnitude);
}

// Ignores trailing text, so "3.5kg" gives 3.5. Text with no number, or an out-of-range number,
// gives 0.
double LeadingFloat(const std::string& text) {
  std::size_t pos = 0;
  while (pos < text.size() && IsSpace(text[pos])) ++pos;
  std::string normalised;
  double value = 0;
  if (!ScanFloat(text, pos, normalised) || !ReadDouble(normalised, value)) return 0;
  return value;
}

// NaN, infinities and zero are handled before formatting. Negative zero compares equal to 0, so it
// also prints "0".
std::string FormatFloatGeneral(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  if (value == 0) return "0";
  char buffer[64];
  // 14 digits after the point plus the leading digit give 15 significant digits, rounded by
  // to_chars.
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific, 14);
  const std::string sci(buffer, result.ptr);  // [-]d.ddddddddddddddde[+-]xx
  std::size_t i = 0;
  std::string out;
  if (sci[i] == '-') {
    out = "-";
    ++i;
  }
  std::string digits;
  // Collects the mantissa digits without the point; i stops at the 'e'.
  for (; sci[i] != 'e'; ++i) {
    if (sci[i] != '.') digits += sci[i];
  }
  const int exponent = std::stoi(sci.substr(i + 1));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // Examples: 1e15 gives digits "1" and exponent 15, printed "1E15"; 1.5e-5 prints "1.5E-5". The
  // exponent has no padding or plus sign.
  if (exponent > 14 || exponent < -4) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    return out + "E" + std::to_string(exponent);
  }
  // Example: 1e-4 gives "0." followed by three zeros and then "1", so "0.0001".
  if (exponent < 0)
    return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
  // Example: 1200 has digits "12" and exponent 3, so four whole digits are needed, giving "1200".
  if (digits.size() <= wholeDigits)
    return out + digits + std::string(wholeDigits - digits.size(), '0');
  // Example: 3.25 has digits "325" and exponent 0, giving "3.25".
  return out + digits.substr(0, wholeDigits) + "." + digits.substr(wholeDigits);
}

std::uint32_t ParseInetAddr(const std::string& text) {
  constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  std::uint64_t parts[4] = {};
  int count = 0;
  std::size_t i = 0;
  while (true) {
    // Each part must start with a digit, so "", ".1", "1..2" and "1." all fail.
    if (i >= text.size() || !IsDigit(text[i])) return kNone;
    std::uint64_t value = 0;
    int base = 10;
    // A leading 0 selects octal and "0x" selects hex, so "010" is 8. "0x" with no digits reads as
    // 0.
    if (text[i] == '0') {
      base = 8;
      ++i;
      if (i < text.size() && (text[i] == 'x' || text[i] == 'X')) {
        base = 16;
        ++i;
      }
    }
    for (; i < text.size(); ++i) {
      const int digit = HexDigit(text[i]);
      // A digit outside the base ends the part. "08" reads 0, then the '8' is neither '.' nor a
      // blank, so the address fails.
      if (digit < 0 || (base == 10 && digit > 9) || (base == 8 && digit > 7)) break;
      value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
      if (value > 0xFFFFFFFFu) return kNone;
    }
    // A fifth part fails.
    if (count == 4) return kNone;
    parts[count++] = value;
    if (i < text.size() && text[i] == '.') {
      ++i;
      continue;
    }
    break;
  }
  // Trailing blanks end the address; anything else makes it invalid.
  if (i < text.size() && !IsSpace(text[i])) return kNone;
  // The last part fills all the low bits left over. Example: "127.1" gives 0x7F000001.
  switch (count) {
    case 1:
      return static_cast<std::uint32_t>(parts[0]);
    case 2:
      if (parts[0] > 0xFF || parts[1] > 0xFFFFFF) return kNone;
      return static_cast<std::uint32_t>((parts[0] << 24) | parts[1]);
    case 3:
      if (parts[0] > 0xFF || parts[1] > 0xFF || parts[2] > 0xFFFF) return kNone;
      return static_cast<std::uint32_t>((parts[0] << 24) | (parts[1] << 16) | parts[2]);
    default:
      // Reached only with four parts; every part must fit in one byte.
      for (const std::uint64_t part : parts) {
        if (part > 0xFF) return kNone;
      }
      return static_cast<std::uint32_t>((parts[0] << 24) | (parts[1] << 16) | (parts[2] << 8) |
                                        parts[3]);
  }
}
