#pragma once
// MCFP variable records and the lists that carry them (values held as text).
//
//   struct _MCFPResponseVarDef { std::uint8_t id; std::string_view name; MCFPValueType type;
//                                KvOptionList* options; };        // a built-in member entry
//   struct _MCFPVarDef { std::uint8_t id; std::string_view name; MCFPValueType type;
//                        std::uint8_t access; KvOptionList* options;
//                        const KvMCFPResponseVarList* members; };  // a built-in variable entry
//   struct _MCFPResponseVar { std::uint8_t id; std::string name; MCFPValueType type;
//                             KvOptionList* options; std::string value; };
//   struct _MCFPVar { std::uint8_t id; std::string name; MCFPValueType type; std::uint8_t access;
//                     KvOptionList* options;                          // shared, never owned
//                     std::optional<KvMCFPResponseVarList> members;   // deep-copied
//                     std::string value;                              // option label if options
//                     bool IsGroup() const; };
//   class KvMCFPResponseVarList {
//     KvMCFPResponseVarList();
//     explicit KvMCFPResponseVarList(std::span<const _MCFPResponseVarDef> table);
//     void Append(std::span<const _MCFPResponseVarDef> table);
//     void Assign(const KvMCFPResponseVarList& other);
//     _MCFPResponseVar& At(int i);  const _MCFPResponseVar& At(int i) const;
//     int Count() const;
//   };
//   class KvMCFPVarList {
//     KvMCFPVarList();  explicit KvMCFPVarList(std::span<const _MCFPVarDef> table);
//     void Append(std::span<const _MCFPVarDef> table);
//     void Assign(const KvMCFPVarList& other);     // records replaced, name kept
//     _MCFPVar& At(int i);  const _MCFPVar& At(int i) const;  int Count() const;
//     const std::string& Name() const;  void SetName(std::string);
//     void Renumber(std::span<const std::int64_t> numbers);
//         // variable i gets the low 8 bits of numbers[i]; numbers beyond Count() are ignored
//   };
// Copies (copy construction, assignment, Assign) duplicate names, values and member lists and
// share option lists. At() outside the list raises KvError -15.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "mcfp/KvOptionList.h"
#include "mcfp/MCFPTypes.h"

class KvMCFPResponseVarList;

struct _MCFPResponseVarDef {
  std::uint8_t id = 0;
  std::string_view name;
  MCFPValueType type = MCFPValueType::group;
  KvOptionList* options = nullptr;
};

struct _MCFPVarDef {
  std::uint8_t id = 0;
  std::string_view name;
  MCFPValueType type = MCFPValueType::group;
  std::uint8_t access = 0;
  KvOptionList* options = nullptr;
  const KvMCFPResponseVarList* members = nullptr;
};

struct _MCFPResponseVar {
  std::uint8_t id = 0;
  std::string name;
  MCFPValueType type = MCFPValueType::group;
  KvOptionList* options = nullptr;
  std::string value;
};

class KvMCFPResponseVarList {
 public:
  KvMCFPResponseVarList() = default;
  explicit KvMCFPResponseVarList(std::span<const _MCFPResponseVarDef> table) { Append(table); }

  void Append(std::span<const _MCFPResponseVarDef> table);
  void Assign(const KvMCFPResponseVarList& other) { members_ = other.members_; }
  _MCFPResponseVar& At(int index) {
    if (index < 0 || index >= Count()) IndexOutOfRange();
    return members_[static_cast<std::size_t>(index)];
  }
  const _MCFPResponseVar& At(int index) const {
    if (index < 0 || index >= Count()) IndexOutOfRange();
    return members_[static_cast<std::size_t>(index)];
  }
  int Count() const { return static_cast<int>(members_.size()); }

 private:
  [[noreturn]] static void IndexOutOfRange();

  std::vector<_MCFPResponseVar> members_;
};

struct _MCFPVar {
  std::uint8_t id = 0;
  std::string name;
  MCFPValueType type = MCFPValueType::group;
  std::uint8_t access = 0;
  KvOptionList* options = nullptr;
  std::optional<KvMCFPResponseVarList> members;
  std::string value;

  bool IsGroup() const { return type == MCFPValueType::group; }
};

class KvMCFPVarList {
 public:
  KvMCFPVarList() = default;
  explicit KvMCFPVarList(std::span<const _MCFPVarDef> table) { Append(table); }

  void Append(std::span<const _MCFPVarDef> table);
  void Assign(const KvMCFPVarList& other) { vars_ = other.vars_; }
  _MCFPVar& At(int index) {
    if (index < 0 || index >= Count()) IndexOutOfRange();
    return vars_[static_cast<std::size_t>(index)];
  }
  const _MCFPVar& At(int index) const {
    if (index < 0 || index >= Count()) IndexOutOfRange();
    return vars_[static_cast<std::size_t>(index)];
  }
  int Count() const { return static_cast<int>(vars_.size()); }
  const std::string& Name() const { return name_; }
  void SetName(std::string name) { name_ = std::move(name); }
  void Renumber(std::span<const std::int64_t> numbers);

 private:
  [[noreturn]] static void IndexOutOfRange();

  std::string name_;
  std::vector<_MCFPVar> vars_;
};
