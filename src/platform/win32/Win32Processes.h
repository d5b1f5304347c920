#pragma once

#include "platform/EventLoop.h"
#include "platform/Processes.h"

namespace platform {

// Starts programs with CreateProcess from an argument vector (quoted so that the program gets
// exactly those arguments), never through cmd.exe, and never waits for them. Documents and
// URLs go to ShellExecuteEx. With DSLSETUP_LOOPBACK_ONLY=1 a URL of any host but a loopback one
// is refused. A restart happens only with DSLSETUP_ALLOW_RESTART=1.
class Win32Processes : public Processes {
 public:
  // Without a loop an open's result is reported at once; with one, from the loop.
  Win32Processes() = default;
  explicit Win32Processes(EventLoop& loop) : loop_(&loop) {}

  // Succeeds when the shell found a handler and started it.
  bool OpenDocument(const std::string& documentOrUrl, OpenResult onResult = {}) override;
  bool Launch(const std::string& program, const std::vector<std::string>& arguments) override;
  // Without a window.
  bool LaunchHidden(const std::string& program, const std::vector<std::string>& arguments) override;
  bool LaunchHidden(const std::string& commandLine) override;
  // The shutdown privilege, then InitiateSystemShutdownA (or ExitWindowsEx on the 9x family).
  bool Restart(RestartMethod method) override;

 private:
  EventLoop* loop_ = nullptr;
};

}  // namespace platform
