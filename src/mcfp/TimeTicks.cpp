/*
 * Converts between a hundredths-of-a-second count and its text form. from_string finds each piece
 * by its separator ("day"/"days", a comma, colons, then a point) and reads the number just before
 * it. Example: "1 day 2:03:04.05" gives 8640000+720000+18000+400+5 = 9378405.
 */
#include "mcfp/TimeTicks.h"

#include <cstdio>

namespace {

// The decimal number at the start of a piece: blanks skipped, digits up to the first other
// character, none gives 0; wraps like the unsigned arithmetic it feeds.
std::uint32_t LeadingNumber(const std::string& text, std::size_t from, std::size_t to) {
  std::uint32_t value = 0;
  std::size_t i = from;
  while (i < to && (text[i] == ' ' || text[i] == '\t')) ++i;
  for (; i < to && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10u + static_cast<std::uint32_t>(text[i] - '0');
  }
  return value;
}

}  // namespace

TimeTicks TimeTicks::from_string(const std::string& text) {
  std::uint32_t days = 0, hours = 0, minutes = 0, seconds = 0, hundredths = 0;
  std::size_t pos = 0;
  // "days" is tried first, so pos skips the whole word rather than stopping before the 's'.
  for (const char* word : {"days", "day"}) {
    const std::size_t at = text.find(word);
    if (at != std::string::npos) {
      days = LeadingNumber(text, 0, at);
      pos = at + std::string(word).size();
      break;
    }
  }
  if (const std::size_t comma = text.find(',', pos); comma != std::string::npos) pos = comma + 1;
  // One colon gives hours only, and a second colon gives minutes.
  if (const std::size_t colon = text.find(':', pos); colon != std::string::npos) {
    hours = LeadingNumber(text, pos, colon);
    pos = colon + 1;
    if (const std::size_t second = text.find(':', pos); second != std::string::npos) {
      minutes = LeadingNumber(text, pos, second);
      pos = second + 1;
    }
  }
  // Seconds are read only when a '.' follows them, so "1:02:03" gives 1:02:00.00.
  if (const std::size_t point = text.find('.', pos); point != std::string::npos) {
    seconds = LeadingNumber(text, pos, point);
    hundredths = LeadingNumber(text, point + 1, text.size());
  }
  // The sum wraps modulo 2^32.
  return TimeTicks(days * 8640000u + hours * 360000u + minutes * 6000u + seconds * 100u +
                   hundredths);
}

std::string TimeTicks::get_printable() const {
  // Widened to unsigned long to match the %lu conversions.
  const unsigned long v = value_;
  const unsigned long days = v / 8640000, hours = v % 8640000 / 360000, minutes = v % 360000 / 6000,
                      seconds = v % 6000 / 100, hundredths = v % 100;
  char buffer[64];
  // Hours are unpadded; the other fields are two digits. Example: 9378405 prints "1 day
  // 2:03:04.05".
  if (days == 0) {
    std::snprintf(buffer, sizeof buffer, "%lu:%02lu:%02lu.%02lu", hours, minutes, seconds,
                  hundredths);
  } else if (days == 1) {
    std::snprintf(buffer, sizeof buffer, "1 day %lu:%02lu:%02lu.%02lu", hours, minutes, seconds,
                  hundredths);
  } else {
    std::snprintf(buffer, sizeof buffer, "%lu days, %lu:%02lu:%02lu.%02lu", days, hours, minutes,
                  seconds, hundredths);
  }
  return buffer;
}
