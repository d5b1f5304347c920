/*
 * Parses .reg text into RegFileKey records without touching the registry. ParseRegFile joins
 * continued physical lines into logical ones and checks the header. It then reads each logical
 * line either as a key section, whose root ParseRoot resolves, or as a value line, whose name
 * TakeQuoted reads and whose data ParseData turns into a type and raw bytes. Values attach to the
 * latest key; the first error stops the parse.
 */
#include "platform/RegFile.h"

#include <cctype>
#include <optional>

namespace platform {
namespace {

// Lines are split on '\n' only, so this trim also removes the '\r' of CRLF files, along with
// spaces and tabs.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (std::tolower(static_cast<unsigned char>(a[i])) !=
        std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Up to `maxDigits` hex digits making up the whole of `text`.
std::optional<std::uint32_t> ParseHexNumber(std::string_view text, std::size_t maxDigits) {
  // The digit limit keeps the value within 32 bits: 8 digits reach at most 0xFFFFFFFF and 2 digits
  // at most 0xFF. Empty text is rejected.
  if (text.empty() || text.size() > maxDigits) return std::nullopt;
  std::uint32_t value = 0;
  for (char c : text) {
    const int d = HexDigit(c);
    if (d < 0) return std::nullopt;
    value = value * 16 + static_cast<std::uint32_t>(d);
  }
  return value;
}

// Reads a quoted string with \\ and \" escapes from the front of `text`; on success `text` is
// left after the closing quote.
std::optional<std::string> TakeQuoted(std::string_view& text) {
  // A backslash takes the next character literally, so "a\"b" yields a"b. Text without a closing
  // quote yields nullopt and leaves `text` unchanged.
  if (text.empty() || text.front() != '"') return std::nullopt;
  std::string out;
  for (std::size_t i = 1; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      text.remove_prefix(i + 1);
      return out;
    }
    if (c == '\\' && i + 1 < text.size()) {
      out.push_back(text[++i]);
    } else {
      out.push_back(c);
    }
  }
  return std::nullopt;
}

// Example: "01, ab,ff," yields 01 AB FF. Each comma-separated item must be one or two hex digits,
// and one trailing comma is allowed after at least one byte. Blank text yields no bytes, and
// "01,,02" fails on its empty item.
std::optional<std::vector<std::uint8_t>> ParseHexBytes(std::string_view text) {
  std::vector<std::uint8_t> bytes;
  text = Trim(text);
  if (text.empty()) return bytes;
  while (true) {
    const std::size_t comma = text.find(',');
    const std::string_view item = Trim(text.substr(0, comma));
    if (item.empty() && comma == std::string_view::npos && !bytes.empty()) break;  // trailing ,
    const auto byte = ParseHexNumber(item, 2);
    if (!byte) return std::nullopt;
    bytes.push_back(static_cast<std::uint8_t>(*byte));
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
  }
  return bytes;
}

// Only the two roots are known, by long or short name, in any case.
std::optional<RegistryRoot> ParseRoot(std::string_view name) {
  if (EqualsNoCase(name, "HKEY_LOCAL_MACHINE") || EqualsNoCase(name, "HKLM"))
    return RegistryRoot::LocalMachine;
  if (EqualsNoCase(name, "HKEY_CURRENT_USER") || EqualsNoCase(name, "HKCU"))
    return RegistryRoot::CurrentUser;
  return std::nullopt;
}

// The data after '=' of a value line. Returns an error text, empty on success.
std::string ParseData(std::string_view data, RegFileValue& value) {
  data = Trim(data);
  // A lone "-" marks the value for removal, with no type or data.
  if (data == "-") {
    value.remove = true;
    return {};
  }
  if (!data.empty() && data.front() == '"') {
    auto text = TakeQuoted(data);
    if (!text) return "unterminated string";
    if (!Trim(data).empty()) return "text after the string";
    value.type = RegistryType::String;
    value.data.assign(text->begin(), text->end());
    // String data keeps its terminating NUL, so "ab" stores three bytes.
    value.data.push_back(0);
    return {};
  }
  const std::size_t colon = data.find(':');
  if (colon == std::string_view::npos) return "value data without a type";
  const std::string_view kind = Trim(data.substr(0, colon));
  const std::string_view rest = data.substr(colon + 1);
  if (EqualsNoCase(kind, "dword")) {
    const auto number = ParseHexNumber(Trim(rest), 8);
    if (!number) return "bad dword";
    value.type = RegistryType::Dword;
    // Stored least significant byte first: dword:00000102 gives 02 01 00 00.
    for (int i = 0; i < 4; ++i) value.data.push_back(static_cast<std::uint8_t>(*number >> (8 * i)));
    return {};
  }
  std::optional<std::uint32_t> type;
  if (EqualsNoCase(kind, "hex")) {
    type = static_cast<std::uint32_t>(RegistryType::Binary);
  } else if (kind.size() > 5 && EqualsNoCase(kind.substr(0, 4), "hex(") && kind.back() == ')') {
    type = ParseHexNumber(kind.substr(4, kind.size() - 5), 8);
  }
  if (!type) return "unknown value type";
  auto bytes = ParseHexBytes(rest);
  if (!bytes) return "bad hex bytes";
  value.type = static_cast<RegistryType>(*type);
  value.data = std::move(*bytes);
  return {};
}

}  // namespace

RegFileParse ParseRegFile(std::string_view text) {
  RegFileParse result;
  // Each failure clears the keys, so a failed parse never returns the keys read before the error.
  auto fail = [&](std::size_t line, std::string message) {
    result.ok = false;
    result.errorLine = line;
    result.error = std::move(message);
    result.keys.clear();
    return result;
  };
  // A leading UTF-8 byte-order mark is skipped.
  if (text.substr(0, 3) == "\xEF\xBB\xBF") text.remove_prefix(3);

  bool headerSeen = false;
  std::size_t lineNo = 0;
  while (!text.empty()) {
    // One logical line: value lines ending in a backslash continue on the next line.
    const std::size_t firstLine = lineNo + 1;
    std::string logical;
    while (true) {
      const std::size_t end = text.find('\n');
      std::string_view line = text.substr(0, end);
      text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
      ++lineNo;
      line = Trim(line);
      // A trailing backslash joins the next physical line, each trimmed, so "hex:01,\" followed by
      // "  02" gives "hex:01,02". Lines starting with '[' never continue, and errors name the
      // first physical line.
      const bool continued = !line.empty() && line.back() == '\\' && line.front() != '[';
      if (continued) line.remove_suffix(1);
      logical.append(line);
      if (!continued || text.empty()) break;
    }
    const std::string_view line = Trim(logical);
    if (line.empty() || line.front() == ';') continue;
    // The first logical line that is neither blank nor a ';' comment must match one of the two
    // headers exactly.
    if (!headerSeen) {
      if (line != "REGEDIT4" && line != "Windows Registry Editor Version 5.00")
        return fail(firstLine, "missing REGEDIT4 header");
      headerSeen = true;
      continue;
    }
    if (line.front() == '[') {
      if (line.back() != ']') return fail(firstLine, "unterminated key name");
      std::string_view name = line.substr(1, line.size() - 2);
      RegFileKey key;
      // In "[-HKCU\Software\X]" the '-' marks removal. A name without a backslash gives the root
      // itself with an empty path.
      if (!name.empty() && name.front() == '-') {
        key.remove = true;
        name.remove_prefix(1);
      }
      const std::size_t slash = name.find('\\');
      const auto root = ParseRoot(name.substr(0, slash));
      if (!root) return fail(firstLine, "unknown root key");
      key.root = *root;
      if (slash != std::string_view::npos) key.path = std::string(name.substr(slash + 1));
      result.keys.push_back(std::move(key));
      continue;
    }
    // A value needs a preceding key that is not being removed.
    if (result.keys.empty() || result.keys.back().remove)
      return fail(firstLine, "value outside a key");
    RegFileValue value;
    std::string_view rest = line;
    // '@' names the default value, which keeps an empty name.
    if (rest.front() == '@') {
      rest.remove_prefix(1);
    } else {
      auto name = TakeQuoted(rest);
      if (!name) return fail(firstLine, "bad value name");
      value.name = std::move(*name);
    }
    rest = Trim(rest);
    if (rest.empty() || rest.front() != '=') return fail(firstLine, "missing '='");
    rest.remove_prefix(1);
    if (std::string error = ParseData(rest, value); !error.empty())
      return fail(firstLine, std::move(error));
    result.keys.back().values.push_back(std::move(value));
  }
  // Empty or comment-only text fails here; for empty text the reported line is 0.
  if (!headerSeen) return fail(lineNo, "missing REGEDIT4 header");
  result.ok = true;
  return result;
}

}  // namespace platform
