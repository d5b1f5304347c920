#pragma once

#include <functional>

#include "platform/SystemFacts.h"

namespace platform {

// The host's facts on POSIX: reported as the newest Windows NT family, the process id, and the
// language of the message locale (LC_ALL, then LC_MESSAGES, then LANG).
class PosixSystemFacts : public SystemFacts {
 public:
  using Environment = std::function<const char*(const char*)>;
  // The version word of Windows NT 6.2, build 9200.
  static constexpr std::uint32_t kVersionWord = (9200u << 16) | (2u << 8) | 6u;

  explicit PosixSystemFacts(Environment environment = nullptr);

  std::uint32_t VersionWord() const override { return kVersionWord; }
  std::uint32_t ProcessId() const override;
  // Primary id with the default sub-language, 0 (Neutral) for the C locale or an unknown one.
  std::uint16_t DefaultLanguageId() const override;

 private:
  Environment environment_;
};

// Given values, for tests.
class FixedSystemFacts : public SystemFacts {
 public:
  std::uint32_t versionWord = PosixSystemFacts::kVersionWord;
  std::uint32_t processId = 4242;
  std::uint16_t languageId = 9 | (1 << 10);  // English

  std::uint32_t VersionWord() const override { return versionWord; }
  std::uint32_t ProcessId() const override { return processId; }
  std::uint16_t DefaultLanguageId() const override { return languageId; }
};

}  // namespace platform
