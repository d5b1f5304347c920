#pragma once

#include <optional>
#include <string>

class TControl;

// Where the Next handler returns after it has shown an error.
struct NextErrorReturn {
  enum class Action {
    BackTo,  // BackToPage(page)
    Show,    // ShowPage(page): the page left for the progress page comes back
    Stay,    // nothing: the page stays as it is
  };
  Action action;
  int page;
};

// By the error's code: a failed connection goes back to the page whose data is at fault; the
// PPP password mismatch stays; anything else returns to the ISP page from later pages.
NextErrorReturn ReturnAfterNextError(int code, int topPage);

// Whether (x, y) is over the control, both edges included.
bool PointOver(const TControl& control, int x, int y);

// The key reminder for an encryption value, none for no encryption.
std::optional<std::string> KeyReminderText(int encryption, const std::string& key);
