/*
 * Rewrites an INI-style file. WriteInto copies every line of the source except those of the "UI
 * Settings" section, then appends that section filled with the stored keys. PutPlace stores one
 * rectangle as four keys.
 */
#include "SettingsSection.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

constexpr const char* kSection = "UI Settings";

// Leading blanks are allowed, and the name is the text between '[' and the first ']'.
bool IsSectionLine(const std::string& line, std::string* name) {
  const auto open = line.find_first_not_of(" \t");
  if (open == std::string::npos || line[open] != '[') return false;
  const auto close = line.find(']', open);
  if (close == std::string::npos) return false;
  *name = line.substr(open + 1, close - open - 1);
  return true;
}

}  // namespace

void SettingsSection::PutPlace(const std::string& name, int left, int top, int width, int height) {
  Put(name + ".Left", std::to_string(left));
  Put(name + ".Top", std::to_string(top));
  Put(name + ".Width", std::to_string(width));
  Put(name + ".Height", std::to_string(height));
}

void SettingsSection::WriteInto(const std::string& source, const std::string& target) const {
  std::ifstream in(source, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + source);
  std::ostringstream kept;
  bool skipping = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    std::string name;
    // Each section header decides again, so the sections after the managed one are kept.
    if (IsSectionLine(line, &name)) skipping = name == kSection;
    if (!skipping) kept << line << '\n';
  }
  std::string text = kept.str();
  while (text.size() >= 2 && text.substr(text.size() - 2) == "\n\n") text.pop_back();
  std::ofstream out(target, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error("cannot write " + target);
  out << text << (text.empty() ? "" : "\n") << '[' << kSection << "]\n";
  for (const auto& [key, value] : keys_) out << key << '=' << value << '\n';
  if (!out) throw std::runtime_error("cannot write " + target);
}
