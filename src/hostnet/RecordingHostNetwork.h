#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "hostnet/HostNetwork.h"
#include "platform/InterfaceList.h"
#include "platform/SystemFacts.h"
#include "platform/posix/EmptyRegistry.h"

// Host actions that are only written down, never done: the demo and every test use it so that
// nothing but a real run changes the PC's network. Each action is recorded and, when `log` is
// given, printed there. The family comes from `facts`, the interfaces from `interfaces`; whether
// the PC is on DHCP is whatever `onDhcp` says.
class RecordingHostNetwork : public HostNetwork {
 public:
  RecordingHostNetwork(const platform::SystemFacts& facts, platform::InterfaceList& interfaces,
                       std::ostream* log = nullptr)
      : facts_(facts), interfaces_(interfaces), log_(log) {}

  OsFamily Family() override;
  bool IsOnDhcp() override { return onDhcp; }
  void SwitchToDhcp(const std::string& dhcpProgramPath) override;
  void StartDhcpSwitchProgram(const std::string& dhcpProgramPath) override;
  void RenewLease() override;
  void RegisterResumeCommand(const std::string& commandLine) override;
  void Restart() override;
  std::size_t EnumerateInterfaces(KvNetInterfaces& records) override;

  bool onDhcp = false;
  // "SwitchToDhcp <path>", "StartDhcpSwitchProgram <path>", "RenewLease",
  // "RegisterResumeCommand <command line>", "Restart", in call order.
  std::vector<std::string> actions;

 private:
  void Record(std::string action);

  const platform::SystemFacts& facts_;
  platform::InterfaceList& interfaces_;
  std::ostream* log_;
  // Gateways are a registry matter; here every one is unknown.
  platform::EmptyRegistry noRegistry_;
};
