#pragma once

#include <string>
#include <vector>

namespace platform {

class Processes {
 public:
  virtual ~Processes() = default;
  // Opens a document or URL with the desktop's handler. False when it could not be started.
  virtual bool OpenDocument(const std::string& documentOrUrl) = 0;
  // Starts a program with arguments and does not wait.
  virtual bool Launch(const std::string& program, const std::vector<std::string>& arguments) = 0;
  // Runs a command line without a window and does not wait (WinExec with SW_HIDE).
  virtual bool LaunchHidden(const std::string& commandLine) = 0;
};

}  // namespace platform
