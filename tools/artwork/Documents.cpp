/*
 * Draws the PDF manual and quick guide. Document wraps a QPdfWriter and a QPainter that stay open
 * for its lifetime. The constructor draws the heading band and title. Paragraph and Entry then
 * flow content down the page through a running y_ cursor. Need starts a new page when the next
 * block would cross the bottom margin. Each entry's picture comes from the same
 * PagePainter::Background used for the wizard images, and its text from Explanation. The PDF is
 * finished when Document is destroyed.
 */
#include "Documents.h"

#include <QFile>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <stdexcept>

#include "ArtworkStyle.h"

namespace {

// Pages are laid out in CSS pixels: A4 at 96 dots per inch.
constexpr int kPageWidth = 794;
// 794 x 1123 is A4 at 96 dpi. The margin applies on all four sides, and the picture keeps the 3:2
// shape of the 720 x 480 wizard pages.
constexpr int kPageHeight = 1123;
constexpr int kMargin = 56;
constexpr int kPictureWidth = 336;
constexpr int kPictureHeight = 224;

// Holds a reference to the texts, which must outlive it. Copying is disabled because the painter
// is bound to this writer.
class Document {
 public:
  Document(const std::string& path, const QString& title, const ArtworkTexts& texts)
      : writer_(QString::fromStdString(path)), texts_(texts) {
    writer_.setPageSize(QPageSize(QPageSize::A4));
    writer_.setResolution(96);
    writer_.setPageMargins(QMarginsF(0, 0, 0, 0));
    writer_.setTitle(title);
    writer_.setCreator(texts.Text("product"));
    // Painter setup follows the writer's page settings. If begin fails, the constructor throws and
    // no heading is drawn.
    if (!painter_.begin(&writer_)) throw std::runtime_error("cannot write " + path);
    painter_.setRenderHint(QPainter::Antialiasing);
    painter_.setRenderHint(QPainter::SmoothPixmapTransform);
    Heading(title);
  }
  // Ending the painter finishes the PDF; painter_ is declared after writer_, so it is destroyed
  // first in any case.
  ~Document() {
    if (painter_.isActive()) painter_.end();
  }
  Document(const Document&) = delete;
  Document& operator=(const Document&) = delete;

  // A paragraph across the page.
  void Paragraph(const QString& text) {
    // The box is as tall as a whole page only for measuring. Text longer than one page still moves
    // to a new page once and is then drawn at full height.
    const QRect box(kMargin, y_, kPageWidth - 2 * kMargin, kPageHeight);
    painter_.setFont(style::Font(14));
    const QRect needed = painter_.boundingRect(box, Qt::TextWordWrap, text);
    Need(needed.height());
    painter_.setPen(style::kInk);
    painter_.drawText(QRect(kMargin, y_, box.width(), needed.height()), Qt::TextWordWrap, text);
    y_ += needed.height() + 16;
  }

  // A wizard page's picture with its explanation beside it.
  void Entry(const QImage& picture, const QString& title, const QStringList& lines) {
    // Reserves the picture's height plus a gap before drawing, so a picture is never split across
    // pages.
    Need(kPictureHeight + 24);
    painter_.drawImage(QRect(kMargin, y_, kPictureWidth, kPictureHeight), picture);
    painter_.setPen(QPen(style::kRule, 1));
    painter_.drawRect(QRect(kMargin, y_, kPictureWidth, kPictureHeight));
    // The text column starts 24 px right of the picture: 56 + 336 + 24 = 416, so it is 794 − 56 −
    // 416 = 322 px wide.
    const int left = kMargin + kPictureWidth + 24;
    const int width = kPageWidth - kMargin - left;
    int y = y_;
    painter_.setPen(style::kInk);
    painter_.setFont(style::Font(16, true));
    QRect needed = painter_.boundingRect(QRect(left, y, width, 400), Qt::TextWordWrap, title);
    painter_.drawText(needed, Qt::TextWordWrap, title);
    y += needed.height() + 8;
    painter_.setFont(style::Font(12));
    for (const QString& line : lines) {
      needed = painter_.boundingRect(QRect(left, y, width, 400), Qt::TextWordWrap, line);
      // Lines that would run more than 8 px below the picture's bottom are dropped along with all
      // lines after them; the title is always drawn.
      if (y + needed.height() > y_ + kPictureHeight + 8) break;
      painter_.drawText(needed, Qt::TextWordWrap, line);
      y += needed.height() + 6;
    }
    // Advances by picture height plus 28 regardless of how much text was drawn.
    y_ += kPictureHeight + 28;
  }

 private:
  void Heading(const QString& title) {
    painter_.fillRect(0, 0, kPageWidth, 72, style::kHeader);
    painter_.setPen(style::kHeaderText);
    painter_.setFont(style::Font(15, true));
    painter_.drawText(QRect(kMargin, 0, kPageWidth - 2 * kMargin, 72), Qt::AlignVCenter,
                      texts_.Text("product"));
    painter_.setPen(style::kInk);
    painter_.setFont(style::Font(26, true));
    painter_.drawText(QRect(kMargin, 96, kPageWidth - 2 * kMargin, 40), Qt::AlignVCenter, title);
    // Content starts at y 160 on the first page only; later pages start at the margin, as set by
    // Need.
    y_ = 160;
  }

  // Fits if the block ends at or above 1123 − 56 = 1067. Otherwise it starts a new page, and no
  // heading is repeated there.
  void Need(int height) {
    if (y_ + height <= kPageHeight - kMargin) return;
    writer_.newPage();
    y_ = kMargin;
  }

  QPdfWriter writer_;
  QPainter painter_;
  const ArtworkTexts& texts_;
  int y_ = 0;
};

// What a page asks of the user, in the words of its picture and its fields.
QStringList Explanation(const LayoutPage& page, const ArtworkTexts& texts) {
  // Lead first, then steps step1 to step5 numbered from 1, stopping at the first key the texts
  // lack. Contains keeps absent steps out of the missing-text report.
  QStringList lines{texts.Text(page.texts + ".lead")};
  for (int i = 1; i <= 5; ++i) {
    const std::string key = page.texts + ".step" + std::to_string(i);
    if (!texts.Contains(key)) break;
    lines << QString::number(i) + ". " + texts.Text(key);
  }
  QStringList fields;
  for (const LayoutItem& item : page.items) {
    // A caption item flagged "shown" contributes its own text key. Any other item is listed only
    // if it has a caption attribute, and only field and caption kinds count.
    const std::string caption = item.kind == "caption" && item.Has("shown")
                                    ? item.Attribute("text")
                                    : item.Attribute("caption", "-");
    if ((item.kind == "field" || item.kind == "caption") && caption != "-") {
      fields << texts.Text(caption);
    }
  }
  // Field captions are joined onto one line separated by a middle dot.
  if (!fields.isEmpty()) lines << fields.join(QStringLiteral(" · "));
  return lines;
}

}  // namespace

// Every page gets an entry, in layout order, after an introductory paragraph.
void WriteManual(const Layout& layout, const ArtworkTexts& texts, PagePainter& painter,
                 const std::string& path) {
  Document document(path, texts.Text("doc.manual"), texts);
  document.Paragraph(texts.Text("doc.manualintro"));
  for (const LayoutPage& page : layout.pages) {
    document.Entry(painter.Background(layout, page, page.art, page.texts),
                   texts.Text(page.texts + ".title"), Explanation(page, texts));
  }
}

void WriteQuickGuide(const Layout& layout, const ArtworkTexts& texts, PagePainter& painter,
                     const std::string& path) {
  Document document(path, texts.Text("doc.qig"), texts);
  document.Paragraph(texts.Text("doc.qigintro"));
  for (const LayoutPage& page : layout.pages) {
    // The guide keeps to what is done by hand: the pages with numbered steps and a drawing.
    if (page.art == "none" || page.art == "menu" || !texts.Contains(page.texts + ".step1")) {
      continue;
    }
    document.Entry(painter.Background(layout, page, page.art, page.texts),
                   texts.Text(page.texts + ".title"), Explanation(page, texts));
  }
  // The closing paragraph comes after all entries, on whatever page the cursor has reached.
  document.Paragraph(texts.Text("doc.qigend"));
}
