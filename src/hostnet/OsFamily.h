#pragma once

#include <cstdint>

#include "platform/SystemFacts.h"

// The Windows family, which decides the registry layout of the host's TCP/IP settings.
enum OsFamily {
  Win98Me = 0,   // 9x layout
  Win95NT4 = 1,  // no known layout: the registry is left alone
  Win2000 = 2,   // NT layout, also clears DhcpNameServer
  WinXP = 3,
  WinLater = 4,
};

// Classifies a GetVersion() word: low byte major, next byte minor, other bits ignored.
constexpr OsFamily OsFamilyFromVersion(std::uint32_t versionWord) {
  const std::uint32_t major = versionWord & 0xFF;
  const std::uint32_t minor = (versionWord >> 8) & 0xFF;
  if (major == 3 || major == 4) return minor != 0 ? Win98Me : Win95NT4;
  if (major == 5) return minor == 0 ? Win2000 : WinXP;
  return WinLater;
}

inline OsFamily GetOsFamily(const platform::SystemFacts& facts) {
  return OsFamilyFromVersion(facts.VersionWord());
}

constexpr bool UsesNtLayout(OsFamily family) {
  return family == Win2000 || family == WinXP || family == WinLater;
}
