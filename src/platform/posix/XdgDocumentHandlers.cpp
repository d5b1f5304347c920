/*
 * Asks whether a MIME type has a default application by running "xdg-mime query default". The
 * child's stdout goes to a pipe and its stdin and stderr to /dev/null, and the output is read for
 * up to five seconds. This blocks the calling thread. The answer is true only when the child exits
 * with 0 in time and has printed at least one visible character; on timeout the child is killed
 * and then reaped.
 */
#include "platform/posix/XdgDocumentHandlers.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <string>

extern char** environ;

namespace platform {

namespace {

constexpr auto kPatience = std::chrono::seconds(5);

// Any byte above a space counts, including bytes of 0x80 and above; output of only whitespace or
// control characters means no handler.
bool HasVisibleText(const std::string& text) {
  for (const char c : text) {
    if (static_cast<unsigned char>(c) > ' ') return true;
  }
  return false;
}

// Reads the child's output until it closes the pipe or the time is up.
std::string ReadAll(int fd, std::chrono::steady_clock::time_point deadline, bool& timedOut) {
  std::string output;
  char buffer[512];
  while (true) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      timedOut = true;
      return output;
    }
    pollfd entry{fd, POLLIN, 0};
    const int ready = ::poll(&entry, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) continue;
    // A poll timeout loops back to the deadline check above, which sets timedOut.
    if (ready <= 0) continue;
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    // End of file or a read error ends the read with what has been collected, without a timeout.
    if (got <= 0) return output;
    // A desktop entry name is short; a flood is not an answer worth keeping whole.
    if (output.size() < 4096) output.append(buffer, static_cast<std::size_t>(got));
  }
}

}  // namespace

bool XdgDocumentHandlers::HasDefaultApplication(const std::string& mimeType) {
  int pipeFds[2];
  // Both ends are close-on-exec. dup2 clears that flag on the child's fd 1, so only the child's
  // stdout holds the write end.
  if (::pipe2(pipeFds, O_CLOEXEC) != 0) return false;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_adddup2(&actions, pipeFds[1], 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  const char* argv[] = {"xdg-mime", "query", "default", mimeType.c_str(), nullptr};
  pid_t pid = -1;
  const int failed =
      posix_spawnp(&pid, argv[0], &actions, nullptr, const_cast<char**>(argv), environ);
  posix_spawn_file_actions_destroy(&actions);
  ::close(pipeFds[1]);
  if (failed != 0) {
    ::close(pipeFds[0]);
    return false;
  }
  bool timedOut = false;
  const std::string output =
      ReadAll(pipeFds[0], std::chrono::steady_clock::now() + kPatience, timedOut);
  ::close(pipeFds[0]);
  // The child is killed only after a timeout; in every case waitpid then reaps it.
  if (timedOut) ::kill(pid, SIGKILL);
  int status = 0;
  while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  return !timedOut && WIFEXITED(status) && WEXITSTATUS(status) == 0 && HasVisibleText(output);
}

}  // namespace platform
