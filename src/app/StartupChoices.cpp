/*
 * Works out the start-up choices: the default language name from language.def, the language folder
 * and the menu's language list from the folders that exist, the settings file name from the
 * executable's name, and the switches on the command line. The folder test is passed in as a
 * function, so ChooseLanguage runs without touching the disk when a caller supplies its own test.
 */
#include "app/StartupChoices.h"

#include <filesystem>
#include <system_error>

#include "platform/LanguageIds.h"
#include "platform/Paths.h"
#include "resources/MessageCatalogue.h"
#include "text/TextUtils.h"

namespace {

// Strictly longer, so a bare "/L" or "/Step" counts as nothing.
bool StartsWithLonger(const std::string& text, const std::string& prefix) {
  return text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

// Trailing line breaks and blanks are dropped: an editor's final line break must not name a
// folder that cannot exist.
std::string ReadDefaultLanguageName(const std::string& programFolder) {
  // Every trailing byte at or below a space is dropped, control characters included; a name that
  // ends up empty gives kDefaultLanguageName.
  std::string name = ReadWholeFile(platform::JoinPath(programFolder, "language.def"));
  while (!name.empty() && static_cast<unsigned char>(name.back()) <= ' ') name.pop_back();
  return name.empty() ? kDefaultLanguageName : name;
}

bool FolderExists(const std::string& folder) {
  std::error_code error;
  // The error_code overload makes an unreadable path give false instead of throwing.
  return std::filesystem::is_directory(folder, error);
}

std::string LanguageFolderOf(const std::string& programFolder, const std::string& languageName) {
  return platform::JoinPath(platform::JoinPath(programFolder, "Language"), languageName, true);
}

// Example: "Setup.exe" gives "Setup.ini", and "Setup" gives "Setup.ini".
std::string SettingsFileNameOf(const std::string& executableFileName) {
  const std::string extension = platform::ExtensionOf(executableFileName);
  if (extension.empty()) return executableFileName + ".ini";
  return ReplaceAll(executableFileName, extension, ".ini");
}

LanguageChoice ChooseLanguage(const std::string& programFolder,
                              const std::string& defaultLanguageName, int primaryLanguageId,
                              const std::function<bool(const std::string& folder)>& folderExists) {
  // Every existing folder becomes a menu item in the order of kPrimaryLanguages, whether or not
  // its id matches.
  LanguageChoice choice;
  for (const platform::PrimaryLanguage& entry : platform::kPrimaryLanguages) {
    const std::string folder = LanguageFolderOf(programFolder, std::string(entry.name));
    const bool exists = folderExists(folder);
    if (exists) choice.items.emplace_back(entry.name);
    if (entry.id != primaryLanguageId) continue;
    // With two entries of the same id, the later one decides the folder.
    choice.languageFolder = folder;
    // Without a folder of its own the system language falls back to the default one; an item
    // selected by an earlier entry of the same identifier stays selected.
    if (exists) {
      choice.selected = static_cast<int>(choice.items.size()) - 1;
    } else {
      choice.languageFolder = LanguageFolderOf(programFolder, defaultLanguageName);
    }
  }
  if (choice.languageFolder.empty()) {
    choice.languageFolder = LanguageFolderOf(programFolder, defaultLanguageName);
  }
  // When no entry matched, or the matching folder is missing, the first item is selected; with no
  // items the selection is left unchanged.
  if (choice.selected < 0 && !choice.items.empty()) choice.selected = 0;
  return choice;
}

// Each argument is checked against every switch on its own. The two markers compare without regard
// to case, the "/L" and "/Step" prefixes with it; only the first "/L" is kept, and every "/Step"
// is kept in order.
StartupArguments ParseStartupArguments(const std::vector<std::string>& arguments) {
  StartupArguments parsed;
  for (const std::string& argument : arguments) {
    if (SameText(argument, "RunStep2For9X")) parsed.resumed = true;
    if (SameText(argument, "InitUISetting")) ++parsed.initUISettingCount;
    if (parsed.languageOverride.empty() && StartsWithLonger(argument, "/L")) {
      parsed.languageOverride = RemovePrefix(argument, "/L");
    }
    if (StartsWithLonger(argument, "/Step"))
      parsed.steps.push_back(RemovePrefix(argument, "/Step"));
  }
  return parsed;
}
