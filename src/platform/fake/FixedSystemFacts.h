#pragma once

#include <cstdint>

#include "platform/SystemFacts.h"

namespace platform {

// The version word of Windows NT 6.2, build 9200.
inline constexpr std::uint32_t kWindows8VersionWord = (9200u << 16) | (2u << 8) | 6u;

// Given values, for tests.
class FixedSystemFacts : public SystemFacts {
 public:
  std::uint32_t versionWord = kWindows8VersionWord;
  std::uint32_t processId = 4242;
  std::uint16_t languageId = 9 | (1 << 10);  // English

  std::uint32_t VersionWord() const override { return versionWord; }
  std::uint32_t ProcessId() const override { return processId; }
  std::uint16_t DefaultLanguageId() const override { return languageId; }
};

}  // namespace platform
