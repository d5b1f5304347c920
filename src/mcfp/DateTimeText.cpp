/*
 * Converts the platform's date-time number to and from the text "yyyy/mm/dd hh:nn:ss am/pm". Day
 * numbers go through proleptic Gregorian civil-date arithmetic counted from 1970/01/01 and shifted
 * by kEpochOffset; the time of day is the magnitude of the fraction, so a negative number
 * subtracts it. ParseDateTimeText walks the text with a Scanner cursor, reading a date when the
 * text holds any '/', then a time through ScanTime, and rejects any character left over.
 */
#include "mcfp/DateTimeText.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

#include "common/KvError.h"

namespace {

constexpr std::int64_t kMsPerDay = 86400000;
// Day numbers of 0001/01/01 and 9999/12/31 in the platform's count.
constexpr double kMinDay = -693593;
// Values are rejected when greater than or equal to this, so the bound is exclusive.
constexpr double kMaxDay = 2958466;
constexpr std::int64_t kEpochOffset = 25569;  // 1970/01/01 counted from 1899/12/30

// Proleptic Gregorian conversions (days relative to 1970/01/01).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
  // Counting years from March puts the leap day last; 1970/01/01 becomes year 1969, era 4, yoe
  // 369, doy 306, doe 135080, and 4 × 146097 + 135080 − 719468 = 0.
  y -= m <= 2;
  // Floor division, so negative years land in the era before.
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const auto yoe = static_cast<unsigned>(y - era * 400);
  const unsigned doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, std::int64_t& y, unsigned& m, unsigned& d) {
  // Shifts the count to start at 0000/03/01, undoing the subtraction in DaysFromCivil.
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const auto doe = static_cast<unsigned>(z - era * 146097);
  const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  y = static_cast<std::int64_t>(yoe) + era * 400;
  const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const unsigned mp = (5 * doy + 2) / 153;
  d = doy - (153 * mp + 2) / 5 + 1;
  m = mp < 10 ? mp + 3 : mp - 9;
  y += m <= 2;
}

bool IsLeap(std::int64_t y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

unsigned DaysInMonth(std::int64_t y, unsigned m) {
  static constexpr unsigned kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

struct Scanner {
  const std::string& text;
  std::size_t pos = 0;

  void SkipBlanks() {
    while (pos < text.size() && text[pos] == ' ') ++pos;
  }
  bool Number(int& value) {
    std::size_t digits = 0;
    return Number(value, digits);
  }
  bool Number(int& value, std::size_t& digits) {
    const std::size_t start = pos;
    value = 0;
    // At most nine digits are taken so the value stays within int; a tenth digit remains in the
    // text and makes the parse fail later.
    while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9' && pos - start < 9) {
      value = value * 10 + (text[pos++] - '0');
    }
    digits = pos - start;
    return digits > 0;
  }
  bool Take(char c) {
    if (pos < text.size() && text[pos] == c) {
      ++pos;
      return true;
    }
    return false;
  }
  // Matches the lowercase `word` against the text regardless of the text's case, advancing only on
  // a full match.
  bool TakeWord(const char* word) {
    std::size_t i = 0;
    for (; word[i] != 0; ++i) {
      if (pos + i >= text.size()) return false;
      char c = text[pos + i];
      if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
      if (c != word[i]) return false;
    }
    pos += i;
    return true;
  }
};

// Reads "h[:n[:s]][ am|pm]"; returns the fraction of the day.
bool ScanTime(Scanner& s, double& fraction) {
  int hour = 0, minute = 0, second = 0;
  if (!s.Number(hour) || !s.Take(':') || !s.Number(minute)) return false;
  if (s.Take(':') && !s.Number(second)) return false;
  s.SkipBlanks();
  if (s.TakeWord("am") || s.TakeWord("pm")) {
    // TakeWord has just moved past two letters, so the first of them tells am from pm.
    const bool pm = s.text[s.pos - 2] == 'p' || s.text[s.pos - 2] == 'P';
    // 12 am becomes 0 and 12 pm stays 12; 1 pm becomes 13, and 0 am is kept as 0.
    if (hour > 12) return false;
    if (hour == 12) hour = 0;
    if (pm) hour += 12;
  }
  if (hour > 23 || minute > 59 || second > 59) return false;
  fraction = (hour * 3600.0 + minute * 60.0 + second) / 86400.0;
  return true;
}

}  // namespace

bool TryFormatDateTime(double dateTime, std::string& text) {
  if (!std::isfinite(dateTime) || dateTime < kMinDay || dateTime >= kMaxDay) return false;
  // The whole part is the day and the fraction's magnitude the time, also before 1899.
  auto day = static_cast<std::int64_t>(std::trunc(dateTime));
  auto ms = static_cast<std::int64_t>(
      std::llround(std::fabs(dateTime - std::trunc(dateTime)) * static_cast<double>(kMsPerDay)));
  // Rounding can reach a whole day; it then carries into the adjacent day away from zero, so
  // 1.9999999999 prints as day 2 at 12:00:00 am.
  if (ms >= kMsPerDay) {
    ms -= kMsPerDay;
    day += dateTime < 0 ? -1 : 1;
  }
  std::int64_t year = 0;
  unsigned month = 0, dayOfMonth = 0;
  CivilFromDays(day - kEpochOffset, year, month, dayOfMonth);
  if (year < 1 || year > 9999) return false;
  const auto seconds = ms / 1000;
  const auto hour = seconds / 3600;
  // Hour 0 prints as 12 am and hour 18 as 06 pm, so 0.75 gives "1899/12/30 06:00:00 pm".
  const auto hour12 = hour % 12 == 0 ? 12 : hour % 12;
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%04lld/%02u/%02u %02lld:%02lld:%02lld %s",
                static_cast<long long>(year), month, dayOfMonth, static_cast<long long>(hour12),
                static_cast<long long>(seconds / 60 % 60), static_cast<long long>(seconds % 60),
                hour < 12 ? "am" : "pm");
  text = buffer;
  return true;
}

double ParseDateTimeText(const std::string& text) {
  Scanner s{text};
  s.SkipBlanks();
  double date = 0;
  double time = 0;
  bool ok = true;
  if (text.find('/') != std::string::npos) {
    int year = 0, month = 0, day = 0;
    std::size_t yearDigits = 0;
    ok = s.Number(year, yearDigits) && s.Take('/') && s.Number(month) && s.Take('/') &&
         s.Number(day);
    // A year of one or two digits lies in the century window around 2000.
    if (ok && yearDigits <= 2) year += year < 50 ? 2000 : 1900;
    ok = ok && year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         static_cast<unsigned>(day) <= DaysInMonth(year, static_cast<unsigned>(month));
    if (ok) {
      date = static_cast<double>(
          DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) +
          kEpochOffset);
      s.SkipBlanks();
      if (s.pos < text.size()) ok = ScanTime(s, time);
    }
  } else {
    ok = ScanTime(s, time);
  }
  s.SkipBlanks();
  if (!ok || s.pos != text.size()) throw KvError("'" + text + "' is not a valid date and time", 0);
  // Mirrors the format's rule that a negative day's fraction is its time; a time alone adds to day
  // 0.
  return date < 0 ? date - time : date + time;
}
