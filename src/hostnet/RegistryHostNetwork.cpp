/*
 * Maps each host network action onto the registry, launched commands and the free functions of the
 * DHCP and TCP/IP state code, passing along the registry, facts, process and interface references
 * it was built with; it keeps no state of its own.
 */
#include "hostnet/RegistryHostNetwork.h"

#include "hostnet/DhcpSwitch.h"
#include "hostnet/HostTcpIpState.h"
#include "hostnet/RegistryAccess.h"

OsFamily RegistryHostNetwork::Family() {
  return GetOsFamily(facts_);
}

bool RegistryHostNetwork::IsOnDhcp() {
  return IsHostOnDhcp(registry_, facts_);
}

void RegistryHostNetwork::SwitchToDhcp(const std::string& dhcpProgramPath) {
  SwitchHostToDhcp(registry_, facts_, processes_, dhcpProgramPath);
}

void RegistryHostNetwork::StartDhcpSwitchProgram(const std::string& dhcpProgramPath) {
  processes_.LaunchHidden(CommandLineFor(dhcpProgramPath));
}

void RegistryHostNetwork::RenewLease() {
  processes_.LaunchHidden("command.com /C arp -d");
  processes_.LaunchHidden("command.com /C ipconfig /renew");
}

void RegistryHostNetwork::RegisterResumeCommand(const std::string& commandLine) {
  RegWriteString(registry_, platform::RegistryRoot::LocalMachine, kRunOnceKey, kRunOnceValue,
                 commandLine);
}

void RegistryHostNetwork::Restart() {
  RestartComputer(facts_, processes_);
}

std::size_t RegistryHostNetwork::EnumerateInterfaces(KvNetInterfaces& records) {
  // The leading :: is needed because inside the class the bare name would find this one-argument
  // member, not the four-argument free function.
  return ::EnumerateInterfaces(interfaces_, registry_, facts_, records);
}
