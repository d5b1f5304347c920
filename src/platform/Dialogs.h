#pragma once

#include <string>

class TForm;

namespace platform {

enum class MessageButtons { Ok, YesNo };
enum class MessageResult { Ok, Yes, No };

class Dialogs {
 public:
  virtual ~Dialogs() = default;
  virtual MessageResult MessageBox(const std::string& text, const std::string& caption,
                                   MessageButtons buttons) = 0;
  // Shows `form` modally and returns its ModalResult once it closes.
  virtual int ShowModal(TForm& form) = 0;
  virtual void Beep(unsigned frequencyHz, unsigned durationMs) = 0;
};

}  // namespace platform
