#pragma once

#include <memory>

#include "ui/qt/QtDialogs.h"
#include "ui/qt/QtEventLoop.h"
#include "ui/qt/QtRenderer.h"

class QApplication;
class TApplication;

// The real window's parts in the order they need each other: the Qt application, the event
// loop, the renderer and the dialogs. Create it first, build the TApplication on Loop() and
// Dialogs(), then Attach() it; destroy the TApplication before this.
class QtWindow {
 public:
  // Uses the running QApplication, or creates one from the command line.
  QtWindow(int& argc, char** argv);
  ~QtWindow();

  platform::QtEventLoop& Loop() { return *loop_; }
  QtDialogs& Dialogs() { return *dialogs_; }
  QtRenderer& Renderer() { return *renderer_; }
  // Renders `app`'s forms as they are shown and gives it the dialogs.
  void Attach(TApplication& app);

 private:
  std::unique_ptr<QApplication> ownApp_;
  std::unique_ptr<platform::QtEventLoop> loop_;
  std::unique_ptr<QtRenderer> renderer_;
  std::unique_ptr<QtDialogs> dialogs_;
};
