// CNG randomness and the system facts from Windows itself.
#include <gtest/gtest.h>
#include <windows.h>

#include <array>
#include <set>

#include "common/KvError.h"
#include "platform/win32/CngSecureRandom.h"
#include "platform/win32/Win32SystemFacts.h"

namespace {

TEST(CngSecureRandom, FillsEveryByteAndNeverRepeatsABlock) {
  platform::CngSecureRandom random;
  std::set<std::array<std::uint8_t, 16>> seen;
  std::array<int, 256> counts{};
  for (int round = 0; round < 64; ++round) {
    std::array<std::uint8_t, 16> block{};
    random.Fill(block);
    EXPECT_TRUE(seen.insert(block).second);
    for (const auto byte : block) ++counts[byte];
  }
  // 1024 bytes: a source stuck on a few values would leave most of them unused.
  int used = 0;
  for (const int count : counts) used += count > 0;
  EXPECT_GT(used, 200);
  random.Fill({});  // nothing asked, nothing done
}

TEST(Win32SystemFacts, ReportsTheRealNtVersionAndThisProcess) {
  platform::Win32SystemFacts facts;
  const std::uint32_t word = facts.VersionWord();
  EXPECT_EQ(word & 0x80000000u, 0u);  // NT family
  EXPECT_GE(word & 0xFFu, 5u);        // Windows 2000 or later
  EXPECT_EQ(facts.ProcessId(), ::GetCurrentProcessId());
}

}  // namespace
