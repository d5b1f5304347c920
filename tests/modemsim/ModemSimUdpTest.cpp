// The client and the simulator over real UDP on 127.0.0.1.
#include <gtest/gtest.h>

#include "../support/Environment.h"
#include "ModemSim.h"
#include "common/KvError.h"
#include "mcfp/KvMCFPRequest.h"
#include "mcfp/MCFPTables.h"
#include "platform/SystemLoop.h"

namespace {

class UdpRoundTrip : public ::testing::Test {
 protected:
  UdpRoundTrip()
      : loop(platform::MakeSystemEventLoop()),
        network(platform::MakeSystemDatagramNetwork(*loop)),
        root(nullptr) {
    ModemSimOptions options;
    // Port 0 lets the system choose a free loopback port; Address() reports the one chosen.
    options.address = {platform::kLoopbackHost, 0};
    modem = std::make_unique<ModemSim>(*loop, *network, options);
    const std::string target = modem->Address().ToString();
    // The variable is set only around CreateSharedClient, which the first assertion shows takes it
    // as the client's destination. It is removed afterwards so later tests do not inherit it.
    SetEnvironment("DSLSETUP_MCFP_TARGET", target.c_str());
    CreateSharedClient(&root, *loop, *network);
    UnsetEnvironment("DSLSETUP_MCFP_TARGET");
    DefaultMCFPDevice() = {modem->Mac(), "tovek"};
  }

  std::unique_ptr<platform::EventLoop> loop;
  std::unique_ptr<platform::DatagramNetwork> network;
  std::unique_ptr<ModemSim> modem;
  TComponent root;
};

}  // namespace

TEST_F(UdpRoundTrip, DiscoverGetSetAndAWrongPassword) {
  ASSERT_EQ(SharedClient()->Destination(), modem->Address());

  KvMCFPRequest discovery;
  discovery.Variables().Assign(KvMCFPVarList(DiscoveryTable));
  discovery.SetTargetMAC("FFFFFFFFFFFF");
  discovery.SetTimeOut(20);
  ASSERT_TRUE(discovery.Discover(true));
  EXPECT_EQ(discovery.Variables().At(0).members->At(0).value, "DSL-X530N");
  EXPECT_EQ(discovery.Variables().At(0).members->At(1).value, modem->Mac());

  KvMCFPRequest request;
  request.Variables().Assign(KvMCFPVarList(WirelessSecurityTable));
  request.Get();
  // "wireless" is the factory value at index 0 of the wireless security table.
  EXPECT_EQ(request.Variables().At(0).value, "wireless");
  request.Variables().At(0).value = "home";
  request.Variables().At(2).value = "WPA2-PSK(ASCII)";
  request.Variables().At(4).value = "a long passphrase";
  request.Set();
  // The local edit must be overwritten by the get, which shows the value came back from the
  // simulator.
  request.Variables().At(0).value = "changed locally";
  request.Get();
  EXPECT_EQ(request.Variables().At(0).value, "home");
  EXPECT_EQ(request.Variables().At(2).value, "WPA2-PSK(ASCII)");

  request.SetLoginPassword("wrong");
  try {
    request.Get();
    ADD_FAILURE() << "no error";
  } catch (const KvError& error) {
    EXPECT_EQ(error.Code(), -1011);
    EXPECT_STREQ(error.Message(), "Password Error!");
  }
  // Five requests reach the simulator, the refused one included: discovery, get, set, get and the
  // wrong-password get.
  EXPECT_EQ(modem->Requests().size(), 5u);
}

TEST(UdpNetwork, LoopbackOnlyRefusesOtherDestinations) {
  const auto loop = platform::MakeSystemEventLoop();
  // Passing true restricts the network to loopback, so sends to other hosts fail at SendTo.
  const auto network = platform::MakeSystemDatagramNetwork(*loop, true);
  auto socket = network->Open({0, 0});
  ASSERT_TRUE(socket);
  const std::uint8_t byte = 0;
  // Refused before anything reaches the wire.
  EXPECT_FALSE(socket->SendTo({platform::kBroadcastHost, 64512}, {&byte, 1}));
  EXPECT_FALSE(socket->SendTo({0x0A000001, 64512}, {&byte, 1}));
  auto receiver = network->Open({platform::kLoopbackHost, 0});
  ASSERT_TRUE(receiver);
  // A loopback destination is still sent.
  EXPECT_TRUE(socket->SendTo(receiver->LocalAddress(), {&byte, 1}));
}

TEST(UdpNetwork, ClientRefusedByTheLoopbackGuardRaises1009) {
  const auto loop = platform::MakeSystemEventLoop();
  const auto network = platform::MakeSystemDatagramNetwork(*loop, true);
  // The client's destination is broadcast, which the guarded network refuses; SendRequest reports
  // that as KvError -1009.
  KvMCFPClient client(nullptr, *loop, *network, {platform::kBroadcastHost, mcfp::kPort});
  try {
    client.SendRequest("FFFFFFFFFFFF", "", KvMCFPVarList(DiscoveryTable), mcfp::kDiscover, nullptr,
                       nullptr, 1);
    ADD_FAILURE() << "sent";
  } catch (const KvError& error) {
    EXPECT_EQ(error.Code(), -1009);
  }
}
