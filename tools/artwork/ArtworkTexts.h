#pragma once

#include <QString>
#include <map>
#include <set>
#include <string>

// The words of one language: "key = text" lines, UTF-8, '#' starts a comment line.
class ArtworkTexts {
 public:
  // Raises std::runtime_error when the file cannot be read or a line has no "=".
  explicit ArtworkTexts(const std::string& path);

  // The text of `key`; a missing key is remembered (Missing) and gives the key itself, so one
  // run reports every gap of a translation at once.
  QString Text(const std::string& key) const;
  bool Contains(const std::string& key) const { return texts_.count(key) != 0; }
  const std::set<std::string>& Missing() const { return missing_; }

 private:
  std::map<std::string, QString> texts_;
  mutable std::set<std::string> missing_;
};
