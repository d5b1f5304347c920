#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace platform {

// The text of one INI file, indexed for look-up with the private-profile rules: names compared
// without regard to ASCII case, the first of duplicate sections and keys wins, lines whose first
// non-blank character is ';' are never keys, keys before any header belong to the section "".
// Edits keep every other byte of the text.
class IniDocument {
 public:
  IniDocument() = default;
  explicit IniDocument(std::string content);

  // The value of the first `key` of the first `section` with its surrounding blanks removed, or
  // nothing. The names are trimmed before the comparison.
  std::optional<std::string_view> Find(std::string_view section, std::string_view key) const;

  // Replaces the first matching key's value in place, or adds the key after the last non-blank
  // line of its section, or adds the section at the end. False (and no change) for names or
  // values that would break the file's structure: line breaks, a ']' in a section name, a '=' in
  // a key, a key that would read as a header or comment.
  bool Set(std::string_view section, std::string_view key, std::string_view value);

  // The same as calling Set for each pair in order until one is refused, with the text rebuilt
  // once instead of once per key. Returns how many pairs were applied.
  std::size_t SetAll(std::string_view section,
                     const std::vector<std::pair<std::string, std::string>>& keyValues);

  const std::string& Content() const { return content_; }

 private:
  struct Line {
    std::size_t begin;
    std::size_t length;  // without the line end
    std::size_t end;     // after the line end
  };
  struct Key {
    std::size_t line;
    std::size_t nameEnd;  // offset in the content just after the key's name
    std::size_t valueBegin;
    std::size_t valueLength;
  };
  // Names are stored as written and hashed and compared without regard to ASCII case, so a
  // look-up needs no folded copy of the name.
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view name) const;
  };
  struct NameEqual {
    using is_transparent = void;
    bool operator()(std::string_view a, std::string_view b) const;
  };
  template <typename T>
  using NameMap = std::unordered_map<std::string, T, NameHash, NameEqual>;

  struct Section {
    std::size_t lastLine;  // last non-blank line (the header for an empty section)
    bool hasHeader;
    NameMap<Key> keys;
  };

  static bool Refused(std::string_view section, std::string_view key, std::string_view value);
  void Index();
  const Section* FindSection(std::string_view name) const;
  std::string LineBreak() const;
  // Whether text added at the end needs a line break first.
  bool EndsInsideALine() const;

  std::string content_;
  std::vector<Line> lines_;
  NameMap<Section> sections_;
};

}  // namespace platform
