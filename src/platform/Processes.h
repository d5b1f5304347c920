#pragma once

#include <string>
#include <vector>

namespace platform {

// How the computer is asked to restart: ExitWindowsEx on the 9x family, the shutdown privilege
// and InitiateSystemShutdown everywhere else.
enum class RestartMethod { ExitWindows, InitiateShutdown };

class Processes {
 public:
  virtual ~Processes() = default;
  // Opens a document or URL with the desktop's handler. False when it could not be started.
  virtual bool OpenDocument(const std::string& documentOrUrl) = 0;
  // Starts a program with arguments and does not wait.
  virtual bool Launch(const std::string& program, const std::vector<std::string>& arguments) = 0;
  // Runs a command line without a window and does not wait (WinExec with SW_HIDE).
  virtual bool LaunchHidden(const std::string& commandLine) = 0;
  // Restarts the computer at once. Refused (false) unless an implementation allows it: the real
  // one only with DSLSETUP_ALLOW_RESTART=1.
  virtual bool Restart(RestartMethod /*method*/) { return false; }
};

}  // namespace platform
