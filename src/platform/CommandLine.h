#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Splits a command line into a program and its arguments by the Windows rules
// (CommandLineToArgvW): blanks and tabs separate; the program name ends at the next quote when
// it starts with one, else at the next blank; in the arguments a quote toggles quoting, 2n
// backslashes before a quote become n and the quote counts, 2n+1 become n and a literal quote,
// other backslashes are literal, and "" inside quotes gives a literal quote and ends the
// quoting. An empty line gives an empty list.
std::vector<std::string> SplitCommandLine(std::string_view commandLine);

// The command line SplitCommandLine splits back into `arguments` (the first is the program, quoted
// whole; it may hold no quote). What CreateProcess needs to pass an argument vector unchanged.
std::string JoinCommandLine(const std::vector<std::string>& arguments);

}  // namespace platform
