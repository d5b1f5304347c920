#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "../support/TempFolder.h"
#include "platform/Paths.h"

// A throw-away program folder: the executable's place, "language.def" and language folders with
// whatever files a test needs.
class ProgramFolderFixture {
 public:
  std::string Root() const { return folder_.Path(""); }
  std::string ExecutablePath(const std::string& name = "dslsetup") const { return Root() + name; }
  // A file in a subfolder of the program folder, as the program spells it.
  std::string FilePath(const std::string& subfolder, const std::string& name) const {
    return platform::JoinPath(platform::JoinPath(Root(), subfolder), name);
  }
  // As the program spells it, with the host's delimiters.
  std::string LanguageFolder(const std::string& language) const {
    return platform::JoinPath(platform::JoinPath(Root(), "Language"), language, true);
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
  // Copies everything in the folder `source` into the program folder.
  const ProgramFolderFixture& CopyIn(const std::string& source) const {
    // Named without its trailing delimiter: libstdc++ on Windows copies nothing into such a name.
    std::filesystem::copy(source, std::filesystem::path(Root()).parent_path(),
                          std::filesystem::copy_options::recursive |
                              std::filesystem::copy_options::overwrite_existing);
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
