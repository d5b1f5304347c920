// The modem simulator as a program: the library on the system's UDP stack and event loop.
#include <csignal>
#include <cstdio>
#include <exception>
#include <iostream>

#include "ModemSim.h"
#include "ModemSimOptions.h"
#include "platform/SystemLoop.h"

namespace {

// Set only by the signal handler; volatile sig_atomic_t is the type a handler may safely write for
// the main loop to read.
volatile std::sig_atomic_t stopRequested = 0;

// Installed for SIGINT and SIGTERM, it only raises the flag, so the loop ends after the current
// ProcessMessages call and the modem and loop are destroyed normally.
void RequestStop(int) {
  stopRequested = 1;
}

}  // namespace

int main(int argc, char** argv) {
  ModemSimCommandLine commandLine;
  try {
    commandLine = ParseModemSimArguments(std::vector<std::string>(argv + 1, argv + argc));
  } catch (const std::exception& error) {
    std::cerr << "modemsim: " << error.what() << "\n";
    // Exit status 2 means bad arguments; 1 below means a failure while running.
    return 2;
  }
  if (commandLine.help) {
    std::cout << ModemSimHelp();
    return 0;
  }
  std::signal(SIGINT, RequestStop);
  std::signal(SIGTERM, RequestStop);
  try {
    const auto loop = platform::MakeSystemEventLoop();
    const auto network = platform::MakeSystemDatagramNetwork(*loop);
    ModemSim modem(*loop, *network, commandLine.options);
    const platform::DatagramAddress address = modem.Address();
    // std::endl flushes, so a process reading stdout gets the address and MAC at once.
    std::cout << "READY " << address.HostText() << " " << address.port << " " << modem.Mac()
              << std::endl;
    while (!stopRequested) loop->ProcessMessages();
  } catch (const std::exception& error) {
    std::cerr << "modemsim: " << error.what() << "\n";
    return 1;
  }
  return 0;
}
