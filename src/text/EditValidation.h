#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "text/EditFieldFormat.h"

// Boxes showing one of these texts are neither filtered nor validated.
bool IsPlaceholderText(const std::string& text);

// The 0-based position of the first character the field type does not allow while typing, or
// none when every character may stay.
std::optional<std::size_t> FindOffendingCharacter(const EditFieldFormat& rules,
                                                  const std::string& text);

// A rejected value: the CommonErrors entry and its placeholders with their values, in the order
// they are filled.
struct EditValidationFailure {
  int entry = 0;
  std::vector<std::pair<std::string, std::string>> fills;
};

// Checks a box's text against its length, count and range limits. An empty text passes unless
// a value is required.
std::optional<EditValidationFailure> CheckEditValue(const EditFieldFormat& rules,
                                                    const std::string& text);

// The failure's message: the current CommonErrors text with its placeholders filled.
std::string EditValidationMessage(const EditValidationFailure& failure);
