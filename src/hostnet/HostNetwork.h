#pragma once

#include <cstddef>
#include <string>

#include "hostnet/KvNetInterface.h"
#include "hostnet/OsFamily.h"

// The PC-side actions of the host network preparation. The Windows meaning works on the registry
// and the shipped switching program; other platforms map each action onto their own network
// service.
class HostNetwork {
 public:
  virtual ~HostNetwork() = default;

  virtual OsFamily Family() = 0;
  // True when the PC already takes its address by DHCP.
  virtual bool IsOnDhcp() = 0;
  // Switches the PC to DHCP; `dhcpProgramPath` is the switching program shipped beside the wizard.
  virtual void SwitchToDhcp(const std::string& dhcpProgramPath) = 0;
  // Starts the switching program on its own, hidden and without waiting.
  virtual void StartDhcpSwitchProgram(const std::string& dhcpProgramPath) = 0;
  // Forgets the neighbours' hardware addresses and renews the lease.
  virtual void RenewLease() = 0;
  // Has `commandLine` run once after the next restart.
  virtual void RegisterResumeCommand(const std::string& commandLine) = 0;
  virtual void Restart() = 0;
  // The PC's IPv4 interfaces, loopback entries last; returns how many records are valid.
  virtual std::size_t EnumerateInterfaces(KvNetInterfaces& records) = 0;
};
