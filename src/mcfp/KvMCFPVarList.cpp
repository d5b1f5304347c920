/*
 * Raises the shared range error and fills both lists from built-in definition tables. Each
 * definition becomes a record with an owned name and an empty value; a variable's member list is
 * deep-copied when the definition has one.
 */
#include "mcfp/KvMCFPVarList.h"

#include <algorithm>
#include <cstddef>

#include "resources/MessageCatalogue.h"

void KvMCFPResponseVarList::IndexOutOfRange() {
  throw CommonError(15);
}

void KvMCFPVarList::IndexOutOfRange() {
  throw CommonError(15);
}

void KvMCFPResponseVarList::Append(std::span<const _MCFPResponseVarDef> table) {
  members_.reserve(members_.size() + table.size());
  for (const _MCFPResponseVarDef& def : table) {
    members_.push_back({def.id, std::string(def.name), def.type, def.options, {}});
  }
}

void KvMCFPVarList::Append(std::span<const _MCFPVarDef> table) {
  vars_.reserve(vars_.size() + table.size());
  for (const _MCFPVarDef& def : table) {
    _MCFPVar var;
    var.id = def.id;
    var.name = def.name;
    var.type = def.type;
    var.access = def.access;
    var.options = def.options;
    if (def.members != nullptr) var.members = *def.members;
    vars_.push_back(std::move(var));
  }
}

void KvMCFPVarList::Renumber(std::span<const std::int64_t> numbers) {
  const std::size_t count = std::min(numbers.size(), vars_.size());
  // Only the first min(sizes) ids change, keeping the low 8 bits: 300 becomes 44.
  for (std::size_t i = 0; i < count; ++i) vars_[i].id = static_cast<std::uint8_t>(numbers[i]);
}
