#pragma once

#include <span>

// A language folder name the program knows and its Windows primary language identifier (the low
// 10 bits of a language id). The order is also the order of the language list on the main menu.
struct LanguageEntry {
  const char* name;
  int primaryId;
};

std::span<const LanguageEntry> LanguageTable();

// The primary language identifier of a full Windows language id.
inline int PrimaryLanguageId(int languageId) {
  return languageId & 0x3FF;
}
