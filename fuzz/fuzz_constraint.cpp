// Field specifications and box texts: the input is a specification, optionally followed by a
// line break and a text to filter and validate against it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/KvError.h"
#include "text/EditConstraintSpec.h"
#include "text/EditValidation.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  const std::string spec = input.substr(0, newline);
  const std::string text = newline == std::string::npos ? std::string() : input.substr(newline + 1);

  for (const PanelPiece& piece : SplitPanelSpec(spec)) {
    if (piece.text.empty()) __builtin_trap();
  }
  std::size_t joined = 0;
  for (const std::string& piece : SplitFieldPieces(spec)) joined += piece.size();
  if (joined != spec.size()) __builtin_trap();
  (void)CountConversions(spec);

  try {
    const EditFieldSpec rules = ParseEditFieldSpec(spec);
    std::string filtered = text;
    while (const auto offending = FindOffendingCharacter(rules, filtered)) {
      if (*offending >= filtered.size()) __builtin_trap();
      filtered.erase(*offending, 1);
    }
    if (const auto failure = CheckEditValue(rules, filtered)) {
      if (failure->entry < 3 || failure->entry > 14) __builtin_trap();
      (void)EditValidationMessage(*failure);
    }
  } catch (const KvError& error) {
    if (error.Code() != -2 && error.Code() != 0) __builtin_trap();
  }
  (void)FormatGeneralReal(LeadingReal(text));
  return 0;
}
