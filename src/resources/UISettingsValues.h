#pragma once

#include <string>
#include <vector>

// Value syntaxes of the "UI Settings" section. Translators write these values by hand, so only
// the colour numbers are strict; everything else reads some value out of any text.

// Leading blanks, an optional sign, decimal digits up to the first other character; no digits
// gives 0. Values beyond the 32-bit range stop at its ends.
int LenientInteger(const std::string& text);

// Optional leading blanks and sign, then decimal digits, or hexadecimal ones after "$", "x", "X",
// "0x" or "0X" (up to 32 bits, read as a signed number). Raises
// KvError("'<text>' is not a valid integer value", 0) for anything else.
int StrictInteger(const std::string& text);

// A charset name of the table ("SHIFTJIS", "russian", ...) or else a lenient integer.
int CharsetValue(const std::string& text);

// "true" in any letter case; every other text is false.
bool BooleanValue(const std::string& text);

// Backslash-r-backslash-n becomes CR LF, then backslash-n becomes LF.
std::string ApplyEscapes(const std::string& text);

// The text cut at every comma, each piece trimmed; a trailing comma gives a last empty piece.
std::vector<std::string> CommaList(const std::string& text);
