#include <gtest/gtest.h>

#include "HostFakes.h"
#include "hostnet/HostTcpIpState.h"

using hostnet_test::Bytes;
using hostnet_test::CountingRegistry;
using hostnet_test::FakeFacts;
using hostnet_test::LoadFixture;
using platform::MemoryRegistry;
using platform::RegistryType;

namespace {

constexpr auto kMachine = platform::RegistryRoot::LocalMachine;
const std::string kNetTrans = hostkeys::kNetTrans;
const std::string kInterfaces = hostkeys::kTcpipInterfaces;

TEST(OsFamily, ClassifiesTheVersionWord) {
  struct Case {
    std::uint32_t version;
    OsFamily family;
  };
  constexpr Case cases[] = {
      {0x00000004, Win95NT4},  // 95, NT 4.0
      {0xC3B60004, Win95NT4},  // 95 with its build number and 9x bit
      {0x80000A04, Win98Me},   // 98
      {0xC0005A04, Win98Me},   // Me
      {0x00003303, Win98Me},   // NT 3.51
      {0x00000005, Win2000},  {0x00000105, WinXP},    {0x00000205, WinXP},
      {0x00000006, WinLater}, {0x0000000A, WinLater}, {0x00000000, WinLater},
  };
  for (const auto& [version, family] : cases) {
    EXPECT_EQ(OsFamilyFromVersion(version), family) << std::hex << version;
  }
}

TEST(HostTcpIpState, Win95AndNt4AnswerWithoutTouchingTheRegistry) {
  CountingRegistry registry;
  LoadFixture(registry, "win9x.reg");
  LoadFixture(registry, "nt.reg");
  const auto facts = FakeFacts(Win95NT4);
  EXPECT_FALSE(IsHostOnDhcp(registry, facts));
  EXPECT_EQ(GetGatewayForAddress(registry, facts, "192.168.0.5"), "");
  EXPECT_EQ(registry.opens, 0);
}

TEST(HostTcpIpState, Win9xIsOnDhcpUnlessABindingHasAStaticAddress) {
  const auto facts = FakeFacts(Win98Me);
  MemoryRegistry registry;
  LoadFixture(registry, "win9x.reg");
  EXPECT_FALSE(IsHostOnDhcp(registry, facts));

  // The static binding turned into the DHCP placeholder, an empty text, or no value at all.
  registry.Put(kMachine, kNetTrans + "\\0000", "IPAddress", RegistryType::String,
               Bytes(std::string_view("0.0.0.0\0", 8)));
  EXPECT_TRUE(IsHostOnDhcp(registry, facts));
  registry.Put(kMachine, kNetTrans + "\\0000", "IPAddress", RegistryType::String, {0});
  EXPECT_TRUE(IsHostOnDhcp(registry, facts));

  MemoryRegistry none;
  EXPECT_TRUE(IsHostOnDhcp(none, facts));  // no NetTrans key at all
  EXPECT_EQ(registry.OpenKeys(), 0u);
}

TEST(HostTcpIpState, Win9xGatewayComesFromTheBindingWithThatAddress) {
  const auto facts = FakeFacts(Win98Me);
  MemoryRegistry registry;
  LoadFixture(registry, "win9x.reg");
  EXPECT_EQ(GetGatewayForAddress(registry, facts, "192.168.0.5"), "192.168.0.1");
  EXPECT_EQ(GetGatewayForAddress(registry, facts, "0.0.0.0"), "10.1.1.1");
  EXPECT_EQ(GetGatewayForAddress(registry, facts, "192.168.0.6"), "");
  EXPECT_EQ(GetGatewayForAddress(registry, facts, "192.168.0.5 "), "");
}

TEST(HostTcpIpState, NtGatewayFollowsEachInterfacesOwnDhcpSetting) {
  MemoryRegistry registry;
  LoadFixture(registry, "nt.reg");
  struct Case {
    const char* address;
    const char* gateway;
  };
  const Case cases[] = {
      {"192.168.1.10", "192.168.1.1"},  // {A}: DHCP names, a plain string read as a list
      {"10.0.0.2", "10.0.0.1"},         // {B}: static names despite a stale DHCP value
      {"10.0.0.3", "10.0.0.1"},         // second address shares the last gateway
      {"172.16.0.9", "172.16.0.1"},     // {C}: the gateway does not need an adapter marker
      {"0.0.0.0", ""},                  // {A} lists it statically, but DHCP is on there
      {"10.9.9.9", ""},
  };
  for (OsFamily family : {Win2000, WinXP, WinLater}) {
    const auto facts = FakeFacts(family);
    for (const auto& [address, gateway] : cases) {
      EXPECT_EQ(GetGatewayForAddress(registry, facts, address), gateway) << address;
    }
  }
  EXPECT_EQ(registry.OpenKeys(), 0u);
}

TEST(HostTcpIpState, NtGatewayOfALaterInterfaceWinsAndEmptyGatewayListsAreSkipped) {
  const auto facts = FakeFacts(WinXP);
  MemoryRegistry registry;
  LoadFixture(registry, "nt.reg");
  const std::string later = kInterfaces + "\\{D}";
  registry.Put(kMachine, later, "IPAddress", RegistryType::MultiString,
               Bytes(std::string_view("10.0.0.2\0\0", 10)));
  registry.Put(kMachine, later, "DefaultGateway", RegistryType::MultiString,
               Bytes(std::string_view("10.0.0.254\0\0", 12)));
  EXPECT_EQ(GetGatewayForAddress(registry, facts, "10.0.0.2"), "10.0.0.254");

  // A later interface with the address but no gateway keeps the earlier answer.
  registry.Put(kMachine, later, "DefaultGateway", RegistryType::MultiString, {0, 0});
  EXPECT_EQ(GetGatewayForAddress(registry, facts, "10.0.0.2"), "10.0.0.1");

  // Positions pair up even across an empty entry.
  registry.Put(kMachine, later, "IPAddress", RegistryType::MultiString,
               Bytes(std::string_view("\0"
                                      "10.5.0.2\0\0",
                                      11)));
  registry.Put(kMachine, later, "DefaultGateway", RegistryType::MultiString,
               Bytes(std::string_view("10.5.0.100\0"
                                      "10.5.0.1\0\0",
                                      21)));
  EXPECT_EQ(GetGatewayForAddress(registry, facts, "10.5.0.2"), "10.5.0.1");
}

TEST(HostTcpIpState, NtIsOnDhcpOnlyThroughAnAdapterInterface) {
  const auto facts = FakeFacts(WinXP);
  MemoryRegistry registry;
  LoadFixture(registry, "nt.reg");
  EXPECT_TRUE(IsHostOnDhcp(registry, facts));

  // Without {A}: {B} is static and {C}, on DHCP, is not an adapter.
  ASSERT_TRUE(
      registry.LoadRegText("REGEDIT4\n[-HKEY_LOCAL_MACHINE\\" + kInterfaces + "\\{A}]\n").ok);
  EXPECT_FALSE(IsHostOnDhcp(registry, facts));

  // A marker of the wrong size does not count.
  registry.Put(kMachine, kInterfaces + "\\{C}", "InterfaceMetric", RegistryType::Dword, {1, 0});
  EXPECT_FALSE(IsHostOnDhcp(registry, facts));
  registry.Put(kMachine, kInterfaces + "\\{C}", "AddressType", RegistryType::Dword, {0, 0, 0, 0});
  EXPECT_TRUE(IsHostOnDhcp(registry, facts));

  MemoryRegistry none;
  EXPECT_FALSE(IsHostOnDhcp(none, facts));
  EXPECT_EQ(GetGatewayForAddress(none, facts, "10.0.0.2"), "");
}

TEST(HostTcpIpState, NtFallsBackToTheDc21x41KeyOnlyWithoutTheTcpipKey) {
  const auto facts = FakeFacts(Win2000);
  MemoryRegistry registry;
  LoadFixture(registry, "dc21x41.reg");
  const std::string card = std::string(hostkeys::kDc21x41Tcpip) + "\\Card1";
  EXPECT_EQ(GetGatewayForAddress(registry, facts, "10.0.0.7"), "10.0.0.1");
  EXPECT_FALSE(IsHostOnDhcp(registry, facts));
  registry.Put(kMachine, card, "EnableDHCP", RegistryType::Dword, {1, 0, 0, 0});
  EXPECT_TRUE(IsHostOnDhcp(registry, facts));

  // Once the Tcpip key exists, even empty, the DC21X41 key is no longer looked at.
  registry.CreateKey(kMachine, kInterfaces);
  EXPECT_FALSE(IsHostOnDhcp(registry, facts));
}

}  // namespace
