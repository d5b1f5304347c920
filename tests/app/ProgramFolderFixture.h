#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/TempFolder.h"

// A throw-away program folder: the executable's place, "language.def" and language folders with
// whatever files a test needs.
class ProgramFolderFixture {
 public:
  std::string Root() const { return folder_.Path(""); }
  std::string ExecutablePath(const std::string& name = "dslsetup") const { return Root() + name; }
  std::string LanguageFolder(const std::string& language) const {
    return Root() + "Language/" + language + "/";
  }

  const ProgramFolderFixture& LanguageDef(const std::string& content) const {
    Write("language.def", content);
    return *this;
  }
  // Creates the language's folder with a one-provider "isplist.txt", with `catalogueTitle` as
  // the first line of its "application.msg" (the window title) when given.
  const ProgramFolderFixture& Language(const std::string& language,
                                       const std::string& catalogueTitle = {}) const {
    std::filesystem::create_directories(LanguageFolder(language));
    Write("Language/" + language + "/isplist.txt", "@Land\nProvider, PPPoE, LLC, 8, 35\n");
    if (!catalogueTitle.empty()) {
      Write("Language/" + language + "/application.msg", catalogueTitle + "\n");
    }
    return *this;
  }
  const ProgramFolderFixture& Write(const std::string& relativePath,
                                    const std::string& content) const {
    const std::filesystem::path path = Root() + relativePath;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << content;
    return *this;
  }

 private:
  TempFolder folder_;
};
