/*
 * Keeps the INI text as one string and derives from it a line table and a case-insensitive map of
 * sections and keys holding byte offsets into that string. Index rebuilds both from scratch, and
 * Find reads through them. Set and SetAll first check names with Refused, splice new text into
 * content_ and then call Index again, because every offset after the edit has moved. Offsets in
 * lines_ and sections_ are valid only between two Index calls.
 */
#include "platform/IniDocument.h"

#include <algorithm>

namespace platform {

namespace {

constexpr std::string_view kUtf8Mark = "\xEF\xBB\xBF";

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

char Folded(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string Name(std::string_view name) {
  return std::string(TrimBlanks(name));
}

bool HasLineBreak(std::string_view text) {
  return text.find_first_of("\r\n") != std::string_view::npos;
}

}  // namespace

// Each byte is folded to lowercase before mixing, so names that NameEqual treats as equal hash
// alike.
std::size_t IniDocument::NameHash::operator()(std::string_view name) const {
  std::size_t hash = 14695981039346656037ull;
  for (const char c : name)
    hash = (hash ^ static_cast<unsigned char>(Folded(c))) * 1099511628211ull;
  return hash;
}

bool IniDocument::NameEqual::operator()(std::string_view a, std::string_view b) const {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (Folded(a[i]) != Folded(b[i])) return false;
  }
  return true;
}

IniDocument::IniDocument(std::string content) : content_(std::move(content)) {
  Index();
}

void IniDocument::Index() {
  lines_.clear();
  sections_.clear();
  const std::string_view text(content_);
  Section* current = nullptr;
  bool currentIsFirst = false;
  // a UTF-8 byte order mark left by an editor would hide the first header
  const std::size_t start = text.starts_with(kUtf8Mark) ? kUtf8Mark.size() : 0;
  // Each of "\r\n", "\r" and "\n" ends one line. For "a\r\nb" the table gets (begin, length, end)
  // {0, 1, 3} and {3, 1, 4}. A last line without a break has end equal to begin plus length.
  for (std::size_t begin = start; begin < text.size();) {
    auto stop = text.find_first_of("\r\n", begin);
    if (stop == std::string_view::npos) stop = text.size();
    std::size_t end = stop;
    if (end < text.size()) end += text.compare(end, 2, "\r\n") == 0 ? 2 : 1;
    const std::size_t lineNo = lines_.size();
    lines_.push_back({begin, stop - begin, end});
    const auto line = text.substr(begin, stop - begin);
    begin = end;

    const auto body = TrimBlanks(line);
    if (body.empty()) continue;
    const auto close = body.find(']');
    // A header needs a leading '[' and some ']'. Text after the ']' is ignored and the name is
    // trimmed, so "[ Net ]x" opens section "Net".
    if (body.front() == '[' && close != std::string_view::npos) {
      auto [it, inserted] = sections_.try_emplace(Name(body.substr(1, close - 1)));
      current = &it->second;
      // A repeated header reuses the first section but leaves currentIsFirst false, so the lines
      // under it add no keys and do not move lastLine.
      currentIsFirst = inserted;
      if (inserted) *current = Section{lineNo, true, {}};
      continue;
    }
    if (!current) {
      auto [it, inserted] = sections_.try_emplace(std::string());
      current = &it->second;
      currentIsFirst = inserted;
      if (inserted) *current = Section{lineNo, false, {}};
    }
    if (!currentIsFirst) continue;
    // Every non-blank line counts for lastLine, comments and lines without '=' included, so added
    // keys go after them.
    current->lastLine = lineNo;
    const auto equals = line.find('=');
    if (body.front() == ';' || equals == std::string_view::npos) continue;
    const auto name = line.substr(0, equals);
    const auto nameLast = name.find_last_not_of(" \t");
    // nameEnd points just past the last non-blank character of the name, so blanks before the '='
    // are replaced on a later Set. A name of only blanks ends at the '=' and gives the key "".
    const std::size_t nameEnd =
        lines_[lineNo].begin + (nameLast == std::string_view::npos ? equals : nameLast + 1);
    const auto value = TrimBlanks(line.substr(equals + 1));
    current->keys.try_emplace(
        Name(name),
        Key{lineNo, nameEnd, static_cast<std::size_t>(value.data() - text.data()), value.size()});
  }
}

const IniDocument::Section* IniDocument::FindSection(std::string_view name) const {
  const auto it = sections_.find(TrimBlanks(name));
  return it == sections_.end() ? nullptr : &it->second;
}

std::optional<std::string_view> IniDocument::Find(std::string_view section,
                                                  std::string_view key) const {
  const auto* found = FindSection(section);
  if (!found) return std::nullopt;
  const auto it = found->keys.find(TrimBlanks(key));
  if (it == found->keys.end()) return std::nullopt;
  return std::string_view(content_).substr(it->second.valueBegin, it->second.valueLength);
}

bool IniDocument::EndsInsideALine() const {
  // a file holding only a byte order mark is still empty
  if (content_.empty() || content_ == kUtf8Mark) return false;
  return content_.back() != '\n' && content_.back() != '\r';
}

std::string IniDocument::LineBreak() const {
  // new lines follow the file's own convention
  const auto at = content_.find_first_of("\r\n");
  // Only the first line break counts. Text without one gets "\n", and a lone "\r" gives "\r".
  if (at == std::string::npos || content_[at] == '\n') return "\n";
  return at + 1 < content_.size() && content_[at + 1] == '\n' ? "\r\n" : "\r";
}

bool IniDocument::Refused(std::string_view section, std::string_view key, std::string_view value) {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  // Values are checked only for line breaks; '=', ';' and ']' stay allowed in them.
  if (HasLineBreak(section) || HasLineBreak(key) || HasLineBreak(value)) return true;
  if (section.find(']') != std::string_view::npos) return true;
  return key.empty() || key.find('=') != std::string_view::npos || key.front() == ';' ||
         key.front() == '[';
}

bool IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  if (Refused(section, key, value)) return false;
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  const auto* found = FindSection(section);
  if (found) {
    const auto it = found->keys.find(key);
    if (it != found->keys.end()) {
      const auto& line = lines_[it->second.line];
      const std::size_t from = it->second.nameEnd;
      // Everything from the end of the name to the end of the line is rewritten, so "Port = 1 ; x"
      // becomes "Port=9". The line break after it is kept.
      content_.replace(from, line.begin + line.length - from, "=" + std::string(value));
    } else {
      const auto& last = lines_[found->lastLine];
      const std::string lineBreak = LineBreak();
      std::string added = std::string(key) + "=" + std::string(value) + lineBreak;
      // When the last line has no line break because it ends the file, one is added before the new
      // key.
      if (last.end == last.begin + last.length) added.insert(0, lineBreak);
      content_.insert(last.end, added);
    }
  } else {
    const std::string lineBreak = LineBreak();
    std::string added;
    if (EndsInsideALine()) added = lineBreak;
    added += "[" + std::string(section) + "]" + lineBreak + std::string(key) + "=" +
             std::string(value) + lineBreak;
    content_ += added;
  }
  // Offsets after the edit have moved, so the index is rebuilt before anything reads it again.
  Index();
  return true;
}

std::size_t IniDocument::SetAll(std::string_view section,
                                const std::vector<std::pair<std::string, std::string>>& keyValues) {
  std::size_t applied = 0;
  // Only the leading run of acceptable pairs is applied, as Set would stop at the first refusal.
  while (applied < keyValues.size() &&
         !Refused(section, keyValues[applied].first, keyValues[applied].second)) {
    ++applied;
  }
  if (applied == 0) return 0;
  section = TrimBlanks(section);
  const auto* found = FindSection(section);

  // The last value of each key; a key the section lacks is added where its first write puts it,
  // spelled as in that write, and later writes replace its value in place.
  struct Replacement {
    const Key* key;
    std::string_view value;
  };
  NameMap<std::size_t> replaced;  // index into replacements
  std::vector<Replacement> replacements;
  NameMap<std::size_t> addedIndex;  // index into added
  std::vector<std::pair<std::string_view, std::string_view>> added;
  for (std::size_t i = 0; i < applied; ++i) {
    const auto key = TrimBlanks(keyValues[i].first);
    const std::string_view value = keyValues[i].second;
    if (found) {
      if (const auto it = found->keys.find(key); it != found->keys.end()) {
        // Writes that differ only in case hit one entry, and the last value wins.
        const auto [at, inserted] = replaced.try_emplace(std::string(key), replacements.size());
        if (inserted) {
          // These Key pointers stay valid because sections_ is not touched until the Index call at
          // the end.
          replacements.push_back({&it->second, value});
        } else {
          replacements[at->second].value = value;
        }
        continue;
      }
    }
    const auto [at, inserted] = addedIndex.try_emplace(std::string(key), added.size());
    if (inserted) {
      added.emplace_back(key, value);
    } else {
      added[at->second].second = value;
    }
  }

  const std::string lineBreak = LineBreak();
  std::string addedText;
  std::size_t insertAt = content_.size();
  if (found) {
    const auto& last = lines_[found->lastLine];
    insertAt = last.end;
    // As in Set, a section whose last line ends the file without a break needs one before added
    // keys. With only replacements, nothing is inserted there.
    if (!added.empty() && last.end == last.begin + last.length) addedText = lineBreak;
  } else {
    if (EndsInsideALine()) addedText = lineBreak;
    addedText += "[" + std::string(section) + "]" + lineBreak;
  }
  for (const auto& [key, value] : added) {
    addedText.append(key).append("=").append(value).append(lineBreak);
  }

  // The rebuild copies content_ front to back, so replacements must be in line order.
  std::sort(replacements.begin(), replacements.end(),
            [](const Replacement& a, const Replacement& b) { return a.key->line < b.key->line; });
  std::string rebuilt;
  rebuilt.reserve(content_.size() + addedText.size() + keyValues.size() * 16);
  std::size_t copied = 0;
  bool inserted = false;
  for (const auto& replacement : replacements) {
    const auto& line = lines_[replacement.key->line];
    if (!inserted && insertAt <= replacement.key->nameEnd) {
      rebuilt.append(content_, copied, insertAt - copied).append(addedText);
      copied = insertAt;
      inserted = true;
    }
    rebuilt.append(content_, copied, replacement.key->nameEnd - copied)
        .append("=")
        .append(replacement.value);
    // The rest of the old line is skipped; its line break is copied with the next stretch.
    copied = line.begin + line.length;
  }
  if (!inserted) {
    rebuilt.append(content_, copied, insertAt - copied).append(addedText);
    copied = insertAt;
  }
  rebuilt.append(content_, copied, std::string::npos);
  content_ = std::move(rebuilt);
  Index();
  return applied;
}

}  // namespace platform
