#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QString>
#include <string>

#include "ui/UiTypes.h"

// Conversions between the component model's plain values and Qt's.

// Texts are 8-bit UTF-8, as the language folders are written, whatever the locale says.
inline QString ToQString(const std::string& text) {
  return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}
inline std::string FromQString(const QString& text) {
  return text.toUtf8().toStdString();
}

// Memo texts break lines with CR LF, Qt's with LF.
inline QString MemoToQt(const std::string& text) {
  return ToQString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}
inline std::string MemoFromQt(QString text) {
  return FromQString(text.replace(QStringLiteral("\n"), QStringLiteral("\r\n")));
}

inline QColor ToQColor(TColor color) {
  return QColor::fromRgb(static_cast<QRgb>(ColorToRgb(color)));
}

QFont ToQFont(const TFont& font);
Qt::CursorShape ToQCursorShape(TCursor cursor);
Qt::Alignment ToQAlignment(TAlignment alignment);
