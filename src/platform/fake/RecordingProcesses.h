/*
 * A process launcher for tests that runs nothing. Every call is appended in order to `calls`, or
 * to `restarts` for Restart, and each method returns the one `result` flag. A test can set
 * `result` to false to script a failure, then compare `calls` with expected Call values.
 */
#pragma once

#include <string>
#include <vector>

#include "platform/Processes.h"

namespace platform {

// Records every call and reports `result`.
class RecordingProcesses : public Processes {
 public:
  enum class Kind { OpenDocument, Launch, LaunchHidden, LaunchHiddenProgram };
  struct Call {
    Kind kind;
    std::string target;  // document, program or command line
    std::vector<std::string> arguments;
    bool operator==(const Call&) const = default;
  };

  // `onResult` hears `result` at once.
  bool OpenDocument(const std::string& documentOrUrl, OpenResult onResult = {}) override {
    calls.push_back({Kind::OpenDocument, documentOrUrl, {}});
    if (onResult) onResult(result);
    return result;
  }
  bool Launch(const std::string& program, const std::vector<std::string>& arguments) override {
    calls.push_back({Kind::Launch, program, arguments});
    return result;
  }
  bool LaunchHidden(const std::string& program,
                    const std::vector<std::string>& arguments) override {
    // The program-and-arguments overload records LaunchHiddenProgram and the command-line overload
    // records LaunchHidden, so a test can tell which one was used.
    calls.push_back({Kind::LaunchHiddenProgram, program, arguments});
    return result;
  }
  bool LaunchHidden(const std::string& commandLine) override {
    calls.push_back({Kind::LaunchHidden, commandLine, {}});
    return result;
  }
  bool Restart(RestartMethod method) override {
    restarts.push_back(method);
    return result;
  }

  std::vector<Call> calls;
  std::vector<RestartMethod> restarts;
  bool result = true;
};

}  // namespace platform
