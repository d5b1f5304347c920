#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "platform/Dialogs.h"

namespace platform {

// The test dialogs: records every message box and beep and answers from queues.
class RecordingDialogs : public Dialogs {
 public:
  struct Message {
    std::string text;
    std::string caption;
    MessageButtons buttons;
  };
  struct BeepCall {
    unsigned frequencyHz;
    unsigned durationMs;
  };

  // Answers of the next message boxes; when none is queued an OK box answers Ok and a Yes/No
  // box answers No.
  void QueueAnswer(MessageResult answer) { answers_.push_back(answer); }
  // Handlers of the next modal windows: each may fill the form and returns its ModalResult.
  // When none is queued ShowModal answers 2 (Cancel).
  void QueueModal(std::function<int(TForm&)> handler) { modals_.push_back(std::move(handler)); }
  void QueueModalResult(int result) {
    modals_.push_back([result](TForm&) { return result; });
  }
  // Called with each message as it is shown (after recording), before the answer is returned.
  std::function<void(const Message&)> onMessage;

  MessageResult MessageBox(const std::string& text, const std::string& caption,
                           MessageButtons buttons) override;
  int ShowModal(TForm& form) override;
  void Beep(unsigned frequencyHz, unsigned durationMs) override {
    beeps.push_back({frequencyHz, durationMs});
  }

  std::vector<Message> messages;
  std::vector<BeepCall> beeps;
  int modalCount = 0;

 private:
  std::deque<MessageResult> answers_;
  std::deque<std::function<int(TForm&)>> modals_;
};

}  // namespace platform
