/*
 * Builds the window's parts in dependency order: a QApplication only when none is running yet,
 * then the event loop, the renderer, and the dialogs built on both.
 */
#include "ui/qt/QtWindow.h"

#include <QApplication>

#include "ui/TApplication.h"

QtWindow::QtWindow(int& argc, char** argv) {
  if (!qApp) ownApp_ = std::make_unique<QApplication>(argc, argv);
  loop_ = std::make_unique<platform::QtEventLoop>();
  renderer_ = std::make_unique<QtRenderer>();
  dialogs_ = std::make_unique<QtDialogs>(*renderer_, *loop_);
}

QtWindow::~QtWindow() {
  // Dialogs go first because they were built on the renderer and the loop; ownApp_ is released
  // last, by member order.
  dialogs_.reset();
  renderer_.reset();
  loop_.reset();
}

void QtWindow::Attach(TApplication& app) {
  app.SetDialogs(dialogs_.get());
  renderer_->Attach(app);
}
