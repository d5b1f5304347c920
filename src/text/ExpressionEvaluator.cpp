/*
 * Evaluates boolean expressions made of string comparisons joined by '|', '&', '!' and
 * parentheses. EvaluateExpression shortens the text step by step: a parenthesised group becomes
 * "true" or "false", an '|' or '&' splits off a left operand that is evaluated recursively with
 * short-circuit, and a '!' flips a pending negation. Whatever remains goes to EvaluateComparison,
 * which splits it at a comparison operator, trims and unquotes both sides, replaces NOW by the
 * local time as a day count, and compares the two as strings. LocalNowAsDays counts days and
 * fractions from 30 December 1899.
 */
#include "text/ExpressionEvaluator.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <string_view>

#ifdef _WIN32
#include <windows.h>

#include <cstdint>
#endif

#include "resources/MessageCatalogue.h"
#include "text/TextUtils.h"

namespace {

// The two-character operators come before their one-character prefixes. The enum follows the array
// order, so the index SplitAtOperator returns selects the case.
constexpr std::array<std::string_view, 6> kComparisons{"<>", ">=", "<=", ">", "<", "="};
enum Comparison { kNotEqual, kGreaterOrEqual, kLessOrEqual, kGreater, kLess, kEqual };

// Days from 30 December 1899 to 1 January 1970.
constexpr double kUnixEpochDays = 25569.0;
#ifdef _WIN32
// Days from 30 December 1899 back to 1 January 1601.
constexpr double kFileTimeEpochDays = -109205.0;
#endif

// 1-based position of `c` at or after `from`, 0 when absent.
std::size_t Position(const std::string& text, char c, std::size_t from = 1) {
  // `from` is 1-based, so the search starts at index from - 1. With the default it covers the
  // whole text.
  const auto at = text.find(c, from - 1);
  return at == std::string::npos ? 0 : at + 1;
}

// The ')' closing the '(' at `open`, 0 when it is never closed.
std::size_t ClosingParenthesis(const std::string& text, std::size_t open) {
  // Example: in "(a(b))" with open 1, the inner pair raises depth to 2 and drops it back, and the
  // result is 6.
  int depth = 1;
  for (std::size_t p = open + 1; p <= text.size(); ++p) {
    if (text[p - 1] == '(') ++depth;
    if (text[p - 1] == ')' && --depth == 0) return p;
  }
  return 0;
}

std::string Operand(const std::string& part) {
  // The side is trimmed, then unquoted. NOW matches in any letter case.
  std::string operand = StripQuotes(Trim(part));
  if (SameText(operand, "NOW")) operand = DayCountText(LocalNowAsDays());
  return operand;
}

}  // namespace

double LocalNowAsDays() {
#ifdef _WIN32
  // The local wall clock as a FILETIME: 100 ns steps since 1 January 1601.
  SYSTEMTIME local;
  ::GetLocalTime(&local);
  FILETIME stamp;
  ::SystemTimeToFileTime(&local, &stamp);
  const double steps = static_cast<double>(
      (static_cast<std::uint64_t>(stamp.dwHighDateTime) << 32) | stamp.dwLowDateTime);
  // Dividing by 86400 × 1e7 turns 100 ns steps into days. Adding kFileTimeEpochDays moves the base
  // from 1601 to 1899.
  return kFileTimeEpochDays + steps / (86400.0 * 1e7);
#else
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  tm local{};
  ::localtime_r(&now.tv_sec, &local);
  // tm_gmtoff adds the local offset to UTC seconds, so the count follows the wall clock like the
  // Windows branch.
  const double seconds = static_cast<double>(now.tv_sec) + static_cast<double>(local.tm_gmtoff) +
                         static_cast<double>(now.tv_nsec) / 1e9;
  return kUnixEpochDays + seconds / 86400.0;
#endif
}

std::string DayCountText(double days) {
  char text[64];
  // Up to 15 significant digits. For example, 45000.5 prints as "45000.5".
  std::snprintf(text, sizeof text, "%.15g", days);
  return text;
}

bool EvaluateComparison(const std::string& text) {
  std::string left;
  std::string right;
  const int op = SplitAtOperator(kComparisons, text, left, right);
  // Without an operator, only "true" or "false" in any case is accepted. Any other text throws
  // CommonError(1).
  if (op < 0) {
    if (SameText(text, "true")) return true;
    if (SameText(text, "false")) return false;
    throw CommonError(1);
  }
  // The comparison works on strings, not numbers, so "10" < "9" holds.
  const int order = Operand(left).compare(Operand(right));
  switch (op) {
    case kNotEqual:
      return order != 0;
    case kGreaterOrEqual:
      return order >= 0;
    case kLessOrEqual:
      return order <= 0;
    case kGreater:
      return order > 0;
    case kLess:
      return order < 0;
    default:
      return order == 0;
  }
}

bool EvaluateExpression(const std::string& input) {
  // Every step that ends in "evaluate the rest" continues this loop instead of recursing, so
  // only groups and left operands add depth.
  std::string text = input;
  bool negate = false;
  for (;;) {
    const std::size_t q1 = Position(text, '"');
    const std::size_t q2 = q1 == 0 ? 0 : Position(text, '"', q1 + 1);
    // Only the first pair of quotes protects anything. A character strictly between them is not
    // taken as an operator.
    const auto isProtected = [&](std::size_t p) { return q1 != 0 && q2 != 0 && q1 < p && p < q2; };
    const std::size_t open = Position(text, '(');
    const std::size_t close = open == 0 ? 0 : ClosingParenthesis(text, open);
    const std::size_t orAt = Position(text, '|');
    const std::size_t andAt = Position(text, '&');
    const std::size_t notAt = Position(text, '!');

    // Example: "(a=a)&b=c" becomes "true&b=c", and the loop goes on.
    if (open != 0 && close != 0 && !isProtected(open) && !isProtected(close)) {
      const bool inner = EvaluateExpression(text.substr(open, close - open - 1));
      text = text.substr(0, open - 1) + (inner ? "true" : "false") + text.substr(close);
    } else if (orAt != 0 && !isProtected(orAt)) {
      // '|' is tried before '&', so "a&b|c" evaluates "a&b" as the left operand. A true left side
      // ends the loop at once, with the pending negation applied.
      if (EvaluateExpression(text.substr(0, orAt - 1))) return !negate;
      text = text.substr(orAt);
    } else if (andAt != 0 && !isProtected(andAt)) {
      if (!EvaluateExpression(text.substr(0, andAt - 1))) return negate;
      text = text.substr(andAt);
    } else if (notAt != 0 && !isProtected(notAt)) {
      // Each '!' flips the pending negation. For example, "!!a=a" ends as a=a with no negation and
      // is true.
      negate = !negate;
      text = text.substr(1);
    } else {
      // The comparison result is inverted when an odd number of '!' came before it.
      return EvaluateComparison(text) != negate;
    }
  }
}
