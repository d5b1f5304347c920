#pragma once
// The platform's date-time number (days since 30 December 1899, the fraction being the time of
// day) and its text form "yyyy/mm/dd hh:nn:ss am/pm".
//
//   bool TryFormatDateTime(double dateTime, std::string& text);
//       // false for a number outside the years 1 to 9999 (or not finite)
//   double ParseDateTimeText(const std::string& text);
//       // "yyyy/mm/dd[ hh:nn[:ss][ am|pm]]" or a time alone; otherwise raises
//       // KvError("'<text>' is not a valid date and time", 0)

#include <string>

bool TryFormatDateTime(double dateTime, std::string& text);
double ParseDateTimeText(const std::string& text);
