/*
 * Runs the application root: message processing goes to the event loop until Terminate sets a
 * flag, and forms report their destruction so a stale main form pointer is cleared.
 */
#include "ui/TApplication.h"

TApplication::TApplication(platform::EventLoop& loop, platform::Dialogs* dialogs)
    : TComponent(nullptr),
      loop_(loop),
      dialogs_(dialogs),
      icon_([this] { Notify(TProperty::Icon); }) {}

TApplication::~TApplication() {
  mainForm_ = nullptr;
}

void TApplication::SetTitle(std::string title) {
  if (title == title_) return;
  title_ = std::move(title);
  Notify(TProperty::Title);
}

void TApplication::Terminate() {
  terminated_ = true;
}

// Terminate only sets a flag, so the loop ends after the current ProcessMessages call returns.
void TApplication::Run() {
  while (!terminated_) loop_.ProcessMessages();
}

void TApplication::FormDestroyed(TForm* form) {
  if (mainForm_ == form) mainForm_ = nullptr;
}
