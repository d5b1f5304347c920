/*
 * Starts programs, opens documents and restarts Windows behind the Processes interface. Every
 * launch builds one argument vector, joins it into a quoted command line and passes it to
 * CreateProcessA with the program named explicitly. OpenDocument goes through ShellExecuteExA and
 * reports its result either directly or through the event loop. Two environment switches gate the
 * behaviour: one blocks URLs whose host is not loopback, and the other permits a restart at all.
 */
#include "platform/win32/Win32Processes.h"

#include <windows.h>
// after <windows.h>, whose types it uses
#include <shellapi.h>

#include <cstdlib>
#include <cstring>

#include "platform/CommandLine.h"

namespace platform {
namespace {

bool EnvironmentSays(const char* name) {
  const char* value = std::getenv(name);
  // Only the exact value "1" turns a setting on; an unset, empty or any other value leaves it off.
  return value != nullptr && std::strcmp(value, "1") == 0;
}

bool Start(const std::vector<std::string>& argv, bool hidden) {
  // An empty vector or an empty program name fails before CreateProcessA is called.
  if (argv.empty() || argv[0].empty()) return false;
  // A local copy is needed because CreateProcessA takes the command line through a writable
  // pointer, hence line.data().
  std::string line = JoinCommandLine(argv);
  STARTUPINFOA startup{};
  startup.cb = sizeof startup;
  if (hidden) {
    startup.dwFlags = STARTF_USESHOWWINDOW;
    startup.wShowWindow = SW_HIDE;
  }
  // The thread and process handles returned here are closed as soon as the start succeeds, so the
  // child is never waited on and runs on its own.
  PROCESS_INFORMATION process{};
  // The program is named whole: CreateProcess must not guess it from a line with blanks in it.
  if (!::CreateProcessA(argv[0].c_str(), line.data(), nullptr, nullptr, FALSE,
                        hidden ? CREATE_NO_WINDOW : 0, nullptr, nullptr, &startup, &process)) {
    return false;
  }
  ::CloseHandle(process.hThread);
  ::CloseHandle(process.hProcess);
  return true;
}

std::vector<std::string> ProgramAndArguments(const std::string& program,
                                             const std::vector<std::string>& arguments) {
  std::vector<std::string> argv{program};
  argv.insert(argv.end(), arguments.begin(), arguments.end());
  return argv;
}

bool EnableShutdownPrivilege() {
  HANDLE token = nullptr;
  if (!::OpenProcessToken(::GetCurrentProcess(), TOKEN_ADJUST_PRIVILEGES | TOKEN_QUERY, &token))
    return false;
  TOKEN_PRIVILEGES privileges{};
  privileges.PrivilegeCount = 1;
  privileges.Privileges[0].Attributes = SE_PRIVILEGE_ENABLED;
  // AdjustTokenPrivileges can succeed while assigning nothing and report that only through
  // GetLastError, so ERROR_SUCCESS is checked as well.
  const bool ok =
      ::LookupPrivilegeValueA(nullptr, "SeShutdownPrivilege", &privileges.Privileges[0].Luid) &&
      ::AdjustTokenPrivileges(token, FALSE, &privileges, 0, nullptr, nullptr) &&
      ::GetLastError() == ERROR_SUCCESS;
  ::CloseHandle(token);
  return ok;
}

}  // namespace

bool Win32Processes::OpenDocument(const std::string& documentOrUrl, OpenResult onResult) {
  bool opened = false;
  // An empty target, or a non-loopback URL while DSLSETUP_LOOPBACK_ONLY=1, counts as a failed open
  // without asking the shell.
  if (!documentOrUrl.empty() &&
      !(EnvironmentSays("DSLSETUP_LOOPBACK_ONLY") && IsNonLoopbackUrl(documentOrUrl))) {
    SHELLEXECUTEINFOA info{};
    info.cbSize = sizeof info;
    // No error box of the shell's own: the caller tells the user.
    info.fMask = SEE_MASK_FLAG_NO_UI;
    info.lpVerb = "open";
    info.lpFile = documentOrUrl.c_str();
    info.nShow = SW_SHOWNORMAL;
    opened = ::ShellExecuteExA(&info) != FALSE;
  }
  if (onResult) {
    // Only success is deferred to the loop; a failure is reported synchronously before the return,
    // even when a loop is present.
    if (loop_ && opened)
      loop_->Post([onResult] { onResult(true); });
    else
      onResult(opened);
  }
  return opened;
}

bool Win32Processes::Launch(const std::string& program, const std::vector<std::string>& arguments) {
  return Start(ProgramAndArguments(program, arguments), false);
}

bool Win32Processes::LaunchHidden(const std::string& program,
                                  const std::vector<std::string>& arguments) {
  return Start(ProgramAndArguments(program, arguments), true);
}

// The string is split into an argument vector and then rejoined by Start, so it runs as those
// words and is never handed to a shell.
bool Win32Processes::LaunchHidden(const std::string& commandLine) {
  return Start(SplitCommandLine(commandLine), true);
}

bool Win32Processes::Restart(RestartMethod method) {
  // Tests and demos run on machines that must never go down.
  if (!EnvironmentSays("DSLSETUP_ALLOW_RESTART")) return false;
  // ExitWindowsEx is called without first enabling the shutdown privilege.
  if (method == RestartMethod::ExitWindows) return ::ExitWindowsEx(EWX_REBOOT, 0) != FALSE;
  // The shutdown targets the local machine with no message and no delay, forces applications
  // closed and reboots afterwards.
  return EnableShutdownPrivilege() &&
         ::InitiateSystemShutdownA(nullptr, nullptr, 0, TRUE, TRUE) != FALSE;
}

}  // namespace platform
