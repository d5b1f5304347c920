/*
 * Tests that DesktopHostNetwork routes DHCP switching to a wired network service, and that it logs
 * a reason line for each state the service reports. A second test checks that restart and
 * interface listing go through recording fakes for processes and interfaces. Every collaborator is
 * injected through the constructor, and the log stream may be null.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "HostFakes.h"
#include "hostnet/DesktopHostNetwork.h"
#include "platform/fake/RecordingProcesses.h"

namespace {

using Ipv4Method = platform::WiredNetworkService::Ipv4Method;

// A network service in a given state that counts the switches asked of it.
class FakeService : public platform::WiredNetworkService {
 public:
  const char* Name() const override { return "FakeNM"; }
  Ipv4Method ActiveWiredMethod() override { return method; }
  bool SwitchActiveWiredToAutomatic() override {
    ++switches;
    return accepts;
  }
  // The state the service reports, whether it accepts a switch, and how many switches were asked
  // of it.
  Ipv4Method method = Ipv4Method::Other;
  bool accepts = true;
  int switches = 0;
};

TEST(DesktopHostNetworkTest, SwitchGoesToTheServiceWhereItCanAndSaysWhy) {
  struct Case {
    Ipv4Method method;
    bool accepts;
    bool onDhcp;
    int switches;  // per call of SwitchToDhcp or StartDhcpSwitchProgram
    const char* log;
  };
  // Without a wired connection, or when the service is unreachable, no switch is asked for. Only a
  // refusal changes the log line of a connection that can be switched.
  const Case cases[] = {
      {Ipv4Method::Other, true, false, 1,
       "host network: FakeNM: the wired connection takes its address by DHCP and was activated "
       "again\n"},
      {Ipv4Method::Other, false, false, 1,
       "host network: FakeNM refused to switch the wired connection to DHCP\n"},
      // Already automatic: activating it again still renews the lease.
      {Ipv4Method::Automatic, true, true, 1,
       "host network: FakeNM: the wired connection takes its address by DHCP and was activated "
       "again\n"},
      {Ipv4Method::NoWiredConnection, true, false, 0,
       "host network: FakeNM has no active wired connection: nothing to switch to DHCP\n"},
      {Ipv4Method::ServiceAbsent, true, false, 0,
       "host network: FakeNM cannot be reached: the PC's network is left as it is\n"},
  };
  for (const Case& c : cases) {
    FakeService service;
    service.method = c.method;
    service.accepts = c.accepts;
    const auto facts = hostnet_test::FakeFacts(WinLater);
    platform::RecordingProcesses processes;
    platform::FixedInterfaceList interfaces({});
    std::ostringstream log;
    DesktopHostNetwork host(service, facts, processes, interfaces, &log);

    // SwitchToDhcp and StartDhcpSwitchProgram each ask for one switch, while RenewLease asks for
    // none. For example, the Other case goes from 1 to 2 and stays at 2. Only the first call's log
    // is checked.
    host.SwitchToDhcp("/p/DhcpSwitch.exe");
    EXPECT_EQ(service.switches, c.switches);
    EXPECT_EQ(log.str(), c.log);
    host.StartDhcpSwitchProgram("/p/DhcpSwitch.exe");
    EXPECT_EQ(service.switches, 2 * c.switches);
    host.RenewLease();
    EXPECT_EQ(service.switches, 2 * c.switches);

    // Clears the log so that only what IsOnDhcp writes is compared. Only the unreachable service
    // logs here, and it logs the same line again.
    log.str("");
    EXPECT_EQ(host.IsOnDhcp(), c.onDhcp);
    EXPECT_EQ(log.str(), c.method == Ipv4Method::ServiceAbsent ? c.log : "");
    EXPECT_EQ(host.Family(), WinLater);
    // Nothing is started: the shipped switching program is not a program of this system.
    EXPECT_TRUE(processes.calls.empty());
  }
}

TEST(DesktopHostNetworkTest, RestartGoesThroughTheGuardedProcessesAndInterfacesAreListed) {
  FakeService service;
  const auto facts = hostnet_test::FakeFacts(WinLater);
  platform::RecordingProcesses processes;
  platform::FixedInterfaceList interfaces(
      {{0x15, 0x7F000001, 0, 0, 0xFF000000}, {0x13, 0xC0A8010A, 0xC0A801FF, 0, 0xFFFFFF00}});
  // A null log stream is accepted.
  DesktopHostNetwork host(service, facts, processes, interfaces, nullptr);
  host.RegisterResumeCommand("/p/dslsetup RunStep2For9X /LEnglish");
  host.Restart();
  // A restart is made through the process fake exactly once, by initiating a shutdown.
  EXPECT_EQ(processes.restarts,
            std::vector<platform::RestartMethod>{platform::RestartMethod::InitiateShutdown});
  KvNetInterfaces records;
  // Returns how many interfaces it wrote into the records, each address as dotted text.
  ASSERT_EQ(host.EnumerateInterfaces(records), 2u);
  EXPECT_EQ(records[0].address, "192.168.1.10");
  EXPECT_EQ(records[1].address, "127.0.0.1");
}

}  // namespace
