#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "platform/IniDocument.h"
#include "platform/PrivateProfile.h"

namespace platform {

// The private-profile services on plain files. Each file is parsed once and kept until it
// changes: by our own write, or on disk (size, modification time or file identity differ).
class PrivateProfileFile : public PrivateProfile {
 public:
  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& defaultValue, std::size_t bufferSize,
                        const std::string& fileName) override;
  bool WriteString(const std::string& section, const std::string& key, const std::string& value,
                   const std::string& fileName) override;

  // How many times a file was read and parsed (for the benchmarks and cache tests).
  std::uint64_t Parses() const { return parses_; }

 private:
  struct Stamp {
    std::uint64_t size = 0;
    std::int64_t mtimeNs = 0;
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    bool operator==(const Stamp&) const = default;
  };
  struct Cached {
    Stamp stamp;
    IniDocument document;
  };
  static std::optional<Stamp> StampOf(int fd);
  // The file's current entry; nullptr when it does not exist or cannot be read.
  Cached* Current(const std::string& fileName);

  std::map<std::string, Cached> cache_;
  std::uint64_t parses_ = 0;
};

}  // namespace platform
