#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Flag bits of the 'l' option letters.
inline constexpr std::int16_t kEditAutoAdvance = 1;  // 'a'
inline constexpr std::int16_t kEditExactLength = 2;  // 'f'
inline constexpr std::int16_t kEditRequired = 4;     // 'n'

// The rules one field format such as "%u{n32x65535l5}" gives an edit box.
struct EditFieldFormat {
  char type = 's';
  char delimiter = 0;  // type 'n' only
  double minimum = 0;
  double maximum = 0;
  std::int32_t minLength = 0;  // 'z'; minimum count of numbers for type 'n'
  std::int32_t maxLength = 0;  // 'l'; 0 = no limit
  std::int16_t flags = 0;
  char advance = 0;         // 'e'; 0 = none
  std::int32_t width = 0;   // 'w'; 0 = leave the box's width alone
  bool checkOnExit = true;  // false with 'c'
};

// Parses one field. Raises the format error (code -2) for any grammar violation and the
// conversion error (code 0) for a digit or number run that does not convert.
EditFieldFormat ParseEditFieldFormat(const std::string& format);

// The pieces a composite format gives to a list of existing boxes: a new piece starts at
// every '%' after the first character. Literal text stays in the piece before it.
std::vector<std::string> SplitFieldPieces(const std::string& format);

// One label or one edit box of a row built on a panel, in left-to-right order.
struct PanelPiece {
  bool isField = false;
  std::string text;  // the label's caption or the field's format
};

// The row of labels and boxes a composite format builds on a panel ("%%" is one '%' in
// literal text). Never fails: a bad field is reported when it is attached.
std::vector<PanelPiece> SplitPanelFormat(const std::string& format);

// Number of conversions: each '%' directly followed by one of "shiufn".
int CountConversions(const std::string& format);
