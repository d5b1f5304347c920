/*
 * Reports the Windows version, process id and user language, taking the version from ntdll's
 * RtlGetVersion.
 */
#include "platform/win32/Win32SystemFacts.h"

#include <windows.h>

namespace platform {
namespace {

using RtlGetVersionFunction = LONG(WINAPI*)(OSVERSIONINFOW*);

}  // namespace

// Example: version 10.0 build 19045 packs as (19045 << 16) | (0 << 8) | 10, which is 0x4A65000A.
std::uint32_t Win32SystemFacts::VersionWord() const {
  OSVERSIONINFOW info{};
  info.dwOSVersionInfoSize = sizeof info;
  const HMODULE ntdll = ::GetModuleHandleW(L"ntdll.dll");
  const auto rtlGetVersion = reinterpret_cast<RtlGetVersionFunction>(
      reinterpret_cast<void*>(::GetProcAddress(ntdll, "RtlGetVersion")));
  // If ntdll lacks the function or the call fails, 0 is returned.
  if (rtlGetVersion == nullptr || rtlGetVersion(&info) != 0) return 0;
  // GetVersion()'s layout: major, minor, then the build; the NT family leaves bit 31 clear.
  return ((info.dwBuildNumber & 0x7FFFu) << 16) | ((info.dwMinorVersion & 0xFFu) << 8) |
         (info.dwMajorVersion & 0xFFu);
}

std::uint32_t Win32SystemFacts::ProcessId() const {
  return ::GetCurrentProcessId();
}

std::uint16_t Win32SystemFacts::DefaultLanguageId() const {
  return ::GetUserDefaultLangID();
}

}  // namespace platform
