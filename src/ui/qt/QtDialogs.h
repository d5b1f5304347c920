#pragma once

#include "platform/Dialogs.h"

namespace platform {
class EventLoop;
}
class QtRenderer;

// Message boxes and modal forms on screen. Modal forms are rendered by `renderer` and run on
// `loop` until their modal result is set or they close.
class QtDialogs : public platform::Dialogs {
 public:
  QtDialogs(QtRenderer& renderer, platform::EventLoop& loop) : renderer_(renderer), loop_(loop) {}

  platform::MessageResult MessageBox(const std::string& text, const std::string& caption,
                                     platform::MessageButtons buttons) override;
  int ShowModal(TForm& form) override;
  void Beep(unsigned frequencyHz, unsigned durationMs) override;

 private:
  QtRenderer& renderer_;
  platform::EventLoop& loop_;
};
