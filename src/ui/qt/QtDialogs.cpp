/*
 * Shows message boxes and runs modal forms for the model on top of Qt. ShowModal marks the form
 * modal in the renderer, shows it, and keeps processing the event loop until the form is
 * destroyed, hidden or given a modal result.
 */
#include "ui/qt/QtDialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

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
  // Plain text format keeps the message from being read as rich text markup.
  box.setTextFormat(Qt::PlainText);
  const int answer = box.exec();
  // The window the box belonged to gets the keyboard back, with the focus the handlers chose.
  if (owner) owner->activateWindow();
  if (!yesNo) return platform::MessageResult::Ok;
  return answer == QMessageBox::Yes ? platform::MessageResult::Yes : platform::MessageResult::No;
}

int QtDialogs::ShowModal(TForm& form) {
  // The weak pointer expires if a handler destroys the form during the loop. The form is then no
  // longer touched, and mrCancel is returned.
  const std::weak_ptr<void> alive = form.Lifetime();
  form.SetModalResult(mrNone);
  renderer_.SetModal(form, true);
  form.SetVisible(true);
  while (!alive.expired() && form.ModalResult() == mrNone && form.Visible()) {
    loop_.ProcessMessages();
  }
  if (alive.expired()) return mrCancel;
  const int result = form.ModalResult() == mrNone ? mrCancel : form.ModalResult();
  form.SetVisible(false);
  renderer_.SetModal(form, false);
  return result;
}

void QtDialogs::Beep(unsigned, unsigned) {
  QApplication::beep();
}
