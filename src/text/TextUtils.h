#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

// Text helpers shared by every part of the program. Positions count from 1, 0 meaning "none".
// None of them keeps state or raises an error.

// An ordered table of keywords; the order decides where it matters (SplitAtOperator).
using KeywordTable = std::span<const std::string_view>;

// Removes every leading and trailing character of code 32 or below.
std::string Trim(std::string_view text);
// Position of the leftmost occurrence of `pattern`, 0 when absent; an empty pattern or text is
// never found.
int Find(std::string_view text, std::string_view pattern);
// Case-insensitive equality for the 8-bit ANSI code page (ASCII and Latin-1 letters).
bool SameText(std::string_view a, std::string_view b);
// The case SameText compares: ASCII and Latin-1 capitals (except the multiplication sign) become
// small letters.
constexpr unsigned char FoldCase(unsigned char c) {
  if (c >= 'A' && c <= 'Z') return static_cast<unsigned char>(c + 32);
  if (c >= 0xC0 && c <= 0xDE && c != 0xD7) return static_cast<unsigned char>(c + 32);
  return c;
}

// The text between a leading and a trailing double quote, or the text unchanged.
std::string StripQuotes(const std::string& text);
// Position of the last character of the run of `allowed` characters beginning at `start`; 0 if
// the run is empty.
int SpanEnd(const std::string& text, int start, std::string_view allowed);
// Everything before / after the first `separator`; `defaultText` when it does not occur.
std::string TextBefore(const std::string& text, const std::string& separator,
                       const std::string& defaultText);
std::string TextAfter(const std::string& text, const std::string& separator,
                      const std::string& defaultText);
// What follows `prefix` (byte-exact); the empty text unless `text` is longer and starts with it.
std::string RemovePrefix(const std::string& text, const std::string& prefix);
// Replaces every occurrence left to right; replacements are never searched again.
std::string ReplaceAll(const std::string& text, const std::string& pattern,
                       const std::string& replacement);
// Splits at the first occurrence of the earliest table entry present anywhere in `text`.
// Returns that entry's index, or -1 leaving `left` and `right` untouched.
int SplitAtOperator(KeywordTable table, const std::string& text, std::string& left,
                    std::string& right);
// Appends the trimmed pieces between delimiters (d delimiters give d + 1 pieces); an empty text
// adds nothing.
void SplitTrimmed(const std::string& text, std::vector<std::string>& list, char delimiter);
// Index of the first entry equal to `text`, or -1.
int IndexInTable(KeywordTable table, const std::string& text, bool caseSensitive);
// 0-based index of the first trimmed piece equal to `item`, or -1.
int IndexInList(const std::string& listText, const std::string& item, char delimiter,
                bool caseSensitive);
