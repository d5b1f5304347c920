#pragma once

#include "platform/Processes.h"

namespace platform {

// Starts programs with posix_spawnp and never waits for them; each child is reaped by a detached
// thread so none is left a zombie. Documents and URLs go to xdg-open. With
// DSLSETUP_LOOPBACK_ONLY=1 a URL of any host but a loopback one is refused.
class PosixProcesses : public Processes {
 public:
  bool OpenDocument(const std::string& documentOrUrl) override;
  bool Launch(const std::string& program, const std::vector<std::string>& arguments) override;
  // Runs the line with /bin/sh -c, standard streams on /dev/null.
  bool LaunchHidden(const std::string& commandLine) override;
  // Never restarts unless DSLSETUP_ALLOW_RESTART=1; then runs "shutdown -r now".
  bool Restart(RestartMethod method) override;
};

// Records every call and reports `result`.
class RecordingProcesses : public Processes {
 public:
  enum class Kind { OpenDocument, Launch, LaunchHidden };
  struct Call {
    Kind kind;
    std::string target;  // document, program or command line
    std::vector<std::string> arguments;
    bool operator==(const Call&) const = default;
  };

  bool OpenDocument(const std::string& documentOrUrl) override {
    calls.push_back({Kind::OpenDocument, documentOrUrl, {}});
    return result;
  }
  bool Launch(const std::string& program, const std::vector<std::string>& arguments) override {
    calls.push_back({Kind::Launch, program, arguments});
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

// Whether `documentOrUrl` names a URL whose host is outside 127.0.0.0/8 and "localhost".
bool IsNonLoopbackUrl(const std::string& documentOrUrl);

}  // namespace platform
