/*
 * Checks the MCFP value codec. EncodeValue turns a variable's text into a TLV appended to a byte
 * buffer, and DecodeValue finds the TLV of an id in a payload and turns its value back into text.
 * A TLV is one id byte and a two-byte big-endian length that counts those three header bytes,
 * followed by the value. Errors return negative codes, except failed number, floating-point and
 * date conversions, which throw a KvError with code 0. Either way a failed call leaves its output
 * as it was.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CodecTestBytes.h"
#include "common/KvError.h"
#include "mcfp/MCFPCodec.h"

namespace {

using T = MCFPValueType;

// One encoding case: bytes is the expected TLV written as hex text for Bytes.
struct EncodeCase {
  std::uint8_t id;
  T type;
  std::string text;
  std::string bytes;
};

TEST(EncodeValueTest, WritesTheTlvOfEveryType) {
  // Worked cases: "home" gives length 3 + 4 = 7. Only the exact text "false" encodes a boolean as
  // 0, so "False" and the empty text give 1. int8 "300" keeps the low byte, 300 - 256 = 44 = 0x2C.
  // "$" and "0x" mark hex numbers. Leading spaces are accepted in numbers. trimstr drops outer
  // spaces that displaystr keeps.
  const EncodeCase cases[] = {
      {53, T::uint8, "2", "35 00 04 02"},
      {99, T::displaystr, "home", "63 00 07 68 6F 6D 65"},
      {99, T::displaystr, "abcde", "63 00 08 61 62 63 64 65"},
      {7, T::displaystr, "", "07 00 03"},
      {1, T::bool8, "false", "01 00 04 00"},
      {1, T::bool8, "False", "01 00 04 01"},
      {1, T::bool8, "", "01 00 04 01"},
      {2, T::bool16, "false", "02 00 05 00 00"},
      {2, T::bool16, "yes", "02 00 05 01 00"},
      {3, T::bool32, "false", "03 00 07 00 00 00 00"},
      {3, T::bool32, "true", "03 00 07 01 00 00 00"},
      {4, T::int8, "-1", "04 00 04 FF"},
      {4, T::int8, "300", "04 00 04 2C"},
      {5, T::uint16, "65536", "05 00 05 00 00"},
      {5, T::uint16, "4660", "05 00 05 12 34"},
      {5, T::int16, "-2", "05 00 05 FF FE"},
      {6, T::uint32, "4294967295", "06 00 07 FF FF FF FF"},
      {6, T::int32, "-2147483648", "06 00 07 80 00 00 00"},
      {6, T::uint32, "$1F", "06 00 07 00 00 00 1F"},
      {6, T::uint32, "0x10", "06 00 07 00 00 00 10"},
      // the 32-bit conversion's range, widened to the top of uint32 for uint32 values
      {6, T::uint32, "2147483648", "06 00 07 80 00 00 00"},
      {6, T::uint32, "-2147483648", "06 00 07 80 00 00 00"},
      {6, T::uint32, "$FFFFFFFF", "06 00 07 FF FF FF FF"},
      {6, T::int32, "2147483647", "06 00 07 7F FF FF FF"},
      {6, T::int32, "$FFFFFFFF", "06 00 07 FF FF FF FF"},
      {5, T::uint16, "2147483647", "05 00 05 FF FF"},
      {4, T::uint8, "-2147483648", "04 00 04 00"},
      {6, T::uint32, "  12", "06 00 07 00 00 00 0C"},
      {8, T::double_, "1.0", "08 00 0B 00 00 00 00 3F F0 00 00"},
      {8, T::double_, "-2.5", "08 00 0B 00 00 00 00 C0 04 00 00"},
      {11, T::timeticks, "1 day 0:00:00.01", "0B 00 07 00 83 D6 01"},
      {11, T::timeticks, "12345", "0B 00 07 00 00 00 00"},
      {12, T::datetime, "1899/12/30 12:00:00 am", "0C 00 0B 00 00 00 00 00 00 00 00"},
      {12, T::datetime, "1900/01/01 12:00:00 pm", "0C 00 0B 00 00 00 00 40 04 00 00"},
      {13, T::ipaddress, "192.168.1.1", "0D 00 07 C0 A8 01 01"},
      {13, T::ipaddress, "abc", "0D 00 07 FF FF FF FF"},
      {13, T::ipaddress, "255.255.255.255", "0D 00 07 FF FF FF FF"},
      {13, T::ipaddress, "10.1", "0D 00 07 0A 00 00 01"},
      {13, T::ipaddress, "0x7f.1", "0D 00 07 7F 00 00 01"},
      {13, T::ipaddress, "1.2.3.256", "0D 00 07 FF FF FF FF"},
      {14, T::macaddress, "00 11 22 33 44 55", "0E 00 09 00 11 22 33 44 55"},
      {14, T::macaddress, "00112233445566778", "0E 00 09 00 01 12 23 34 45"},
      {14, T::macaddress, "0011223344556677", "0E 00 09 00 11 22 33 44 55"},
      {14, T::macaddress, "AABB", "0E 00 09 AA BB 00 00 00 00"},
      {15, T::bitstr, "abc", "0F 00 05 0A BC"},
      {16, T::octetstr, "", "10 00 03"},
      {16, T::octetstr, "0g", "10 00 04 00"},
      {18, T::trimstr, "  x  ", "12 00 04 78"},
      {17, T::displaystr, "  x  ", "11 00 08 20 20 78 20 20"},
  };
  // Doubles are 8 bytes, with the zero low 32-bit word of 1.0 before its high word 3F F0 00 00.
  // Date-times use the same layout for days since 1899/12/30, so noon on 1900/01/01 is 2.5.
  // Timeticks are hundredths of a second, so 1 day and 0.01 s gives 8640001 = 0x83D601. A short
  // MAC is padded with zero bytes.
  for (const auto& [id, type, text, bytes] : cases) {
    std::vector<std::uint8_t> out;
    const int length = EncodeValue(id, type, text, out);
    EXPECT_EQ(out, Bytes(bytes)) << static_cast<int>(type) << " " << text;
    // The return value is the number of bytes appended, which equals the TLV's length field.
    EXPECT_EQ(length, static_cast<int>(out.size())) << text;
  }
}

// 0, 19 and 255 name no known type.
TEST(EncodeValueTest, UnknownTypesGiveBadValueTypeAndWriteNothing) {
  for (const int code : {0, 19, 255}) {
    std::vector<std::uint8_t> out = Bytes("AA");
    EXPECT_EQ(EncodeValue(1, static_cast<T>(code), "1", out), -1007) << code;
    EXPECT_EQ(out, Bytes("AA"));
  }
}

TEST(EncodeValueTest, AppendsAfterExistingBytes) {
  std::vector<std::uint8_t> out = Bytes("AA BB");
  EXPECT_EQ(EncodeValue(53, T::uint8, "2", out), 4);
  EXPECT_EQ(out, Bytes("AA BB 35 00 04 02"));
}

// 65532 value bytes plus the 3-byte header is 65535, the most the 16-bit length holds; one byte
// more is refused and nothing is written.
TEST(EncodeValueTest, ValueTooLongForTheLengthFieldIsRefused) {
  std::vector<std::uint8_t> out;
  EXPECT_EQ(EncodeValue(1, T::displaystr, std::string(65532, 'a'), out), 65535);
  out.clear();
  EXPECT_EQ(EncodeValue(1, T::displaystr, std::string(65533, 'a'), out), -1013);
  EXPECT_TRUE(out.empty());
}

struct ConversionCase {
  T type;
  std::string text;
  std::string message;
};

TEST(EncodeValueTest, UnreadableNumbersRaiseTheConversionErrorWithCodeZero) {
  // These texts fall outside the 32-bit conversion's range, or outside uint32 for uint32 values,
  // or are not whole numbers at all. Instead of keeping low bits as int8 "300" does above, they
  // throw. Trailing spaces are refused even though leading ones pass.
  const ConversionCase cases[] = {
      {T::uint16, "abc", "'abc' is not a valid integer value"},
      {T::uint8, "", "'' is not a valid integer value"},
      {T::int32, "12 ", "'12 ' is not a valid integer value"},
      {T::uint32, "1.5", "'1.5' is not a valid integer value"},
      {T::uint32, "0x", "'0x' is not a valid integer value"},
      {T::uint32, "99999999999999999999", "'99999999999999999999' is not a valid integer value"},
      // beyond the type: never the low bits of a wider number
      {T::uint32, "4294967296", "'4294967296' is not a valid integer value"},
      {T::uint32, "4294968792", "'4294968792' is not a valid integer value"},
      {T::uint32, "-2147483649", "'-2147483649' is not a valid integer value"},
      {T::uint32, "$100000000", "'$100000000' is not a valid integer value"},
      {T::int32, "2147483648", "'2147483648' is not a valid integer value"},
      {T::int32, "-2147483649", "'-2147483649' is not a valid integer value"},
      {T::int32, "4294967295", "'4294967295' is not a valid integer value"},
      {T::uint16, "2147483648", "'2147483648' is not a valid integer value"},
      {T::int8, "4294967340", "'4294967340' is not a valid integer value"},
      {T::double_, "1,5", "'1,5' is not a valid floating point value"},
      {T::double_, "", "'' is not a valid floating point value"},
      {T::double_, "nan", "'nan' is not a valid floating point value"},
      {T::datetime, "yesterday", "'yesterday' is not a valid date and time"},
      {T::datetime, "2026/02/30", "'2026/02/30' is not a valid date and time"},
  };
  for (const auto& [type, text, message] : cases) {
    std::vector<std::uint8_t> out = Bytes("AA");
    try {
      EncodeValue(9, type, text, out);
      ADD_FAILURE() << "no error for " << text;
    } catch (const KvError& e) {
      EXPECT_EQ(std::string(e.Message()), message);
      EXPECT_EQ(e.Code(), 0);
    }
    EXPECT_EQ(out, Bytes("AA")) << "a failed encoding leaves the destination as it was";
  }
}

struct DecodeCase {
  T type;
  std::string payload;  // TLVs; the id asked for is always 07
  int result;
  std::string text;  // value after decoding (starts as "old")
};

// DecodeValue skips TLVs of other ids by their length fields and reads the first TLV with id 7.
// Any nonzero boolean byte reads as true. Display strings end at a zero byte, and trimmed strings
// also lose tabs and line feeds. MACs come back as upper-case hex.
TEST(DecodeValueTest, ReadsTheValueOfTheRequestedId) {
  const DecodeCase cases[] = {
      {T::uint8, "07 00 04 02", 0, "2"},
      {T::uint8, "01 00 04 09 07 00 04 FF", 0, "255"},
      {T::int8, "07 00 04 FF", 0, "-1"},
      {T::bool8, "07 00 04 00", 0, "false"},
      {T::bool8, "07 00 04 7F", 0, "true"},
      {T::bool16, "07 00 05 00 01", 0, "true"},
      {T::bool32, "07 00 07 00 00 00 00", 0, "false"},
      {T::int16, "07 00 05 FF FE", 0, "-2"},
      {T::uint16, "07 00 05 FF FE", 0, "65534"},
      {T::int32, "07 00 07 80 00 00 00", 0, "-2147483648"},
      {T::uint32, "07 00 07 FF FF FF FF", 0, "4294967295"},
      {T::double_, "07 00 0B 00 00 00 00 3F F0 00 00", 0, "1"},
      {T::double_, "07 00 0B 00 00 00 00 C0 04 00 00", 0, "-2.5"},
      {T::timeticks, "07 00 07 00 83 D6 01", 0, "1 day 0:00:00.01"},
      {T::datetime, "07 00 0B 00 00 00 00 40 04 00 00", 0, "1900/01/01 12:00:00 pm"},
      {T::ipaddress, "07 00 07 C0 A8 01 01", 0, "192.168.1.1"},
      {T::macaddress, "07 00 09 00 1a 2B 3c 4D 5e", 0, "001A2B3C4D5E"},
      {T::octetstr, "07 00 05 0A BC", 0, "0ABC"},
      {T::bitstr, "07 00 03", 0, ""},
      {T::displaystr, "07 00 08 61 62 00 63 64", 0, "ab"},
      {T::displaystr, "07 00 03", 0, ""},
      {T::trimstr, "07 00 08 20 20 78 20 20", 0, "x"},
      {T::trimstr, "07 00 05 09 0A", 0, ""},
      // Failures leave the value as it was.
      {T::uint8, "07 00 05 01 02", -1013, "old"},
      {T::uint8, "07 00 03", -1005, "old"},
      {T::uint8, "", -1005, "old"},
      {T::uint8, "01 00 04 02", -1005, "old"},
      {T::uint32, "07 00 05 00 01", -1013, "old"},
      // A length field below 3 makes the value length wrap to a huge count.
      {T::uint8, "07 00 00 01", -1013, "old"},
      {T::uint8, "01 00 02 07 00 04 05", -1005, "old"},
      // Types without a text form: found, nothing changes.
      {static_cast<T>(0), "07 00 04 01", 0, "old"},
      {static_cast<T>(40), "07 00 04 01", 0, "old"},
      {static_cast<T>(40), "01 00 04 01", -1005, "old"},
      // A date-time number outside the years 1 to 9999 has no text.
      {T::datetime, "07 00 0B 00 00 00 00 7F F8 00 00", -1013, "old"},
  };
  // Starting each case from "old" shows whether the call wrote the value.
  for (const auto& [type, payload, result, text] : cases) {
    std::string value = "old";
    const std::vector<std::uint8_t> bytes = Bytes(payload);
    EXPECT_EQ(DecodeValue(7, type, value, bytes), result) << payload;
    EXPECT_EQ(value, text) << payload;
  }
}

// Each payload stops before a TLV's length field says it ends, whether it is the TLV asked for or
// one being skipped. A cut-off match gives -1013, while a missing id gives -1005.
TEST(DecodeValueTest, NeverReadsPastTheEndOfThePayload) {
  const DecodeCase cases[] = {
      {T::uint8, "07 00 04", -1013, "old"},  // fixed value cut off
      {T::uint32, "07 00 07 01 02", -1013, "old"},
      {T::displaystr, "07 00 08 61 62", -1013, "old"},  // string value cut off
      {T::octetstr, "07 FF FF 00", -1013, "old"},
      {T::uint8, "07 00", -1013, "old"},  // header cut off, id matches
      {T::uint8, "07", -1013, "old"},
      {T::uint8, "01 00", -1005, "old"},  // header cut off, other id
      {T::uint8, "01 00 04 02 09", -1005, "old"},
      {T::uint8, "01 00 09 02", -1005, "old"},  // other TLV runs past the end
  };
  for (const auto& [type, payload, result, text] : cases) {
    std::string value = "old";
    // An exact-size heap copy lets the sanitizer catch any read beyond the end.
    const std::vector<std::uint8_t> bytes = Bytes(payload);
    EXPECT_EQ(DecodeValue(7, type, value, bytes), result) << payload;
    EXPECT_EQ(value, text) << payload;
  }
}

// Of two TLVs with id 7, the first wins.
TEST(DecodeValueTest, TakesTheFirstTlvOfTheId) {
  std::string value;
  EXPECT_EQ(DecodeValue(7, T::uint8, value, Bytes("07 00 04 01 07 00 04 02")), 0);
  EXPECT_EQ(value, "1");
}

struct FloatCase {
  std::string text;
  std::string decoded;
};

// Decoded doubles show up to 15 significant digits. They switch to an upper-case E with no plus
// sign or padding from 1E15 upward and below 0.0001. Encoding accepts outer spaces, a leading plus
// and a bare leading or trailing point.
TEST(DecodeValueTest, PrintsDoublesInGeneralFormatWithFifteenDigits) {
  const FloatCase cases[] = {
      {"1", "1"},
      {"0.5", "0.5"},
      {"-2.25", "-2.25"},
      {"123456789012345", "123456789012345"},
      {"1234567890123456", "1.23456789012346E15"},
      {"1e15", "1E15"},
      {"0.0001", "0.0001"},
      {"0.00001", "1E-5"},
      {"0.000012345", "1.2345E-5"},
      {"0.333333333333333333", "0.333333333333333"},
      {"100", "100"},
      {"0", "0"},
      {"  +3.5e2  ", "350"},
      {".5", "0.5"},
      {"5.", "5"},
  };
  for (const auto& [text, decoded] : cases) {
    std::vector<std::uint8_t> tlv;
    // Every double TLV is 3 + 8 = 11 bytes.
    ASSERT_EQ(EncodeValue(7, T::double_, text, tlv), 11) << text;
    std::string value;
    EXPECT_EQ(DecodeValue(7, T::double_, value, tlv), 0);
    EXPECT_EQ(value, decoded) << text;
  }
}

// Each text is already in the form the decoder prints, so encoding and then decoding must return
// it exactly. The date-times include the first and last years allowed.
TEST(DecodeValueTest, EncodedTextsOfEveryTypeComeBackUnchanged) {
  const std::pair<T, std::string> cases[] = {
      {T::bool8, "true"},
      {T::bool16, "false"},
      {T::bool32, "true"},
      {T::int8, "-128"},
      {T::uint8, "255"},
      {T::int16, "-32768"},
      {T::uint16, "65535"},
      {T::int32, "2147483647"},
      {T::uint32, "4294967295"},
      {T::double_, "3.14159265358979"},
      {T::timeticks, "497 days, 2:27:52.95"},
      {T::timeticks, "0:00:00.00"},
      {T::datetime, "2026/12/12 04:18:58 pm"},
      {T::datetime, "0001/01/01 12:00:00 am"},
      {T::datetime, "9999/12/31 11:59:59 pm"},
      {T::ipaddress, "10.0.0.138"},
      {T::macaddress, "00E04C123456"},
      {T::bitstr, "FF00"},
      {T::octetstr, "0102030405060708"},
      {T::displaystr, "Home WLAN"},
      {T::trimstr, "sip.example.net"},
  };
  for (const auto& [type, text] : cases) {
    std::vector<std::uint8_t> tlv;
    // A positive return means the TLV was written.
    ASSERT_GT(EncodeValue(42, type, text, tlv), 0) << text;
    std::string value;
    EXPECT_EQ(DecodeValue(42, type, value, tlv), 0) << text;
    EXPECT_EQ(value, text);
  }
}

}  // namespace
