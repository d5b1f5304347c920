#pragma once

#include "platform/PrivateProfile.h"

namespace platform {

// The private-profile services of kernel32 (GetPrivateProfileStringA,
// WritePrivateProfileStringA) themselves. A relative file name is made absolute first: Windows
// would look for it in the Windows folder.
class Win32PrivateProfile : public PrivateProfile {
 public:
  std::string GetString(const std::string& section, const std::string& key,
                        const std::string& defaultValue, std::size_t bufferSize,
                        const std::string& fileName) override;
  bool WriteString(const std::string& section, const std::string& key, const std::string& value,
                   const std::string& fileName) override;
};

}  // namespace platform
