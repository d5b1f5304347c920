#pragma once

#include <string>
#include <utility>
#include <vector>

// The "UI Settings" section of a settings file, written from the layout in the order the keys
// were added.
class SettingsSection {
 public:
  void Put(const std::string& key, const std::string& value) { keys_.emplace_back(key, value); }
  void PutPlace(const std::string& name, int left, int top, int width, int height);

  // `source` is the language's settings file as shipped (other sections); the result keeps
  // every other section and replaces this one. Raises std::runtime_error when a file cannot
  // be read or written.
  void WriteInto(const std::string& source, const std::string& target) const;

 private:
  std::vector<std::pair<std::string, std::string>> keys_;
};
