#pragma once

#include <cstdint>
#include <string>

// Plain values shared by every kind of the component model: colours, cursors, fonts and the
// property identifiers a renderer is told about.

// Colour numbers as the settings files store them: 0x00BBGGRR, or a negative system colour.
using TColor = std::int32_t;
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clNavy = 0x800000;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clScrollBar = static_cast<TColor>(0x80000000);
constexpr TColor clWindow = static_cast<TColor>(0x80000005);
constexpr TColor clWindowText = static_cast<TColor>(0x80000008);
constexpr TColor clBtnFace = static_cast<TColor>(0x8000000F);
constexpr TColor clBtnText = static_cast<TColor>(0x80000012);
constexpr TColor clGrayText = static_cast<TColor>(0x80000011);
constexpr TColor clHighlight = static_cast<TColor>(0x8000000D);
constexpr TColor clHighlightText = static_cast<TColor>(0x8000000E);

// The 0x00RRGGBB colour a system or plain colour number stands for (classic desktop scheme).
std::uint32_t ColorToRgb(TColor color);

using TCursor = int;
constexpr TCursor crDefault = 0;
constexpr TCursor crArrow = -2;
constexpr TCursor crCross = -3;
constexpr TCursor crIBeam = -4;
constexpr TCursor crHourGlass = -11;
constexpr TCursor crNo = -18;
constexpr TCursor crHandPoint = -21;

constexpr int DEFAULT_CHARSET = 1;

struct TFont {
  int Charset = DEFAULT_CHARSET;
  TColor Color = clWindowText;
  std::string Name = "MS Sans Serif";
  int Size = 8;  // points
  bool Bold = false;

  bool operator==(const TFont&) const = default;
};

// Keys a form is offered, by virtual key code: letters and digits are their capital ASCII
// codes. Names avoid the platform headers' VK_ macros.
using TKeyCode = int;
constexpr TKeyCode kKeyNone = 0;
constexpr TKeyCode kKeyTab = 0x09;
constexpr TKeyCode kKeyReturn = 0x0D;
constexpr TKeyCode kKeyEscape = 0x1B;
constexpr TKeyCode kKeySpace = 0x20;

// Modifier keys held with a key, as bit flags.
using TShiftState = int;
constexpr TShiftState ssShift = 1;
constexpr TShiftState ssAlt = 2;
constexpr TShiftState ssCtrl = 4;

enum class TBorderStyle { None, Single, Sizeable, Dialog };
enum class TBevelCut { None, Lowered, Raised, Space };
enum class TComboBoxStyle { DropDown, DropDownList };
enum class TAlignment { LeftJustify, RightJustify, Center };

// Modal results of forms and buttons.
constexpr int mrNone = 0;
constexpr int mrOk = 1;
constexpr int mrCancel = 2;
constexpr int mrYes = 6;
constexpr int mrNo = 7;

// What changed on a component; a renderer re-reads the named property.
enum class TProperty {
  Name,
  Parent,
  Bounds,
  Visible,
  Enabled,
  Hint,
  Cursor,
  Color,
  Font,
  Caption,
  Text,
  Items,
  ItemIndex,
  Checked,
  MaxLength,
  PasswordChar,
  ReadOnly,
  Style,
  Progress,
  Picture,
  Stretch,
  Transparent,
  Alignment,
  Bevel,
  Columns,
  Rows,
  Panels,
  TabVisible,
  TabOrder,
  Focus,
  Title,
  Icon,
  BorderStyle,
  ClientSize,
  Images,
  ZOrder,
};
