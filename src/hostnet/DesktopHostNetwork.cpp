/*
 * Carries out the host-network actions through a desktop wired-network service rather than the
 * registry. IsOnDhcp and both switch entry points first ask the service which IPv4 method the
 * active wired connection uses. Only when a wired connection exists is the service asked to make
 * it automatic. Restart goes through the process layer, and interface listing reuses the shared
 * enumeration with an empty registry, so no gateway is ever found.
 */
#include "hostnet/DesktopHostNetwork.h"

#include <ostream>

using Ipv4Method = platform::WiredNetworkService::Ipv4Method;

bool DesktopHostNetwork::IsOnDhcp() {
  const Ipv4Method method = service_.ActiveWiredMethod();
  // An unreachable service is logged here and still answers false, the same as a static or missing
  // wired connection.
  if (method == Ipv4Method::ServiceAbsent) {
    Log(std::string(service_.Name()) + " cannot be reached: the PC's network is left as it is");
  }
  return method == Ipv4Method::Automatic;
}

// The path is ignored: the service does the switch itself.
void DesktopHostNetwork::SwitchToDhcp(const std::string&) {
  SwitchWiredConnection();
}

void DesktopHostNetwork::StartDhcpSwitchProgram(const std::string&) {
  SwitchWiredConnection();
}

void DesktopHostNetwork::RegisterResumeCommand(const std::string& commandLine) {
  Log("no run-once command on this system; not registered: " + commandLine);
}

void DesktopHostNetwork::Restart() {
  processes_.Restart(platform::RestartMethod::InitiateShutdown);
}

std::size_t DesktopHostNetwork::EnumerateInterfaces(KvNetInterfaces& records) {
  return ::EnumerateInterfaces(interfaces_, noRegistry_, facts_, records);
}

void DesktopHostNetwork::SwitchWiredConnection() {
  const std::string name = service_.Name();
  // Automatic and Other both go on to the switch, because setting the method again and
  // reactivating the connection is what renews the lease.
  switch (service_.ActiveWiredMethod()) {
    case Ipv4Method::ServiceAbsent:
      Log(name + " cannot be reached: the PC's network is left as it is");
      return;
    case Ipv4Method::NoWiredConnection:
      Log(name + " has no active wired connection: nothing to switch to DHCP");
      return;
    case Ipv4Method::Automatic:
    case Ipv4Method::Other:
      break;
  }
  if (service_.SwitchActiveWiredToAutomatic()) {
    Log(name + ": the wired connection takes its address by DHCP and was activated again");
  } else {
    Log(name + " refused to switch the wired connection to DHCP");
  }
}

void DesktopHostNetwork::Log(const std::string& line) {
  // Without a log stream every message is silently dropped.
  if (log_) *log_ << "host network: " << line << std::endl;
}
