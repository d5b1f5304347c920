#pragma once

#include <climits>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>

#include "platform/IniDocument.h"
#include "platform/PrivateProfile.h"

namespace platform {

// The private-profile services on plain files. Each file is parsed once and kept, with the file
// held open, until it changes: by our own write, or on disk. An access more than a microsecond
// after the last check compares the open file's size, modification time and link count (a file
// replaced or deleted has none left); the path itself is looked up again once per millisecond,
// which catches a file moved away and recreated.
class PrivateProfileFile : public PrivateProfile {
 public:
  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& defaultValue, std::size_t bufferSize,
                        const std::string& fileName) override;
  bool WriteString(const std::string& section, const std::string& key, const std::string& value,
                   const std::string& fileName) override;
  bool WriteStrings(const std::string& section,
                    const std::vector<std::pair<std::string, std::string>>& keyValues,
                    const std::string& fileName) override;

  // How many times a file was read and parsed (for the benchmarks and cache tests).
  std::uint64_t Parses() const { return parses_; }
  // How many times a file was written.
  std::uint64_t Writes() const { return writes_; }

 private:
  struct Stamp {
    std::uint64_t size = 0;
    std::int64_t mtimeNs = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const Stamp&) const = default;
  };
  class Descriptor {
   public:
    Descriptor() : fd_(-1) {}
    explicit Descriptor(int fd) : fd_(fd) {}
    Descriptor(Descriptor&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    Descriptor& operator=(Descriptor&& other) noexcept;
    ~Descriptor();
    int Get() const { return fd_; }

   private:
    int fd_;
  };
  struct Cached {
    Stamp stamp;
    IniDocument document;
    Descriptor file;
    // monotonic clock readings of the last checks of the open file and of the path
    std::int64_t fileCheckedAt = INT64_MIN / 2;
    std::int64_t pathCheckedAt = INT64_MIN / 2;
  };
  static std::optional<Stamp> StampOf(const struct stat& info);
  // The file's current entry; nullptr when it does not exist or cannot be read.
  Cached* Current(const std::string& fileName);
  // The entry to edit, created empty for a file not there yet; nullptr for one that is there
  // but cannot be read.
  Cached* Editable(const std::string& fileName);
  // Writes the edited document out; false (and the entry dropped) when that failed.
  bool Store(const std::string& fileName, Cached& cached);
  bool Unchanged(const std::string& fileName, Cached& cached) const;

  std::map<std::string, Cached> cache_;
  std::uint64_t parses_ = 0;
  std::uint64_t writes_ = 0;
};

}  // namespace platform
