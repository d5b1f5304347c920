#pragma once

#include <QFrame>
#include <QPixmap>
#include <QWidget>
#include <functional>
#include <memory>
#include <vector>

#include "ui/TPicture.h"

// The few widgets Qt has no ready equivalent for.

// Decodes a model picture; a null pixmap when it is empty or cannot be decoded.
QPixmap DecodePicture(const TPicture& picture, bool transparent = false);

// A picture on its parent's surface: draws nothing (the parent shows through) without a
// decodable picture.
class PictureWidget : public QWidget {
 public:
  explicit PictureWidget(QWidget* parent);
  void SetPicture(QPixmap pixmap, bool stretch, bool center);
  const QPixmap& Pixmap() const { return pixmap_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QPixmap pixmap_;
  bool stretch_ = false;
  bool center_ = false;
};

// A panel: background, bevels and a centred caption.
class PanelWidget : public QFrame {
 public:
  explicit PanelWidget(QWidget* parent);
  void SetCaption(const QString& caption, Qt::Alignment alignment);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QString caption_;
  Qt::Alignment alignment_ = Qt::AlignCenter;
};

// A form's window: the close button asks the model instead of closing by itself.
class FormWidget : public QWidget {
 public:
  FormWidget();
  std::function<void()> onCloseRequest;

 protected:
  void closeEvent(QCloseEvent* event) override;
};
