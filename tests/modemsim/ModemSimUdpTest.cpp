// The client and the simulator over real UDP on 127.0.0.1.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>

#include "ModemSim.h"
#include "common/KvError.h"
#include "mcfp/KvMCFPRequest.h"
#include "mcfp/MCFPTables.h"
#include "platform/posix/PollEventLoop.h"
#include "platform/posix/UdpNetwork.h"

namespace {

class UdpRoundTrip : public ::testing::Test {
 protected:
  UdpRoundTrip() : network(loop), root(nullptr) {
    ModemSimOptions options;
    options.address = {platform::kLoopbackHost, 0};
    modem = std::make_unique<ModemSim>(loop, network, options);
    const std::string target = modem->Address().ToString();
    setenv("DSLSETUP_MCFP_TARGET", target.c_str(), 1);
    CreateSharedClient(&root, loop, network);
    unsetenv("DSLSETUP_MCFP_TARGET");
    DefaultMCFPDevice() = {modem->Mac(), "tovek"};
  }

  platform::PollEventLoop loop;
  platform::UdpNetwork network;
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
  EXPECT_EQ(request.Variables().At(0).value, "wireless");
  request.Variables().At(0).value = "home";
  request.Variables().At(2).value = "WPA2-PSK(ASCII)";
  request.Variables().At(4).value = "a long passphrase";
  request.Set();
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
  EXPECT_EQ(modem->Requests().size(), 5u);
}

TEST(UdpNetwork, LoopbackOnlyRefusesOtherDestinations) {
  platform::PollEventLoop loop;
  platform::UdpNetwork network(loop, true);
  auto socket = network.Open({0, 0});
  ASSERT_TRUE(socket);
  const std::uint8_t byte = 0;
  // Refused before anything reaches the wire.
  EXPECT_FALSE(socket->SendTo({platform::kBroadcastHost, 64512}, {&byte, 1}));
  EXPECT_FALSE(socket->SendTo({0x0A000001, 64512}, {&byte, 1}));
  auto receiver = network.Open({platform::kLoopbackHost, 0});
  ASSERT_TRUE(receiver);
  EXPECT_TRUE(socket->SendTo(receiver->LocalAddress(), {&byte, 1}));
}

TEST(UdpNetwork, ClientRefusedByTheLoopbackGuardRaises1009) {
  platform::PollEventLoop loop;
  platform::UdpNetwork network(loop, true);
  KvMCFPClient client(nullptr, loop, network, {platform::kBroadcastHost, mcfp::kPort});
  try {
    client.SendRequest("FFFFFFFFFFFF", "", KvMCFPVarList(DiscoveryTable), mcfp::kDiscover, nullptr,
                       nullptr, 1);
    ADD_FAILURE() << "sent";
  } catch (const KvError& error) {
    EXPECT_EQ(error.Code(), -1009);
  }
}

TEST(ModemSimProgram, PrintsReadyWithItsAddress) {
  int out[2];
  ASSERT_EQ(pipe(out), 0);
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    dup2(out[1], STDOUT_FILENO);
    close(out[0]);
    execl(MODEMSIM_PATH, "modemsim", "--host", "127.0.0.1", "--port", "0", "--mac", "0050ba00abcd",
          static_cast<char*>(nullptr));
    _exit(127);
  }
  close(out[1]);
  FILE* stream = fdopen(out[0], "r");
  char line[256] = {};
  const bool read = std::fgets(line, sizeof line, stream) != nullptr;
  kill(child, SIGTERM);
  int status = 0;
  waitpid(child, &status, 0);
  std::fclose(stream);
  ASSERT_TRUE(read);
  char host[64] = {};
  unsigned port = 0;
  char mac[64] = {};
  ASSERT_EQ(std::sscanf(line, "READY %63s %u %63s", host, &port, mac), 3) << line;
  EXPECT_STREQ(host, "127.0.0.1");
  EXPECT_GT(port, 0u);
  EXPECT_STREQ(mac, "0050BA00ABCD");
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}
