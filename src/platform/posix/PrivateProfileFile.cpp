#include "platform/posix/PrivateProfileFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <time.h>

#include <cerrno>
#include <optional>

namespace platform {

namespace {

std::optional<std::string> ReadFile(int fd) {
  std::string content;
  char buffer[16384];
  for (;;) {
    const auto got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) return content;
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::nullopt;
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
}

bool WriteAll(int fd, const std::string& content) {
  std::size_t done = 0;
  while (done < content.size()) {
    const auto put = ::write(fd, content.data() + done, content.size() - done);
    if (put < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<std::size_t>(put);
  }
  return true;
}

// Replaces the file through a temporary sibling and a rename, so a failed write never leaves
// half a settings file; falls back to rewriting in place where the folder is not writable.
bool ReplaceFile(const std::string& fileName, const std::string& content) {
  struct stat old {};
  const bool existed = ::stat(fileName.c_str(), &old) == 0;
  std::string temp = fileName + ".XXXXXX";
  const int tempFd = ::mkstemp(temp.data());
  if (tempFd >= 0) {
    bool ok = WriteAll(tempFd, content);
    if (existed) ok = ok && ::fchmod(tempFd, old.st_mode & 07777) == 0;
    ok = ::close(tempFd) == 0 && ok;
    if (ok && ::rename(temp.c_str(), fileName.c_str()) == 0) return true;
    ::unlink(temp.c_str());
    if (!existed) return false;
  }
  const int fd = ::open(fileName.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = WriteAll(fd, content);
  return ::close(fd) == 0 && ok;
}

// How long the result of a check stands. Look-ups come about ten times faster than a check of
// the open file, and no other program can rewrite the file within a microsecond of our check.
constexpr std::int64_t kFileCheckNs = 1000;
// The path is looked up again at most once per millisecond.
constexpr std::int64_t kPathCheckNs = 1000000;

// Read without a system call.
std::int64_t MonotonicNs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
}

std::string_view WithoutTrailingSpaces(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The value as the caller's buffer receives it: cut to bufferSize - 1, then one pair of matching
// quotes around the whole of it removed.
std::string Delivered(std::string_view value, std::size_t bufferSize) {
  if (bufferSize == 0) return {};
  if (value.size() > bufferSize - 1) value = value.substr(0, bufferSize - 1);
  if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') &&
      value.back() == value.front()) {
    value = value.substr(1, value.size() - 2);
  }
  return std::string(value);
}

}  // namespace

std::optional<PrivateProfileFile::Stamp> PrivateProfileFile::StampOf(const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return std::nullopt;
  return Stamp{static_cast<std::uint64_t>(info.st_size),
               static_cast<std::int64_t>(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec,
               static_cast<std::uint64_t>(info.st_dev), static_cast<std::uint64_t>(info.st_ino)};
}

PrivateProfileFile::Descriptor& PrivateProfileFile::Descriptor::operator=(
    Descriptor&& other) noexcept {
  if (this != &other) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(other.fd_, -1);
  }
  return *this;
}

PrivateProfileFile::Descriptor::~Descriptor() {
  if (fd_ >= 0) ::close(fd_);
}

bool PrivateProfileFile::Unchanged(const std::string& fileName, Cached& cached) const {
  const std::int64_t now = MonotonicNs();
  if (now - cached.fileCheckedAt < kFileCheckNs) return true;
  struct stat info {};
  if (::fstat(cached.file.Get(), &info) != 0 || info.st_nlink == 0 ||
      StampOf(info) != cached.stamp) {
    return false;
  }
  cached.fileCheckedAt = now;
  if (now - cached.pathCheckedAt < kPathCheckNs) return true;
  if (::stat(fileName.c_str(), &info) != 0 || StampOf(info) != cached.stamp) return false;
  cached.pathCheckedAt = now;
  return true;
}

PrivateProfileFile::Cached* PrivateProfileFile::Current(const std::string& fileName) {
  if (auto it = cache_.find(fileName); it != cache_.end()) {
    if (Unchanged(fileName, it->second)) return &it->second;
    cache_.erase(it);
  }
  Descriptor file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (file.Get() < 0 || ::fstat(file.Get(), &info) != 0) return nullptr;
  const auto stamp = StampOf(info);
  if (!stamp) return nullptr;
  auto content = ReadFile(file.Get());
  if (!content) return nullptr;
  ++parses_;
  auto& cached = cache_[fileName];
  const auto now = MonotonicNs();
  cached = Cached{*stamp, IniDocument(std::move(*content)), std::move(file), now, now};
  return &cached;
}

std::string PrivateProfileFile::GetString(const std::string& section, const std::string& key,
                                          const std::string& defaultValue, std::size_t bufferSize,
                                          const std::string& fileName) {
  if (const auto* current = Current(fileName)) {
    if (const auto value = current->document.Find(section, key)) {
      return Delivered(*value, bufferSize);
    }
  }
  return Delivered(WithoutTrailingSpaces(defaultValue), bufferSize);
}

PrivateProfileFile::Cached* PrivateProfileFile::Editable(const std::string& fileName) {
  if (auto* current = Current(fileName)) return current;
  // there but unreadable: never overwrite what could not be read
  if (::access(fileName.c_str(), F_OK) == 0) return nullptr;
  auto& created = cache_[fileName];
  created = Cached{};
  return &created;
}

bool PrivateProfileFile::Store(const std::string& fileName, Cached& cached) {
  ++writes_;
  if (!ReplaceFile(fileName, cached.document.Content())) {
    cache_.erase(fileName);
    return false;
  }
  // keep what was written, now held through the new file
  Descriptor file(::open(fileName.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  const auto stamp =
      file.Get() >= 0 && ::fstat(file.Get(), &info) == 0 ? StampOf(info) : std::nullopt;
  if (stamp) {
    cached.stamp = *stamp;
    cached.file = std::move(file);
    cached.fileCheckedAt = cached.pathCheckedAt = MonotonicNs();
  } else {
    cache_.erase(fileName);
  }
  return true;
}

bool PrivateProfileFile::WriteString(const std::string& section, const std::string& key,
                                     const std::string& value, const std::string& fileName) {
  auto* current = Editable(fileName);
  if (!current || !current->document.Set(section, key, value)) return false;
  return Store(fileName, *current);
}

bool PrivateProfileFile::WriteStrings(
    const std::string& section, const std::vector<std::pair<std::string, std::string>>& keyValues,
    const std::string& fileName) {
  if (keyValues.empty()) return true;
  auto* current = Editable(fileName);
  if (!current) return false;
  const std::size_t applied = current->document.SetAll(section, keyValues);
  // the keys before a refused one are written, as one write per key would have left them
  if (applied == 0) return false;
  return Store(fileName, *current) && applied == keyValues.size();
}

}  // namespace platform
