#include "text/EditValidation.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

#include "resources/MessageCatalogue.h"
#include "text/KvNumList.h"
#include "text/TextUtils.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

bool CharAllowed(const EditFieldFormat& rules, const std::string& text, std::size_t pos,
                 bool& pointSeen) {
  const char c = text[pos];
  switch (rules.type) {
    case 'u':
      return IsDigit(c);
    case 'i':
      return (c == '-' && pos == 0) || IsDigit(c);
    case 'f':
      if (c == '.' && !pointSeen) {
        pointSeen = true;
        return true;
      }
      return (c == '-' && pos == 0) || IsDigit(c);
    case 'h':
      return IsHexDigit(c);
    case 'n':
      // No leading delimiter and no two in a row; a trailing one may stay while typing.
      if (c == rules.delimiter) return pos > 0 && text[pos - 1] != rules.delimiter;
      return IsDigit(c);
    default:
      return true;
  }
}

std::string Signed(std::int64_t value) {
  return std::to_string(value);
}

// The low 32 bits of the value truncated towards zero, defined for any finite magnitude.
std::uint32_t Low32OfTruncation(double value) {
  if (!std::isfinite(value)) return 0;
  double wrapped = std::fmod(std::trunc(value), 4294967296.0);
  if (wrapped < 0) wrapped += 4294967296.0;
  return static_cast<std::uint32_t>(wrapped);
}

std::optional<EditValidationFailure> CheckLength(const EditFieldFormat& rules, std::size_t length,
                                                 int firstEntry) {
  const auto len = static_cast<std::int64_t>(length);
  if (rules.minLength > 0 && len < rules.minLength)
    return EditValidationFailure{firstEntry, {{"[MINLEN]", Signed(rules.minLength)}}};
  if (rules.maxLength < 1) return std::nullopt;
  if (rules.flags & kEditExactLength) {
    if (len != rules.maxLength)
      return EditValidationFailure{firstEntry + 2, {{"[LEN]", Signed(rules.maxLength)}}};
  } else if (len > rules.maxLength) {
    return EditValidationFailure{firstEntry + 1, {{"[MAXLEN]", Signed(rules.maxLength)}}};
  }
  return std::nullopt;
}

std::optional<EditValidationFailure> CheckNumberList(const EditFieldFormat& rules,
                                                     const std::string& text) {
  KvNumList<unsigned int> list;
  list.SetDelimiter(rules.delimiter);
  list.Parse(text);
  const std::int32_t count = list.Count();
  const std::pair<std::string, std::string> delimiter{"[DELIMITER]",
                                                      std::string(1, rules.delimiter)};
  if (rules.minLength > 0 && count < rules.minLength)
    return EditValidationFailure{11, {delimiter, {"[MINCOUNT]", Signed(rules.minLength)}}};
  if (rules.maxLength > 0) {
    if (rules.flags & kEditExactLength) {
      if (count != rules.maxLength)
        return EditValidationFailure{13, {delimiter, {"[COUNT]", Signed(rules.maxLength)}}};
    } else if (count > rules.maxLength) {
      return EditValidationFailure{12, {delimiter, {"[MAXCOUNT]", Signed(rules.maxLength)}}};
    }
  }
  const std::uint32_t lo = Low32OfTruncation(rules.minimum);
  const std::uint32_t hi = Low32OfTruncation(rules.maximum);
  if (!list.AllInRange(lo, hi))
    return EditValidationFailure{
        14, {delimiter, {"[MIN]", std::to_string(lo)}, {"[MAX]", std::to_string(hi)}}};
  return std::nullopt;
}

}  // namespace

bool IsPlaceholderText(const std::string& text) {
  return text == "(NOTDONE)" || text == "(NULL)";
}

std::optional<std::size_t> FindOffendingCharacter(const EditFieldFormat& rules,
                                                  const std::string& text) {
  bool pointSeen = false;
  for (std::size_t pos = 0; pos < text.size(); ++pos) {
    if (!CharAllowed(rules, text, pos, pointSeen)) return pos;
  }
  return std::nullopt;
}

std::optional<EditValidationFailure> CheckEditValue(const EditFieldFormat& rules,
                                                    const std::string& text) {
  if (text.empty()) {
    if (rules.flags & kEditRequired) return EditValidationFailure{3, {}};
    return std::nullopt;
  }
  switch (rules.type) {
    case 'f':
    case 'i':
    case 'u': {
      const double value = LeadingReal(text);
      if (value < rules.minimum || value > rules.maximum)
        return EditValidationFailure{10,
                                     {{"[MIN]", FormatGeneralReal(rules.minimum)},
                                      {"[MAX]", FormatGeneralReal(rules.maximum)}}};
      return std::nullopt;
    }
    case 's':
      return CheckLength(rules, text.size(), 4);
    case 'h':
      return CheckLength(rules, text.size(), 7);
    case 'n':
      return CheckNumberList(rules, text);
    default:
      return std::nullopt;
  }
}

std::string EditValidationMessage(const EditValidationFailure& failure) {
  std::string message = CommonErrors.Text(static_cast<std::size_t>(failure.entry));
  for (const auto& [placeholder, value] : failure.fills)
    message = ReplaceAll(message, placeholder, value);
  return message;
}

double LeadingReal(const std::string& text) {
  std::size_t pos = 0;
  while (pos < text.size() && (text[pos] == ' ' || (text[pos] >= '\t' && text[pos] <= '\r'))) ++pos;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) negative = text[pos++] == '-';
  const std::size_t start = pos;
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
  if (intDigits + fracDigits == 0) return 0;
  long exponent = 0;
  if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
    std::size_t e = pos + 1;
    if (e < text.size() && (text[e] == '+' || text[e] == '-')) ++e;
    if (e < text.size() && IsDigit(text[e])) {
      exponent = std::clamp(std::strtol(text.c_str() + pos + 1, nullptr, 10), -100000L, 100000L);
      pos = e;
      while (pos < text.size() && IsDigit(text[pos])) ++pos;
    }
  }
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
    value = magnitude > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return negative ? -value : value;
}

std::string FormatGeneralReal(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  if (value == 0) return "0";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value),
                                    std::chars_format::scientific, 14);
  const std::string scientific(buffer, result.ptr);  // d.dddddddddddddde±XX
  const std::size_t ePos = scientific.find('e');
  std::string digits = scientific.substr(0, 1) + scientific.substr(2, ePos - 2);
  const int exponent = std::atoi(scientific.c_str() + ePos + 1);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out = value < 0 ? "-" : "";
  if (exponent >= 15 || exponent < -4) {
    out += digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    out += "E" + std::to_string(exponent);
  } else if (exponent >= 0) {
    const auto whole = static_cast<std::size_t>(exponent) + 1;
    if (digits.size() <= whole) {
      out += digits + std::string(whole - digits.size(), '0');
    } else {
      out += digits.substr(0, whole) + "." + digits.substr(whole);
    }
  } else {
    out += "0." + std::string(static_cast<std::size_t>(-exponent - 1), '0') + digits;
  }
  return out;
}
