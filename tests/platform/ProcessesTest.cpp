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
#include "platform/posix/PollEventLoop.h"
#include "platform/posix/PosixProcesses.h"

namespace {

using namespace std::chrono_literals;
using platform::MessageButtons;
using platform::MessageResult;

// Real child processes finish on their own clock; give them a bounded while.
template <typename Condition>
bool Eventually(Condition condition) {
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
    if (close == std::string::npos || close + 4 > line.size()) continue;
    char state = line[close + 2];
    const int ppid = std::atoi(line.c_str() + close + 4);
    if (ppid == ::getpid() && state == 'Z') ++zombies;
  }
  return zombies;
}

// A program that writes the arguments it was given, one a line, to its own path + ".ran".
std::string WriteArgumentEcho(const std::filesystem::path& folder) {
  std::filesystem::create_directories(folder);
  const auto program = folder / "echo-args";
  std::ofstream(program) << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" > \"$0.ran\"\n";
  std::filesystem::permissions(program, std::filesystem::perms::owner_all);
  return program.string();
}

// Runs the test from `folder`, where an injected relative command would leave its file.
class WorkingFolder {
 public:
  explicit WorkingFolder(const std::string& folder) : previous_(std::filesystem::current_path()) {
    std::filesystem::current_path(folder);
  }
  ~WorkingFolder() { std::filesystem::current_path(previous_); }

 private:
  std::filesystem::path previous_;
};

TEST(PosixProcesses, StartsProgramsWithoutWaitingAndLeavesNoZombies) {
  TempFolder folder;
  platform::PosixProcesses processes;
  const auto program = WriteArgumentEcho(folder.Path("bin"));
  EXPECT_TRUE(processes.LaunchHidden(program, {"hidden"}));
  EXPECT_TRUE(processes.Launch("touch", {folder.Path("launched")}));
  EXPECT_TRUE(Eventually([&] { return TempFolder::Read(program + ".ran") == "1\nhidden\n"; }));
  EXPECT_TRUE(Eventually([&] { return std::filesystem::exists(folder.Path("launched")); }));
  EXPECT_TRUE(Eventually([] { return ZombieChildren() == 0; }));
}

// Program folders come from wherever the user unpacked the program: no character of theirs,
// nor of a command line's arguments, may reach a shell.
TEST(PosixProcesses, PassesPathsAndCommandLinesWithoutAShell) {
  struct Case {
    const char* folder;
    const char* arguments;  // the command line after the quoted program path
    const char* received;   // what the program is given, one a line after the count
  };
  constexpr std::array cases{
      Case{"it's", "", "0\n"},
      Case{"a$HOME b", "$HOME", "1\n$HOME\n"},
      Case{"x`touch INJECTED`y", "`touch INJECTED`", "2\n`touch\nINJECTED`\n"},
      Case{"$(touch INJECTED)", "\"$(touch INJECTED)\"", "1\n$(touch INJECTED)\n"},
      Case{"semi;touch INJECTED", "a;touch INJECTED", "2\na;touch\nINJECTED\n"},
      Case{"amp&touch INJECTED&", "&touch INJECTED&", "2\n&touch\nINJECTED&\n"},
      Case{"pipe|touch INJECTED", "|touch", "1\n|touch\n"},
      Case{"new\nline", "\"two\nlines\"", "1\ntwo\nlines\n"},
      Case{"quoted 'single' >out", ">out <in 2>&1", "3\n>out\n<in\n2>&1\n"},
  };
  TempFolder root;
  const WorkingFolder inside(root.Path(""));
  platform::PosixProcesses processes;
  for (const auto& [folder, arguments, received] : cases) {
    const auto program = WriteArgumentEcho(root.Path("launch") + "/" + folder);
    ASSERT_TRUE(processes.LaunchHidden("\"" + program + "\" " + arguments)) << folder;
    EXPECT_TRUE(Eventually([&] { return TempFolder::Read(program + ".ran") == received; }))
        << folder << ": " << TempFolder::Read(program + ".ran");
  }
  // Only the argument vector form can carry a quote in the path.
  for (const char* folder : {"dq\"uote", "back\\slash\"", "it's"}) {
    const auto program = WriteArgumentEcho(root.Path("vector") + "/" + folder);
    ASSERT_TRUE(processes.LaunchHidden(program, {"$HOME", "a b"})) << folder;
    EXPECT_TRUE(Eventually([&] { return TempFolder::Read(program + ".ran") == "2\n$HOME\na b\n"; }))
        << folder;
  }
  EXPECT_FALSE(std::filesystem::exists(root.Path("INJECTED")));
  EXPECT_FALSE(std::filesystem::exists(root.Path("out")));
}

// The desktop's opener is replaced by a script in PATH that exits with a given status.
class FakeOpener {
 public:
  explicit FakeOpener(const TempFolder& folder) : oldPath_(std::getenv("PATH")) {
    bin_ = folder.Path("opener-bin");
    std::filesystem::create_directories(bin_);
    ::setenv("PATH", (bin_ + ":" + oldPath_).c_str(), 1);
  }
  ~FakeOpener() { ::setenv("PATH", oldPath_.c_str(), 1); }
  void ExitWith(int status) {
    const auto script = bin_ + "/xdg-open";
    std::ofstream(script) << "#!/bin/sh\nexit " << status << "\n";
    std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  }
  void Remove() {
    std::filesystem::remove(bin_ + "/xdg-open");
    ::setenv("PATH", bin_.c_str(), 1);  // and no other opener either
  }

 private:
  std::string oldPath_;
  std::string bin_;
};

TEST(PosixProcesses, ReportsWhetherTheOpenerSucceeded) {
  TempFolder folder;
  FakeOpener opener(folder);
  platform::PollEventLoop loop;
  struct Case {
    int exitStatus;  // -1: no opener at all
    bool started;
    bool opened;
  };
  constexpr std::array cases{Case{0, true, true}, Case{1, true, false}, Case{4, true, false},
                             Case{-1, false, false}};
  for (const auto& [exitStatus, started, opened] : cases) {
    if (exitStatus < 0)
      opener.Remove();
    else
      opener.ExitWith(exitStatus);
    platform::PosixProcesses processes(loop);
    std::vector<bool> results;
    EXPECT_EQ(processes.OpenDocument(folder.Path("manual.pdf"),
                                     [&](bool result) { results.push_back(result); }),
              started)
        << exitStatus;
    const auto start = std::chrono::steady_clock::now();
    while (results.empty() && std::chrono::steady_clock::now() - start < 5s) loop.ProcessMessages();
    for (int i = 0; i < 10; ++i) loop.ProcessMessages();  // no second report
    EXPECT_EQ(results, std::vector<bool>{opened}) << exitStatus;
  }
  EXPECT_TRUE(Eventually([] { return ZombieChildren() == 0; }));
}

TEST(PosixProcesses, ReportsWhatCannotStart) {
  platform::PosixProcesses processes;
  EXPECT_FALSE(processes.Launch("dslsetup-no-such-program", {}));
  EXPECT_FALSE(processes.Launch("", {}));
  EXPECT_FALSE(processes.LaunchHidden(""));
  EXPECT_FALSE(processes.LaunchHidden(" \t "));
  EXPECT_FALSE(processes.LaunchHidden("command.com /C arp -d"));
  EXPECT_FALSE(processes.OpenDocument(""));
  // tests run loopback-only: web addresses never leave the machine
  ::setenv("DSLSETUP_LOOPBACK_ONLY", "1", 1);
  std::vector<bool> results;
  EXPECT_FALSE(processes.OpenDocument("https://www.example.com/support",
                                      [&](bool opened) { results.push_back(opened); }));
  EXPECT_EQ(results, std::vector<bool>{false});
}

TEST(PosixProcesses, TellsLoopbackUrlsFromOthers) {
  struct Case {
    const char* target;
    bool nonLoopback;
  };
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
  EXPECT_EQ(dialogs.MessageBox("Again?", "dslsetup", MessageButtons::YesNo), MessageResult::No);
  EXPECT_EQ(dialogs.MessageBox("Done", "dslsetup", MessageButtons::Ok), MessageResult::Ok);
  ASSERT_EQ(dialogs.messages.size(), 3u);
  EXPECT_EQ(dialogs.messages[0].text, "Install?");
  EXPECT_EQ(dialogs.messages[2].buttons, MessageButtons::Ok);
  dialogs.Beep(750, 100);
  ASSERT_EQ(dialogs.beeps.size(), 1u);
  EXPECT_EQ(dialogs.beeps[0].frequencyHz, 750u);
}

}  // namespace
