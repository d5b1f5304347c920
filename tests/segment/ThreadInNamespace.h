#pragma once

#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

// Moves the calling thread into the test network namespace `name` (one `ip netns` keeps under
// /run/netns) for the lifetime of this object; sockets opened meanwhile belong to that
// namespace. Entered() is false, and the thread stays where it was, unless the thread is inside
// a namespace named dslsetup-... afterwards. Must be the only thread that opens sockets then.
class ThreadInNamespace {
 public:
  explicit ThreadInNamespace(const std::string& name) {
    if (!name.starts_with("dslsetup-") || name.find('/') != std::string::npos) return;
    home_ = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    const int target = ::open(("/run/netns/" + name).c_str(), O_RDONLY | O_CLOEXEC);
    if (home_ >= 0 && target >= 0 && ::setns(target, CLONE_NEWNET) == 0) {
      moved_ = true;
      entered_ = SameFile("/proc/thread-self/ns/net", "/run/netns/" + name);
    }
    if (target >= 0) ::close(target);
  }
  ~ThreadInNamespace() {
    // Staying in the test namespace would be harmless; coming back half-way is not possible.
    if (moved_ && ::setns(home_, CLONE_NEWNET) != 0) std::abort();
    if (home_ >= 0) ::close(home_);
  }
  ThreadInNamespace(const ThreadInNamespace&) = delete;
  ThreadInNamespace& operator=(const ThreadInNamespace&) = delete;

  bool Entered() const { return entered_; }

 private:
  static bool SameFile(const std::string& a, const std::string& b) {
    struct stat first = {};
    struct stat second = {};
    return ::stat(a.c_str(), &first) == 0 && ::stat(b.c_str(), &second) == 0 &&
           first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  }

  int home_ = -1;
  bool moved_ = false;
  bool entered_ = false;
};
