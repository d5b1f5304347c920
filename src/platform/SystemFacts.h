#pragma once

#include <cstdint>

namespace platform {

class SystemFacts {
 public:
  virtual ~SystemFacts() = default;
  // The version word in the layout of Windows GetVersion(): low byte major, next byte minor,
  // bit 31 set for the 9x family.
  virtual std::uint32_t VersionWord() const = 0;
  virtual std::uint32_t ProcessId() const = 0;
  // The user's default language id; callers mask it to the primary id (low 10 bits).
  virtual std::uint16_t DefaultLanguageId() const = 0;
};

}  // namespace platform
