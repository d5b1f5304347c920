#pragma once

#include <sys/types.h>

#include <map>

#include "platform/EventLoop.h"
#include "platform/Processes.h"
#include "platform/fake/RecordingProcesses.h"

namespace platform {

// Starts programs with posix_spawnp from an argument vector, never through a shell, and never
// waits for them; each child is reaped so none is left a zombie. Documents and URLs go to
// xdg-open. With DSLSETUP_LOOPBACK_ONLY=1 a URL of any host but a loopback one is refused.
class PosixProcesses : public Processes {
 public:
  // Without a loop the opener's exit status cannot be awaited: OpenDocument then reports only
  // whether xdg-open started.
  PosixProcesses() = default;
  // xdg-open's exit status is collected on `loop`, which must outlive this object.
  explicit PosixProcesses(EventLoop& loop) : loop_(&loop) {}
  ~PosixProcesses() override;
  PosixProcesses(const PosixProcesses&) = delete;
  PosixProcesses& operator=(const PosixProcesses&) = delete;

  // Succeeds when xdg-open exits with status 0.
  bool OpenDocument(const std::string& documentOrUrl, OpenResult onResult = {}) override;
  bool Launch(const std::string& program, const std::vector<std::string>& arguments) override;
  // Standard streams on /dev/null.
  bool LaunchHidden(const std::string& program, const std::vector<std::string>& arguments) override;
  bool LaunchHidden(const std::string& commandLine) override;
  // Never restarts unless DSLSETUP_ALLOW_RESTART=1; then runs "shutdown -r now".
  bool Restart(RestartMethod method) override;

 private:
  struct Opening {
    TimerId timer;
    OpenResult onResult;
  };
  void CheckOpening(pid_t pid);

  EventLoop* loop_ = nullptr;
  std::map<pid_t, Opening> openings_;
};

}  // namespace platform
