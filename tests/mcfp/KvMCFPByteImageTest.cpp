/*
 * Checks the MCFP byte-image codec. It covers how value texts of each type become host-order byte
 * images and back, how short images and bad types raise catalogue errors, and how slices are cut
 * by type width. The last test repeats the binder's per-octet editing of an IP address through
 * these three functions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "CodecTestBytes.h"
#include "common/KvError.h"
#include "mcfp/MCFPByteImage.h"

namespace {

using T = MCFPValueType;

struct ImageCase {
  T type;
  std::string text;
  std::string image;  // host order
  std::string back;   // BytesToValue of the image
};

TEST(ByteImageTest, TextsTurnIntoHostOrderImagesAndBack) {
  // Booleans are 1 only for "true". Numbers skip leading spaces and a sign, stop at the first
  // non-digit and wrap, so +300 becomes 44 (0x2C). Unreadable numbers give 0. 1:00:00.00 is 360000
  // hundredths, 0x00057E40. The datetime image is the double 2.5. IP parts past four stay in the
  // image but are not read back, and an odd count of octet-string digits is padded on the left.
  const ImageCase cases[] = {
      {T::bool8, "true", "01", "true"},
      {T::bool8, "True", "00", "false"},
      {T::bool16, "true", "01 00", "true"},
      {T::bool32, "yes", "00 00 00 00", "false"},
      {T::int8, "-1", "FF", "-1"},
      {T::uint8, "  +300xyz", "2C", "44"},
      {T::uint8, "abc", "00", "0"},
      {T::int16, "-2", "FE FF", "-2"},
      {T::uint16, "4660", "34 12", "4660"},
      {T::int32, "-2147483648", "00 00 00 80", "-2147483648"},
      {T::uint32, "4294967295", "FF FF FF FF", "4294967295"},
      {T::uint32, "", "00 00 00 00", "0"},
      {T::double_, "1.5abc", "00 00 00 00 00 00 F8 3F", "1.5"},
      {T::double_, "x", "00 00 00 00 00 00 00 00", "0"},
      {T::timeticks, "1:00:00.00", "40 7E 05 00", "1:00:00.00"},
      {T::datetime, "1900/01/01 12:00:00 pm", "00 00 00 00 00 00 04 40", "1900/01/01 12:00:00 pm"},
      {T::ipaddress, "192.168.1.1", "C0 A8 01 01", "192.168.1.1"},
      {T::ipaddress, "10.0.0.1.300", "0A 00 00 01 2C", "10.0.0.1"},
      {T::macaddress, "00 11 22 33 44 55 66", "00 11 22 33 44 55 66", "00112233445566"},
      {T::octetstr, "abc", "0A BC", "0ABC"},
      {T::bitstr, "", "", ""},
      {T::displaystr, " a ", "20 61 20", " a "},
      {T::trimstr, " a ", "20 61 20", " a "},
  };
  for (const auto& [type, text, image, back] : cases) {
    const std::vector<std::uint8_t> bytes = ValueToBytes(text, type);
    EXPECT_EQ(bytes, Bytes(image)) << static_cast<int>(type) << " " << text;
    EXPECT_EQ(BytesToValue(bytes, type), back) << text;
  }
}

TEST(ByteImageTest, StringImagesEndAtTheFirstZeroByte) {
  EXPECT_EQ(BytesToValue(Bytes("61 62 00 63"), T::displaystr), "ab");
}

// Runs action and expects a KvError with exactly this code and message; no error at all counts as
// a failure.
void ExpectError(const std::function<void()>& action, int code, const std::string& message) {
  try {
    action();
    ADD_FAILURE() << "no error, expected " << code;
  } catch (const KvError& e) {
    EXPECT_EQ(e.Code(), code);
    EXPECT_EQ(std::string(e.Message()), message);
  }
}

TEST(ByteImageTest, ShortImagesAndBadTypesRaiseCatalogueErrors) {
  const std::string badValue = "Bad value of MCFP variable's (partial) data!";
  const std::string outOfRange =
      "Out of range about the starting byte index of the MCFP variable's (partial) data related "
      "to a edit!";
  const std::string badType = "Bad value type!";
  const auto image = Bytes("01 02 03 04");
  // A 1-byte uint16, a 5-byte MAC, a 3-byte address and a datetime double that is NaN each raise
  // -1018.
  ExpectError([] { BytesToValue(Bytes("01"), T::uint16); }, -1018, badValue);
  ExpectError([] { BytesToValue(Bytes("01 02 03 04 05"), T::macaddress); }, -1018, badValue);
  ExpectError([] { BytesToValue(Bytes("01 02 03"), T::ipaddress); }, -1018, badValue);
  ExpectError([] { BytesToValue(Bytes("00 00 00 00 00 00 F8 7F"), T::datetime); }, -1018, badValue);
  // A fixed-width slice must start at 0 or later and fit inside the image: 2 plus 4 bytes overruns
  // an image of 4, and starts of -1 and 5 fall outside it.
  ExpectError([&] { SliceBytes(image, 2, T::uint32); }, -1019, outOfRange);
  ExpectError([&] { SliceBytes(image, -1, T::uint8); }, -1019, outOfRange);
  ExpectError([&] { SliceBytes(image, 5, T::bool8); }, -1019, outOfRange);
  // Group, and values outside the enumeration, have no image and raise -1007.
  ExpectError([] { ValueToBytes("1", T::group); }, -1007, badType);
  ExpectError([] { ValueToBytes("1", static_cast<T>(19)); }, -1007, badType);
  ExpectError([&] { BytesToValue(image, static_cast<T>(200)); }, -1007, badType);
  ExpectError([&] { SliceBytes(image, 0, T::group); }, -1007, badType);
}

TEST(ByteImageTest, SlicesTakeTheTypesWidthOrTheRest) {
  const auto image = Bytes("C0 A8 01 01 00 50");
  // Fixed types take their width from start, and the MAC case takes all six bytes. String types
  // take the rest, which is empty at or past the end rather than an error.
  const std::tuple<int, T, std::string> cases[] = {
      {0, T::uint8, "C0"},
      {4, T::uint16, "00 50"},
      {2, T::bool16, "01 01"},
      {0, T::ipaddress, "C0 A8 01 01"},
      {0, T::macaddress, "C0 A8 01 01 00 50"},
      {3, T::displaystr, "01 00 50"},
      {6, T::octetstr, ""},
      {9, T::trimstr, ""},
  };
  for (const auto& [start, type, bytes] : cases) {
    EXPECT_EQ(SliceBytes(image, start, type), Bytes(bytes)) << start;
  }
}

TEST(ByteImageTest, AnIpAddressEditsOctetsThroughSlices) {
  // The binder's round: whole value to image, one octet per edit, image back to text.
  std::vector<std::uint8_t> image = ValueToBytes("192.168.1.1", T::ipaddress);
  EXPECT_EQ(BytesToValue(SliceBytes(image, 2, T::uint8), T::uint8), "1");
  const auto octet = ValueToBytes("254", T::uint8);
  image[2] = octet[0];
  EXPECT_EQ(BytesToValue(image, T::ipaddress), "192.168.254.1");
}

}  // namespace
