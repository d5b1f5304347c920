/*
 * Loads one language's "key = text" file into a map of QStrings. It answers lookups through Text,
 * which remembers every key it could not find so a caller can report all of them after drawing.
 */
#include "ArtworkTexts.h"

#include <fstream>
#include <stdexcept>

namespace {

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t\r\n");
  return text.substr(first, last - first + 1);
}

}  // namespace

ArtworkTexts::ArtworkTexts(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) throw std::runtime_error("cannot read " + path);
  int lineNo = 0;
  for (std::string line; std::getline(file, line);) {
    ++lineNo;
    // Three marker bytes are dropped from the start of the first line only, so they do not become
    // part of the first key.
    if (lineNo == 1 && line.rfind("\xEF\xBB\xBF", 0) == 0) line.erase(0, 3);
    const std::string trimmed = Trimmed(line);
    if (trimmed.empty() || trimmed[0] == '#') continue;
    const auto equals = trimmed.find('=');
    if (equals == std::string::npos) {
      throw std::runtime_error(path + ":" + std::to_string(lineNo) + ": key = text expected");
    }
    // Key and value are each trimmed and split at the first '=', so a text may contain '='. A
    // repeated key keeps its last text.
    const std::string value = Trimmed(trimmed.substr(equals + 1));
    texts_[Trimmed(trimmed.substr(0, equals))] =
        QString::fromUtf8(value.data(), static_cast<qsizetype>(value.size()));
  }
}

QString ArtworkTexts::Text(const std::string& key) const {
  const auto it = texts_.find(key);
  if (it != texts_.end()) return it->second;
  // missing_ is mutable so a const lookup can still record the gap; Contains checks without
  // recording.
  missing_.insert(key);
  return QString::fromStdString(key);
}
