#include "app/StartupChoices.h"

#include <cstdint>

#include "common/KvError.h"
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

int StrToInt(const std::string& text) {
  const auto invalid = [&text] {
    return KvError("'" + text + "' is not a valid integer value", 0);
  };
  std::size_t i = 0;
  while (i < text.size() && text[i] == ' ') ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  unsigned base = 10;
  if (i < text.size() && text[i] == '$') {
    base = 16;
    ++i;
  } else if (i + 1 < text.size() && text[i] == '0' && (text[i + 1] == 'x' || text[i + 1] == 'X')) {
    base = 16;
    i += 2;
  }
  if (i == text.size()) throw invalid();
  std::int64_t value = 0;
  for (; i < text.size(); ++i) {
    const char c = text[i];
    int digit = -1;
    if (c >= '0' && c <= '9') digit = c - '0';
    if (base == 16 && c >= 'a' && c <= 'f') digit = c - 'a' + 10;
    if (base == 16 && c >= 'A' && c <= 'F') digit = c - 'A' + 10;
    if (digit < 0) throw invalid();
    value = value * base + digit;
    if (value > std::int64_t{1} << 32) throw invalid();
  }
  if (negative) value = -value;
  // Hexadecimal texts may spell a negative number by its 32-bit pattern, as the runtime allows.
  if (base == 16 && value > INT32_MAX && value <= UINT32_MAX) value -= std::int64_t{1} << 32;
  if (value < INT32_MIN || value > INT32_MAX) throw invalid();
  return static_cast<int>(value);
}
