#pragma once
// Number texts as the runtime's conversions read and print them. Every integer reader of the
// program is one of the spellings below over the same scanner.
//
//   bool TryParseIntegerText(const std::string& text, std::int64_t& value, IntegerSyntax = {});
//   std::int64_t ParseIntegerText(const std::string& text, IntegerSyntax = {});
//       // blanks, a sign, then decimal digits or hexadecimal after "$" or "0x"/"0X"; nothing
//       // may follow. Decimal must fit the signed range of `bits`; hexadecimal spells the bit
//       // pattern ($FFFFFFFF is -1 at 32 bits) and a sign negates that pattern. Anything else
//       // raises KvError("'<text>' is not a valid integer value", 0)
//   int StrToInt(const std::string& text);  // the 32-bit conversion with spaces before
//   double ParseFloatText(const std::string& text);
//       // blanks around, sign, digits, "." and an exponent; else
//       // KvError("'<text>' is not a valid floating point value", 0)
//   std::int64_t LeadingInteger(const std::string& text);  // atoi-like, never fails, wraps
//   int LeadingInteger32(const std::string& text, Blanks);  // never fails, stops at the range ends
//   double LeadingFloat(const std::string& text);
//       // the longest leading decimal number as text-to-double reads it ("1492x" -> 1492,
//       // "1." -> 1); 0 when there is none; beyond the range gives infinity, below it 0
//   std::string FormatFloatGeneral(double value);  // 15 significant digits, "1E15", "0.0001"
//   std::uint32_t ParseInetAddr(const std::string& text);
//       // dotted address as inet_addr reads it (a, a.b, a.b.c, a.b.c.d; octal and hex parts);
//       // the result's most significant byte is the first on the wire; invalid: 0xFFFFFFFF

#include <cstdint>
#include <string>

class KvError;

// Characters skipped before a number's sign.
enum class Blanks {
  kNone,
  kSpaces,         // ' '
  kSpacesAndTabs,  // ' ' and '\t'
  kWhitespace,     // ' ' and '\t' to '\r'
};

struct IntegerSyntax {
  int bits = 64;  // 32 or 64
  Blanks blanks = Blanks::kSpaces;
  bool bareXPrefix = false;  // "x" or "X" alone also introduces hexadecimal digits
};

bool TryParseIntegerText(const std::string& text, std::int64_t& value,
                         const IntegerSyntax& syntax = {});
std::int64_t ParseIntegerText(const std::string& text, const IntegerSyntax& syntax = {});
KvError IntegerConversionError(const std::string& text);
int StrToInt(const std::string& text);
double ParseFloatText(const std::string& text);
std::int64_t LeadingInteger(const std::string& text);
int LeadingInteger32(const std::string& text, Blanks blanks);
double LeadingFloat(const std::string& text);
std::string FormatFloatGeneral(double value);
std::uint32_t ParseInetAddr(const std::string& text);
