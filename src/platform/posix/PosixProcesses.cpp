/*
 * Starts external programs with posix_spawnp and never waits for them on the calling thread.
 * Launch, LaunchHidden and Restart go through SpawnDetached, which gives each child to a detached
 * thread that reaps it. OpenDocument runs xdg-open. With an event loop it checks the child every
 * 50 ms through a timer and CheckOpening, keeping the timer and callback in openings_ under the
 * child's pid until the exit status is known. Without a loop it reports at once whether the spawn
 * succeeded. The destructor stops pending timers and reaps pending children in the background, so
 * their callbacks never run.
 */
#include "platform/posix/PosixProcesses.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string_view>
#include <thread>

#include "platform/CommandLine.h"

extern char** environ;

namespace platform {

namespace {

// Read on every call, so a change to the environment takes effect at the next OpenDocument.
bool LoopbackOnly() {
  const char* value = std::getenv("DSLSETUP_LOOPBACK_ONLY");
  return value && std::strcmp(value, "1") == 0;
}

// How often a finished opener is looked for: xdg-open hands over and exits within moments.
constexpr std::uint32_t kOpenerPollMs = 50;

// Waits for the child off the event loop's thread so it never lingers as a zombie.
void ReapInBackground(pid_t pid) {
  // One detached thread per child, blocked in waitpid until that child exits.
  std::thread([pid] {
    int status = 0;
    // Retried only on EINTR; any other error ends the thread.
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
}

// Starts `argv[0]` (searched in PATH when it holds no '/') without a shell.
std::optional<pid_t> Spawn(const std::vector<std::string>& argv, bool quiet) {
  if (argv.empty() || argv[0].empty()) return std::nullopt;
  std::vector<char*> pointers;
  // posix_spawnp takes non-const pointers but does not write through them. The pointers stay valid
  // because argv outlives the call.
  for (const auto& argument : argv) pointers.push_back(const_cast<char*>(argument.c_str()));
  pointers.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  if (quiet) {
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  }
  pid_t pid = -1;
  // posix_spawnp returns an error number rather than setting errno, so only non-zero is tested.
  const int failed = posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return std::nullopt;
  return pid;
}

bool SpawnDetached(const std::vector<std::string>& argv, bool quiet) {
  const auto pid = Spawn(argv, quiet);
  if (pid) ReapInBackground(*pid);
  return pid.has_value();
}

std::vector<std::string> ProgramAndArguments(const std::string& program,
                                             const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return argv;
}

}  // namespace

PosixProcesses::~PosixProcesses() {
  for (const auto& [pid, opening] : openings_) {
    if (loop_) loop_->StopTimer(opening.timer);
    ReapInBackground(pid);
  }
}

bool PosixProcesses::OpenDocument(const std::string& documentOrUrl, OpenResult onResult) {
  // A refused document is never spawned and is reported as false, synchronously.
  const bool refused = documentOrUrl.empty() || (LoopbackOnly() && IsNonLoopbackUrl(documentOrUrl));
  const auto pid = refused ? std::nullopt : Spawn({"xdg-open", documentOrUrl}, true);
  // On failure, or when there is no loop, the callback runs before OpenDocument returns; a started
  // child still gets reaped.
  if (!pid || !loop_) {
    if (pid) ReapInBackground(*pid);
    if (onResult) onResult(pid.has_value());
    return pid.has_value();
  }
  const pid_t child = *pid;
  // The callback captures this; the destructor stops these timers, so none fires after
  // destruction.
  const TimerId timer = loop_->StartTimer(kOpenerPollMs, [this, child] { CheckOpening(child); });
  openings_.emplace(child, Opening{timer, std::move(onResult)});
  return true;
}

void PosixProcesses::CheckOpening(pid_t pid) {
  const auto it = openings_.find(pid);
  if (it == openings_.end()) return;
  int status = 0;
  const pid_t done = ::waitpid(pid, &status, WNOHANG);
  // Still running, or interrupted: try again at the next tick.
  if (done == 0 || (done < 0 && errno == EINTR)) return;
  // Settled before the handler runs: it may show a message box and wait in the loop.
  loop_->StopTimer(it->second.timer);
  const OpenResult onResult = std::move(it->second.onResult);
  openings_.erase(it);
  // A child killed by a signal, or a waitpid error (done < 0), counts as not opened.
  const bool opened = done == pid && WIFEXITED(status) && WEXITSTATUS(status) == 0;
  if (onResult) onResult(opened);
}

bool PosixProcesses::Launch(const std::string& program, const std::vector<std::string>& arguments) {
  return SpawnDetached(ProgramAndArguments(program, arguments), false);
}

bool PosixProcesses::LaunchHidden(const std::string& program,
                                  const std::vector<std::string>& arguments) {
  return SpawnDetached(ProgramAndArguments(program, arguments), true);
}

// Split by SplitCommandLine and spawned directly; no shell sees the text.
bool PosixProcesses::LaunchHidden(const std::string& commandLine) {
  return SpawnDetached(SplitCommandLine(commandLine), true);
}

bool PosixProcesses::Restart(RestartMethod /*method*/) {
  // Tests and demos run on machines that must never go down.
  const char* allowed = std::getenv("DSLSETUP_ALLOW_RESTART");
  if (!allowed || std::strcmp(allowed, "1") != 0) return false;
  return SpawnDetached({"shutdown", "-r", "now"}, true);
}

}  // namespace platform
