/*
 * Checks platform::Md5 against known digests for inputs from empty to eighty bytes. Each digest is
 * printed as lowercase hex and compared as text.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>

#include "platform/Md5.h"

namespace {

// Each byte becomes two hex digits; the third char holds snprintf's terminator. A 16-byte digest
// therefore gives 32 characters.
std::string Hex(const platform::Md5Digest& digest) {
  std::string hex;
  char two[3];
  for (const auto byte : digest) {
    std::snprintf(two, sizeof two, "%02x", byte);
    hex += two;
  }
  return hex;
}

TEST(Md5, MatchesTheRfc1321TestSuite) {
  struct Case {
    const char* input;
    const char* digest;
  };
  constexpr std::array cases{
      Case{"", "d41d8cd98f00b204e9800998ecf8427e"},
      Case{"a", "0cc175b9c0f1b6a831c399e269772661"},
      Case{"abc", "900150983cd24fb0d6963f7d28e17f72"},
      Case{"message digest", "f96b697d7cb7938d525a2f31aaf161d0"},
      Case{"abcdefghijklmnopqrstuvwxyz", "c3fcd3d76192e4007dfb496cca67e13b"},
      Case{"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789",
           "d174ab98d277d9f5a5611c2c9f419d9f"},
  };
  for (const auto& [input, digest] : cases) {
    const std::string text(input);
    // Md5 takes a span of unsigned bytes, so the string's chars are viewed as uint8_t without
    // copying.
    const auto bytes = std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size());
    EXPECT_EQ(Hex(platform::Md5(bytes)), digest) << '"' << input << '"';
  }
  // Eighty bytes are more than one 64-byte MD5 block, so this digest covers input that runs past
  // the first block.
  std::string eightyDigits;
  for (int i = 0; i < 8; ++i) eightyDigits += "1234567890";
  const auto bytes =
      std::span(reinterpret_cast<const std::uint8_t*>(eightyDigits.data()), eightyDigits.size());
  EXPECT_EQ(Hex(platform::Md5(bytes)), "57edf4a22be3c955ac49da2e2107b67a");
}

}  // namespace
