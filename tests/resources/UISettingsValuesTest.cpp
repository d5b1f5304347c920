/*
 * Table-driven tests fix how setting texts become values: integers read leniently or strictly,
 * charset names, booleans, line-break escapes and comma lists. The strict integer read throws
 * KvError where the lenient one falls back to what it could read. Each row streams its text into
 * the failure message, so a failing row names itself.
 */
#include "resources/UISettingsValues.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "common/KvError.h"

namespace {

TEST(UISettingsValues, LenientIntegerReadsWhatItCanAndNeverFails) {
  struct Case {
    std::string_view text;
    int value;
  };
  // Reading stops at the first non-digit, so "3.9" gives 3 and "0x10" gives the 0 before the x. A
  // sign must touch the digits ("- 5" is 0), and values past the int range clamp to its ends
  // instead of wrapping.
  constexpr std::array kCases{
      Case{"12", 12},
      Case{"12px", 12},
      Case{"px", 0},
      Case{"", 0},
      Case{"  -7", -7},
      Case{"+5", 5},
      Case{"- 5", 0},
      Case{"$FF", 0},
      Case{"0x10", 0},
      Case{"3.9", 3},
      Case{"2147483647", 2147483647},
      Case{"99999999999", 2147483647},
      Case{"-99999999999", -2147483647 - 1},
  };
  for (const auto& [text, value] : kCases) {
    EXPECT_EQ(LenientInteger(std::string(text)), value) << text;
  }
}

TEST(UISettingsValues, StrictIntegerAcceptsDecimalAndHexSpellings) {
  struct Case {
    std::string_view text;
    int value;
  };
  // Hex digits are read as 32 bits and then taken as signed, so "$8000000F" equals -2147483633 and
  // "$FFFFFFFF" is -1; a sign may stand before the hex mark, as in "-$10".
  constexpr std::array kCases{
      Case{"255", 255},
      Case{"$FF", 255},
      Case{"xff", 255},
      Case{"XFF", 255},
      Case{"0xFF", 255},
      Case{"0XfF", 255},
      Case{"  -12", -12},
      Case{"+12", 12},
      Case{"-2147483633", -2147483633},
      Case{"-2147483648", -2147483647 - 1},
      Case{"$8000000F", -2147483633},
      Case{"$FFFFFFFF", -1},
      Case{"-$10", -16},
      Case{"007", 7},
  };
  for (const auto& [text, value] : kCases) {
    EXPECT_EQ(StrictInteger(std::string(text)), value) << text;
  }
}

TEST(UISettingsValues, StrictIntegerRejectsEverythingElseWithTheConversionError) {
  // Trailing blanks, bare prefixes or signs, fractions, decimals one past either end of the range
  // and hex wider than 32 bits are all refused; leading blanks are not.
  constexpr std::array<std::string_view, 14> kTexts{
      "",    "red", "12px", "12 ",        "$",          "0x",          "-",
      "$FG", "1.5", "+-1",  "2147483648", "$100000000", "-2147483649", "0x 1"};
  for (const auto text : kTexts) {
    try {
      StrictInteger(std::string(text));
      ADD_FAILURE() << "accepted " << text;
    } catch (const KvError& error) {
      // For every refused text the message quotes it as given and the code is 0.
      EXPECT_EQ(error.Message(), "'" + std::string(text) + "' is not a valid integer value");
      EXPECT_EQ(error.Code(), 0);
    }
  }
}

TEST(UISettingsValues, CharsetNamesIgnoreCaseAndOtherTextsAreNumbers) {
  struct Case {
    std::string_view text;
    int value;
  };
  // Names match in any case; a text that is no known name falls back to the lenient read, so
  // "klingon" gives 0 and "12abc" gives 12.
  constexpr std::array kCases{
      Case{"shiftjis", 128},   Case{"ShiftJIS", 128}, Case{"ANSI", 0},         Case{"default", 1},
      Case{"Symbol", 2},       Case{"MAC", 77},       Case{"hangeul", 129},    Case{"JOHAB", 130},
      Case{"GB2312", 134},     Case{"big5", 136},     Case{"GREEK", 161},      Case{"Turkish", 162},
      Case{"VIETNAMESE", 163}, Case{"hebrew", 177},   Case{"ARABIC", 178},     Case{"BALTIC", 186},
      Case{"russian", 204},    Case{"THAI", 222},     Case{"EastEurope", 238}, Case{"OEM", 255},
      Case{"204", 204},        Case{"klingon", 0},    Case{"12abc", 12},
  };
  for (const auto& [text, value] : kCases) {
    EXPECT_EQ(CharsetValue(std::string(text)), value) << text;
  }
}

TEST(UISettingsValues, OnlyTrueInAnyCaseIsTrue) {
  for (const auto text : {"true", "TRUE", "True", "tRuE"}) EXPECT_TRUE(BooleanValue(text)) << text;
  for (const auto text : {"false", "1", "yes", "0", "true ", "truex", "t"}) {
    EXPECT_FALSE(BooleanValue(text)) << text;
  }
}

TEST(UISettingsValues, EscapesGiveLineBreaks) {
  struct Case {
    std::string_view text, result;
  };
  // Only backslash-n becomes a line feed; \t and a lone \r stay as written. A doubled backslash is
  // no escape of its own, so in a\\nb the second backslash with the n becomes the break.
  constexpr std::array kCases{
      Case{R"(a\r\nb)", "a\r\nb"}, Case{R"(a\nb)", "a\nb"}, Case{R"(a\tb)", R"(a\tb)"},
      Case{R"(a\rb)", R"(a\rb)"},  Case{R"(\n\n)", "\n\n"}, Case{R"(a\\nb)", "a\\\nb"},
  };
  for (const auto& [text, result] : kCases) {
    EXPECT_EQ(ApplyEscapes(std::string(text)), result) << text;
  }
}

TEST(UISettingsValues, CommaListTrimsPiecesAndKeepsEmptyOnes) {
  EXPECT_EQ(CommaList(" Ethernet , USB ,Wireless "),
            (std::vector<std::string>{"Ethernet", "USB", "Wireless"}));
  EXPECT_EQ(CommaList("a,"), (std::vector<std::string>{"a", ""}));
  EXPECT_EQ(CommaList(",,"), (std::vector<std::string>{"", "", ""}));
  // An empty text gives no pieces at all, while ",," gives three empty ones.
  EXPECT_TRUE(CommaList("").empty());
}

}  // namespace
