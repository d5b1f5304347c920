#pragma once

#include <QPainter>
#include <QRect>
#include <string>

#include "ArtworkTexts.h"

// Flat line drawings of the physical steps: modem, computer, sockets, splitter and the cables
// between them, in the accent colour and the grey scale, one stroke width. Raises
// std::runtime_error for an unknown drawing name.
void DrawArt(QPainter& painter, const std::string& art, const QRect& area,
             const ArtworkTexts& texts);

// The white modem of the application icon, in a 64 x 64 box.
void DrawIconGlyph(QPainter& painter);
