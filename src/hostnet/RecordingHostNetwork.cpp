/*
 * Writes each host action down as a line of text instead of doing it, and echoes it to the log
 * when one is set. The family still comes from the real system facts. Interface listing is real
 * too, but it uses an empty registry, so no gateway is ever found.
 */
#include "hostnet/RecordingHostNetwork.h"

#include <ostream>

OsFamily RecordingHostNetwork::Family() {
  return GetOsFamily(facts_);
}

void RecordingHostNetwork::SwitchToDhcp(const std::string& dhcpProgramPath) {
  Record("SwitchToDhcp " + dhcpProgramPath);
}

void RecordingHostNetwork::StartDhcpSwitchProgram(const std::string& dhcpProgramPath) {
  Record("StartDhcpSwitchProgram " + dhcpProgramPath);
}

void RecordingHostNetwork::RenewLease() {
  Record("RenewLease");
}

void RecordingHostNetwork::RegisterResumeCommand(const std::string& commandLine) {
  Record("RegisterResumeCommand " + commandLine);
}

void RecordingHostNetwork::Restart() {
  Record("Restart");
}

std::size_t RecordingHostNetwork::EnumerateInterfaces(KvNetInterfaces& records) {
  return ::EnumerateInterfaces(interfaces_, noRegistry_, facts_, records);
}

void RecordingHostNetwork::Record(std::string action) {
  if (log_) *log_ << "host network (recorded, not done): " << action << std::endl;
  // The text is moved into `actions` only after it has been printed.
  actions.push_back(std::move(action));
}
