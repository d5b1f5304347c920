/*
 * Checks two things. OpenSSLSecureRandom must give differing, not all-zero blocks and accept an
 * empty span. ScriptedSecureRandom must hand out queued bytes first, then the sequence an unqueued
 * instance starts with, counting every byte drawn.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "platform/fake/ScriptedSecureRandom.h"
#include "platform/posix/OpenSSLSecureRandom.h"

namespace {

TEST(OpenSSLSecureRandom, FillsWithBytesThatDifferFromCallToCall) {
  platform::OpenSSLSecureRandom source;
  std::array<std::uint8_t, 32> first{};
  std::array<std::uint8_t, 32> second{};
  source.Fill(first);
  source.Fill(second);
  EXPECT_NE(first, second);  // equal by chance once in 2^256
  EXPECT_NE(first, (std::array<std::uint8_t, 32>{}));
  source.Fill(std::span<std::uint8_t>());
}

TEST(ScriptedSecureRandom, HandsOutTheQueuedBytesThenAFixedSequence) {
  platform::ScriptedSecureRandom a;
  platform::ScriptedSecureRandom b;
  a.Queue({7, 8});
  std::vector<std::uint8_t> fromA(6);
  std::vector<std::uint8_t> fromB(4);
  a.Fill(fromA);
  b.Fill(fromB);
  EXPECT_EQ(fromA[0], 7);
  EXPECT_EQ(fromA[1], 8);
  // b had nothing queued, so a's bytes after the queue match b's first four.
  EXPECT_EQ(std::vector<std::uint8_t>(fromA.begin() + 2, fromA.end()), fromB);
  EXPECT_EQ(a.Drawn(), 6u);
}

}  // namespace
