#include "ui/qt/QtDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "platform/EventLoop.h"
#include "ui/TForm.h"
#include "ui/qt/QtConvert.h"
#include "ui/qt/QtRenderer.h"

platform::MessageResult QtDialogs::MessageBox(const std::string& text, const std::string& caption,
                                              platform::MessageButtons buttons) {
  const bool yesNo = buttons == platform::MessageButtons::YesNo;
  QPointer<QWidget> owner = QApplication::activeWindow();
  QMessageBox box(QMessageBox::NoIcon, ToQString(caption), ToQString(text),
                  yesNo ? QMessageBox::Yes | QMessageBox::No : QMessageBox::Ok, owner);
  box.setTextFormat(Qt::PlainText);
  const int answer = box.exec();
  // The window the box belonged to gets the keyboard back, with the focus the handlers chose.
  if (owner) owner->activateWindow();
  if (!yesNo) return platform::MessageResult::Ok;
  return answer == QMessageBox::Yes ? platform::MessageResult::Yes : platform::MessageResult::No;
}

namespace {

// The window a dialog belongs to: its owner form's, or else the active one.
QWidget* OwnerWindow(const TForm& form, const QtRenderer& renderer) {
  for (const TComponent* owner = form.Owner(); owner; owner = owner->Owner()) {
    if (!owner->Is<TForm>()) continue;
    if (QWidget* widget = renderer.WidgetOf(*owner); widget && widget->isVisible())
      return widget->window();
  }
  return QApplication::activeWindow();
}

// A dialog window of `owner`: above it, without a taskbar entry of its own, with a title and a
// close button only, centred on it.
void PlaceAsDialog(QWidget& dialog, QWidget* owner) {
  if (!owner || &dialog == owner) return;
  const bool shown = dialog.isVisible();
  dialog.setParent(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowCloseButtonHint);
  dialog.setWindowModality(Qt::ApplicationModal);
  const QRect frame = dialog.frameGeometry();
  dialog.move(owner->frameGeometry().center() - QPoint(frame.width() / 2, frame.height() / 2) +
              (dialog.pos() - frame.topLeft()));
  if (shown) dialog.show();
}

}  // namespace

int QtDialogs::ShowModal(TForm& form) {
  const std::weak_ptr<void> alive = form.Lifetime();
  form.SetModalResult(mrNone);
  renderer_.SetModal(form, true);
  form.SetVisible(true);
  QPointer<QWidget> dialog = renderer_.WidgetOf(form);
  const Qt::WindowFlags ownFlags = dialog ? dialog->windowFlags() : Qt::WindowFlags{};
  if (dialog) {
    PlaceAsDialog(*dialog, OwnerWindow(form, renderer_));
    dialog->activateWindow();
  }
  while (!alive.expired() && form.ModalResult() == mrNone && form.Visible()) {
    loop_.ProcessMessages();
  }
  // The hidden window is the renderer's again, as it was, whoever outlives whom.
  const auto release = [&] {
    if (dialog && dialog->parentWidget()) dialog->setParent(nullptr, ownFlags);
  };
  if (alive.expired()) {
    release();
    return mrCancel;
  }
  const int result = form.ModalResult() == mrNone ? mrCancel : form.ModalResult();
  form.SetVisible(false);
  release();
  renderer_.SetModal(form, false);
  return result;
}

void QtDialogs::Beep(unsigned, unsigned) {
  QApplication::beep();
}
