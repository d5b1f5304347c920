/*
 * Checks the text conversions used for protocol values: hex octet strings, time ticks, dotted
 * object identifiers, 64-bit integer text and IPv4 address text. Each test runs a table of inputs
 * and expected results in a loop, streaming the input into the failure message so a failing row
 * names itself.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "CodecTestBytes.h"
#include "mcfp/OctetStr.h"
#include "mcfp/Oid.h"
#include "mcfp/TimeTicks.h"
#include "text/NumberText.h"

namespace {

// Hex digits are read regardless of case and whitespace is skipped. An odd digit count is padded
// on the left, so ABC becomes 0A BC and 0 0 0 becomes 00 00. In zz-1 all four characters count as
// digits, giving 00 01.
TEST(OctetStrTest, ReadsHexadecimalTextLeniently) {
  const std::pair<std::string, std::string> cases[] = {
      {"00 11 22 33 44 55", "00 11 22 33 44 55"},
      {"00e04C123456", "00 E0 4C 12 34 56"},
      {"ABC", "0A BC"},
      {"F", "0F"},
      {"zz-1", "00 01"},  // any other character is the digit 0
      {"", ""},
      {"   ", ""},
      {"0 0 0", "00 00"},
  };
  for (const auto& [text, bytes] : cases) {
    EXPECT_EQ(OctetStr::from_hex_string(text).bytes(), Bytes(bytes)) << text;
  }
}

TEST(OctetStrTest, PrintsUppercaseHexWithoutSeparators) {
  EXPECT_EQ(OctetStr(Bytes("00 e0 4c ff")).get_printable_hex(), "00E04CFF");
  EXPECT_EQ(OctetStr().get_printable_hex(), "");
  EXPECT_EQ(OctetStr::from_hex_string("ffffffffffff").get_printable_hex(), "FFFFFFFFFFFF");
}

// One tick is a hundredth of a second: 6000 per minute, 360000 per hour, 8640000 per day. One day
// prints as "1 day" without a comma, and more days as "N days,". The largest 32-bit value is 497
// days 2:27:52.95. Each printed form reads back to its value.
TEST(TimeTicksTest, PrintsDaysHoursMinutesSecondsAndHundredths) {
  const std::pair<std::uint32_t, std::string> cases[] = {
      {0, "0:00:00.00"},
      {99, "0:00:00.99"},
      {360000 + 6000 * 2 + 300 + 4, "1:02:03.04"},
      {8640000, "1 day 0:00:00.00"},
      {8640000 * 2 + 100, "2 days, 0:00:01.00"},
      {4294967295u, "497 days, 2:27:52.95"},
  };
  for (const auto& [value, text] : cases) {
    EXPECT_EQ(TimeTicks(value).get_printable(), text);
    EXPECT_EQ(TimeTicks::from_string(text).value(), value) << text;
  }
}

// A bare number gives 0 rather than hundredths. A single digit after the point counts as
// hundredths, so 5.5 is 500 + 5 = 505. Large day counts wrap modulo 2^32.
TEST(TimeTicksTest, ReadsWhatItFindsAndZeroForTheRest) {
  const std::pair<std::string, std::uint32_t> cases[] = {
      {"12345", 0},
      {"", 0},
      {"3 days", 3u * 8640000},
      {"1 day 2:03", 8640000u + 2 * 360000},  // minutes need a second ":"
      {"5.5", 505},                           // one digit after the point: hundredths
      {"0:01:02.3", 6000 + 200 + 3},
      {"x:y:z.w", 0},
      {"10:00:00.00", 3600000},
      {"500 days, 0:00:00.00", static_cast<std::uint32_t>(500ull * 8640000 % 4294967296ull)},
  };
  for (const auto& [text, value] : cases)
    EXPECT_EQ(TimeTicks::from_string(text).value(), value) << text;
}

// Empty parts between or after dots read as 0, and a run between $ signs adds the code of each
// character. Any other character empties the result, and a component of 2^32 wraps to 0.
TEST(OidTest, ReadsDottedNumbersAndQuotedRuns) {
  const std::pair<std::string, std::vector<std::uint32_t>> cases[] = {
      {"1.3.6.1", {1, 3, 6, 1}},
      {".1.3", {1, 3}},
      {"", {}},
      {"1..2", {1, 0, 2}},
      {"1.", {1, 0}},
      {"1.$ab$", {1, 0, 97, 98}},
      {"1.$ab$.7", {1, 0, 97, 98, 7}},
      {"2$a", {2, 97}},
      {"1.2x", {}},
      {"192.168.1.a", {}},
      {"4294967296", {0}},
  };
  for (const auto& [text, components] : cases) {
    EXPECT_EQ(Oid(text).components(), components) << text;
  }
  EXPECT_EQ(Oid("1.3.6.1").get_printable(), "1.3.6.1");
}

// $ and 0x mark hex, a sign may come first and leading spaces are skipped. Tabs, trailing text and
// values outside the 64-bit range fail.
TEST(IntegerTextTest, ReadsDecimalAndHexadecimalAsSixtyFourBits) {
  const std::pair<std::string, std::int64_t> good[] = {
      {"0", 0},
      {"-12", -12},
      {"+7", 7},
      {"  42", 42},
      {"$ff", 255},
      {"0x1F", 31},
      {"-$10", -16},
      {"4294967295", 4294967295},
      {"9223372036854775807", INT64_MAX},
      {"-9223372036854775808", INT64_MIN},
  };
  for (const auto& [text, value] : good) {
    std::int64_t read = 0;
    EXPECT_TRUE(TryParseIntegerText(text, read)) << text;
    EXPECT_EQ(read, value) << text;
  }
  for (const std::string bad : {"", " ", "-", "$", "0x", "12a", "1 ", "9223372036854775808", "1e3",
                                "$12345678901234567", "\t5"}) {
    std::int64_t read = 99;
    EXPECT_FALSE(TryParseIntegerText(bad, read)) << bad;
  }
}

// A shorter form fills its last part with the remaining bits, so 127.1 is 127.0.0.1. 0x means hex
// and a leading 0 means octal, so 010 is 8 and 08 fails. Text after a space is ignored, and
// failures give 0xFFFFFFFF.
TEST(InetAddrTest, ReadsAddressesAsTheResolverDoes) {
  const std::pair<std::string, std::uint32_t> cases[] = {
      {"192.168.1.1", 0xC0A80101}, {"127.1", 0x7F000001},
      {"10.1.2", 0x0A010002},      {"0x0A.010.0.1", 0x0A080001},
      {"3232235777", 0xC0A80101},  {"1.2.3.4 tail", 0x01020304},
      {"1.2.3.4.5", 0xFFFFFFFF},   {"1.2.3.", 0xFFFFFFFF},
      {"08.1.1.1", 0xFFFFFFFF},    {"", 0xFFFFFFFF},
      {"-1", 0xFFFFFFFF},          {"4294967296", 0xFFFFFFFF},
  };
  for (const auto& [text, value] : cases) EXPECT_EQ(ParseInetAddr(text), value) << text;
}

}  // namespace
