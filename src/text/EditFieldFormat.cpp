/*
 * Parses the field-format notation "%<type>[delimiter][{options}]" into an EditFieldFormat and
 * cuts composite formats into per-box pieces. ParseEditFieldFormat checks the '%' and the type
 * letter, reads the delimiter for type 'n', fills the range defaults of the type, and then
 * ParseOptions reads the one-letter options inside the braces, some followed by a digit or number
 * run. SplitFieldPieces and SplitPanelFormat only cut text and never parse a field, and
 * CountConversions counts fields. A grammar violation throws CommonError(2), and a run that does
 * not convert throws KvError with code 0.
 */
#include "text/EditFieldFormat.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <string_view>

#include "common/KvError.h"
#include "resources/MessageCatalogue.h"
#include "text/NumberText.h"

namespace {

// Types: s string, h hex, i signed, u unsigned, f real, n number list.
constexpr std::string_view kTypeLetters = "shiufn";

[[noreturn]] void FormatError() {
  throw CommonError(2);
}

// The longest run of characters from `allowed` starting at `pos`; advances `pos` past it.
std::string_view TakeRun(std::string_view text, std::size_t& pos, std::string_view allowed) {
  // Example: text "32x655" with pos 0 and allowed digits returns "32" and leaves pos at 2.
  const std::size_t start = pos;
  while (pos < text.size() && allowed.find(text[pos]) != std::string_view::npos) ++pos;
  return text.substr(start, pos - start);
}

std::int32_t DigitsToInt(std::string_view digits) {
  return static_cast<std::int32_t>(
      ParseIntegerText(std::string(digits), {.bits = 32, .blanks = Blanks::kNone}));
}

// A run of "-0123456789." read as a decimal real: an optional leading minus, digits and at most
// one point, at least one digit.
double NumberToReal(std::string_view run) {
  const auto invalid = [&] {
    return KvError("'" + std::string(run) + "' is not a valid floating point value", 0);
  };
  // Examples: "-1.5" passes. "--1" has a second minus, "." has no digit, and "1.2.3" has two
  // points, so each throws.
  std::string_view body = run;
  const bool negative = !body.empty() && body.front() == '-';
  if (negative) body.remove_prefix(1);
  std::size_t digits = 0, points = 0;
  for (const char c : body) {
    if (c == '.')
      ++points;
    else if (c >= '0' && c <= '9')
      ++digits;
    else
      throw invalid();  // a second minus
  }
  if (digits == 0 || points > 1) throw invalid();
  double value = 0;
  const auto [end, error] =
      std::from_chars(body.data(), body.data() + body.size(), value, std::chars_format::fixed);
  if (error != std::errc() || end != body.data() + body.size() || !std::isfinite(value))
    throw invalid();
  return negative ? -value : value;
}

// Range defaults by type. 's' and 'h' get 0 to 0, which CheckEditValue never compares against,
// because those types check lengths instead.
void SetTypeDefaults(EditFieldFormat& format) {
  switch (format.type) {
    case 'i':
      format.minimum = -2147483648.0;
      format.maximum = 2147483647.0;
      break;
    case 'u':
    case 'n':
      format.minimum = 0;
      format.maximum = 4294967295.0;
      break;
    case 'f':
      // The smallest positive double, not the most negative one: kept as the system has it.
      format.minimum = std::numeric_limits<double>::min();
      format.maximum = std::numeric_limits<double>::max();
      break;
    default:
      format.minimum = 0;
      format.maximum = 0;
      break;
  }
}

// Inside the braces, 'n' sets the minimum, unlike the type letter 'n'. For example, "n32x65535l5"
// gives minimum 32, maximum 65535 and maxLength 5. A digit or number option with an empty run is a
// format error.
void ParseOptions(std::string_view options, EditFieldFormat& format) {
  constexpr std::string_view kDigits = "0123456789";
  constexpr std::string_view kNumber = "-0123456789.";
  std::size_t pos = 0;
  const auto digits = [&]() {
    const std::string_view run = TakeRun(options, pos, kDigits);
    if (run.empty()) FormatError();
    return DigitsToInt(run);
  };
  const auto number = [&]() {
    const std::string_view run = TakeRun(options, pos, kNumber);
    if (run.empty()) FormatError();
    return NumberToReal(run);
  };
  while (pos < options.size()) {
    switch (options[pos++]) {
      case 'c':
        format.checkOnExit = false;
        break;
      case 'e':
        // The character after 'e' is taken as it is, whatever it is. An 'e' at the very end is a
        // format error.
        if (pos >= options.size()) FormatError();
        format.advance = options[pos++];
        break;
      case 'l':
        format.maxLength = digits();
        // Up to three flag letters; a repeated letter adds its value again.
        for (int taken = 0; taken < 3 && pos < options.size(); ++taken, ++pos) {
          const char flag = options[pos];
          if (flag == 'a')
            format.flags += kEditAutoAdvance;
          else if (flag == 'f')
            format.flags += kEditExactLength;
          else if (flag == 'n')
            format.flags += kEditRequired;
          else
            break;
        }
        break;
      case 'n':
        format.minimum = number();
        break;
      case 'x':
        format.maximum = number();
        break;
      case 'w':
        format.width = digits();
        break;
      case 'z':
        format.minLength = digits();
        break;
      // Any other character, including a stray digit or '-', is a format error.
      default:
        FormatError();
    }
  }
}

bool IsTypeLetter(char c) {
  return kTypeLetters.find(c) != std::string_view::npos;
}

}  // namespace

EditFieldFormat ParseEditFieldFormat(const std::string& text) {
  // Example: "%n.{z2}" gives type 'n', delimiter '.' and options "z2". "%u{n32x65535l5}" gives
  // options "n32x65535l5".
  if (text.size() < 2 || text[0] != '%') FormatError();
  EditFieldFormat format;
  format.type = text[1];
  if (!IsTypeLetter(format.type)) FormatError();
  std::size_t blockAt = 2;
  // For type 'n' the delimiter is required and may be any character.
  if (format.type == 'n') {
    if (text.size() < 3) FormatError();
    format.delimiter = text[2];
    blockAt = 3;
  }
  SetTypeDefaults(format);
  if (text.size() > blockAt) {
    // A trailing part must be a brace block at least two characters long. "%s{}" passes with no
    // options, and "%s{" fails.
    if (text[blockAt] != '{' || text.back() != '}' || text.size() < blockAt + 2) FormatError();
    ParseOptions(std::string_view(text).substr(blockAt + 1, text.size() - blockAt - 2), format);
  }
  return format;
}

// Example: "ab%u-%i" gives "ab", "%u-" and "%i". A '%' at index 0 opens no new piece, and an empty
// format gives no pieces.
std::vector<std::string> SplitFieldPieces(const std::string& format) {
  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (std::size_t i = 1; i < format.size(); ++i) {
    if (format[i] == '%') {
      pieces.push_back(format.substr(start, i - start));
      start = i;
    }
  }
  if (!format.empty()) pieces.push_back(format.substr(start));
  return pieces;
}

// Literal mode collects label text and turns "%%" into one '%'. A lone '%' queues the pending
// label and starts a field. A field ends at a type letter outside braces with no '{' after it, at
// the '}' that closes its block, after an 'n' and its delimiter when no '{' follows, or at the
// next '%'. For example, "Port %u{l5}:%i" gives label "Port ", field "%u{l5}", label ":" and field
// "%i".
std::vector<PanelPiece> SplitPanelFormat(const std::string& format) {
  std::vector<PanelPiece> pieces;
  const std::size_t n = format.size();
  bool inField = false;
  std::string literal, field;
  int depth = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const char c = format[i];
    if (!inField) {
      bool entered = false;
      if (c == '%' && i + 1 < n && format[i + 1] == '%') {
        literal += '%';
        ++i;
      } else if (c == '%') {
        inField = true;
        field = "%";
        entered = true;
      } else {
        literal += c;
      }
      if ((entered || i == n - 1) && !literal.empty()) pieces.push_back({false, literal});
      continue;
    }
    bool ended = false;
    // A field with no type letter takes in the following text until the next '%' or the end.
    const bool reread = c == '%';  // ends this field and opens the next one in literal mode
    if (reread) {
      ended = true;
    } else {
      field += c;
      if (c == 'n') {
        if (i != n - 1 && depth == 0) {
          // The character after a top-level 'n' is its delimiter, even a letter. The field
          // continues only when a '{' comes next.
          field += format[++i];  // the delimiter
          ended = i != n - 1 && format[i + 1] != '{';
        }
      } else if (c == '{') {
        ++depth;
      } else if (c == '}') {
        ended = --depth == 0;
      } else if (IsTypeLetter(c)) {
        ended = i != n - 1 && depth == 0 && format[i + 1] != '{';
      }
    }
    if (ended) {
      inField = false;
      literal.clear();
    }
    if ((ended || i == n - 1) && !field.empty()) pieces.push_back({true, field});
    // Stepping back means the loop's ++i visits the same '%' again, now in literal mode, where it
    // opens the next field.
    if (reread) --i;
  }
  return pieces;
}

int CountConversions(const std::string& format) {
  int count = 0;
  // Every '%' directly before a type letter counts, even inside "%%". For example, "%u-%i" gives
  // 2, and "%%u" gives 1.
  for (std::size_t i = 0; i + 1 < format.size(); ++i) {
    if (format[i] == '%' && IsTypeLetter(format[i + 1])) ++count;
  }
  return count;
}
