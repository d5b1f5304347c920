// The interface list as Winsock reports it on this machine.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/win32/WinsockInterfaceList.h"

namespace {

using platform::InterfaceEntry;

TEST(WinsockInterfaceList, ListsTheLoopbackInterfaceUpWithItsNetmask) {
  platform::WinsockInterfaceList list;
  std::vector<InterfaceEntry> entries;
  ASSERT_TRUE(list.Query(entries, 64));
  const auto loopback = std::find_if(entries.begin(), entries.end(), [](const auto& entry) {
    return entry.address == 0x7F000001u;
  });
  ASSERT_NE(loopback, entries.end());
  EXPECT_EQ(loopback->flags & (InterfaceEntry::kUp | InterfaceEntry::kLoopback),
            InterfaceEntry::kUp | InterfaceEntry::kLoopback);
  EXPECT_EQ(loopback->netmask, 0xFF000000u);
  for (const auto& entry : entries) {
    // one of the two addresses at most, as the flags say
    EXPECT_FALSE(entry.broadcast != 0 && entry.destination != 0);
  }
}

TEST(WinsockInterfaceList, StopsAtTheLimitItIsGiven) {
  platform::WinsockInterfaceList list;
  std::vector<InterfaceEntry> all;
  ASSERT_TRUE(list.Query(all, 64));
  ASSERT_FALSE(all.empty());
  std::vector<InterfaceEntry> some{InterfaceEntry{}};  // replaced, not appended to
  ASSERT_TRUE(list.Query(some, 0));
  EXPECT_TRUE(some.empty());
  ASSERT_TRUE(list.Query(some, 1));
  ASSERT_EQ(some.size(), 1u);
  EXPECT_EQ(some[0].address, all[0].address);
}

}  // namespace
