// The host side as it stands on a POSIX system: no registry, the newest Windows family.
#include <gtest/gtest.h>

#include "hostnet/HostTcpIpState.h"
#include "platform/posix/EmptyRegistry.h"
#include "platform/posix/PosixSystemFacts.h"

namespace {

TEST(HostTcpIpState, ThisHostIsTheNewestFamilyWithARegistryWhereNoKeyOpens) {
  const platform::PosixSystemFacts facts;
  EXPECT_EQ(GetOsFamily(facts), WinLater);
  platform::EmptyRegistry registry;
  EXPECT_FALSE(IsHostOnDhcp(registry, facts));
  EXPECT_EQ(GetGatewayForAddress(registry, facts, "127.0.0.1"), "");
}

}  // namespace
