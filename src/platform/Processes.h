#pragma once

#include <functional>
#include <string>
#include <vector>

namespace platform {

// How the computer is asked to restart: ExitWindowsEx on the 9x family, the shutdown privilege
// and InitiateSystemShutdown everywhere else.
enum class RestartMethod { ExitWindows, InitiateShutdown };

// Starting programs and documents. Nothing here goes through a shell: paths are passed whole,
// whatever characters their folders hold.
class Processes {
 public:
  // Told once whether a document was opened.
  using OpenResult = std::function<void(bool opened)>;

  virtual ~Processes() = default;
  // Opens a document or URL with the desktop's handler and does not wait. Returns false when
  // the handler cannot be started. `onResult` is called exactly once: at once with false when
  // the handler cannot be started, otherwise from the event loop when the handler has finished,
  // with whether it reported success.
  virtual bool OpenDocument(const std::string& documentOrUrl, OpenResult onResult = {}) = 0;
  // Starts a program with arguments and does not wait.
  virtual bool Launch(const std::string& program, const std::vector<std::string>& arguments) = 0;
  // Starts a program with arguments, without a window, and does not wait.
  virtual bool LaunchHidden(const std::string& program,
                            const std::vector<std::string>& arguments) = 0;
  // Runs a command line without a window and does not wait (WinExec with SW_HIDE). The line is
  // split into a program and its arguments by the Windows rules (SplitCommandLine).
  virtual bool LaunchHidden(const std::string& commandLine) = 0;
  // Restarts the computer at once. Refused (false) unless an implementation allows it: the real
  // one only with DSLSETUP_ALLOW_RESTART=1.
  virtual bool Restart(RestartMethod /*method*/) { return false; }
};

// Whether `documentOrUrl` names a URL whose host is outside 127.0.0.0/8 and "localhost".
bool IsNonLoopbackUrl(const std::string& documentOrUrl);

}  // namespace platform
