#pragma once

#include <functional>
#include <string>
#include <vector>

// The decisions start-up takes from the program folder, the system language and the command
// line, kept apart from the window so they can be checked on their own.

// The primary language identifier (low 10 bits) of a full language id.
inline int PrimaryLanguageId(int languageId) {
  return languageId & 0x3FF;
}

// Language name used when "language.def" holds nothing but reads as empty text.
inline constexpr const char* kDefaultLanguageName = "Default";

// The language name of "language.def" in the program folder, kDefaultLanguageName when it reads
// as empty. Raises CommonErrors entry 18 when the file is missing or empty.
std::string ReadDefaultLanguageName(const std::string& programFolder);

bool FolderExists(const std::string& folder);

// The language folder of `languageName` below the program folder, ending in a delimiter.
std::string LanguageFolderOf(const std::string& programFolder, const std::string& languageName);

// The settings file of an executable: every occurrence of its extension replaced by ".ini", or
// ".ini" appended when it has no extension.
std::string SettingsFileNameOf(const std::string& executableFileName);

struct LanguageChoice {
  std::vector<std::string> items;  // the language list, in table order
  int selected = -1;               // item to select, -1 for none
  std::string languageFolder;
};

// Walks the language table: every language with a folder becomes an item; the system's primary
// language decides the folder (the later of two entries sharing an identifier wins), falling back
// to the default language's folder. With no item selected the first item is taken.
LanguageChoice ChooseLanguage(const std::string& programFolder,
                              const std::string& defaultLanguageName, int primaryLanguageId,
                              const std::function<bool(const std::string& folder)>& folderExists);

struct StartupArguments {
  bool resumed = false;            // "RunStep2For9X": the wizard resumes after a restart
  std::string languageOverride;    // rest of the first "/L..." argument; empty when none
  int initUISettingCount = 0;      // "InitUISetting" arguments
  std::vector<std::string> steps;  // rests of the "/Step..." arguments, in order, unconverted
};

// Reads the arguments after the program name.
StartupArguments ParseStartupArguments(const std::vector<std::string>& arguments);
