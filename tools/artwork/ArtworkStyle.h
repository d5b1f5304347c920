#pragma once

#include <QColor>
#include <QFont>

// The one look of every picture: an accent colour, a grey scale, one font family, an 8 px grid.
namespace style {

inline const QColor kAccent{0x0B, 0x63, 0xB6};
inline const QColor kAccentLit{0x14, 0x78, 0xD4};
inline const QColor kAccentTint{0xEA, 0xF2, 0xFB};
inline const QColor kFocusRing{0x7C, 0xB6, 0xEE};
inline const QColor kInk{0x1C, 0x25, 0x30};
inline const QColor kMuted{0x4A, 0x55, 0x63};
inline const QColor kLine{0x3E, 0x4A, 0x57};  // strokes of the drawings
inline const QColor kRule{0xD5, 0xDC, 0xE3};  // separators and field frames
inline const QColor kHeader{0x12, 0x30, 0x4F};
inline const QColor kHeaderText{0xFF, 0xFF, 0xFF};
inline const QColor kHeaderMuted{0xB4, 0xC3, 0xD3};
inline const QColor kFooter{0xF1, 0xF4, 0xF7};
inline const QColor kPaper{0xFF, 0xFF, 0xFF};
inline const QColor kDevice{0xF4, 0xF6, 0xF8};
inline const QColor kGood{0x1E, 0x8E, 0x3E};
inline const QColor kDanger{0xC6, 0x28, 0x28};
// Cables, in the colours the texts name.
inline const QColor kEthernetCable{0xE0, 0xAA, 0x00};
inline const QColor kDslCable{0x8A, 0x93, 0x9C};
inline const QColor kPowerCable{0x2B, 0x2B, 0x2B};
inline const QColor kUsbCable{0x4F, 0x5B, 0x68};

constexpr int kWidth = 720;
constexpr int kHeight = 480;
constexpr int kMargin = 24;
constexpr int kHeaderHeight = 48;
constexpr int kFooterTop = 408;
constexpr int kContentTop = 152;
constexpr int kContentBottom = 400;
constexpr int kStepsRight = 384;  // steps fill the left column, drawings the right one
constexpr int kArtLeft = 400;
constexpr qreal kStroke = 2.0;

QFont Font(int pixelSize, bool bold = false);

}  // namespace style
