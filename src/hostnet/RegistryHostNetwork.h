#pragma once

#include "hostnet/HostNetwork.h"
#include "platform/InterfaceList.h"
#include "platform/Processes.h"
#include "platform/Registry.h"
#include "platform/SystemFacts.h"

// Where the resume command is registered, below HKEY_LOCAL_MACHINE.
inline constexpr const char* kRunOnceKey = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\RunOnce";
inline constexpr const char* kRunOnceValue = "DSL_QSU";

// The Windows meaning of the host actions: the TCP/IP keys of the registry, the switching
// program, "arp -d" and "ipconfig /renew" through the command interpreter, the RunOnce key.
class RegistryHostNetwork : public HostNetwork {
 public:
  RegistryHostNetwork(platform::Registry& registry, const platform::SystemFacts& facts,
                      platform::Processes& processes, platform::InterfaceList& interfaces)
      : registry_(registry), facts_(facts), processes_(processes), interfaces_(interfaces) {}

  OsFamily Family() override;
  bool IsOnDhcp() override;
  void SwitchToDhcp(const std::string& dhcpProgramPath) override;
  void StartDhcpSwitchProgram(const std::string& dhcpProgramPath) override;
  void RenewLease() override;
  void RegisterResumeCommand(const std::string& commandLine) override;
  void Restart() override;
  std::size_t EnumerateInterfaces(KvNetInterfaces& records) override;

 private:
  platform::Registry& registry_;
  const platform::SystemFacts& facts_;
  platform::Processes& processes_;
  platform::InterfaceList& interfaces_;
};
