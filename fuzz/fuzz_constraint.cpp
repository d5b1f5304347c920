// Field formats and box texts: the input is a format, optionally followed by a
// line break and a text to filter and validate against it.
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/KvError.h"
#include "text/EditFieldFormat.h"
#include "text/EditValidation.h"
#include "text/NumberText.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string input(reinterpret_cast<const char*>(data), size);
  // With no line break, format is the whole input and text stays empty.
  const std::size_t newline = input.find('\n');
  const std::string format = input.substr(0, newline);
  const std::string text = newline == std::string::npos ? std::string() : input.substr(newline + 1);

  // Every piece the panel split yields must carry some text.
  for (const PanelPiece& piece : SplitPanelFormat(format)) {
    if (piece.text.empty()) __builtin_trap();
  }
  // Summing the piece sizes checks that the field split neither drops nor duplicates bytes: the
  // pieces must add up to exactly the format's length.
  std::size_t joined = 0;
  for (const std::string& piece : SplitFieldPieces(format)) joined += piece.size();
  if (joined != format.size()) __builtin_trap();
  (void)CountConversions(format);

  try {
    const EditFieldFormat rules = ParseEditFieldFormat(format);
    std::string filtered = text;
    // Each pass must point inside the text and removes one character, so the loop ends after at
    // most text-size passes.
    while (const auto offending = FindOffendingCharacter(rules, filtered)) {
      if (*offending >= filtered.size()) __builtin_trap();
      filtered.erase(*offending, 1);
    }
    if (const auto failure = CheckEditValue(rules, filtered)) {
      // A failure must name an entry from 3 to 14.
      if (failure->entry < 3 || failure->entry > 14) __builtin_trap();
      (void)EditValidationMessage(*failure);
    }
  } catch (const KvError& error) {
    // Parsing may refuse only with code -2 or 0.
    if (error.Code() != -2 && error.Code() != 0) __builtin_trap();
  }
  (void)FormatFloatGeneral(LeadingFloat(text));
  return 0;
}
