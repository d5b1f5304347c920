/*
 * Turns model pictures into Qt pixmaps and supplies three small widgets: a picture surface, a
 * captioned frame and a top-level form window. DecodePicture gives the Qt format hint for the
 * picture's stored format, and PictureWidget paints whatever pixmap it is handed. Each setter
 * stores its values and then calls update(), so the next paintEvent draws with the new state.
 * FormWidget hands every close request to its callback and never closes by itself.
 */
#include "ui/qt/QtWidgets.h"

#include <QCloseEvent>
#include <QImage>
#include <QPainter>

QPixmap DecodePicture(const TPicture& picture, bool transparent) {
  if (picture.Empty()) return {};
  const char* format = nullptr;
  // Only the four known formats get a hint; Format::None yields an empty pixmap without any
  // decoding attempt.
  switch (picture.GetFormat()) {
    case TPicture::Format::Jpeg:
      format = "JPG";
      break;
    case TPicture::Format::Bitmap:
      format = "BMP";
      break;
    case TPicture::Format::Icon:
      format = "ICO";
      break;
    case TPicture::Format::Png:
      format = "PNG";
      break;
    case TPicture::Format::None:
      return {};
  }
  const auto& bytes = picture.Bytes();
  const auto* data = reinterpret_cast<const uchar*>(bytes.data());
  const auto size = static_cast<int>(bytes.size());
  QImage image;
  // A file whose extension names the wrong format still shows if Qt recognises its content.
  if (!image.loadFromData(data, size, format) && !image.loadFromData(data, size)) return {};
  QPixmap pixmap = QPixmap::fromImage(image);
  // Only Bitmap pictures get a mask, and only when the caller asks for transparency.
  if (transparent && picture.GetFormat() == TPicture::Format::Bitmap && !image.isNull()) {
    // Transparent bitmaps drop the colour of their bottom-left pixel.
    pixmap.setMask(pixmap.createMaskFromColor(image.pixelColor(0, image.height() - 1)));
  }
  return pixmap;
}

PictureWidget::PictureWidget(QWidget* parent) : QWidget(parent) {}

void PictureWidget::SetPicture(QPixmap pixmap, bool stretch, bool center) {
  pixmap_ = std::move(pixmap);
  stretch_ = stretch;
  center_ = center;
  update();
}

void PictureWidget::paintEvent(QPaintEvent*) {
  if (pixmap_.isNull()) return;
  QPainter painter(this);
  // Stretch wins over centring when both flags are set; with neither, the pixmap is drawn at the
  // top-left corner.
  if (stretch_) {
    painter.drawPixmap(rect(), pixmap_);
  } else if (center_) {
    // Integer halving of the spare room: a 100-wide pixmap in an 80-wide widget starts at x = -10,
    // so a pixmap that is too large is clipped equally on both sides.
    painter.drawPixmap((width() - pixmap_.width()) / 2, (height() - pixmap_.height()) / 2, pixmap_);
  } else {
    painter.drawPixmap(0, 0, pixmap_);
  }
}

PanelWidget::PanelWidget(QWidget* parent) : QFrame(parent) {}

void PanelWidget::SetCaption(const QString& caption, Qt::Alignment alignment) {
  caption_ = caption;
  alignment_ = alignment;
  update();
}

void PanelWidget::paintEvent(QPaintEvent* event) {
  // The frame and background are painted first, so the caption is drawn over them inside the
  // contents rectangle.
  QFrame::paintEvent(event);
  if (caption_.isEmpty()) return;
  QPainter painter(this);
  painter.setPen(palette().color(QPalette::WindowText));
  painter.drawText(contentsRect(), static_cast<int>(alignment_), caption_);
}

FormWidget::FormWidget() : QWidget(nullptr) {}

void FormWidget::closeEvent(QCloseEvent* event) {
  // Ignoring the event keeps the window open; without a callback, the close button does nothing.
  event->ignore();
  if (onCloseRequest) onCloseRequest();
}
