/*
 * Tests PosixProcesses, its URL check and the RecordingDialogs fake. Launched children run on
 * their own, so checks poll through Eventually. ZombieChildren scans /proc for exited children of
 * this process that were not reaped, so a count of zero shows each child was collected.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "../support/TempFolder.h"
#include "platform/fake/RecordingDialogs.h"
#include "platform/posix/PosixProcesses.h"

namespace {

using namespace std::chrono_literals;
using platform::MessageButtons;
using platform::MessageResult;

// Real child processes finish on their own clock; give them a bounded while.
template <typename Condition>
bool Eventually(Condition condition) {
  // 500 tries 10 ms apart bound the wait to about five seconds, and one last check follows the
  // final sleep.
  for (int i = 0; i < 500; ++i) {
    if (condition()) return true;
    std::this_thread::sleep_for(10ms);
  }
  return condition();
}

int ZombieChildren() {
  int zombies = 0;
  for (const auto& entry : std::filesystem::directory_iterator("/proc")) {
    std::ifstream stat(entry.path() / "stat");
    std::string line;
    if (!std::getline(stat, line)) continue;
    // pid (comm) state ppid ...: comm may hold blanks, so read after the last ')'
    const auto close = line.rfind(')');
    // After the closing parenthesis come a blank, the state letter, a blank and the parent id, so
    // close + 4 must still lie inside the line. In 7 (a b) Z 42 the state sits at close + 2 and 42
    // starts at close + 4.
    if (close == std::string::npos || close + 4 > line.size()) continue;
    char state = line[close + 2];
    const int ppid = std::atoi(line.c_str() + close + 4);
    if (ppid == ::getpid() && state == 'Z') ++zombies;
  }
  return zombies;
}

TEST(PosixProcesses, StartsProgramsWithoutWaitingAndLeavesNoZombies) {
  TempFolder folder;
  platform::PosixProcesses processes;
  const auto marker = folder.Path("hidden ran");
  // The single quotes keep the blank in the marker path inside one shell word.
  EXPECT_TRUE(processes.LaunchHidden("echo ok > '" + marker + "'; echo noise; echo err >&2"));
  EXPECT_TRUE(processes.Launch("touch", {folder.Path("launched")}));
  EXPECT_TRUE(Eventually([&] { return std::filesystem::exists(marker); }));
  EXPECT_TRUE(Eventually([&] { return std::filesystem::exists(folder.Path("launched")); }));
  EXPECT_TRUE(Eventually([] { return ZombieChildren() == 0; }));
}

TEST(PosixProcesses, ReportsWhatCannotStart) {
  platform::PosixProcesses processes;
  // A program that cannot be found, or has no name, must fail at once rather than look started.
  EXPECT_FALSE(processes.Launch("dslsetup-no-such-program", {}));
  EXPECT_FALSE(processes.Launch("", {}));
  EXPECT_FALSE(processes.OpenDocument(""));
  // tests run loopback-only: web addresses never leave the machine
  ::setenv("DSLSETUP_LOOPBACK_ONLY", "1", 1);
  // The variable stays set for the rest of the test process.
  EXPECT_FALSE(processes.OpenDocument("https://www.example.com/support"));
}

TEST(PosixProcesses, TellsLoopbackUrlsFromOthers) {
  struct Case {
    const char* target;
    bool nonLoopback;
  };
  // 127.evil.com is a host name, not an address, and fe80::1 is link-local, so both count as
  // non-loopback. A host behind a user name and before a port is still found. File URLs and plain
  // paths are not non-loopback.
  constexpr std::array cases{
      Case{"https://www.example.com/support", true},
      Case{"http://user@example.com:80/", true},
      Case{"www.example.com", true},
      Case{"http://127.0.0.1:8080/x", false},
      Case{"http://localhost/", false},
      Case{"http://[::1]:80/", false},
      Case{"http://[fe80::1]/", true},
      Case{"file:///tmp/manual.pdf", false},
      Case{"/opt/dslsetup/Docs/manual.pdf", false},
      Case{"http://127.evil.com/", true},
  };
  for (const auto& [target, nonLoopback] : cases) {
    EXPECT_EQ(platform::IsNonLoopbackUrl(target), nonLoopback) << target;
  }
}

TEST(RecordingDialogs, RecordsAndAnswersInOrder) {
  platform::RecordingDialogs dialogs;
  dialogs.QueueAnswer(MessageResult::Yes);
  EXPECT_EQ(dialogs.MessageBox("Install?", "dslsetup", MessageButtons::YesNo), MessageResult::Yes);
  // With the queue empty, YesNo gets No and Ok gets Ok.
  EXPECT_EQ(dialogs.MessageBox("Again?", "dslsetup", MessageButtons::YesNo), MessageResult::No);
  EXPECT_EQ(dialogs.MessageBox("Done", "dslsetup", MessageButtons::Ok), MessageResult::Ok);
  // Every box is recorded, including those answered without a queued answer.
  ASSERT_EQ(dialogs.messages.size(), 3u);
  EXPECT_EQ(dialogs.messages[0].text, "Install?");
  EXPECT_EQ(dialogs.messages[2].buttons, MessageButtons::Ok);
  dialogs.Beep(750, 100);
  ASSERT_EQ(dialogs.beeps.size(), 1u);
  EXPECT_EQ(dialogs.beeps[0].frequencyHz, 750u);
}

}  // namespace
