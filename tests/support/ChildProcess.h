#pragma once

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <optional>
#include <string>
#include <vector>

// A program started from an argument vector (never through a shell) with its standard output
// (and, when asked, its standard error) read through a pipe. It dies with the test process, and
// is stopped when this object goes.
class ChildProcess {
 public:
  explicit ChildProcess(const std::vector<std::string>& argv, bool withStderr = false) {
    int out[2];
    if (::pipe2(out, O_CLOEXEC) != 0) return;
    const pid_t parent = ::getpid();
    pid_ = ::fork();
    if (pid_ == 0) {
      // a test killed by its time-out must not leave simulators or servers behind
      ::prctl(PR_SET_PDEATHSIG, SIGKILL);
      if (::getppid() != parent) ::_exit(127);
      ::dup2(out[1], STDOUT_FILENO);
      if (withStderr) ::dup2(out[1], STDERR_FILENO);
      std::vector<char*> args;
      for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
      args.push_back(nullptr);
      ::execvp(args[0], args.data());
      ::_exit(127);
    }
    ::close(out[1]);
    if (pid_ < 0) {
      ::close(out[0]);
      return;
    }
    fd_ = out[0];
  }
  ~ChildProcess() {
    Stop();
    if (fd_ >= 0) ::close(fd_);
  }
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  bool Started() const { return pid_ > 0; }
  pid_t Pid() const { return pid_; }

  // The next line of output without its line end; empty at the end of output or after
  // `timeoutMs`.
  std::optional<std::string> ReadLine(int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    for (;;) {
      if (const auto end = pending_.find('\n'); end != std::string::npos) {
        std::string line = pending_.substr(0, end);
        pending_.erase(0, end + 1);
        return line;
      }
      if (!ReadMore(deadline)) return std::nullopt;
    }
  }

  // Everything still to come until the program closes its output, then its exit status (-1 when
  // it had to be killed after `timeoutMs` or did not exit normally).
  int Finish(std::string& output, int timeoutMs) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (ReadMore(deadline)) {
    }
    output = std::move(pending_);
    pending_.clear();
    if (std::chrono::steady_clock::now() >= deadline) Stop();
    return Wait();
  }

  // SIGTERM, and SIGKILL when it has not gone within two seconds.
  void Stop() {
    if (pid_ <= 0 || exited_) return;
    ::kill(pid_, SIGTERM);
    for (int i = 0; i < 200; ++i) {
      if (::waitpid(pid_, &status_, WNOHANG) == pid_) {
        exited_ = true;
        return;
      }
      ::usleep(10000);
    }
    ::kill(pid_, SIGKILL);
    Wait();
  }

 private:
  bool ReadMore(std::chrono::steady_clock::time_point deadline) {
    if (fd_ < 0) return false;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) return false;
    pollfd watched{fd_, POLLIN, 0};
    const int ready = ::poll(&watched, 1, static_cast<int>(left.count()));
    if (ready < 0 && errno == EINTR) return true;
    if (ready <= 0) return false;
    char chunk[4096];
    const ssize_t got = ::read(fd_, chunk, sizeof chunk);
    if (got < 0 && errno == EINTR) return true;
    if (got <= 0) return false;
    pending_.append(chunk, static_cast<std::size_t>(got));
    return true;
  }

  int Wait() {
    if (pid_ <= 0) return -1;
    if (!exited_) {
      while (::waitpid(pid_, &status_, 0) < 0 && errno == EINTR) {
      }
      exited_ = true;
    }
    return WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }

  pid_t pid_ = -1;
  int fd_ = -1;
  int status_ = 0;
  bool exited_ = false;
  std::string pending_;
};

// Runs a program to its end; its exit status and output (standard output and error).
inline int RunProgram(const std::vector<std::string>& argv, std::string& output,
                      int timeoutMs = 10000) {
  ChildProcess child(argv, true);
  if (!child.Started()) return -1;
  return child.Finish(output, timeoutMs);
}
