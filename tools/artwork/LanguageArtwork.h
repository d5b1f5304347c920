#pragma once

#include <string>
#include <vector>

#include "ArtworkLayout.h"

// Draws every picture of one language into its folder of the program folder, writes the
// "UI Settings" section of its settings file and the language's quick installation guide
// (Docs/qig_<language>.pdf; English also writes the user's manual, Docs/manual.pdf). Returns the
// problems found (texts that do not fit, keys the text file lacks); raises std::runtime_error when
// a file cannot be written.
std::vector<std::string> GenerateLanguage(const Layout& layout, const std::string& textsFile,
                                          const std::string& sourceSettingsFile,
                                          const std::string& programFolder,
                                          const std::string& language);
