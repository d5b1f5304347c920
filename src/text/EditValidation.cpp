/*
 * Checks edit-box text against a parsed EditFieldFormat in two stages. FindOffendingCharacter
 * filters characters while typing, using the per-type rules of CharAllowed. CheckEditValue applies
 * the length, count or range limits to the finished text. A failure names a CommonErrors entry
 * with placeholder fills, which EditValidationMessage puts into the catalogue text. The entries
 * are 3 for a required value, 4 to 6 for string lengths, 7 to 9 for hex lengths, 10 for a numeric
 * range and 11 to 14 for number lists.
 */
#include "text/EditValidation.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include "resources/MessageCatalogue.h"
#include "text/KvNumList.h"
#include "text/NumberText.h"
#include "text/TextUtils.h"

namespace {

bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}

bool IsHexDigit(char c) {
  return IsDigit(c) || (c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f');
}

// The caller keeps pointSeen across positions, so only the first '.' of an 'f' text passes. For
// example, "1.2.3" is rejected at position 3. A '-' passes only at position 0, and types 's' and
// any unlisted letter allow every character.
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
  // Examples: -1 wraps to 4294967295, 4294967296.7 truncates and wraps to 0, and NaN or an
  // infinity gives 0.
  if (!std::isfinite(value)) return 0;
  double wrapped = std::fmod(std::trunc(value), 4294967296.0);
  if (wrapped < 0) wrapped += 4294967296.0;
  return static_cast<std::uint32_t>(wrapped);
}

std::optional<EditValidationFailure> CheckLength(const EditFieldFormat& rules, std::size_t length,
                                                 int firstEntry) {
  const auto len = static_cast<std::int64_t>(length);
  // The minimum is checked first. A maxLength below 1 sets no upper limit, and the exact-length
  // flag turns maxLength into the one length allowed. For example, with maxLength 5 and flag 'f',
  // a length of 4 fails with entry firstEntry + 2 and [LEN] = 5.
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
  // The count is that of the numbers KvNumList parses with the field's delimiter. Every count
  // failure also fills [DELIMITER].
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
  // The double limits become 32-bit unsigned bounds. The default 0 to 4294967295 of type 'n' maps
  // to lo 0 and hi 4294967295.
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
  // An empty text skips the minimum length and count checks. It fails only when the required flag
  // is set.
  if (text.empty()) {
    if (rules.flags & kEditRequired) return EditValidationFailure{3, {}};
    return std::nullopt;
  }
  switch (rules.type) {
    case 'f':
    case 'i':
    case 'u': {
      // Every numeric type checks the leading number of the text against the double limits. For
      // example, with "n32x65535", "70000" fails entry 10 with [MIN] and [MAX] filled.
      const double value = LeadingFloat(text);
      if (value < rules.minimum || value > rules.maximum)
        return EditValidationFailure{10,
                                     {{"[MIN]", FormatFloatGeneral(rules.minimum)},
                                      {"[MAX]", FormatFloatGeneral(rules.maximum)}}};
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
  // The fills run in order, so a value that contains a later placeholder is replaced as well.
  std::string message = CommonErrors.Text(static_cast<std::size_t>(failure.entry));
  for (const auto& [placeholder, value] : failure.fills)
    message = ReplaceAll(message, placeholder, value);
  return message;
}
