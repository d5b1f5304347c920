/*
 * Small text helpers for the program's parsers: trimming, searching, splitting and comparing. Find
 * returns 1-based positions with 0 for not found, and it treats an empty text or pattern as not
 * found. TextBefore, TextAfter and SplitAtOperator build on Find.
 */
#include "text/TextUtils.h"

namespace {

bool IsBlank(char c) {
  // Any byte up to space counts, control characters and NUL included.
  return static_cast<unsigned char>(c) <= 32;
}

bool Equal(std::string_view a, std::string_view b, bool caseSensitive) {
  return caseSensitive ? a == b : SameText(a, b);
}

}  // namespace

std::string Trim(std::string_view text) {
  std::size_t first = 0;
  std::size_t last = text.size();
  while (first < last && IsBlank(text[first])) ++first;
  while (last > first && IsBlank(text[last - 1])) --last;
  return std::string(text.substr(first, last - first));
}

int Find(std::string_view text, std::string_view pattern) {
  if (pattern.empty() || text.empty()) return 0;
  const auto at = text.find(pattern);
  return at == std::string_view::npos ? 0 : static_cast<int>(at) + 1;
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  if (a == b) return true;  // the usual case, and a plain compare is many times cheaper
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldCase(static_cast<unsigned char>(a[i])) != FoldCase(static_cast<unsigned char>(b[i])))
      return false;
  }
  return true;
}

std::string StripQuotes(const std::string& text) {
  // The quotes go only when both ends are '"'; a text of one or two characters then becomes empty.
  if (text.empty()) return {};
  if (text.front() == '"' && text.back() == '"') {
    return text.size() <= 2 ? std::string() : text.substr(1, text.size() - 2);
  }
  return text;
}

// Returns the 1-based end of the run of allowed characters from start, or 0 when start is below 1,
// past the end or not allowed: SpanEnd("12ab", 1, "0123456789") is 2.
int SpanEnd(const std::string& text, int start, std::string_view allowed) {
  if (start < 1) return 0;
  int result = 0;
  for (int p = start; p <= static_cast<int>(text.size()); ++p) {
    if (allowed.find(text[p - 1]) == std::string_view::npos) break;
    result = p;
  }
  return result;
}

std::string TextBefore(const std::string& text, const std::string& separator,
                       const std::string& defaultText) {
  const int p = Find(text, separator);
  return p == 0 ? defaultText : text.substr(0, p - 1);
}

std::string TextAfter(const std::string& text, const std::string& separator,
                      const std::string& defaultText) {
  // Both split at the first occurrence: TextAfter("a=b=c", "=", d) is "b=c".
  const int p = Find(text, separator);
  return p == 0 ? defaultText : text.substr(p - 1 + separator.size());
}

std::string RemovePrefix(const std::string& text, const std::string& prefix) {
  // A text equal to the prefix, or one not starting with it, gives an empty text.
  if (text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0) {
    return text.substr(prefix.size());
  }
  return {};
}

std::string ReplaceAll(const std::string& text, const std::string& pattern,
                       const std::string& replacement) {
  if (pattern.empty()) return text;
  std::string result;
  std::size_t from = 0;
  // Searches resume in the original text after each match, so replacements are never rescanned:
  // replacing "aa" with "b" in "aaa" gives "ba".
  for (auto at = text.find(pattern); at != std::string::npos; at = text.find(pattern, from)) {
    result.append(text, from, at - from);
    result += replacement;
    from = at + pattern.size();
  }
  result.append(text, from, std::string::npos);
  return result;
}

int SplitAtOperator(KeywordTable table, const std::string& text, std::string& left,
                    std::string& right) {
  // Table order wins over position: with "<>" before "=", "a=b<>c" splits into "a=b" and "c".
  for (std::size_t i = 0; i < table.size(); ++i) {
    const int p = Find(text, table[i]);
    if (p != 0) {
      left = text.substr(0, p - 1);
      right = text.substr(p - 1 + table[i].size());
      return static_cast<int>(i);
    }
  }
  return -1;
}

void SplitTrimmed(const std::string& text, std::vector<std::string>& list, char delimiter) {
  // Appends without clearing list; every delimiter ends a piece, so "a,,b," adds "a", "", "b" and
  // "".
  if (text.empty()) return;
  std::size_t pieceStart = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == delimiter) {
      list.push_back(Trim(std::string_view(text).substr(pieceStart, i - pieceStart)));
      pieceStart = i + 1;
    }
  }
  list.push_back(Trim(std::string_view(text).substr(pieceStart)));
}

int IndexInTable(KeywordTable table, const std::string& text, bool caseSensitive) {
  for (std::size_t i = 0; i < table.size(); ++i) {
    if (Equal(text, table[i], caseSensitive)) return static_cast<int>(i);
  }
  return -1;
}

int IndexInList(const std::string& listText, const std::string& item, char delimiter,
                bool caseSensitive) {
  // The pieces are trimmed but item is not, so " y" matches nothing in "x, y".
  std::vector<std::string> pieces;
  SplitTrimmed(listText, pieces, delimiter);
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    if (Equal(item, pieces[i], caseSensitive)) return static_cast<int>(i);
  }
  return -1;
}
