/*
 * Checks how edit-field format strings are read. ParseEditFieldFormat turns one conversion such as
 * %u{n0x255l3} into its type, delimiter, range, lengths, flags, advance character and width, or
 * throws KvError: code -2 for grammar errors, code 0 for numbers that do not convert.
 * SplitPanelFormat, SplitFieldPieces and CountConversions cut a whole panel format into pieces.
 * Each test loops over a table of cases, tracing the failing format.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "common/KvError.h"
#include "text/EditFieldFormat.h"

namespace {

// One expected parse result; the rows show n setting the minimum, x the maximum, z the minimum
// length, l the maximum length, w the width and e the advance character.
struct ValidFormat {
  const char* format;
  char type;
  char delimiter;
  double minimum;
  double maximum;
  int minLength;
  int maxLength;
  int flags;
  char advance;
  int width;
  bool checkOnExit;
};

// Default maximum of the u and n types, the largest unsigned 32-bit value.
constexpr double kUMax = 4294967295.0;

TEST(EditFieldFormat, ValidFormatsGiveTheirRules) {
  // Flags add up per letter: a is 1, f is 2 and n is 4, so afn gives 7, while c clears
  // checkOnExit. After n, the next character is its delimiter, even '{'.
  const std::array<ValidFormat, 18> cases{{
      {"%s", 's', 0, 0, 0, 0, 0, 0, 0, 0, true},
      {"%s{}", 's', 0, 0, 0, 0, 0, 0, 0, 0, true},
      {"%u{}", 'u', 0, 0, kUMax, 0, 0, 0, 0, 0, true},
      {"%i", 'i', 0, -2147483648.0, 2147483647.0, 0, 0, 0, 0, 0, true},
      {"%n,", 'n', ',', 0, kUMax, 0, 0, 0, 0, 0, true},
      {"%n{", 'n', '{', 0, kUMax, 0, 0, 0, 0, 0, true},
      {"%n.{z2l4f}", 'n', '.', 0, kUMax, 2, 4, 2, 0, 0, true},
      {"%u{n32x65535l5}", 'u', 0, 32, 65535, 0, 5, 0, 0, 0, true},
      {"%u{w36n0x255l3ae.}", 'u', 0, 0, 255, 0, 3, 1, '.', 36, true},
      {"%u{l3afn}", 'u', 0, 0, kUMax, 0, 3, 7, 0, 0, true},
      // Repeated flag letters add: "nn" is 8, which no check reads; "aa" is the exact flag.
      {"%u{l3nn}", 'u', 0, 0, kUMax, 0, 3, 8, 0, 0, true},
      {"%u{l3aa}", 'u', 0, 0, kUMax, 0, 3, 2, 0, 0, true},
      // A fourth flag letter is an option letter again: here the minimum.
      {"%u{l3aaan5}", 'u', 0, 5, kUMax, 0, 3, 3, 0, 0, true},
      {"%u{e}}", 'u', 0, 0, kUMax, 0, 0, 0, '}', 0, true},
      {"%h{z8l32nc}", 'h', 0, 0, 0, 8, 32, 4, 0, 0, false},
      {"%f{n-5.5x7.}", 'f', 0, -5.5, 7, 0, 0, 0, 0, 0, true},
      {"%u{x.5n-.25}", 'u', 0, -0.25, 0.5, 0, 0, 0, 0, 0, true},
      // The largest 32-bit arguments; one more does not convert.
      {"%s{z2147483647l2147483647w2147483647}", 's', 0, 0, 0, 2147483647, 2147483647, 0, 0,
       2147483647, true},
  }};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const EditFieldFormat format = ParseEditFieldFormat(c.format);
    EXPECT_EQ(format.type, c.type);
    EXPECT_EQ(format.delimiter, c.delimiter);
    EXPECT_EQ(format.minimum, c.minimum);
    EXPECT_EQ(format.maximum, c.maximum);
    EXPECT_EQ(format.minLength, c.minLength);
    EXPECT_EQ(format.maxLength, c.maxLength);
    EXPECT_EQ(format.flags, c.flags);
    EXPECT_EQ(format.advance, c.advance);
    EXPECT_EQ(format.width, c.width);
    EXPECT_EQ(format.checkOnExit, c.checkOnExit);
  }
}

// With no n or x, %f takes the smallest positive normal double and the largest double as its
// bounds.
TEST(EditFieldFormat, RealTypeDefaultsToThePositiveDoubleRange) {
  const EditFieldFormat format = ParseEditFieldFormat("%f");
  EXPECT_EQ(format.minimum, 2.2250738585072014e-308);
  EXPECT_EQ(format.maximum, 1.7976931348623157e308);
}

// Each text breaks the grammar: no leading %, an unknown or upper-case type, n without a
// delimiter, an unclosed or extra brace, text after the braces, an option letter missing its
// argument, or a space or unknown letter inside the braces.
TEST(EditFieldFormat, GrammarViolationsRaiseTheFormatError) {
  const std::array<const char*, 19> cases{
      "",      "%",           "u{}",           "%x",    "%n",       "%S",    "%u{",
      "%s}",   "%u{n0x255l3", "%u{n0x255l3}x", "%u{e}", "%u{l3n0}", "%u{l}", "%u{w}",
      "%u{z}", "%u{n}",       "%u{ l3}",       "%u{q}", "%s{c}{",
  };
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    try {
      ParseEditFieldFormat(text);
      ADD_FAILURE() << "accepted";
    } catch (const KvError& error) {
      EXPECT_EQ(error.Code(), -2);
      EXPECT_STREQ(error.Message(), "Bad format specifier of edit's constraint!");
    }
  }
}

// Each text has the right shape, but its number does not convert: a lone sign or point, two
// points, a sign in the middle, or a length, width or minimum length of 2147483648 and up.
TEST(EditFieldFormat, RunsThatDoNotConvertRaiseTheConversionError) {
  const std::array<const char*, 9> cases{"%u{n-}",          "%u{x.}",           "%u{n1.2.3}",
                                         "%u{n1-2}",        "%u{l99999999999}", "%u{l2147483648}",
                                         "%u{w2147483648}", "%u{z2147483648}",  "%u{x--1}"};
  for (const char* text : cases) {
    SCOPED_TRACE(text);
    try {
      ParseEditFieldFormat(text);
      ADD_FAILURE() << "accepted";
    } catch (const KvError& error) {
      EXPECT_EQ(error.Code(), 0);
      EXPECT_NE(std::string(error.Message()).find("is not a valid"), std::string::npos);
    }
  }
}

// Field pieces start at a % and take the type letter, the delimiter after n and one brace group;
// text between fields becomes labels. %% adds one % to the label, and a trailing lone % is
// dropped.
TEST(EditFieldFormat, PanelRowSplitsIntoLabelsAndFields) {
  using Row = std::vector<PanelPiece>;
  const auto field = [](const char* text) { return PanelPiece{true, text}; };
  const auto label = [](const char* text) { return PanelPiece{false, text}; };
  const std::string octet = "%u{w36n0x255l3ae.}";
  const struct {
    std::string format;
    Row row;
  } cases[] = {
      {octet + "." + octet + "." + octet + "." + octet,
       {field(octet.c_str()), label("."), field(octet.c_str()), label("."), field(octet.c_str()),
        label("."), field(octet.c_str())}},
      {"%u.%u", {field("%u"), label("."), field("%u")}},
      {"a%%b", {label("a%b")}},
      {"%u{l3}%u{l3}", {field("%u{l3}"), field("%u{l3}")}},
      // The second '%' ends the unknown field; the builder stops at its failing attach.
      {"%x%u", {field("%x"), field("%u")}},
      {"IP %n,{l2}x", {label("IP "), field("%n,{l2}"), label("x")}},
      {"%n,", {field("%n,")}},
      {"%u%%", {field("%u"), label("%")}},
      {"%u{e}}", {field("%u{e}"), label("}")}},
      {"ab", {label("ab")}},
      {"a%", {label("a")}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    const Row row = SplitPanelFormat(c.format);
    ASSERT_EQ(row.size(), c.row.size());
    for (std::size_t i = 0; i < row.size(); ++i) {
      EXPECT_EQ(row[i].isField, c.row[i].isField) << i;
      EXPECT_EQ(row[i].text, c.row[i].text) << i;
    }
  }
}

// SplitFieldPieces instead cuts before every %, each piece keeping the text that follows it, so %%
// gives two single-% pieces.
TEST(EditFieldFormat, FieldPiecesStartAtEveryPercent) {
  const struct {
    const char* format;
    std::vector<std::string> pieces;
  } cases[] = {
      {"%u{l3}%s{l64}", {"%u{l3}", "%s{l64}"}},
      {"%u.%u", {"%u.", "%u"}},
      {"%%", {"%", "%"}},
      {"abc", {"abc"}},
      {"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.format);
    EXPECT_EQ(SplitFieldPieces(c.format), c.pieces);
  }
}

// Only a % followed by a known type letter counts: %x and a lone % count nothing, while %%u counts
// the u.
TEST(EditFieldFormat, ConversionsAreCountedByTypeLetter) {
  const struct {
    const char* format;
    int count;
  } cases[] = {
      {"%u{n0x255l3}", 1},
      {"%s{l64}", 1},
      {"no fields", 0},
      {"%u{w36n0x255l3ae.}.%u{w36n0x255l3ae.}.%u{w36n0x255l3ae.}.%u{w36n0x255l3ae.}", 4},
      {"%x%u", 1},
      {"%", 0},
      {"%%u", 1},
      {"%n,%f%i%h", 4},
  };
  for (const auto& c : cases) EXPECT_EQ(CountConversions(c.format), c.count) << c.format;
}

}  // namespace
