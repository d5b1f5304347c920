/*
 * Reads and writes INI-style values through kernel32's private-profile calls, making the file name
 * absolute first and refusing to write a read-only file.
 */
#include "platform/win32/Win32PrivateProfile.h"

#include <windows.h>

#include <algorithm>
#include <limits>
#include <vector>

namespace platform {
namespace {

std::string AbsolutePath(const std::string& fileName) {
  char path[MAX_PATH];
  const DWORD length = ::GetFullPathNameA(fileName.c_str(), sizeof path, path, nullptr);
  // A path too long for MAX_PATH makes GetFullPathNameA return the size it needs, which is at
  // least sizeof path; in that case, as on failure, the name is passed on unchanged.
  return length == 0 || length >= sizeof path ? fileName : std::string(path, length);
}

}  // namespace

std::string Win32PrivateProfile::GetString(const std::string& section, const std::string& key,
                                           const std::string& defaultValue, std::size_t bufferSize,
                                           const std::string& fileName) {
  // With no room at all, an empty string is returned without calling Windows, since the call needs
  // space for at least the terminator.
  if (bufferSize == 0) return {};
  const DWORD size =
      static_cast<DWORD>(std::min<std::size_t>(bufferSize, std::numeric_limits<DWORD>::max()));
  std::vector<char> buffer(size);
  const DWORD copied =
      ::GetPrivateProfileStringA(section.c_str(), key.c_str(), defaultValue.c_str(), buffer.data(),
                                 size, AbsolutePath(fileName).c_str());
  // copied excludes the terminator, and clamping it to size - 1 keeps the result inside the
  // buffer; e.g. size 8 with a longer value keeps at most 7 characters.
  return std::string(buffer.data(), std::min<DWORD>(copied, size - 1));
}

bool Win32PrivateProfile::WriteString(const std::string& section, const std::string& key,
                                      const std::string& value, const std::string& fileName) {
  const std::string path = AbsolutePath(fileName);
  // Windows refuses a read-only file; Wine running as root would write it all the same.
  const DWORD attributes = ::GetFileAttributesA(path.c_str());
  // A file that does not exist yet passes this check, so WritePrivateProfileStringA can create it.
  if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
    return false;
  return ::WritePrivateProfileStringA(section.c_str(), key.c_str(), value.c_str(), path.c_str()) !=
         FALSE;
}

}  // namespace platform
