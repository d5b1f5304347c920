// Starting programs and documents through the system, and the refusals that guard tests.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "../support/TempFolder.h"
#include "platform/win32/MessageEventLoop.h"
#include "platform/win32/Win32Processes.h"

namespace {

// GetSystemDirectoryA returns the number of characters it wrote, and that count cuts the path out
// of the buffer.
std::string SystemProgram(const char* name) {
  char folder[MAX_PATH];
  const UINT length = ::GetSystemDirectoryA(folder, sizeof folder);
  return std::string(folder, length) + "\\" + name;
}

// Polls up to 200 times at 50 ms, about ten seconds, because the launched process runs
// independently of the test.
bool WaitForFile(const std::string& path) {
  for (int i = 0; i < 200; ++i) {
    if (::GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES) return true;
    ::Sleep(50);
  }
  return false;
}

// Paths with blanks and quotes in the folder name arrive as the single arguments they are.
TEST(Win32Processes, LaunchPassesEveryArgumentWhole) {
  TempFolder folder;
  const std::string source = folder.Write("with blank.txt", "copied");
  const std::string target = folder.Path("target 'x'.txt");
  platform::Win32Processes processes;
  // Each pass deletes the target first, so WaitForFile can only see the file made by this launch.
  for (const bool hidden : {false, true}) {
    SCOPED_TRACE(hidden);
    ::DeleteFileA(target.c_str());
    // The paths contain a blank and quotes and are passed as separate elements, so they arrive
    // whole only if Launch quotes each one.
    const std::vector<std::string> arguments{"/c", "copy", source, target};
    ASSERT_TRUE(hidden ? processes.LaunchHidden(SystemProgram("cmd.exe"), arguments)
                       : processes.Launch(SystemProgram("cmd.exe"), arguments));
    ASSERT_TRUE(WaitForFile(target));
  }
  // A program that does not exist and an empty path both make Launch return false.
  EXPECT_FALSE(processes.Launch(folder.Path("missing.exe"), {}));
  EXPECT_FALSE(processes.Launch("", {}));
}

TEST(Win32Processes, AHiddenCommandLineIsSplitByTheWindowsRules) {
  TempFolder folder;
  const std::string source = folder.Write("a b.txt", "copied");
  const std::string target = folder.Path("c d.txt");
  platform::Win32Processes processes;
  // Here the caller builds and quotes the whole command line; LaunchHidden passes it on as one
  // string.
  ASSERT_TRUE(processes.LaunchHidden("\"" + SystemProgram("cmd.exe") + "\" /c copy \"" + source +
                                     "\" \"" + target + "\""));
  EXPECT_TRUE(WaitForFile(target));
  EXPECT_FALSE(processes.LaunchHidden(""));
}

// The test command sets DSLSETUP_LOOPBACK_ONLY=1 and never DSLSETUP_ALLOW_RESTART.
TEST(Win32Processes, RefusesOutsideUrlsUnderTheLoopbackGuardAndEveryRestart) {
  platform::MessageEventLoop loop;
  platform::Win32Processes processes(loop);
  std::vector<bool> results;
  // An empty string, a full outside URL and a bare host name are all refused.
  for (const char* refused : {"", "https://www.example.com/support", "www.example.com"}) {
    EXPECT_FALSE(processes.OpenDocument(refused, [&](bool opened) { results.push_back(opened); }))
        << refused;
  }
  // Each callback has already run with false before OpenDocument returned, without the loop
  // processing any messages.
  EXPECT_EQ(results, (std::vector<bool>{false, false, false}));  // at once
  // Under the test environment every restart method is refused.
  EXPECT_FALSE(processes.Restart(platform::RestartMethod::InitiateShutdown));
  EXPECT_FALSE(processes.Restart(platform::RestartMethod::ExitWindows));
}

}  // namespace
