/*
 * Reports the process id and a language id derived from locale variables, read through an
 * injectable lookup that defaults to getenv.
 */
#include "platform/posix/PosixSystemFacts.h"

#include <unistd.h>

#include <cstdlib>

#include "platform/LanguageIds.h"

namespace platform {

// A null lookup falls back to getenv, so tests can pass their own environment.
PosixSystemFacts::PosixSystemFacts(Environment environment)
    : environment_(environment ? std::move(environment)
                               : Environment([](const char* name) { return std::getenv(name); })) {}

std::uint32_t PosixSystemFacts::ProcessId() const {
  return static_cast<std::uint32_t>(::getpid());
}

std::uint16_t PosixSystemFacts::DefaultLanguageId() const {
  for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = environment_(variable);
    // The first non-empty variable decides, even when its locale maps to neutral. With LC_ALL=""
    // and LANG=de_DE, LANG is used.
    if (value && *value) {
      const auto primary = PrimaryLanguageOfLocale(value);
      return primary == kLanguageNeutral
                 ? kLanguageNeutral
                 : static_cast<std::uint16_t>(primary | kSubLanguageDefault);
    }
  }
  return kLanguageNeutral;
}

}  // namespace platform
