/*
 * Paints the wizard's pictures in the shared style: full 720 x 480 backgrounds, buttons, captions,
 * notes and the program icon. Every text goes through Text, which measures it against its box and
 * records a problem, prefixed with the label from SetWhere, when it does not fit. The recorded
 * problems accumulate in problems_ for the caller to collect. Text comes from the ArtworkTexts the
 * painter was built with, and the schematic drawings come from DrawArt and DrawIconGlyph.
 */
#include "PagePainter.h"

#include <QFontMetrics>
#include <QPainterPath>

#include "ArtworkStyle.h"
#include "Schematics.h"

namespace {

// Step keys are read from step1 up to step5 at most.
constexpr int kMaxSteps = 5;

// Set on each fresh painter; painter render hints do not carry over between QPainter objects.
void Prepare(QPainter& painter) {
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setRenderHint(QPainter::TextAntialiasing);
}

// A 1 px line is crisp only on half pixels.
QRectF Crisp(const QRect& rect) {
  // Moving each edge inward by half a pixel puts a 1 px stroke on pixel centres inside the
  // original rectangle.
  return QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5);
}

}  // namespace

// Every picture uses DejaVu Sans at an exact pixel size, so layouts measured here match the drawn
// text.
QFont style::Font(int pixelSize, bool bold) {
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(pixelSize);
  font.setBold(bold);
  font.setHintingPreference(QFont::PreferFullHinting);
  return font;
}

// Word wrap is always added to the caller's flags. An overflowing text is still drawn, and the
// report gives both sizes, for example "needs 320x40, has 300x20".
void PagePainter::Text(QPainter& painter, const QRect& box, const QString& text, const QFont& font,
                       const QColor& color, int flags) {
  painter.setFont(font);
  painter.setPen(color);
  const QRect needed = painter.boundingRect(box, flags | Qt::TextWordWrap, text);
  if (needed.height() > box.height() || needed.width() > box.width()) {
    problems_.push_back(where_ + ": \"" + text.toStdString() + "\" needs " +
                        std::to_string(needed.width()) + "x" + std::to_string(needed.height()) +
                        ", has " + std::to_string(box.width()) + "x" +
                        std::to_string(box.height()));
  }
  // Drawing is not skipped or shrunk on overflow; the problem list is the only signal.
  painter.drawText(box, flags | Qt::TextWordWrap, text);
}

// Stops at the first missing step, so a gap after step2 hides step4 and step5. Contains keeps the
// absent keys out of the missing-text report.
QStringList PagePainter::StepTexts(const std::string& prefix) const {
  QStringList steps;
  for (int i = 1; i <= kMaxSteps; ++i) {
    const std::string key = prefix + ".step" + std::to_string(i);
    if (!texts_.Contains(key)) break;
    steps << texts_.Text(key);
  }
  return steps;
}

QString PagePainter::BackgroundWords(const std::string& prefix) const {
  // Gives the hint text: title, lead and numbered steps joined by single spaces, for example
  // "Title Lead 1. Plug in 2. Wait".
  QStringList words{texts_.Text(prefix + ".title"), texts_.Text(prefix + ".lead")};
  const QStringList steps = StepTexts(prefix);
  for (int i = 0; i < steps.size(); ++i) words << QString::number(i + 1) + ". " + steps[i];
  return words.join(QLatin1Char(' '));
}

// Draws the dark band with the product name and, when phase is 0 to 4, the five phase labels
// phase.0 to phase.4.
void PagePainter::Header(QPainter& painter, int phase) {
  using namespace style;
  painter.fillRect(0, 0, kWidth, kHeaderHeight, kHeader);
  Text(painter, QRect(kMargin, 0, 300, kHeaderHeight), texts_.Text("product"), Font(15, true),
       kHeaderText, Qt::AlignLeft | Qt::AlignVCenter);
  if (phase < 0) return;
  // Laid out from the right edge so the current phase never moves with the translation.
  constexpr int kPhases = 5;
  constexpr int kGap = 26;
  // Starts at 720 − 24 = 696 and moves left: each label takes its measured width plus 2 px, then a
  // 26 px gap.
  int x = kWidth - kMargin;
  for (int i = kPhases - 1; i >= 0; --i) {
    const QString label = texts_.Text("phase." + std::to_string(i));
    const QFont font = Font(13, i == phase);
    // The current phase is measured in bold, so its box is wide enough for the heavier font.
    const int width = QFontMetrics(font).horizontalAdvance(label) + 2;
    x -= width;
    const QRect box(x, 0, width, kHeaderHeight);
    Text(painter, box, label, font, i == phase ? kHeaderText : kHeaderMuted, Qt::AlignCenter);
    // A 4 px bar at the bottom of the band marks the current phase.
    if (i == phase) painter.fillRect(x, kHeaderHeight - 4, width, 4, kFocusRing);
    if (i < phase) {
      // Phases behind carry a small tick.
      painter.setPen(QPen(kHeaderMuted, 1.5));
      // The tick sits in the gap just left of its label, between x − 14 and x − 5.
      painter.drawLine(QPointF(x - 14, 23), QPointF(x - 11, 27));
      painter.drawLine(QPointF(x - 11, 27), QPointF(x - 5, 20));
    }
    x -= kGap;
  }
}

// Steps are drawn either with numbered discs (24 px) or small bullets. Steps that run past the
// column are still drawn and reported.
void PagePainter::Steps(QPainter& painter, const std::string& prefix, const QRect& column,
                        bool numbered) {
  using namespace style;
  const QStringList steps = StepTexts(prefix);
  int y = column.top();
  for (int i = 0; i < steps.size(); ++i) {
    const int textLeft = column.left() + (numbered ? 36 : 20);
    // The open box runs from the text's left edge to the column's bottom, so wrapping is measured
    // against the width that is left.
    const QRect open(textLeft, y + 2, column.right() - textLeft, column.bottom() - y);
    painter.setFont(Font(14));
    const QRect needed = painter.boundingRect(open, Qt::TextWordWrap, steps[i]);
    if (numbered) {
      painter.setPen(Qt::NoPen);
      painter.setBrush(kAccent);
      painter.drawEllipse(QRect(column.left(), y, 24, 24));
      painter.setBrush(Qt::NoBrush);
      Text(painter, QRect(column.left(), y, 24, 24), QString::number(i + 1), Font(13, true), kPaper,
           Qt::AlignCenter);
    } else {
      painter.setPen(Qt::NoPen);
      painter.setBrush(kAccent);
      painter.drawEllipse(QRect(column.left() + 4, y + 8, 8, 8));
      painter.setBrush(Qt::NoBrush);
    }
    Text(painter, QRect(textLeft, y + 2, open.width(), needed.height()), steps[i], Font(14), kInk);
    // Each row advances by the larger of the marker size and the text height plus 2, then a gap. A
    // numbered step 17 px high advances max(24, 19) + 14 = 38.
    y += std::max(numbered ? 24 : 20, needed.height() + 2) + (numbered ? 14 : 6);
    // The trailing gap is taken back out before comparing, so only the text itself must end at or
    // above the column bottom plus one.
    if (y - (numbered ? 14 : 6) > column.bottom() + 1) {
      problems_.push_back(where_ + ": the steps of " + prefix + " run below the page's body");
    }
  }
}

// Tinted box with a 4 px accent bar on its left. The text starts 28 px lower when a title is
// present and fills the box down to 8 px above its bottom.
void PagePainter::NoteBox(QPainter& painter, const QRect& box, const QString& title,
                          const QString& text) {
  using namespace style;
  painter.fillRect(box, kAccentTint);
  painter.fillRect(QRect(box.left(), box.top(), 4, box.height()), kAccent);
  int top = box.top() + 12;
  if (!title.isEmpty()) {
    Text(painter, QRect(box.left() + 16, top, box.width() - 28, 20), title, Font(14, true), kInk);
    top += 28;
  }
  Text(painter, QRect(box.left() + 16, top, box.width() - 28, box.bottom() - top - 8), text,
       Font(13), kInk);
}

// Styles: accent, plain, quiet and close. An unknown style is reported and drawn with no fill or
// border, only ink text.
void PagePainter::DrawButton(QPainter& painter, const QRect& place, const QString& label,
                             const std::string& kind, bool lit) {
  using namespace style;
  Prepare(painter);
  const bool close = kind == "close";
  // Other styles are inset 2 px so the lit focus ring, drawn 1 px inside the place, stays within
  // it; close fills the whole place.
  const QRect body = close ? place : place.adjusted(2, 2, -2, -2);
  QColor fill = Qt::transparent;
  QColor border = Qt::transparent;
  QColor ink = kInk;
  if (kind == "accent") {
    fill = lit ? kAccentLit : kAccent;
    ink = kPaper;
  } else if (kind == "plain") {
    fill = lit ? kAccentTint : kPaper;
    border = lit ? kAccent : QColor(0x8C, 0x99, 0xA6);
  } else if (kind == "quiet") {
    fill = lit ? QColor(0xE2, 0xE8, 0xEE) : Qt::transparent;
    ink = kMuted;
  } else if (close) {
    fill = lit ? kDanger : Qt::transparent;
    ink = kHeaderText;
  } else {
    problems_.push_back(where_ + ": unknown button style " + kind);
  }
  // A transparent border means no pen, so styles without a frame draw no outline.
  painter.setPen(border.alpha() ? QPen(border, 1) : Qt::NoPen);
  painter.setBrush(fill);
  painter.drawRoundedRect(Crisp(body), 4, 4);
  painter.setBrush(Qt::NoBrush);
  // The close button shows its lit state through its red fill, so it gets no focus ring.
  if (lit && !close) {
    painter.setPen(QPen(kFocusRing, 2));
    painter.drawRoundedRect(QRectF(place).adjusted(1, 1, -1, -1), 6, 6);
  }
  // The quiet button has no frame to keep clear of: its words may use its whole place.
  const bool quiet = kind == "quiet";
  // A body at least 36 px tall gets a 15 px font, otherwise 13; a 40 px place gives a 36 px body
  // and 15 px. Labels are bold except on quiet buttons.
  const QFont font = close ? Font(18) : Font(body.height() >= 36 ? 15 : 13, !quiet);
  Text(painter, quiet ? place : body.adjusted(4, 0, -4, 0), label, font, ink, Qt::AlignCenter);
}

QImage PagePainter::Button(const QImage& ground, const LayoutItem& button, bool lit) {
  // The ground is converted to RGB32 so it can be painted on whatever its source format was; the
  // button fills the whole image.
  QImage image = ground.convertToFormat(QImage::Format_RGB32);
  QPainter painter(&image);
  DrawButton(painter, QRect(QPoint(0, 0), image.size()), texts_.Text(button.Attribute("label")),
             button.Attribute("style"), lit);
  return image;
}

QImage PagePainter::Caption(const LayoutItem& caption) {
  // Captions and notes get opaque paper-filled images exactly the size of their place.
  QImage image(caption.place.size(), QImage::Format_RGB32);
  image.fill(style::kPaper);
  QPainter painter(&image);
  Prepare(painter);
  Text(painter, QRect(QPoint(0, 0), image.size()), texts_.Text(caption.Attribute("text")),
       style::Font(14), style::kInk, Qt::AlignLeft | Qt::AlignVCenter);
  return image;
}

QImage PagePainter::Note(const LayoutItem& note) {
  QImage image(note.place.size(), QImage::Format_RGB32);
  image.fill(style::kPaper);
  QPainter painter(&image);
  Prepare(painter);
  const std::string title = note.Attribute("title");
  NoteBox(painter, QRect(QPoint(0, 0), image.size()),
          title.empty() ? QString() : texts_.Text(title), texts_.Text(note.Attribute("text")));
  return image;
}

QImage PagePainter::Icon(int size) {
  QImage image(size, size, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  Prepare(painter);
  // Drawing is done in 64-unit coordinates and scaled, so Icon(64) draws at scale 1 and other
  // sizes keep the same proportions.
  painter.scale(size / 64.0, size / 64.0);
  painter.setPen(Qt::NoPen);
  painter.setBrush(style::kAccent);
  painter.drawRoundedRect(QRectF(2, 2, 60, 60), 12, 12);
  DrawIconGlyph(painter);
  return image;
}

// `art` and `prefix` are separate from the page so a variant can draw the same page with other art
// and texts.
QImage PagePainter::Background(const Layout& layout, const LayoutPage& page, const std::string& art,
                               const std::string& prefix) {
  using namespace style;
  QImage image(kWidth, kHeight, QImage::Format_RGB32);
  image.fill(kPaper);
  QPainter painter(&image);
  Prepare(painter);
  Header(painter, page.phase);
  painter.fillRect(0, kFooterTop, kWidth, kHeight - kFooterTop, kFooter);
  painter.fillRect(0, kFooterTop, kWidth, 1, kRule);
  Text(painter, QRect(kMargin, 64, kWidth - 2 * kMargin, 32), texts_.Text(prefix + ".title"),
       Font(22, true), kInk);
  Text(painter, QRect(kMargin, 100, kWidth - 2 * kMargin, 44), texts_.Text(prefix + ".lead"),
       Font(14), kMuted);

  // A page whose texts include a status line uses the progress layout: wide art and the status
  // below it, with no steps.
  const bool progress = texts_.Contains(prefix + ".status");
  // The menu layout puts the art and a box of bullet steps in the right column, from x 336, and
  // overrides the progress layout.
  if (art == "menu") {
    DrawArt(painter, art, QRect(336, kContentTop + 8, 360, 128), texts_);
    Text(painter, QRect(336, 296, 360, 20), texts_.Text(prefix + ".box"), Font(14, true), kInk);
    Steps(painter, prefix, QRect(336, 320, 360, 80), false);
  } else if (progress) {
    DrawArt(painter, art, QRect(kMargin, kContentTop, kWidth - 2 * kMargin, 168), texts_);
    Text(painter, QRect(kMargin, 328, 560, 24), texts_.Text(prefix + ".status"), Font(14, true),
         kInk, Qt::AlignLeft | Qt::AlignVCenter);
  } else {
    // The default layout puts numbered steps in the left column (x 24 to 384, 240 tall) and the
    // art, unless it is "none", in the right column from x 400, 296 wide.
    Steps(painter, prefix, QRect(kMargin, kContentTop + 8, kStepsRight - kMargin, 240), true);
    if (art != "none") {
      DrawArt(painter, art, QRect(kArtLeft, kContentTop, kWidth - kMargin - kArtLeft, 248), texts_);
    }
  }

  // Only items painted into the background are handled here; fields, captions, notes and standing
  // buttons get their own pictures or positions elsewhere.
  for (const LayoutItem& item : page.items) {
    if (item.kind == "field" && item.Attribute("caption", "-") != "-") {
      const QRect& field = item.place;
      const QString caption = texts_.Text(item.Attribute("caption"));
      // Fields right of the middle (x > 360) get a right-aligned caption 192 px wide ending 12 px
      // before the field. A field at x 400 gets the box from x 196 to 388.
      if (field.left() > kWidth / 2) {
        Text(painter, QRect(field.left() - 12 - 192, field.top(), 192, field.height()), caption,
             Font(14), kInk, Qt::AlignRight | Qt::AlignVCenter);
      } else {
        // Fields on the left get a caption from the margin to 8 px before the field.
        Text(painter, QRect(kMargin, field.top(), field.left() - kMargin - 8, field.height()),
             caption, Font(14), kInk, Qt::AlignLeft | Qt::AlignVCenter);
      }
    } else if (item.kind == "group") {
      Text(painter, item.place, texts_.Text(item.Attribute("text")), Font(14, true), kAccent,
           Qt::AlignLeft | Qt::AlignVCenter);
    } else if (item.kind == "aside") {
      const std::string title = item.Attribute("title");
      NoteBox(painter, item.place, title.empty() ? QString() : texts_.Text(title),
              texts_.Text(item.Attribute("text")));
    } else if (item.kind == "button" && !item.Has("standing") && item.Attribute("in").empty()) {
      // Only free buttons (neither standing nor inside a note) are painted unlit here; their lit
      // pictures are drawn separately.
      DrawButton(painter, item.place, texts_.Text(item.Attribute("label")), item.Attribute("style"),
                 false);
    }
  }
  // The shared page buttons are painted unlit on pages that show the row.
  if (page.buttons) {
    for (const LayoutItem& button : layout.pageButtons) {
      DrawButton(painter, button.place, texts_.Text(button.Attribute("label")),
                 button.Attribute("style"), false);
    }
  }
  return image;
}
