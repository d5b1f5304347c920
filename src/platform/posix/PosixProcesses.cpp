#include "platform/posix/PosixProcesses.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <thread>

extern char** environ;

namespace platform {

namespace {

bool LoopbackOnly() {
  const char* value = std::getenv("DSLSETUP_LOOPBACK_ONLY");
  return value && std::strcmp(value, "1") == 0;
}

// Starts `argv[0]` (searched in PATH) without waiting; the exit status is collected off the
// event loop's thread so the child never lingers as a zombie.
bool Spawn(const std::vector<std::string>& argv, bool quiet) {
  std::vector<char*> pointers;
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
  const int failed = posix_spawnp(&pid, pointers[0], &actions, nullptr, pointers.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) return false;
  std::thread([pid] {
    int status = 0;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
  }).detach();
  return true;
}

}  // namespace

bool IsNonLoopbackUrl(const std::string& documentOrUrl) {
  const auto scheme = documentOrUrl.find("://");
  if (scheme == std::string::npos) {
    // "www.example.com" style addresses are web addresses too
    return documentOrUrl.rfind("www.", 0) == 0;
  }
  if (documentOrUrl.compare(0, scheme, "file") == 0) return false;
  std::string_view host = std::string_view(documentOrUrl).substr(scheme + 3);
  host = host.substr(0, host.find_first_of("/?#"));
  if (const auto at = host.rfind('@'); at != std::string_view::npos) host.remove_prefix(at + 1);
  if (!host.empty() && host.front() == '[') return host.substr(0, 5) != "[::1]";
  host = host.substr(0, host.find(':'));
  const bool dotted = host.find_first_not_of("0123456789.") == std::string_view::npos;
  return !(host == "localhost" || (dotted && host.substr(0, 4) == "127."));
}

bool PosixProcesses::OpenDocument(const std::string& documentOrUrl) {
  if (documentOrUrl.empty()) return false;
  if (LoopbackOnly() && IsNonLoopbackUrl(documentOrUrl)) return false;
  return Spawn({"xdg-open", documentOrUrl}, true);
}

bool PosixProcesses::Launch(const std::string& program, const std::vector<std::string>& arguments) {
  if (program.empty()) return false;
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return Spawn(argv, false);
}

bool PosixProcesses::LaunchHidden(const std::string& commandLine) {
  return Spawn({"/bin/sh", "-c", commandLine}, true);
}

bool PosixProcesses::Restart(RestartMethod /*method*/) {
  // Tests and demos run on machines that must never go down.
  const char* allowed = std::getenv("DSLSETUP_ALLOW_RESTART");
  if (!allowed || std::strcmp(allowed, "1") != 0) return false;
  return Spawn({"shutdown", "-r", "now"}, true);
}

}  // namespace platform
