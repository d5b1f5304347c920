/*
 * Tests the wireless key generators against a scripted random source: the test queues its bytes
 * and can count how many were drawn, and with an empty queue the source still supplies bytes.
 * RandomBelow turns one byte into a number below n, rejecting the top bytes that would bias it and
 * drawing again. MakeHexKey and MakeAlnumKey build keys from it, and MakeWirelessKey picks the
 * length and alphabet from the encryption value, returning nothing for values it has no key for.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>

#include "app/WirelessKeys.h"
#include "common/KvError.h"
#include "platform/fake/ScriptedSecureRandom.h"

namespace {

using platform::ScriptedSecureRandom;

// True when every character of the key is in the alphabet, and also for an empty key.
bool AllOf(const std::string& key, const std::string& alphabet) {
  return std::all_of(key.begin(), key.end(),
                     [&](char c) { return alphabet.find(c) != std::string::npos; });
}

const std::string kUpperHex = "0123456789ABCDEF";
const std::string kAlnum = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";

TEST(WirelessKeys, ScriptedBytesGiveTheExactKey) {
  ScriptedSecureRandom source;
  // 16 divides 256: every byte is taken, its low four bits pick the digit.
  source.Queue({0x00, 0x0F, 0x10, 0xFF, 0xAB, 0x39});
  // 0x00, 0x0F, 0x10, 0xFF, 0xAB and 0x39 keep their low digits 0, F, 0, F, B and 9.
  EXPECT_EQ(MakeHexKey(source, 6), "0F0FB9");

  source.Queue({0, 9, 10, 35, 36, 61});
  // The digit order is 0-9, A-Z, a-z, so 0, 9, 10, 35, 36 and 61 give 0, 9, A, Z, a and z.
  EXPECT_EQ(MakeAlnumKey(source, 6), "09AZaz");
  EXPECT_EQ(source.Queued(), 0u);
}

// Bytes at or above the largest multiple of the range would make the low numbers likelier: they
// are drawn again.
TEST(WirelessKeys, RandomBelowRejectsTheBytesThatWouldBiasIt) {
  struct Case {
    unsigned n;
    std::uint8_t byte;
    bool taken;
    unsigned result;
  };
  constexpr std::array<Case, 10> cases{{
      {62, 247, true, 61},  // just inside 248 = 4 x 62
      {62, 248, false, 0},  // just outside
      {62, 255, false, 0},
      {25, 249, true, 24},  // 250 = 10 x 25
      {25, 250, false, 0},
      {16, 255, true, 15},  // 16 divides 256: nothing is rejected
      {256, 255, true, 255},
      {1, 255, true, 0},
      {3, 254, true, 2},  // 255 = 85 x 3
      {3, 255, false, 0},
  }};
  for (const auto& [n, byte, taken, result] : cases) {
    SCOPED_TRACE(testing::Message() << "n=" << n << " byte=" << int(byte));
    ScriptedSecureRandom source;
    // The trailing 0 is drawn only when the first byte is rejected, and then it gives the result
    // 0.
    source.Queue({byte, 0});
    const unsigned drawn = RandomBelow(source, n);
    EXPECT_EQ(source.Drawn(), taken ? 1u : 2u);
    EXPECT_EQ(drawn, taken ? result : 0u);
  }
}

TEST(WirelessKeys, RandomBelowLimits) {
  ScriptedSecureRandom source;
  // A range of 0 draws nothing and gives 0. A range above 256 cannot come from one byte, so it
  // throws.
  EXPECT_EQ(RandomBelow(source, 0), 0u);
  EXPECT_EQ(source.Drawn(), 0u);
  EXPECT_THROW(RandomBelow(source, 257), KvError);
}

TEST(WirelessKeys, AlnumKeySkipsRejectedBytes) {
  ScriptedSecureRandom source;
  // 247 gives z, 248 and 255 are rejected, 0 gives 0, 61 gives z and 62 gives 0 (62 mod 62). That
  // leaves 123 queued.
  source.Queue({247, 248, 255, 0, 61, 62, 123});
  EXPECT_EQ(MakeAlnumKey(source, 4), "z0z0");
  EXPECT_EQ(source.Drawn(), 6u);
  EXPECT_EQ(source.Queued(), 1u);
}

TEST(WirelessKeys, WPAHexKeyLengthIsDrawnFromTheSecureSourceToo) {
  struct Case {
    std::uint8_t lengthByte;
    std::size_t length;
  };
  // 250 and above are drawn again; 0 gives the shortest key, 24 the longest.
  for (const auto& [lengthByte, length] : std::array<Case, 3>{{{0, 8}, {24, 32}, {249, 32}}}) {
    ScriptedSecureRandom source;
    // 250 is rejected, so the length is 8 plus the second byte mod 25: 0 gives 8, and both 24 and
    // 249 give 32.
    source.Queue({250, lengthByte});
    const auto key = MakeWirelessKey(source, 4);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->size(), length);
    EXPECT_TRUE(AllOf(*key, kUpperHex)) << *key;
  }
}

TEST(WirelessKeys, KeyOfEachEncryption) {
  struct Case {
    int encryption;
    std::size_t minLength;
    std::size_t maxLength;
    const std::string* alphabet;
  };
  const std::array<Case, 5> cases{{
      {1, 10, 10, &kUpperHex},
      {2, 26, 26, &kUpperHex},
      {4, 8, 32, &kUpperHex},
      {5, 15, 15, &kAlnum},
      {6, 15, 15, &kAlnum},
  }};
  // Nothing is queued, so every draw in this test uses the source's own bytes.
  ScriptedSecureRandom source;
  for (const auto& [encryption, minLength, maxLength, alphabet] : cases) {
    SCOPED_TRACE(encryption);
    for (int run = 0; run < 20; ++run) {
      const auto key = MakeWirelessKey(source, encryption);
      ASSERT_TRUE(key);
      EXPECT_GE(key->size(), minLength);
      EXPECT_LE(key->size(), maxLength);
      EXPECT_TRUE(AllOf(*key, *alphabet)) << *key;
    }
  }
  // Encryption values with no key kind give an empty result rather than throwing.
  for (int encryption : {-1, 0, 3, 7}) EXPECT_FALSE(MakeWirelessKey(source, encryption));
}

// Over many draws every character turns up about equally often: no character is favoured.
TEST(WirelessKeys, AlnumCharactersAreEquallyLikely) {
  ScriptedSecureRandom source;
  std::array<int, 128> counts{};
  // Integer arithmetic gives 8260 keys of 15 characters, so each of the 62 characters should
  // appear about 1998 times, within 10%.
  constexpr int kKeys = 62 * 200 / 15 * 10;
  for (int i = 0; i < kKeys; ++i)
    for (char c : MakeAlnumKey(source, 15)) ++counts[static_cast<unsigned char>(c)];
  const double expected = kKeys * 15.0 / 62;
  for (char c : kAlnum) {
    EXPECT_NEAR(counts[static_cast<unsigned char>(c)], expected, expected * 0.1) << c;
  }
}

}  // namespace
