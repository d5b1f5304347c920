#include "app/StartupChoices.h"

#include "platform/LanguageIds.h"
#include "platform/Paths.h"
#include "text/TextUtils.h"

namespace {

bool StartsWithLonger(const std::string& text, const std::string& prefix) {
  return text.size() > prefix.size() && text.compare(0, prefix.size(), prefix) == 0;
}

}  // namespace

std::string LanguageFolderOf(const std::string& programFolder, const std::string& languageName) {
  return platform::JoinPath(platform::JoinPath(programFolder, "Language"), languageName, true);
}

std::string SettingsFileNameOf(const std::string& executableFileName) {
  const std::string extension = platform::ExtensionOf(executableFileName);
  if (extension.empty()) return executableFileName + ".ini";
  return ReplaceAll(executableFileName, extension, ".ini");
}

LanguageChoice ChooseLanguage(const std::string& programFolder,
                              const std::string& defaultLanguageName, int primaryLanguageId,
                              const std::function<bool(const std::string& folder)>& folderExists) {
  LanguageChoice choice;
  for (const platform::PrimaryLanguage& entry : platform::kPrimaryLanguages) {
    const std::string folder = LanguageFolderOf(programFolder, std::string(entry.name));
    const bool exists = folderExists(folder);
    if (exists) choice.items.emplace_back(entry.name);
    if (entry.id != primaryLanguageId) continue;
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
  if (choice.selected < 0 && !choice.items.empty()) choice.selected = 0;
  return choice;
}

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
