// Preparing the PC's network before the modem is looked for.

#include "app/TFM_Main.h"
#include "hostnet/HostNetwork.h"
#include "platform/Dialogs.h"
#include "platform/Paths.h"
#include "resources/MessageCatalogue.h"

namespace {

constexpr const char* kDhcpProgram = "DhcpSwitch.exe";

}  // namespace

std::string TFM_Main::ResumeCommand() const {
  // Quoted where it holds a space, or the system would run the part before it.
  const bool quote = executablePath_.find(' ') != std::string::npos;
  const std::string program = quote ? '"' + executablePath_ + '"' : executablePath_;
  return program + " RunStep2For9X /L" + CB_Language->Text();
}

void TFM_Main::LeaveMainMenu() {
  if (!parameters_.EnableLocalDHCP || !seams_.host) return;
  HostNetwork& host = *seams_.host;
  const std::string dhcpProgram = platform::JoinPath(programFolder_, kDhcpProgram);
  if (host.Family() >= Win2000) {
    host.SwitchToDhcp(dhcpProgram);
    host.RenewLease();
    return;
  }
  if (host.IsOnDhcp() || resumed_) return;
  host.SwitchToDhcp(dhcpProgram);
  host.RegisterResumeCommand(ResumeCommand());
  seams_.dialogs.MessageBox(ApplicationMessages.Text(4), executableFileName_,
                            platform::MessageButtons::Ok);
  host.Restart();
  // This run ends here, restarted or not: the resume command carries the wizard on.
  if (Application()) Application()->Terminate();
}

void TFM_Main::LeaveEthernetHelp() {
  HostNetwork* host = seams_.host;
  if (host && parameters_.EnableLocalDHCP && !host->IsOnDhcp() && host->Family() >= WinXP) {
    host->StartDhcpSwitchProgram(platform::JoinPath(programFolder_, kDhcpProgram));
    WaitWithProgress(1, nullptr, 0, 0, nullptr);
    host->RenewLease();
  }
  if (parameters_.CheckEthStatusWaitTime <= 0) return;
  WaitWithProgress(parameters_.CheckEthStatusWaitTime - 1, nullptr, 0, 0, nullptr);
  KvNetInterfaces interfaces;
  const std::size_t count = host ? host->EnumerateInterfaces(interfaces) : 0;
  if (count == 0 || interfaces[0].address == "127.0.0.1") throw ApplicationError(16);
}
