#pragma once

#include <QImage>
#include <QPainter>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "ArtworkLayout.h"
#include "ArtworkTexts.h"

// Draws the parts every page shares and remembers each text that did not fit its box, so a
// translation that runs long fails the build instead of being clipped.
class PagePainter {
 public:
  explicit PagePainter(const ArtworkTexts& texts) : texts_(texts) {}

  // A whole background: header, title, lead, steps, drawing, captions, buttons, footer.
  QImage Background(const Layout& layout, const LayoutPage& page, const std::string& art,
                    const std::string& prefix);
  // The words of a background, for screen readers.
  QString BackgroundWords(const std::string& prefix) const;
  // A picture button over `ground` (the picture it lies on, cut at its place).
  QImage Button(const QImage& ground, const LayoutItem& button, bool lit);
  QImage Caption(const LayoutItem& caption);
  QImage Note(const LayoutItem& note);
  QImage Icon(int size);

  void DrawButton(QPainter& painter, const QRect& place, const QString& label,
                  const std::string& style, bool lit);
  // Wrapped text in a box; records an overflow.
  void Text(QPainter& painter, const QRect& box, const QString& text, const QFont& font,
            const QColor& color, int flags = Qt::AlignLeft | Qt::AlignTop);

  const std::vector<std::string>& Problems() const { return problems_; }
  void SetWhere(std::string where) { where_ = std::move(where); }

 private:
  void Header(QPainter& painter, int phase);
  void Steps(QPainter& painter, const std::string& prefix, const QRect& column, bool numbered);
  void NoteBox(QPainter& painter, const QRect& box, const QString& title, const QString& text);
  QStringList StepTexts(const std::string& prefix) const;

  const ArtworkTexts& texts_;
  std::vector<std::string> problems_;
  std::string where_;
};
