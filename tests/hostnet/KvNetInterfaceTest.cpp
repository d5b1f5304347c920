/*
 * Tests EnumerateInterfaces, which turns a platform interface list into at most ten KvNetInterface
 * records, with text addresses, masks, flags and a gateway found from the registry for the given
 * OS family. Entries come from a FixedInterfaceList built with Entry, so their order, flags and
 * failure are under test control, and the nt.reg fixture supplies gateways for the two card
 * addresses. Records are prefilled with stale text to show that slots not filled are cleared. The
 * last test runs against this host's real getifaddrs list.
 */
#include <gtest/gtest.h>

#include "HostFakes.h"
#include "hostnet/KvNetInterface.h"
#include "platform/posix/GetifaddrsInterfaceList.h"

using hostnet_test::FakeFacts;
using hostnet_test::LoadFixture;
using platform::FixedInterfaceList;
using platform::InterfaceEntry;
using platform::MemoryRegistry;

namespace {

constexpr std::uint32_t kLoopback = 0x7F000001;
constexpr std::uint32_t kCardA = 0x0A000003;  // 10.0.0.3, static in nt.reg
constexpr std::uint32_t kCardB = 0xC0A8010A;  // 192.168.1.10, on DHCP in nt.reg

InterfaceEntry Entry(std::uint32_t address) {
  InterfaceEntry entry;
  entry.address = address;
  entry.netmask = address == kLoopback ? 0xFF000000 : 0xFFFFFF00;
  entry.flags = InterfaceEntry::kUp |
                (address == kLoopback ? InterfaceEntry::kLoopback
                                      : InterfaceEntry::kBroadcast | InterfaceEntry::kMulticast);
  if (address != kLoopback) entry.broadcast = address | 0xFF;
  return entry;
}

// Addresses of the first count records only; the rest of the fixed-size array is ignored.
std::vector<std::string> Addresses(const KvNetInterfaces& records, std::size_t count) {
  std::vector<std::string> addresses;
  for (std::size_t i = 0; i < count; ++i) addresses.push_back(records[i].address);
  return addresses;
}

TEST(EnumerateInterfaces, PutsTheLoopbackEntriesLast) {
  struct Case {
    std::vector<std::uint32_t> platformOrder;
    std::vector<std::string> records;
  };
  const Case cases[] = {
      {{kLoopback, kCardA, kCardB}, {"10.0.0.3", "192.168.1.10", "127.0.0.1"}},
      {{kCardA, kLoopback, kLoopback}, {"10.0.0.3", "127.0.0.1", "127.0.0.1"}},
      {{kLoopback}, {"127.0.0.1"}},
      {{kCardB, kCardA}, {"192.168.1.10", "10.0.0.3"}},
      // Only 127.0.0.1 itself counts as the loopback.
      {{0x7F000002, kCardA}, {"127.0.0.2", "10.0.0.3"}},
  };
  MemoryRegistry registry;
  LoadFixture(registry, "nt.reg");
  const auto facts = FakeFacts(WinXP);
  for (const auto& [order, expected] : cases) {
    std::vector<InterfaceEntry> entries;
    for (auto address : order) entries.push_back(Entry(address));
    FixedInterfaceList list(entries);
    KvNetInterfaces records;
    // With at most three entries, slot 9 is never filled, so its stale text must be cleared by the
    // call.
    records[9].address = "stale";
    const std::size_t count = EnumerateInterfaces(list, registry, facts, records);
    EXPECT_EQ(Addresses(records, count), expected);
    EXPECT_EQ(records[9].address, "");
  }
}

TEST(EnumerateInterfaces, FillsEachRecordFromItsOwnEntry) {
  MemoryRegistry registry;
  LoadFixture(registry, "nt.reg");
  // Two loopback entries in front must not shift the gateways onto other records.
  InterfaceEntry pointToPoint = Entry(kCardB);
  // A point-to-point entry has no broadcast address but a destination, which must appear as
  // destinationAddress instead.
  pointToPoint.flags = InterfaceEntry::kUp | InterfaceEntry::kPointToPoint;
  pointToPoint.broadcast = 0;
  pointToPoint.destination = 0xC0A80101;
  FixedInterfaceList list({Entry(kLoopback), Entry(kLoopback), Entry(kCardA), pointToPoint});
  KvNetInterfaces records;
  // The two loopbacks move to slots 2 and 3, so records 0 and 1 must still carry the gateways of
  // their own cards.
  ASSERT_EQ(EnumerateInterfaces(list, registry, FakeFacts(WinXP), records), 4u);

  const KvNetInterface& a = records[0];
  EXPECT_EQ(a.address, "10.0.0.3");
  EXPECT_EQ(a.broadcastAddress, "10.0.0.255");
  EXPECT_EQ(a.destinationAddress, "");
  EXPECT_EQ(a.netmask, "255.255.255.0");
  EXPECT_EQ(a.gateway, "10.0.0.1");
  EXPECT_TRUE(a.isUp && a.isBroadcast && a.isMulticast);
  EXPECT_FALSE(a.isLoopback || a.isPointToPoint);

  const KvNetInterface& b = records[1];
  EXPECT_EQ(b.gateway, "192.168.1.1");
  EXPECT_EQ(b.destinationAddress, "192.168.1.1");
  EXPECT_TRUE(b.isPointToPoint);
  EXPECT_FALSE(b.isBroadcast);

  // Loopback records get the /8 mask as text and no gateway.
  for (std::size_t i : {2u, 3u}) {
    EXPECT_EQ(records[i].address, "127.0.0.1");
    EXPECT_EQ(records[i].netmask, "255.0.0.0");
    EXPECT_EQ(records[i].gateway, "");
    EXPECT_TRUE(records[i].isLoopback);
  }
}

TEST(EnumerateInterfaces, AFailedListGivesNoRecordsAndALongOneTheFirstTen) {
  MemoryRegistry registry;
  const auto facts = FakeFacts(WinLater);
  KvNetInterfaces records;
  records[0].address = "stale";
  // The second argument makes the list report failure, so its single entry must not be used.
  FixedInterfaceList failing({Entry(kCardA)}, true);
  EXPECT_EQ(EnumerateInterfaces(failing, registry, facts, records), 0u);
  EXPECT_EQ(records[0].address, "");

  std::vector<InterfaceEntry> many;
  for (std::uint32_t i = 1; i <= 12; ++i) many.push_back(Entry(0x0A000000 + i));
  FixedInterfaceList longList(many);
  ASSERT_EQ(EnumerateInterfaces(longList, registry, facts, records), 10u);
  EXPECT_EQ(records[9].address, "10.0.0.10");
}

TEST(EnumerateInterfaces, ThisHostListsItsLoopbackLast) {
  MemoryRegistry registry;
  platform::GetifaddrsInterfaceList list;
  KvNetInterfaces records;
  const std::size_t count = EnumerateInterfaces(list, registry, FakeFacts(WinLater), records);
  ASSERT_GE(count, 1u);
  bool sawLoopback = false;
  for (std::size_t i = 0; i < count; ++i) {
    if (records[i].address == "127.0.0.1")
      sawLoopback = true;
    else
      EXPECT_FALSE(sawLoopback) << "a card after the loopback at " << i;
  }
}

}  // namespace
