#pragma once

#include <cstddef>
#include <string>
#include <utility>
#include <vector>

namespace platform {

// Private-profile (INI) services with the rules of GetPrivateProfileStringA and
// WritePrivateProfileStringA, on plain files.
class PrivateProfile {
 public:
  virtual ~PrivateProfile() = default;
  // The value of `key` in `section` of `fileName`, or `defaultValue`; at most bufferSize - 1
  // characters, as the Windows call with a buffer of that size.
  virtual std::string GetString(const std::string& section, const std::string& key,
                                const std::string& defaultValue, std::size_t bufferSize,
                                const std::string& fileName) = 0;
  // False when the file could not be written.
  virtual bool WriteString(const std::string& section, const std::string& key,
                           const std::string& value, const std::string& fileName) = 0;
  // The same as WriteString for each pair in order, stopping at the first that fails; false when
  // one failed. A file implementation overrides it to write the file once for many keys.
  virtual bool WriteStrings(const std::string& section,
                            const std::vector<std::pair<std::string, std::string>>& keyValues,
                            const std::string& fileName) {
    for (const auto& [key, value] : keyValues) {
      if (!WriteString(section, key, value, fileName)) return false;
    }
    return true;
  }
};

}  // namespace platform
