#pragma once
// Ordered (value, label) tables that translate variable codes into words and back.
//
//   enum class KvOptionKind : std::int32_t { integer = 1, text = 2, prefix = 3 };
//   struct _OptionDef { std::int32_t value; std::string_view text; std::string_view label; };
//       constexpr _OptionDef(std::int32_t value, std::string_view label);       // kind 1 tables
//       constexpr _OptionDef(std::string_view text, std::string_view label);    // kinds 2 and 3
//   struct _Option { std::int32_t value; std::string text; std::string label;
//                    std::string ValueText() const; };  // decimal value (kind 1) or the text
//   class KvOptionList {
//     KvOptionList(std::span<const _OptionDef> table, KvOptionKind kind = KvOptionKind::integer,
//                  bool caseSensitive = false);
//     void Append(std::span<const _OptionDef> table);   void Clear();
//     void RemoveAt(int index);               // out of range: nothing happens
//     const _Option& At(int index) const;     // out of range: KvError -15
//     int Count() const;  KvOptionKind Kind() const;  bool CaseSensitive() const;
//     int FindByLabel(const std::string&) const;   int FindByValue(const std::string&) const;
//     int FindByNumber(std::int64_t value) const;  // kind 1 entry with the value, else -1
//     std::string LabelToValue(const std::string&) const;
//     std::string ValueToLabel(const std::string&) const;
//     void FillComboBox(TComboBox&) const;  void FillRadioGroup(TRadioGroup&) const;
//     void SelectInComboBox(TComboBox&, const std::string& text) const;   // label, else value
//     void SelectInRadioGroup(TRadioGroup&, const std::string& text) const;
//   };
// Lists are shared by reference (never copied); the process-wide ones live in MCFPTables.h.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

class TComboBox;
class TRadioGroup;

enum class KvOptionKind : std::int32_t {
  integer = 1,  // values are 32-bit integers
  text = 2,     // values are texts
  prefix = 3,   // value and label are both prefixes of a longer text
};

struct _OptionDef {
  std::int32_t value = 0;
  std::string_view text;
  std::string_view label;

  constexpr _OptionDef(std::int32_t v, std::string_view l) : value(v), label(l) {}
  constexpr _OptionDef(std::string_view t, std::string_view l) : text(t), label(l) {}
};

struct _Option {
  std::int32_t value = 0;  // kind 1
  std::string text;        // kinds 2 and 3
  std::string label;
  KvOptionKind kind = KvOptionKind::integer;

  std::string ValueText() const;
};

class KvOptionList {
 public:
  explicit KvOptionList(std::span<const _OptionDef> table,
                        KvOptionKind kind = KvOptionKind::integer, bool caseSensitive = false);
  KvOptionList(const KvOptionList&) = delete;
  KvOptionList& operator=(const KvOptionList&) = delete;

  void Append(std::span<const _OptionDef> table);
  void Clear();
  void RemoveAt(int index);
  const _Option& At(int index) const {
    if (index < 0 || index >= Count()) IndexOutOfRange();
    return entries_[static_cast<std::size_t>(index)];
  }
  int Count() const { return static_cast<int>(entries_.size()); }
  KvOptionKind Kind() const { return kind_; }
  bool CaseSensitive() const { return caseSensitive_; }

  int FindByLabel(const std::string& text) const;
  int FindByValue(const std::string& text) const;
  int FindByNumber(std::int64_t value) const;
  std::string LabelToValue(const std::string& text) const;
  std::string ValueToLabel(const std::string& text) const;

  // Items are the labels in entry order, so an entry's index is its item index.
  void FillComboBox(TComboBox& comboBox) const;
  void FillRadioGroup(TRadioGroup& radioGroup) const;
  void SelectInComboBox(TComboBox& comboBox, const std::string& text) const;
  void SelectInRadioGroup(TRadioGroup& radioGroup, const std::string& text) const;

 private:
  [[noreturn]] static void IndexOutOfRange();
  std::vector<std::string> Labels() const;
  std::uint32_t LabelKey(std::string_view label) const;
  bool Equal(const std::string& a, const std::string& b) const;
  bool StartsWith(const std::string& text, const std::string& start) const;

  // What the lookups compare first, packed away from the entries' strings.
  struct Lookup {
    std::uint32_t labelKey;  // LabelKey of the label: unequal keys mean unequal labels
    std::int32_t value;
  };

  KvOptionKind kind_;
  bool caseSensitive_;
  std::vector<_Option> entries_;
  std::vector<Lookup> lookups_;  // one per entry, in the same order
};
