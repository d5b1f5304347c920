#pragma once

#include <iosfwd>

#include "hostnet/HostNetwork.h"
#include "platform/InterfaceList.h"
#include "platform/Processes.h"
#include "platform/SystemFacts.h"
#include "platform/WiredNetworkService.h"
#include "platform/posix/EmptyRegistry.h"

// The PC's network where a desktop network service manages it (NetworkManager on Linux). It
// behaves as the later Windows family, whose switch needs no restart. The switch sets the active
// wired connection to automatic addressing and activates it again, which also renews the lease,
// so lease renewal has nothing left to do. Where the service cannot be reached the PC is left as
// it is, as on a system without any known layout, and `log` says so.
class DesktopHostNetwork : public HostNetwork {
 public:
  DesktopHostNetwork(platform::WiredNetworkService& service, const platform::SystemFacts& facts,
                     platform::Processes& processes, platform::InterfaceList& interfaces,
                     std::ostream* log)
      : service_(service),
        facts_(facts),
        processes_(processes),
        interfaces_(interfaces),
        log_(log) {}

  OsFamily Family() override { return WinLater; }
  bool IsOnDhcp() override;
  void SwitchToDhcp(const std::string& dhcpProgramPath) override;
  // The shipped switching program is a Windows one: here the service does its work.
  void StartDhcpSwitchProgram(const std::string& dhcpProgramPath) override;
  void RenewLease() override {}
  // Never needed: this family does not restart.
  void RegisterResumeCommand(const std::string& commandLine) override;
  void Restart() override;
  std::size_t EnumerateInterfaces(KvNetInterfaces& records) override;

 private:
  void SwitchWiredConnection();
  void Log(const std::string& line);

  platform::WiredNetworkService& service_;
  const platform::SystemFacts& facts_;
  platform::Processes& processes_;
  platform::InterfaceList& interfaces_;
  std::ostream* log_;
  // Gateways are a registry matter; here every one is unknown.
  platform::EmptyRegistry noRegistry_;
};
