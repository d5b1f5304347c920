#pragma once

#include <functional>

#include "platform/SystemFacts.h"
#include "platform/fake/FixedSystemFacts.h"

namespace platform {

// The host's facts on POSIX: reported as the newest Windows NT family, the process id, and the
// language of the message locale (LC_ALL, then LC_MESSAGES, then LANG).
class PosixSystemFacts : public SystemFacts {
 public:
  using Environment = std::function<const char*(const char*)>;
  static constexpr std::uint32_t kVersionWord = kWindows8VersionWord;

  explicit PosixSystemFacts(Environment environment = nullptr);

  std::uint32_t VersionWord() const override { return kVersionWord; }
  std::uint32_t ProcessId() const override;
  // Primary id with the default sub-language, 0 (Neutral) for the C locale or an unknown one.
  std::uint16_t DefaultLanguageId() const override;

 private:
  Environment environment_;
};

}  // namespace platform
