#pragma once

#include <string>

#include "platform/EventLoop.h"
#include "ui/TComponent.h"
#include "ui/TPicture.h"

namespace platform {
class Dialogs;
}
class TForm;

// The root of the component tree: reaches the event loop and the dialogs for everything it
// owns, holds the title and icon, and knows the main form whose closing ends the run.
class TApplication : public TComponent {
  DSLSETUP_COMPONENT_KIND(TApplication, TComponent)

 public:
  explicit TApplication(platform::EventLoop& loop, platform::Dialogs* dialogs = nullptr);
  ~TApplication() override;

  platform::EventLoop& EventLoop() const { return loop_; }
  // Null until set; modal forms and message boxes need it.
  platform::Dialogs* Dialogs() const { return dialogs_; }
  void SetDialogs(platform::Dialogs* dialogs) { dialogs_ = dialogs; }

  const std::string& Title() const { return title_; }
  void SetTitle(std::string title);
  TPicture& Icon() { return icon_; }
  const TPicture& Icon() const { return icon_; }

  TForm* MainForm() const { return mainForm_; }
  void SetMainForm(TForm* form) { mainForm_ = form; }

  // Handles the pending events (and waits briefly when there are none).
  void ProcessMessages() { loop_.ProcessMessages(); }
  // Ends the run: set when the main form closes.
  void Terminate();
  bool Terminated() const { return terminated_; }
  // Processes messages until Terminate().
  void Run();

 private:
  friend class TForm;
  void FormDestroyed(TForm* form);

  platform::EventLoop& loop_;
  platform::Dialogs* dialogs_;
  std::string title_;
  TPicture icon_;
  TForm* mainForm_ = nullptr;
  bool terminated_ = false;
};
