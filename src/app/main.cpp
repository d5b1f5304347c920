// The wizard's executable: the real seams, the main window on screen, the message loop until the
// main window closes.

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "app/MessageLoop.h"
#include "app/TFM_Main.h"
#include "common/KvError.h"
#include "hostnet/DesktopHostNetwork.h"
#include "hostnet/RecordingHostNetwork.h"
#include "mcfp/KvMCFPClient.h"
#include "platform/Paths.h"
#include "platform/posix/CurlHttpClient.h"
#include "platform/posix/GetifaddrsInterfaceList.h"
#include "platform/posix/NetworkManagerService.h"
#include "platform/posix/OpenSSLSecureRandom.h"
#include "platform/posix/PosixIcmpNetwork.h"
#include "platform/posix/PosixProcesses.h"
#include "platform/posix/PosixSystemFacts.h"
#include "platform/posix/PrivateProfileFile.h"
#include "platform/posix/UdpNetwork.h"
#include "platform/posix/XdgDocumentHandlers.h"
#include "ui/qt/QtWindow.h"

namespace {

// The program folder is where the executable lies, wherever it was started from.
std::string ExecutablePath(const char* argv0) {
  std::error_code error;
  const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
  if (!error) return self.string();
  return std::filesystem::absolute(argv0, error).string();
}

// A real run changes the PC's network through NetworkManager; DSLSETUP_HOST_NETWORK=record (the
// demo) only prints what would be done.
std::unique_ptr<HostNetwork> MakeHostNetwork(const platform::SystemFacts& facts,
                                             platform::Processes& processes,
                                             platform::WiredNetworkService& service,
                                             platform::InterfaceList& interfaces) {
  const char* mode = std::getenv("DSLSETUP_HOST_NETWORK");
  if (mode && std::strcmp(mode, "record") == 0) {
    std::cout << "host network: recording only, the PC's network is left alone" << std::endl;
    return std::make_unique<RecordingHostNetwork>(facts, interfaces, &std::cout);
  }
  return std::make_unique<DesktopHostNetwork>(service, facts, processes, interfaces, &std::clog);
}

volatile std::sig_atomic_t closeRequested = 0;

extern "C" void RequestClose(int) {
  closeRequested = 1;
}

}  // namespace

int main(int argc, char** argv) {
  QtWindow window(argc, argv);  // takes Qt's own arguments off the command line
  platform::PosixSystemFacts facts;
  platform::PrivateProfileFile profile;
  platform::PosixProcesses processes(window.Loop());
  platform::OpenSSLSecureRandom secureRandom;
  platform::NetworkManagerService networkManager;
  platform::GetifaddrsInterfaceList interfaces;
  platform::XdgDocumentHandlers documentHandlers;
  const std::unique_ptr<HostNetwork> host =
      MakeHostNetwork(facts, processes, networkManager, interfaces);
  // The protocol client reads DSLSETUP_MCFP_TARGET itself when discovery creates it; a target
  // that cannot be used stops the program here, before anything could be broadcast.
  platform::UdpNetwork datagrams(window.Loop());
  try {
    MCFPDestinationFromEnvironment(datagrams);
  } catch (const KvError& error) {
    std::fprintf(stderr, "%s\n", error.Message());
    window.Dialogs().MessageBox(error.Message(), platform::FileNameOf(ExecutablePath(argv[0])),
                                platform::MessageButtons::Ok);
    return 1;
  }
  platform::PosixIcmpNetwork icmp;
  platform::CurlHttpClient http;
  TApplication application(window.Loop(), &window.Dialogs());
  window.Attach(application);

  const std::vector<std::string> arguments(argv + 1, argv + argc);
  MainWindowSeams seams{window.Dialogs(), facts,      profile,          processes,
                        &secureRandom,    host.get(), &documentHandlers};
  seams.datagrams = &datagrams;
  seams.icmp = &icmp;
  seams.http = &http;
  auto* mainForm = new TFM_Main(application, seams, ExecutablePath(argv[0]), arguments);
  if (!application.Terminated()) {
    mainForm->Show();
    // SIGTERM and SIGINT close the window like its close button, so the shutdown still runs.
    std::signal(SIGTERM, RequestClose);
    std::signal(SIGINT, RequestClose);
    window.Loop().StartTimer(100, [mainForm] {
      // cleared first: closing may wait in the loop, where this timer fires again
      if (closeRequested) {
        closeRequested = 0;
        mainForm->Close();
      }
    });
    RunMessageLoop(application, window.Dialogs());
  }
  delete mainForm;  // shutdown runs while the window's parts still exist
  return 0;
}
