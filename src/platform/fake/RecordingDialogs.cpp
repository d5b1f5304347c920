/*
 * Stands in for message boxes and modal forms: records each call and answers from queues of
 * scripted results, falling back to fixed defaults.
 */
#include "platform/fake/RecordingDialogs.h"

namespace platform {

MessageResult RecordingDialogs::MessageBox(const std::string& text, const std::string& caption,
                                           MessageButtons buttons) {
  messages.push_back({text, caption, buttons});
  if (onMessage) onMessage(messages.back());
  if (!answers_.empty()) {
    const auto answer = answers_.front();
    answers_.pop_front();
    return answer;
  }
  // Without a scripted answer, an Ok-only box returns Ok and any other returns No.
  return buttons == MessageButtons::Ok ? MessageResult::Ok : MessageResult::No;
}

int RecordingDialogs::ShowModal(TForm& form) {
  ++modalCount;
  if (modals_.empty()) return 2;
  auto handler = std::move(modals_.front());
  modals_.pop_front();
  return handler(form);
}

}  // namespace platform
