/*
 * Reads and writes one INI file's values through the PrivateProfile services, trimming the values
 * it reads and turning a refused write into CommonErrors entry 20 with the code -20.
 */
#include "resources/KvIni.h"

#include "resources/MessageCatalogue.h"
#include "text/TextUtils.h"

namespace {

constexpr std::size_t kValueBuffer = 4096;

}  // namespace

std::string KvIni::ReadString(const std::string& section, const std::string& key,
                              const std::string& defaultValue) const {
  // The default passed to the profile is empty, so a missing key and an empty value both lead to
  // the caller's default.
  std::string value = profile_.GetString(section, key, std::string(), kValueBuffer, path_);
  if (value.empty()) return defaultValue;
  const auto isBlank = [](char c) { return static_cast<unsigned char>(c) <= 32; };
  // Trim runs only when the first or last character is a space or a control character (code 32 or
  // below).
  return isBlank(value.front()) || isBlank(value.back()) ? Trim(value) : value;
}

KvError KvIni::WriteError() const {
  return KvError(ReplaceAll(CommonErrors.Text(20), "[FILENAME]", path_), -20);
}

void KvIni::WriteString(const std::string& section, const std::string& key,
                        const std::string& value) {
  if (!profile_.WriteString(section, key, value, path_)) throw WriteError();
}

void KvIni::WriteStrings(const std::string& section,
                         const std::vector<std::pair<std::string, std::string>>& keyValues) {
  if (!profile_.WriteStrings(section, keyValues, path_)) throw WriteError();
}
