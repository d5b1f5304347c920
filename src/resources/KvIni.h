#pragma once

#include <string>
#include <utility>
#include <vector>

#include "common/KvError.h"
#include "platform/PrivateProfile.h"

// One INI file, read and written through the private-profile services.
class KvIni {
 public:
  KvIni(platform::PrivateProfile& profile, std::string path)
      : profile_(profile), path_(std::move(path)) {}

  // The value trimmed of blanks and control characters (at most 4095 characters); `defaultValue`
  // untrimmed when the key is absent or its value empty.
  std::string ReadString(const std::string& section, const std::string& key,
                         const std::string& defaultValue) const;
  // Raises CommonErrors entry 20 with the file's path (code -20) when the write fails.
  void WriteString(const std::string& section, const std::string& key, const std::string& value);
  // The pairs written in order with one file write; raises the same error when one is refused,
  // after the pairs before it were written.
  void WriteStrings(const std::string& section,
                    const std::vector<std::pair<std::string, std::string>>& keyValues);

  const std::string& Path() const { return path_; }

 private:
  KvError WriteError() const;

  platform::PrivateProfile& profile_;
  std::string path_;
};
