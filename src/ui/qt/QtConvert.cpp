/*
 * Maps the model's font, cursor and alignment values onto Qt's; a value without a match falls back
 * to the arrow cursor or left alignment.
 */
#include "ui/qt/QtConvert.h"

#include <cmath>

QFont ToQFont(const TFont& font) {
  QFont result(ToQString(font.Name));
  // Sizes are points at the classic 96 dots per inch, so layouts match their pixel places.
  result.setPixelSize(std::max(1, static_cast<int>(std::lround(font.Size * 96.0 / 72.0))));
  result.setBold(font.Bold);
  return result;
}

Qt::CursorShape ToQCursorShape(TCursor cursor) {
  switch (cursor) {
    case crHandPoint:
      return Qt::PointingHandCursor;
    case crHourGlass:
      return Qt::WaitCursor;
    case crIBeam:
      return Qt::IBeamCursor;
    case crCross:
      return Qt::CrossCursor;
    case crNo:
      return Qt::ForbiddenCursor;
    default:
      return Qt::ArrowCursor;
  }
}

Qt::Alignment ToQAlignment(TAlignment alignment) {
  switch (alignment) {
    case TAlignment::RightJustify:
      return Qt::AlignRight | Qt::AlignVCenter;
    case TAlignment::Center:
      return Qt::AlignCenter;
    default:
      return Qt::AlignLeft | Qt::AlignVCenter;
  }
}
