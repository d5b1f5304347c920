#include "resources/UISettingsValues.h"

#include <cstdint>
#include <iterator>
#include <limits>
#include <string_view>

#include "common/KvError.h"
#include "text/TextUtils.h"

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

KvError NotAnInteger(const std::string& text) {
  return KvError("'" + text + "' is not a valid integer value", 0);
}

// Same order as the charset numbers below.
constexpr std::string_view kCharsetNames[] = {
    "ANSI",   "DEFAULT", "SYMBOL", "MAC",        "SHIFTJIS",   "HANGEUL", "JOHAB",
    "GB2312", "BIG5",    "GREEK",  "TURKISH",    "VIETNAMESE", "HEBREW",  "ARABIC",
    "BALTIC", "RUSSIAN", "THAI",   "EASTEUROPE", "OEM"};
constexpr int kCharsetValues[] = {0,   1,   2,   77,  128, 129, 130, 134, 136, 161,
                                  162, 163, 177, 178, 186, 204, 222, 238, 255};
static_assert(std::size(kCharsetNames) == std::size(kCharsetValues));

}  // namespace

int LenientInteger(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
  std::int64_t value = 0;
  const std::int64_t limit = negative ? -static_cast<std::int64_t>(std::numeric_limits<int>::min())
                                      : std::numeric_limits<int>::max();
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > limit) value = limit;  // keeps the product within 64 bits
  }
  return static_cast<int>(negative ? -value : value);
}

int StrictInteger(const std::string& text) {
  std::size_t i = 0;
  while (i < text.size() && IsBlank(text[i])) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';

  bool hex = false;
  if (i < text.size() && (text[i] == '$' || text[i] == 'x' || text[i] == 'X')) {
    hex = true;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    hex = true;
    i += 2;
  }
  if (i >= text.size()) throw NotAnInteger(text);

  std::uint64_t value = 0;
  for (; i < text.size(); ++i) {
    const int digit = hex ? HexDigit(text[i]) : (IsDigit(text[i]) ? text[i] - '0' : -1);
    if (digit < 0) throw NotAnInteger(text);
    value = value * (hex ? 16 : 10) + static_cast<std::uint64_t>(digit);
    if (value > 0xFFFFFFFFull) throw NotAnInteger(text);
  }
  if (hex) {
    // Hexadecimal spells the 32 bits of the number: $FFFFFFFF is -1.
    const auto bits = static_cast<std::uint32_t>(value);
    return static_cast<std::int32_t>(negative ? 0u - bits : bits);
  }
  const auto signedValue =
      negative ? -static_cast<std::int64_t>(value) : static_cast<std::int64_t>(value);
  if (signedValue < std::numeric_limits<int>::min() ||
      signedValue > std::numeric_limits<int>::max()) {
    throw NotAnInteger(text);
  }
  return static_cast<int>(signedValue);
}

int CharsetValue(const std::string& text) {
  const int index = IndexInTable(kCharsetNames, text, false);
  return index >= 0 ? kCharsetValues[index] : LenientInteger(text);
}

bool BooleanValue(const std::string& text) {
  return SameText(text, "true");
}

std::string ApplyEscapes(const std::string& text) {
  return ReplaceAll(ReplaceAll(text, "\\r\\n", "\r\n"), "\\n", "\n");
}

std::vector<std::string> CommaList(const std::string& text) {
  std::vector<std::string> pieces;
  SplitTrimmed(text, pieces, ',');
  return pieces;
}
