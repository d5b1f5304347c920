/*
 * Checks how edit-field input is vetted. FindOffendingCharacter finds the first character a type
 * refuses while typing. CheckEditValue tests a finished value against the parsed format's range,
 * length and flag rules and returns a failure carrying a catalogue entry number, which
 * EditValidationMessage turns into text with the limits filled in. The number helpers behind them
 * are pinned down as well: LeadingFloat, FormatFloatGeneral and KvNumList.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "resources/MessageCatalogue.h"
#include "text/EditFieldFormat.h"
#include "text/EditValidation.h"
#include "text/KvNumList.h"
#include "text/NumberText.h"

namespace {

// Going by the rows: u takes digits only and i also a leading minus. f takes digits, one point and
// a leading minus, but no exponent. h takes hex digits of either case, n takes digits and its
// delimiter (never first, never doubled), and s takes anything.
TEST(KeystrokeFilter, FirstCharacterTheTypeRejectsIsFound) {
  const struct {
    const char* format;
    const char* text;
    std::optional<std::size_t> offending;
  } cases[] = {
      {"%u", "1a2", 1},
      {"%u", "a1b2", 0},
      {"%u", "0123456789", std::nullopt},
      {"%u", "-1", 0},
      {"%i", "-12", std::nullopt},
      {"%i", "1-2", 1},
      {"%i", "--", 1},
      {"%f", "-1.5", std::nullopt},
      {"%f", ".5", std::nullopt},
      {"%f", "1.2.3", 3},
      {"%f", "1e3", 1},
      {"%h", "09afAF", std::nullopt},
      {"%h", "0aFg9", 3},
      {"%n,", ",1,", 0},
      {"%n,", "1,,2", 2},
      {"%n,", "1,2,", std::nullopt},
      {"%n,", "1.2", 1},
      {"%n.", "10.0.0.1", std::nullopt},
      {"%s", "any % text {}", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + c.text);
    EXPECT_EQ(FindOffendingCharacter(ParseEditFieldFormat(c.format), c.text), c.offending);
  }
}

// Entry numbers in the rows: 3 is an empty value under the n flag. 4, 5 and 6 are a string that is
// too short, too long or not the exact length, and 7, 8 and 9 are the same for hex. 10 is a number
// out of range, 11, 12 and 13 are too few, too many or not exactly the delimited items, and 14 is
// an item out of range.
TEST(EditValidation, EveryMessageShowsItsLimits) {
  // For the n type, items and bounds keep only their unsigned whole part, so x9.9 lets 9.5 pass as
  // 9, and the message shows 0 and 9.
  const struct {
    const char* format;
    std::string text;
    int entry;  // 0: accepted
    const char* message;
  } cases[] = {
      // Every limit has a row just inside it and one just outside it.
      {"%u{n32x65535l5}", "31", 10, "Please enter a number between 32 and 65535!"},
      {"%u{n32x65535l5}", "32", 0, ""},
      {"%u{n32x65535l5}", "65535", 0, ""},
      {"%u{n32x65535l5}", "65536", 10, "Please enter a number between 32 and 65535!"},
      {"%u{n0x255l3}", "0", 0, ""},
      {"%u{n0x255l3}", "255", 0, ""},
      {"%u{n0x255l3}", "256", 10, "Please enter a number between 0 and 255!"},
      {"%u{n0x255}", "1.", 0, ""},
      {"%i", "-2147483649", 10, "Please enter a number between -2147483648 and 2147483647!"},
      {"%i", "-2147483648", 0, ""},
      {"%i", "2147483647", 0, ""},
      {"%i", "2147483648", 10, "Please enter a number between -2147483648 and 2147483647!"},
      {"%u", "-1", 10, "Please enter a number between 0 and 4294967295!"},
      {"%u", "0", 0, ""},
      {"%u", "4294967295", 0, ""},
      {"%u", "4294967296", 10, "Please enter a number between 0 and 4294967295!"},
      // The real type's default minimum is the smallest positive double, so 0 is refused.
      {"%f", "0", 10,
       "Please enter a number between 2.2250738585072E-308 and 1.79769313486232E308!"},
      {"%f", "2.2250738585072014e-308", 0, ""},
      {"%f", "1.7976931348623157e308", 0, ""},
      {"%f", "1e309", 10,
       "Please enter a number between 2.2250738585072E-308 and 1.79769313486232E308!"},
      {"%f{n-1.5x2.25}", "-1.6", 10, "Please enter a number between -1.5 and 2.25!"},
      {"%f{n-1.5x2.25}", "-1.5", 0, ""},
      {"%f{n-1.5x2.25}", "2.25", 0, ""},
      {"%f{n-1.5x2.25}", "2.26", 10, "Please enter a number between -1.5 and 2.25!"},
      {"%h{l10nfc}", "", 3, "Empty value is not allowed!"},
      {"%u{l3n}", "", 3, "Empty value is not allowed!"},
      {"%u{l3n}", "0", 0, ""},
      {"%u{n32x65535l5n}", "", 3, "Empty value is not allowed!"},
      {"%s{l64}", "", 0, ""},
      {"%u{l3nn}", "", 0, ""},  // flags 8: not the required flag
      {"%s{z8l63nc}", "1234567", 4,
       "Please enter a string whose length is equal to or more than 8!"},
      {"%s{z8l63nc}", "12345678", 0, ""},
      {"%s{z8l63nc}", std::string(63, 'k'), 0, ""},
      {"%s{z8l63nc}", std::string(64, 'k'), 5,
       "Please enter a string whose length is equal to or less than 63!"},
      {"%s{l5}", "12345", 0, ""},
      {"%s{l5}", "123456", 5, "Please enter a string whose length is equal to or less than 5!"},
      {"%s{l64}", std::string(64, 'u'), 0, ""},
      {"%s{l64}", std::string(65, 'u'), 5,
       "Please enter a string whose length is equal to or less than 64!"},
      // A maximum length below 1 is no limit, with or without the exact-length flag.
      {"%s{l0}", "ab", 0, ""},
      {"%s{l0f}", "ab", 0, ""},
      {"%s{l1}", "a", 0, ""},
      {"%s{l1}", "ab", 5, "Please enter a string whose length is equal to or less than 1!"},
      {"%s{l1f}", "ab", 6, "Please enter a string whose length is 1!"},
      {"%s{l3f}", "ab", 6, "Please enter a string whose length is 3!"},
      {"%s{l3f}", "abc", 0, ""},
      {"%s{l3f}", "abcd", 6, "Please enter a string whose length is 3!"},
      {"%s{z2}", "a", 4, "Please enter a string whose length is equal to or more than 2!"},
      {"%s{z2}", "ab", 0, ""},
      {"%s{z2}", "a very long text", 0, ""},
      {"%h{z8l32nc}", "1234567", 7,
       "Please enter a hex string whose length is equal to or more than 8!"},
      {"%h{z8l32nc}", "12345678", 0, ""},
      {"%h{z8l32nc}", std::string(32, 'f'), 0, ""},
      {"%h{z8l32nc}", std::string(33, 'f'), 8,
       "Please enter a hex string whose length is equal to or less than 32!"},
      {"%h{l4}", "1234", 0, ""},
      {"%h{l4}", "12345", 8, "Please enter a hex string whose length is equal to or less than 4!"},
      {"%h{l10nfc}", "123456789", 9, "Please enter a hex string whose length is 10!"},
      {"%h{l10nfc}", "123456789A", 0, ""},
      {"%h{l10nfc}", "123456789AB", 9, "Please enter a hex string whose length is 10!"},
      {"%n,{z2}", "5", 11,
       "Please enter a delimited number string with delimiter ','.\nHere,the count of the "
       "number is equal to or more than 2!"},
      {"%n,{z2}", "5,6", 0, ""},
      {"%n,{l2}", "1,2", 0, ""},
      {"%n,{l2}", "1,2,3", 12,
       "Please enter a delimited number string with delimiter ','.\nHere,the count of the "
       "number is equal to or less than 2!"},
      {"%n.{l4f}", "10.0.1", 13,
       "Please enter a delimited number string with delimiter '.'.\nHere,the count of the "
       "number is equal to 4!"},
      {"%n.{n0x255l4f}", "10.0.0.1", 0, ""},
      {"%n.{l4f}", "10.0.0.1.2", 13,
       "Please enter a delimited number string with delimiter '.'.\nHere,the count of the "
       "number is equal to 4!"},
      {"%n,{n1x9}", "0,9", 14,
       "Please enter a delimited number string with delimiter ','.\nHere,each number is "
       "between 1 and 9!"},
      {"%n,{n1x9}", "1,9", 0, ""},
      {"%n,{n1x9}", "1,10", 14,
       "Please enter a delimited number string with delimiter ','.\nHere,each number is "
       "between 1 and 9!"},
      // A negative minimum wraps to a huge unsigned bound: nothing lies in the range.
      {"%n,{n-1}", "5", 14,
       "Please enter a delimited number string with delimiter ','.\nHere,each number is "
       "between 4294967295 and 4294967295!"},
      {"%n,{x9.9}", "9,9.5", 0, ""},
      {"%n,{x9.9}", "10", 14,
       "Please enter a delimited number string with delimiter ','.\nHere,each number is "
       "between 0 and 9!"},
  };
  // The trace gives the length because several rows differ only by one character of a long
  // repeated string.
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " '" + c.text + "' (" + std::to_string(c.text.size()) +
                 " characters)");
    const auto failure = CheckEditValue(ParseEditFieldFormat(c.format), c.text);
    if (c.entry == 0) {
      EXPECT_FALSE(failure.has_value());
      continue;
    }
    if (!failure) {
      ADD_FAILURE() << "accepted";  // and go on, so that every row reports
      continue;
    }
    EXPECT_EQ(failure->entry, c.entry);
    // Limits are printed with 15 significant digits, so the double extremes show as
    // 2.2250738585072E-308 and 1.79769313486232E308.
    EXPECT_EQ(EditValidationMessage(*failure), c.message);
  }
}

// CommonErrors is shared by all tests. This test copies every built-in text, swaps entry 10 (out
// of range) for a text that uses only [MAX], and expects x9 to fill in 9. It then restores the
// built-in texts for later tests.
TEST(EditValidation, ReplacedCatalogueTextWithoutPlaceholderShowsAsItIs) {
  std::vector<std::string> table;
  for (std::size_t n = 0; n < CommonErrors.BuiltInCount(); ++n)
    table.push_back(CommonErrors.Text(n));
  table[10] = "Out of range ([MAX] at most)";
  CommonErrors.Replace(table);
  const auto failure = CheckEditValue(ParseEditFieldFormat("%u{x9}"), "10");
  ASSERT_TRUE(failure.has_value());
  EXPECT_EQ(EditValidationMessage(*failure), "Out of range (9 at most)");
  CommonErrors.RestoreBuiltIn();
}

// Only these exact spellings count, so case and a leading space matter.
TEST(EditValidation, PlaceholderTextsAreByteExact) {
  EXPECT_TRUE(IsPlaceholderText("(NOTDONE)"));
  EXPECT_TRUE(IsPlaceholderText("(NULL)"));
  EXPECT_FALSE(IsPlaceholderText("(null)"));
  EXPECT_FALSE(IsPlaceholderText(" (NULL)"));
}

// Leading space is skipped and a sign is read, and the number ends at the first character that
// does not fit, so 1e gives 1. Text with no number gives 0, underflow gives 0, and overflow gives
// infinity.
TEST(RealText, LeadingNumberIsReadAsTheRuntimeDoes) {
  const struct {
    const char* text;
    double value;
  } cases[] = {
      {"12", 12},  {"-3.5", -3.5}, {"1.", 1}, {" 1492x", 1492}, {"abc", 0},    {"-", 0},
      {".5", 0.5}, {"1e3", 1000},  {"1e", 1}, {"+7", 7},        {"1e-400", 0}, {"00012.50", 12.5},
  };
  for (const auto& c : cases) EXPECT_EQ(LeadingFloat(c.text), c.value) << c.text;
  EXPECT_TRUE(std::isinf(LeadingFloat("1e400")));
  EXPECT_TRUE(std::isinf(LeadingFloat(std::string(400, '9'))));
}

// At most 15 significant digits and no trailing zeros. An exponent with a capital E and no padding
// appears below 1E-4 or from 1E15 up, so 0.0001 stays plain but 0.00001 becomes 1E-5.
TEST(RealText, GeneralFormatKeepsFifteenSignificantDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0, "0"},
      {255, "255"},
      {65535, "65535"},
      {4294967295.0, "4294967295"},
      {-2147483648.0, "-2147483648"},
      {std::numeric_limits<double>::min(), "2.2250738585072E-308"},
      {std::numeric_limits<double>::max(), "1.79769313486232E308"},
      {0.5, "0.5"},
      {-3.25, "-3.25"},
      {1.0 / 3, "0.333333333333333"},
      {123456789012345.0, "123456789012345"},
      {1e15, "1E15"},
      {0.0001, "0.0001"},
      {0.00001, "1E-5"},
      {1234.5678, "1234.5678"},
  };
  for (const auto& c : cases) EXPECT_EQ(FormatFloatGeneral(c.value), c.text) << c.text;
}

// CountItems is the delimiter count plus one, except that an empty text has none. Parse keeps each
// item's whole part and reads an empty item as 0.
TEST(KvNumList, ItemsKeepTheirWholePart) {
  KvNumList<unsigned int> list;
  list.SetDelimiter(',');
  EXPECT_EQ(list.CountItems(""), 0);
  EXPECT_EQ(list.CountItems("1"), 1);
  EXPECT_EQ(list.CountItems("1,2,"), 3);
  list.Parse("12,3.7,,4294967296");
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Item(0), 12u);
  EXPECT_EQ(list.Item(1), 3u);
  EXPECT_EQ(list.Item(2), 0u);
  EXPECT_EQ(list.Item(3), 0u);  // unsigned 32-bit arithmetic wraps
  // Bounds are inclusive: 0 to 12 holds 12, 3, 0 and 0, while a minimum of 1 fails on the zeros.
  EXPECT_TRUE(list.AllInRange(0, 12));
  EXPECT_FALSE(list.AllInRange(1, 12));
  list.Parse("");
  EXPECT_EQ(list.Count(), 0);
  EXPECT_TRUE(list.AllInRange(5, 1));  // an empty list is always in range
}

// With no SetDelimiter call, a dotted address splits into its four numbers.
TEST(KvNumList, PointIsTheDefaultDelimiter) {
  KvNumList<unsigned int> list;
  EXPECT_EQ(list.Delimiter(), '.');
  list.Parse("192.168.1.254");
  ASSERT_EQ(list.Count(), 4);
  EXPECT_EQ(list.Item(3), 254u);
}

}  // namespace
