/*
 * Reads and prints number texts. TryParseIntegerText checks a whole text against a bit width
 * without throwing, and ParseIntegerText and StrToInt turn its failure into a KvError; the Leading
 * readers take only the number at the start and never fail. Floating-point texts are normalised or
 * cut to the scanned span and handed to std::from_chars, so the process locale plays no part, and
 * FormatFloatGeneral prints back with 15 significant digits. ParseInetAddr reads dotted addresses
 * on its own.
 */
#include "text/NumberText.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <limits>

#include "common/KvError.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// The set the C locale's isspace accepts.
bool IsSpace(char c) {
  return c == ' ' || (c >= '\t' && c <= '\r');
}

bool IsBlank(char c, Blanks blanks) {
  switch (blanks) {
    case Blanks::kNone:
      return false;
    case Blanks::kSpaces:
      return c == ' ';
    case Blanks::kSpacesAndTabs:
      return c == ' ' || c == '\t';
    case Blanks::kWhitespace:
      return IsSpace(c);
  }
  return false;
}

std::size_t SkipBlanks(const std::string& text, std::size_t pos, Blanks blanks) {
  while (pos < text.size() && IsBlank(text[pos], blanks)) ++pos;
  return pos;
}

struct LeadingDigits {
  bool negative = false;
  std::uint64_t magnitude = 0;  // wraps beyond 64 bits
  bool beyond = false;          // the digits exceeded the ceiling at some point
};

// Blanks, a sign and the decimal digits that follow, up to the first other character.
// A ceiling of 0 means none.
LeadingDigits ScanLeadingDecimal(const std::string& text, Blanks blanks, std::uint64_t ceiling) {
  LeadingDigits read;
  std::size_t i = SkipBlanks(text, 0, blanks);
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) read.negative = text[i++] == '-';
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    read.magnitude = read.magnitude * 10 + static_cast<std::uint64_t>(text[i] - '0');
    // Checked every digit, so it is set long before the magnitude could wrap.
    if (ceiling != 0 && read.magnitude > ceiling) {
      read.beyond = true;
      // Once pinned at the ceiling, later digits cannot grow it: with ceiling 2147483648,
      // "99999999999" ends at 2147483648 with beyond set.
      read.magnitude = ceiling;
    }
  }
  return read;
}

// Scans sign, digits, optional fraction and exponent at text[pos]; fills a normalised copy
// that std::from_chars reads without regard to the process locale.
bool ScanFloat(const std::string& text, std::size_t& pos, std::string& normalised) {
  std::size_t i = pos;
  std::string sign;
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
  if (whole.empty() && fraction.empty()) return false;
  std::string exponent;
  // An exponent needs a digit; otherwise the 'e' stays unread, so "2e" scans as "2.0" with pos at
  // the 'e'.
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
  // Missing parts are filled in and '+' is dropped, since std::from_chars rejects it: ".5" becomes
  // "0.5" and "+3." becomes "3.0".
  normalised =
      sign + (whole.empty() ? "0" : whole) + "." + (fraction.empty() ? "0" : fraction) + exponent;
  pos = i;
  return true;
}

// Fails unless all of the text is read and the value is in range.
bool ReadDouble(const std::string& normalised, double& value) {
  const char* first = normalised.data();
  const char* last = first + normalised.size();
  const auto [end, ec] = std::from_chars(first, last, value);
  return ec == std::errc() && end == last;
}

}  // namespace

bool TryParseIntegerText(const std::string& text, std::int64_t& value,
                         const IntegerSyntax& syntax) {
  std::size_t i = SkipBlanks(text, 0, syntax.blanks);
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  bool hex = false;
  // '$' always starts hexadecimal, a bare 'x' only with bareXPrefix, and "0x" only when a
  // character follows the '0', so "0" reads as decimal zero.
  if (i < text.size() &&
      (text[i] == '$' || (syntax.bareXPrefix && (text[i] == 'x' || text[i] == 'X')))) {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  // Nothing left after blanks, sign and prefix, as in "-" or "$", fails.
  if (i >= text.size()) return false;
  const int bits = syntax.bits == 32 ? 32 : 64;
  const std::uint64_t pattern = bits == 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << bits) - 1;
  const std::uint64_t signBit = std::uint64_t{1} << (bits - 1);
  // Hexadecimal may fill every bit of the pattern; decimal stays within the signed range.
  const std::uint64_t limit = hex ? pattern : (negative ? signBit : signBit - 1);
  const std::uint64_t base = hex ? 16 : 10;
  std::uint64_t magnitude = 0;
  for (; i < text.size(); ++i) {
    const int digit = hex ? HexDigit(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
    // Any other character fails the whole text, trailing spaces included.
    if (digit < 0) return false;
    const auto d = static_cast<std::uint64_t>(digit);
    // Checked before multiplying: 32-bit decimal allows 2147483647, or 2147483648 after '-', so
    // "-2147483648" passes and "2147483648" fails.
    if (magnitude > (limit - d) / base) return false;
    magnitude = magnitude * base + d;
  }
  // At 32 bits "$FFFFFFFF" stays 0xFFFFFFFF and, with its sign bit set, widens to -1; "-$1" is 0-1
  // masked to the same pattern, also -1.
  std::uint64_t result = (negative ? 0 - magnitude : magnitude) & pattern;
  if (result & signBit) result |= ~pattern;  // sign-extends a 32-bit pattern
  value = static_cast<std::int64_t>(result);
  return true;
}

KvError IntegerConversionError(const std::string& text) {
  return KvError("'" + text + "' is not a valid integer value", 0);
}

std::int64_t ParseIntegerText(const std::string& text, const IntegerSyntax& syntax) {
  std::int64_t value = 0;
  if (!TryParseIntegerText(text, value, syntax)) throw IntegerConversionError(text);
  return value;
}

int StrToInt(const std::string& text) {
  // The default blanks are spaces only, so a leading tab fails.
  return static_cast<int>(ParseIntegerText(text, {.bits = 32}));
}

double ParseFloatText(const std::string& text) {
  // Only spaces, not tabs, are skipped before and after the number.
  std::size_t pos = 0;
  while (pos < text.size() && text[pos] == ' ') ++pos;
  std::string normalised;
  double value = 0;
  bool ok = ScanFloat(text, pos, normalised);
  while (ok && pos < text.size() && text[pos] == ' ') ++pos;
  // "1e999" is out of range for std::from_chars, so it raises rather than giving infinity.
  ok = ok && pos == text.size() && ReadDouble(normalised, value) && std::isfinite(value);
  if (!ok) throw KvError("'" + text + "' is not a valid floating point value", 0);
  return value;
}

std::int64_t LeadingInteger(const std::string& text) {
  // Without a ceiling the magnitude wraps past 64 bits, and negation happens in unsigned
  // arithmetic.
  const LeadingDigits read = ScanLeadingDecimal(text, Blanks::kWhitespace, 0);
  return static_cast<std::int64_t>(read.negative ? 0 - read.magnitude : read.magnitude);
}

int LeadingInteger32(const std::string& text, Blanks blanks) {
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<int>::max());
  // The ceiling sits one above INT_MAX so that INT_MIN's magnitude fits: "-2147483648" gives
  // INT_MIN exactly, "2147483648" exceeds kMax and gives INT_MAX, and longer runs saturate toward
  // their sign.
  const LeadingDigits read = ScanLeadingDecimal(text, blanks, kMax + 1);
  if (read.negative) {
    return read.beyond ? std::numeric_limits<int>::min()
                       : static_cast<int>(-static_cast<std::int64_t>(read.magnitude));
  }
  return read.beyond || read.magnitude > kMax ? std::numeric_limits<int>::max()
                                              : static_cast<int>(read.magnitude);
}

double LeadingFloat(const std::string& text) {
  std::size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r'))) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  const std::size_t start = pos;
  // The digit counts and the zeros before the first nonzero digit serve only the
  // overflow-or-underflow decision below.
  std::size_t intDigits = 0, leadingZeros = 0, fracZeros = 0, fracDigits = 0;
  bool significant = false;
  for (; pos < text.size() && IsDigit(text[pos]); ++pos, ++intDigits) {
    if (text[pos] != '0') significant = true;
    if (!significant) ++leadingZeros;
  }
  if (pos < text.size() && text[pos] == '.') {
    for (++pos; pos < text.size() && IsDigit(text[pos]); ++pos, ++fracDigits) {
      if (text[pos] != '0') significant = true;
      if (!significant) ++fracZeros;
    }
  }
  // No digit at all, as in "-" or ".e5", gives 0.
  if (intDigits + fracDigits == 0) return 0;
  long exponent = 0;
  // Taken only when a digit follows the 'e' and its sign, so "1.5e" reads as 1.5; the clamp keeps
  // the magnitude arithmetic below from overflowing.
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    std::size_t e = pos + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    if (e < text.size() && IsDigit(text[e])) {
      exponent = std::clamp(std::strtol(text.c_str() + pos + 1, nullptr, 10), -100000L, 100000L);
      pos = e;
      while (pos < text.size() && IsDigit(text[pos])) ++pos;
    }
  }
  // All-zero digits keep the sign: "-0.0" gives negative zero.
  if (!significant) return negative ? -0.0 : 0.0;
  double value = 0;
  const auto [end, error] =
      std::from_chars(text.data() + start, text.data() + pos, value, std::chars_format::general);
  (void)end;
  if (error == std::errc::result_out_of_range) {
    // Decide between overflow and underflow from the decimal exponent of the first digit.
    const long magnitude = intDigits > leadingZeros
                               ? static_cast<long>(intDigits - leadingZeros) - 1 + exponent
                               : -static_cast<long>(fracZeros) - 1 + exponent;
    // "123e400" gives 3 - 0 - 1 + 400 = 402, so infinity; "0.00012e-400" has no nonzero integer
    // digit and 3 fraction zeros, giving -3 - 1 - 400 = -404, so 0.
    value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
}

std::string FormatFloatGeneral(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  // Negative zero prints as "0" too.
  if (value == 0) return "0";
  char buffer[64];
  // Precision 14 after the point gives 15 significant digits, so 0.1 + 0.2 prints as "0.3".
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
  for (; sci[i] != 'e'; ++i) {
    if (sci[i] != '.') digits += sci[i];
  }
  const int exponent = std::stoi(sci.substr(i + 1));
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  // Exponents above 14 or below -4 print without '+' or padding: 1e15 gives "1E15" and 1.5e-5
  // gives "1.5E-5".
  if (exponent > 14 || exponent < -4) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    return out + "E" + std::to_string(exponent);
  }
  // 0.00012 has digits "12" and exponent -4, so three zeros follow "0.".
  if (exponent < 0)
    return out + "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  // 1200 (digits "12", exponent 3) is padded to four whole digits; 123.45 splits after three
  // digits as "123.45".
  const auto wholeDigits = static_cast<std::size_t>(exponent) + 1;
  if (digits.size() <= wholeDigits)
    return out + digits + std::string(wholeDigits - digits.size(), '0');
  return out + digits.substr(0, wholeDigits) + "." + digits.substr(wholeDigits);
}

std::uint32_t ParseInetAddr(const std::string& text) {
  constexpr std::uint32_t kNone = 0xFFFFFFFFu;
  std::uint64_t parts[4] = {};
  int count = 0;
  std::size_t i = 0;
  while (true) {
    // Each part must start with a digit, so an empty text, a leading dot or ".." is invalid.
    if (i >= text.size() || !IsDigit(text[i])) return kNone;
    std::uint64_t value = 0;
    int base = 10;
    // A leading 0 selects octal and "0x" hexadecimal; a digit outside the base ends the part, so
    // "09" stops at '9' and fails the end check.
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
      if (digit < 0 || (base == 10 && digit > 9) || (base == 8 && digit > 7)) break;
      value = value * static_cast<std::uint64_t>(base) + static_cast<std::uint64_t>(digit);
      if (value > 0xFFFFFFFFu) return kNone;
    }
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
      for (const std::uint64_t part : parts) {
        if (part > 0xFF) return kNone;
      }
      return static_cast<std::uint32_t>((parts[0] << 24) | (parts[1] << 16) | (parts[2] << 8) |
                                        parts[3]);
  }
}
