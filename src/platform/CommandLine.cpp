/*
 * Converts between a command-line string and an argument vector. SplitCommandLine scans the text
 * once with a position index, reading the program name first and then each argument.
 * JoinCommandLine quotes through AppendQuoted so that splitting its result returns the same
 * vector, so the two must change together.
 */
#include "platform/CommandLine.h"

namespace platform {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

}  // namespace

std::vector<std::string> SplitCommandLine(std::string_view line) {
  std::vector<std::string> arguments;
  std::size_t at = 0;
  while (at < line.size() && IsBlank(line[at])) ++at;
  if (at == line.size()) return arguments;

  // The program name knows no escapes: Windows paths hold no quotes.
  std::string program;
  // An unclosed quote makes the rest of the line the program name; a closed one resumes the scan
  // just after it.
  if (line[at] == '"') {
    const std::size_t close = line.find('"', at + 1);
    program = line.substr(at + 1, close == std::string_view::npos ? close : close - at - 1);
    at = close == std::string_view::npos ? line.size() : close + 1;
  } else {
    while (at < line.size() && !IsBlank(line[at])) program += line[at++];
  }
  arguments.push_back(std::move(program));

  while (true) {
    while (at < line.size() && IsBlank(line[at])) ++at;
    if (at == line.size()) break;
    std::string argument;
    bool quoted = false;
    while (at < line.size() && (quoted || !IsBlank(line[at]))) {
      if (line[at] == '\\') {
        std::size_t backslashes = 0;
        while (at < line.size() && line[at] == '\\') ++backslashes, ++at;
        // Example: three backslashes then a quote give one backslash and a literal quote; two
        // backslashes then a quote give one backslash, and the quote toggles quoting.
        if (at < line.size() && line[at] == '"') {
          argument.append(backslashes / 2, '\\');
          if (backslashes % 2 == 1) {
            argument += '"';
            ++at;
          }
        } else {
          argument.append(backslashes, '\\');
        }
      } else if (line[at] == '"') {
        // Example: "a""b" reads as a"b: the doubled quote adds a quote and leaves quoting off, and
        // the last quote opens it again.
        if (quoted && at + 1 < line.size() && line[at + 1] == '"') {
          argument += '"';
          ++at;
        }
        quoted = !quoted;
        ++at;
      } else {
        argument += line[at++];
      }
    }
    arguments.push_back(std::move(argument));
  }
  return arguments;
}

namespace {

// One argument quoted so that the rules above give it back: backslashes double only before a
// quote (an escaped one or the closing one).
void AppendQuoted(std::string& line, const std::string& argument) {
  if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) {
    line += argument;
    return;
  }
  line += '"';
  std::size_t backslashes = 0;
  for (const char c : argument) {
    if (c == '\\') {
      ++backslashes;
      continue;
    }
    // Example: a\" becomes a\\\" inside the quotes, because one backslash before a quote is
    // written as three.
    line.append(c == '"' ? 2 * backslashes + 1 : backslashes, '\\');
    backslashes = 0;
    line += c;
  }
  line.append(2 * backslashes, '\\');
  line += '"';
}

}  // namespace

std::string JoinCommandLine(const std::vector<std::string>& arguments) {
  std::string line;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    if (i == 0) {
      line += '"' + arguments[0] + '"';
      continue;
    }
    line += ' ';
    AppendQuoted(line, arguments[i]);
  }
  return line;
}

}  // namespace platform
