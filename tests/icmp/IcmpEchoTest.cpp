/*
 * Checks the echo-request builder and the checksum against a reference checksum written here, then
 * checks the ICMP error table. The reference sums big-endian words and complements the folded sum.
 * Each built request is copied with its checksum bytes zeroed, summed with the reference and
 * compared byte by byte, then checked whole with InternetChecksum.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "icmp/IcmpEcho.h"
#include "icmp/KvICMPError.h"

namespace {

// The checksum as RFC 1071 defines it: big-endian words, the result in network order.
std::uint16_t NetworkOrderChecksum(const std::vector<std::uint8_t>& data) {
  // Worked example: bytes 01 02 03 make the words 0x0102 and 0x0300, because an odd last byte is
  // padded with a zero low byte. They sum to 0x0402, and the result is 0xFBFD.
  std::uint32_t sum = 0;
  for (std::size_t i = 0; i < data.size(); i += 2)
    sum += data[i] << 8 | (i + 1 < data.size() ? data[i + 1] : 0);
  while (sum >> 16) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<std::uint16_t>(~sum);
}

TEST(EchoRequest, CarriesHostOrderFieldsAndTheStandardChecksum) {
  const std::uint8_t payload[] = {'P', 'i', 'n', 'g', ' ', 'H', 'e', 'l', 'l', 'o', '!', 0};
  for (std::uint16_t sequence : {0, 1, 0x1234, 0xFFFF}) {
    const auto message = BuildEchoRequest(0xBEEF, sequence, 0x01020304, payload);
    // 24 bytes: type, code, checksum, identifier and sequence (8), the 32-bit value at offset 8
    // (4), and the 12 payload bytes including their zero.
    ASSERT_EQ(message.size(), 24u);
    EXPECT_EQ(message[0], 8);
    EXPECT_EQ(message[1], 0);
    EXPECT_EQ(LoadHost16(&message[4]), 0xBEEF);
    EXPECT_EQ(LoadHost16(&message[6]), sequence);
    EXPECT_EQ(LoadHost32(&message[8]), 0x01020304u);
    EXPECT_EQ(std::memcmp(&message[12], payload, sizeof payload), 0);

    auto zeroed = message;
    // The checksum is taken over the message with its own field zeroed, so the reference must see
    // those two bytes as 0.
    zeroed[2] = zeroed[3] = 0;
    const std::uint16_t expected = NetworkOrderChecksum(zeroed);
    EXPECT_EQ(message[2], expected >> 8);
    EXPECT_EQ(message[3], expected & 0xFF);
    EXPECT_EQ(InternetChecksum(message), 0);  // a correct message sums to all ones
  }
}

TEST(EchoRequest, ChecksumsAnOddLengthLikeAZeroPaddedOne) {
  const std::vector<std::uint8_t> odd = {8, 0, 0, 0, 1, 2, 3, 4, 5, 6, 7, 8, 0xAB};
  auto padded = odd;
  padded.push_back(0);
  EXPECT_EQ(InternetChecksum(odd), InternetChecksum(padded));
  const std::uint16_t network = NetworkOrderChecksum(odd);
  const std::uint16_t stored = InternetChecksum(odd);
  // Only the low byte is compared, and it must hold the RFC value's high byte.
  EXPECT_EQ(stored & 0xFF, network >> 8);
}

TEST(KvICMPError, TheBuiltInTableAndItsCodes) {
  struct Case {
    int index;
    int code;
    const char* text;
  };
  const Case cases[] = {
      {kICMPOk, 0, "Ok!"},
      {kICMPSocketNotReady, -1201, "Socket not ready!Please check if the network is ready."},
      {kICMPReadWriteError, -1202, "Socket read/write error!"},
      {kICMPBadPacket, -1203, "Bad ICMP packet!"},
      {kICMPTimeout, -1204, "Connection timeout!"},
      {kICMPUnknown, -1205, "Unknown error!"},
  };
  for (const auto& [index, code, text] : cases) {
    EXPECT_EQ(ICMPErrorCode(index), code);
    EXPECT_STREQ(ICMPMessageText(index), text);
  }
}

}  // namespace
