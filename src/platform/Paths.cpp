/*
 * Joins and splits host paths purely as text. On Windows both '\' and '/' are read as delimiters,
 * while joins add only kPathDelimiter. FolderOf and FileNameOf split at the same last delimiter,
 * so their results concatenate back to the path.
 */
#include "platform/Paths.h"

namespace platform {

namespace {

bool IsDelimiter(char c) {
#ifdef _WIN32
  return c == '\\' || c == '/';
#else
  return c == kPathDelimiter;
#endif
}

std::size_t LastDelimiter(std::string_view path) {
  for (std::size_t i = path.size(); i > 0; --i) {
    if (IsDelimiter(path[i - 1])) return i - 1;
  }
  return std::string_view::npos;
}

}  // namespace

// Example on POSIX: JoinPath("a", "/b", true) adds "/" to get "a/", strips the name's leading "/",
// and ends as "a/b/". With an empty folder the name's leading delimiters stay, so an absolute name
// stays absolute.
std::string JoinPath(std::string_view folder, std::string_view name, bool asFolder) {
  std::string path(folder);
  if (!path.empty() && !IsDelimiter(path.back()) && !name.empty()) path += kPathDelimiter;
  while (!name.empty() && IsDelimiter(name.front()) && !path.empty()) name.remove_prefix(1);
  path += name;
  if (asFolder && (path.empty() || !IsDelimiter(path.back()))) path += kPathDelimiter;
  return path;
}

std::string FolderOf(std::string_view path) {
  const std::size_t at = LastDelimiter(path);
  return at == std::string_view::npos ? std::string() : std::string(path.substr(0, at + 1));
}

std::string FileNameOf(std::string_view path) {
  const std::size_t at = LastDelimiter(path);
  return std::string(at == std::string_view::npos ? path : path.substr(at + 1));
}

std::string ExtensionOf(std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  // A dot inside a folder name does not count: "v1.2/readme" has no extension.
  if (dot == std::string_view::npos ||
      LastDelimiter(fileName.substr(dot)) != std::string_view::npos)
    return {};
  return std::string(fileName.substr(dot));
}

}  // namespace platform
