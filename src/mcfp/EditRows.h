#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "mcfp/MCFPTypes.h"

class TControl;

// One value spread over a row of edit boxes: days to hundredths of a time-ticks count, the
// seven parts of a date and time, the bytes of an address or of a byte string.

// The calendar parts of a date-time number (days since 30 December 1899, the fraction being the
// time of day).
struct DateTimeParts {
  int year = 1899, month = 12, day = 30;
  int hour = 0, minute = 0, second = 0, millisecond = 0;
};
// Raises -1018 for a number outside the years 1 to 9999.
DateTimeParts DecodeDateTimeNumber(double dateTime);
// Raises a conversion error (code 0) for parts that make no date or time.
double EncodeDateTimeNumber(const DateTimeParts& parts);

// Whether values of this slice type have a row layout.
bool HasRowLayout(MCFPValueType type);

// Puts the image on the row. Raises -1023 when the row is shorter than the type needs and -1018
// when the image is too short for a number type. Boxes past an address's bytes are emptied.
void ShowOnRow(MCFPValueType type, std::span<const std::uint8_t> image,
               const std::vector<TControl*>& row);

// The text the row stands for, in the value's text form. Raises -1023 for a short row.
std::string TextFromRow(MCFPValueType type, const std::vector<TControl*>& row);
