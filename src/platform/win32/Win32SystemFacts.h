#pragma once

#include "platform/SystemFacts.h"

namespace platform {

// The host's facts from Windows itself: the real version (RtlGetVersion, which no compatibility
// shim lowers), the process id and the user's default language.
class Win32SystemFacts : public SystemFacts {
 public:
  std::uint32_t VersionWord() const override;
  std::uint32_t ProcessId() const override;
  std::uint16_t DefaultLanguageId() const override;
};

}  // namespace platform
