/*
 * Table-driven tests for the TextUtils string helpers: placeholder replacement, splitting and
 * searching delimited lists, cutting at a separator and prefix removal. They also cover splitting
 * at the first operator found from a table, keyword lookup, quote stripping, scanning character
 * runs, trimming and searching. As the cases show, SpanEnd and Find use 1-based positions, with 0
 * meaning nothing was found.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "text/TextUtils.h"

namespace {

using Pieces = std::vector<std::string>;

// Scanning resumes after the inserted text. In "aaa", replacing "aa" matches once at the start and
// gives "ba", and a replacement that contains the pattern is not expanded again. Matching is
// case-sensitive, and an empty pattern leaves the text unchanged.
TEST(TextUtils, ReplaceAllFillsEveryPlaceholderWithoutRescanning) {
  struct Case {
    const char* text;
    const char* pattern;
    const char* replacement;
    const char* expected;
  };
  constexpr std::array cases{
      Case{"[MIN] and [MAX]", "[MIN]", "0", "0 and [MAX]"},
      Case{"x", "", "y", "x"},
      Case{"aaa", "aa", "b", "ba"},
      Case{"[A]", "[A]", "[A][A]", "[A][A]"},
      Case{"[minlen]", "[MINLEN]", "3", "[minlen]"},
      Case{"[X]-[X]-[X]", "[X]", "", "--"},
      Case{"", "[X]", "1", ""},
      Case{"ends [F]", "[F]", "file([F])", "ends file([F])"},
  };
  for (const auto& [text, pattern, replacement, expected] : cases) {
    EXPECT_EQ(ReplaceAll(text, pattern, replacement), expected) << text << " / " << pattern;
  }
}

// Each piece is trimmed. Empty input adds nothing, whitespace-only input adds one empty piece, and
// a trailing delimiter adds an empty last piece. Pieces are appended to the list rather than
// replacing it.
TEST(TextUtils, SplitTrimmedKeepsEmptyPiecesAndAppends) {
  struct Case {
    const char* text;
    char delimiter;
    Pieces expected;
  };
  const std::array cases{
      Case{" DSL , WAP ", ',', {"DSL", "WAP"}},
      Case{"", ',', {}},
      Case{"a;", ';', {"a", ""}},
      Case{"a,,b", ',', {"a", "", "b"}},
      Case{",", ',', {"", ""}},
      Case{"  ", ',', {""}},
      Case{"a;b", ',', {"a;b"}},
      Case{"\tx\r\n", ',', {"x"}},
  };
  for (const auto& [text, delimiter, expected] : cases) {
    Pieces pieces;
    SplitTrimmed(text, pieces, delimiter);
    EXPECT_EQ(pieces, expected) << '"' << text << '"';
  }
  Pieces list{"kept"};
  SplitTrimmed("a,b", list, ',');
  EXPECT_EQ(list, (Pieces{"kept", "a", "b"}));
}

// Returns the 0-based index of the first matching piece, or -1. Pieces are trimmed but the item is
// not. An empty list gives -1 even for an empty item, while an empty middle piece can match one.
TEST(TextUtils, IndexInListComparesTrimmedPieces) {
  struct Case {
    const char* list;
    const char* item;
    char delimiter;
    bool caseSensitive;
    int expected;
  };
  constexpr std::array cases{
      Case{"DSL,WAP", "dsl", ',', false, 0},
      Case{"DSL,WAP", "dsl", ',', true, -1},
      Case{" DSL , WAP ", "WAP", ',', true, 1},
      Case{"DSL,WAP", " WAP", ',', false, -1},  // the item itself is not trimmed
      Case{"", "", ',', false, -1},
      Case{"a,,b", "", ',', false, 1},
      Case{"DSL;WAP;VOIP", "voip", ';', false, 2},
      Case{"\xC4XY", "\xE4xy", ',', false, 0},  // Latin-1 capitals fold too
      Case{"DSL,DSL", "dsl", ',', false, 0},
  };
  for (const auto& [list, item, delimiter, caseSensitive, expected] : cases) {
    EXPECT_EQ(IndexInList(list, item, delimiter, caseSensitive), expected) << list << " / " << item;
  }
}

// Both functions cut at the first occurrence. When the separator is empty or missing, each returns
// the default it was given.
TEST(TextUtils, TextBeforeAndAfterCutAtTheFirstSeparator) {
  struct Case {
    const char* text;
    const char* separator;
    const char* before;
    const char* after;
  };
  constexpr std::array cases{
      Case{"abc", "c", "ab", ""},
      Case{"abc", "x", "<d>", "<d>"},
      Case{"abc", "a", "", "bc"},
      Case{"abc", "", "<d>", "<d>"},
      Case{"", ":", "<d>", "<d>"},
      Case{"M1:DSL:WAP", ":", "M1", "DSL:WAP"},
      Case{"IMG_WirelessSettingDlgBG", "DlgBG", "IMG_WirelessSetting", ""},
  };
  for (const auto& [text, separator, before, after] : cases) {
    EXPECT_EQ(TextBefore(text, separator, "<d>"), before) << text << " / " << separator;
    EXPECT_EQ(TextAfter(text, separator, "<d>"), after) << text << " / " << separator;
  }
}

// Returns what follows only when the text starts with the exact prefix, compared case-sensitively;
// otherwise it returns an empty string. An empty prefix returns the whole text.
TEST(TextUtils, RemovePrefixNeedsALongerTextWithTheExactPrefix) {
  struct Case {
    const char* text;
    const char* prefix;
    const char* expected;
  };
  constexpr std::array cases{
      Case{"/Step3", "/Step", "3"}, Case{"/Step", "/Step", ""}, Case{"/L", "/L", ""},
      Case{"/Lfr", "/L", "fr"},     Case{"/lfr", "/L", ""},     Case{"/S", "/Step", ""},
      Case{"abc", "", "abc"},       Case{"", "", ""},
  };
  for (const auto& [text, prefix, expected] : cases) {
    EXPECT_EQ(RemovePrefix(text, prefix), expected) << text << " / " << prefix;
  }
}

// The two-character operators come first, so "<=" is not split as "<" followed by "=".
constexpr std::array<std::string_view, 6> kComparisons{"<>", ">=", "<=", ">", "<", "="};

// The table is tried in order, and the first operator found anywhere splits the text. In "a=b<c",
// "<" (index 4) wins over "=" (index 5) even though "=" comes first in the text. Both sides keep
// their spaces, and on -1 the outputs are left as they were.
TEST(TextUtils, SplitAtOperatorFollowsTheTableOrder) {
  struct Case {
    const char* text;
    int index;
    const char* left;
    const char* right;
  };
  constexpr std::array cases{
      Case{"a<=b", 2, "a", "b"},        Case{"a=b<c", 4, "a=b", "c"}, Case{"x<>y", 0, "x", "y"},
      Case{" a > b ", 3, " a ", " b "}, Case{"=", 5, "", ""},         Case{"a=b=c", 5, "a", "b=c"},
  };
  for (const auto& [text, index, left, right] : cases) {
    std::string l = "unset";
    std::string r = "unset";
    EXPECT_EQ(SplitAtOperator(kComparisons, text, l, r), index) << text;
    EXPECT_EQ(l, left) << text;
    EXPECT_EQ(r, right) << text;
  }
  std::string l = "keep-l";
  std::string r = "keep-r";
  EXPECT_EQ(SplitAtOperator(kComparisons, "true", l, r), -1);
  EXPECT_EQ(l, "keep-l");
  EXPECT_EQ(r, "keep-r");
}

// Returns the first matching index. With the case flag off, "LEFT" matches "Left" at 0; with it
// on, only the exact "left" at 2 matches. Keys are not trimmed, and an empty key or an empty table
// gives -1.
TEST(TextUtils, IndexInTableHonoursTheCaseFlag) {
  constexpr std::array<std::string_view, 3> table{"Left", "Top", "left"};
  EXPECT_EQ(IndexInTable(table, "LEFT", false), 0);
  EXPECT_EQ(IndexInTable(table, "left", true), 2);
  EXPECT_EQ(IndexInTable(table, "Top", true), 1);
  EXPECT_EQ(IndexInTable(table, "Top ", false), -1);
  EXPECT_EQ(IndexInTable(table, "", false), -1);
  EXPECT_EQ(IndexInTable(KeywordTable{}, "Left", false), -1);
}

// Removes one pair only when the first and last characters are both double quotes. A lone quote
// counts as both ends and gives the empty string, and inner quotes stay.
TEST(TextUtils, StripQuotesNeedsQuotesAtBothEnds) {
  struct Case {
    const char* text;
    const char* expected;
  };
  constexpr std::array cases{
      Case{"\"abc\"", "abc"}, Case{"\"abc", "\"abc"},   Case{"abc\"", "abc\""},
      Case{"\"", ""},         Case{"\"\"", ""},         Case{"", ""},
      Case{"'abc'", "'abc'"}, Case{"\"a\"b\"", "a\"b"},
  };
  for (const auto& [text, expected] : cases) {
    EXPECT_EQ(StripQuotes(text), expected) << text;
  }
}

// The start position is 1-based. The result is the position of the last allowed character in the
// run, or 0 when the start is out of range or not allowed. For "l10nfc" from 2, "10" is the run
// and it ends at 3.
TEST(TextUtils, SpanEndFindsTheEndOfTheRun) {
  struct Case {
    const char* text;
    int start;
    const char* allowed;
    int expected;
  };
  constexpr std::array cases{
      Case{"l10nfc", 2, "0123456789", 3},
      Case{"l10nfc", 1, "0123456789", 0},
      Case{"123", 1, "0123456789", 3},
      Case{"123", 4, "0123456789", 0},
      Case{"123", 0, "0123456789", 0},
      Case{"", 1, "0123456789", 0},
      Case{"abc", 2, "", 0},
  };
  for (const auto& [text, start, allowed, expected] : cases) {
    EXPECT_EQ(SpanEnd(text, start, allowed), expected) << text << " from " << start;
  }
}

// Trim removes control bytes below space as well as whitespace, but not byte 0x7F. SameText
// ignores case but not trailing spaces.
TEST(TextUtils, TrimAndFindFollowTheTextConventions) {
  EXPECT_EQ(Trim(" \t\x01 a b \r\n"), "a b");
  EXPECT_EQ(Trim("\x7F"), "\x7F");
  EXPECT_EQ(Trim("   "), "");
  EXPECT_EQ(Find("abcabc", "ca"), 3);
  EXPECT_EQ(Find("abc", ""), 0);
  EXPECT_EQ(Find("", "a"), 0);
  EXPECT_TRUE(SameText("Dsl-X530n", "DSL-x530N"));
  EXPECT_FALSE(SameText("a", "a "));
}

}  // namespace
