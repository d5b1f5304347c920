#pragma once

#include <string>
#include <string_view>

namespace platform {

// The folder delimiter of the host's paths; folders are kept with a trailing delimiter.
#ifdef _WIN32
inline constexpr char kPathDelimiter = '\\';
#else
inline constexpr char kPathDelimiter = '/';
#endif

// `folder` and `name` joined by exactly one delimiter; with `asFolder` the result ends in one too.
// Every path of the program folder is built here.
std::string JoinPath(std::string_view folder, std::string_view name, bool asFolder = false);

// The folder part of `path` with its trailing delimiter ("" when there is none).
std::string FolderOf(std::string_view path);
// The part of `path` after its last delimiter.
std::string FileNameOf(std::string_view path);
// The extension of a file name from its last "." on ("" when it has none).
std::string ExtensionOf(std::string_view fileName);

}  // namespace platform
