/*
 * Builds option tables and answers label and value lookups. Each entry has a parallel Lookup
 * holding a cheap label key and the integer value, so label searches test the key before comparing
 * strings and number searches never touch the strings. LabelToValue and ValueToLabel return the
 * input unchanged when nothing matches; prefix lists keep the unmatched tail.
 */
#include "mcfp/KvOptionList.h"

#include <cstddef>

#include "resources/MessageCatalogue.h"
#include "text/NumberText.h"
#include "text/TextUtils.h"

std::string _Option::ValueText() const {
  // Integer entries give their decimal value, e.g. 7 gives "7"; other kinds give the stored text.
  return kind == KvOptionKind::integer ? std::to_string(value) : text;
}

KvOptionList::KvOptionList(std::span<const _OptionDef> table, KvOptionKind kind, bool caseSensitive)
    : kind_(kind), caseSensitive_(caseSensitive) {
  Append(table);
}

void KvOptionList::Append(std::span<const _OptionDef> table) {
  entries_.reserve(entries_.size() + table.size());
  lookups_.reserve(lookups_.size() + table.size());
  for (const _OptionDef& def : table) {
    _Option option;
    option.kind = kind_;
    option.label = def.label;
    if (kind_ == KvOptionKind::integer) {
      option.value = def.value;
    } else {
      option.text = def.text;
    }
    // Entries and lookups are appended together so index i means the same option in both; text
    // kinds store value 0.
    lookups_.push_back({LabelKey(option.label), option.value});
    entries_.push_back(std::move(option));
  }
}

void KvOptionList::Clear() {
  entries_.clear();
  lookups_.clear();
}

// Both vectors lose the same index to stay parallel.
void KvOptionList::RemoveAt(int index) {
  if (index < 0 || index >= Count()) return;
  entries_.erase(entries_.begin() + index);
  lookups_.erase(lookups_.begin() + index);
}

void KvOptionList::IndexOutOfRange() {
  throw CommonError(15);
}

// Length and folded end characters: cheap to compute, and seldom shared by two labels of a list.
// Labels that Equal matches have equal keys.
std::uint32_t KvOptionList::LabelKey(std::string_view label) const {
  if (label.empty()) return 0;
  auto fold = [this](char c) -> std::uint32_t {
    const auto byte = static_cast<unsigned char>(c);
    return caseSensitive_ ? byte : FoldCase(byte);
  };
  // E.g. "On" puts its length 2 in bits 16 and up, the folded 'O' in bits 8 to 15 and the folded
  // 'n' below.
  return (static_cast<std::uint32_t>(label.size()) << 16) ^ (fold(label.front()) << 8) ^
         fold(label.back());
}

bool KvOptionList::Equal(const std::string& a, const std::string& b) const {
  // When case is ignored, SameText decides whenever the bytes differ.
  return a == b || (!caseSensitive_ && SameText(a, b));
}

bool KvOptionList::StartsWith(const std::string& text, const std::string& start) const {
  return text.size() >= start.size() && Equal(text.substr(0, start.size()), start);
}

int KvOptionList::FindByLabel(const std::string& text) const {
  // Prefix lists return the first entry, in order, whose label starts the text.
  if (kind_ == KvOptionKind::prefix) {
    for (int i = 0; i < Count(); ++i) {
      if (StartsWith(text, entries_[static_cast<std::size_t>(i)].label)) return i;
    }
    return -1;
  }
  // The key filter skips string compares for labels that cannot match.
  const std::uint32_t key = LabelKey(text);
  for (std::size_t i = 0; i < lookups_.size(); ++i) {
    if (lookups_[i].labelKey == key && Equal(text, entries_[i].label)) return static_cast<int>(i);
  }
  return -1;
}

int KvOptionList::FindByValue(const std::string& text) const {
  if (kind_ == KvOptionKind::integer) {
    // The text (NULL) never matches, and text that is not an integer finds nothing.
    if (text == "(NULL)") return -1;
    std::int64_t number = 0;
    if (!TryParseIntegerText(text, number)) return -1;
    return FindByNumber(number);
  }
  for (int i = 0; i < Count(); ++i) {
    const std::string& value = entries_[static_cast<std::size_t>(i)].text;
    if (kind_ == KvOptionKind::prefix ? StartsWith(text, value) : Equal(text, value)) return i;
  }
  return -1;
}

int KvOptionList::FindByNumber(std::int64_t value) const {
  if (kind_ != KvOptionKind::integer) return -1;
  for (std::size_t i = 0; i < lookups_.size(); ++i) {
    if (lookups_[i].value == value) return static_cast<int>(i);
  }
  return -1;
}

std::string KvOptionList::LabelToValue(const std::string& text) const {
  const int index = FindByLabel(text);
  if (index < 0) return text;
  const _Option& option = entries_[static_cast<std::size_t>(index)];
  // For entry {text "X-", label "Alpha-"}, "Alpha-3" becomes "X-3", and ValueToLabel turns it
  // back.
  if (kind_ == KvOptionKind::prefix) return option.text + text.substr(option.label.size());
  return option.ValueText();
}

std::string KvOptionList::ValueToLabel(const std::string& text) const {
  const int index = FindByValue(text);
  if (index < 0) return text;
  const _Option& option = entries_[static_cast<std::size_t>(index)];
  if (kind_ == KvOptionKind::prefix) return option.label + text.substr(option.text.size());
  return option.label;
}
