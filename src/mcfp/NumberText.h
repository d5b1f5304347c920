#pragma once
// Number texts as the platform's conversions read and print them.
//
//   bool TryParseIntegerText(const std::string& text, std::int64_t& value);
//   std::int64_t ParseIntegerText(const std::string& text);
//       // leading blanks, a sign, then decimal digits or hexadecimal after "$" or "0x";
//       // anything else raises KvError("'<text>' is not a valid integer value", 0)
//   double ParseFloatText(const std::string& text);
//       // blanks around, sign, digits, "." and an exponent; else
//       // KvError("'<text>' is not a valid floating point value", 0)
//   std::int64_t LeadingInteger(const std::string& text);  // atoi-like, never fails, wraps
//   double LeadingFloat(const std::string& text);          // atof-like with ".", never fails
//   std::string FormatFloatGeneral(double value);  // 15 significant digits, "1E15", "0.0001"
//   std::uint32_t ParseInetAddr(const std::string& text);
//       // dotted address as inet_addr reads it (a, a.b, a.b.c, a.b.c.d; octal and hex parts);
//       // the result's most significant byte is the first on the wire; invalid: 0xFFFFFFFF

#include <cstdint>
#include <string>

bool TryParseIntegerText(const std::string& text, std::int64_t& value);
std::int64_t ParseIntegerText(const std::string& text);
double ParseFloatText(const std::string& text);
std::int64_t LeadingInteger(const std::string& text);
double LeadingFloat(const std::string& text);
std::string FormatFloatGeneral(double value);
std::uint32_t ParseInetAddr(const std::string& text);
