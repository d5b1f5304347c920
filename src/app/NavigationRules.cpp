/*
 * Small page rules of the wizard, each a pure function of its arguments apart from the reminder
 * text taken from the message catalogue.
 */
#include "app/NavigationRules.h"

#include "resources/MessageCatalogue.h"
#include "text/TextUtils.h"
#include "ui/TControl.h"

namespace {

constexpr int kISPPage = 6;
constexpr int kStaticIPPage = 7;
constexpr int kPPPPage = 8;

}  // namespace

// Example: -5012 gives BackTo 7 from any page; an unlisted code gives BackTo 6 from page 9 and
// Show 5 from page 5.
NextErrorReturn ReturnAfterNextError(int code, int topPage) {
  using Action = NextErrorReturn::Action;
  switch (code) {
    case -5014:  // PPP connection failed
      return {Action::BackTo, kPPPPage};
    case -5012:  // static WAN connection failed
      return {Action::BackTo, kStaticIPPage};
    case -5013:  // DHCP
    case -5011:  // WAN
    case -5010:  // DSL
      return {Action::BackTo, kISPPage};
    case -5009:  // PPP passwords differ
      return {Action::Stay, topPage};
    default:
      if (topPage > kISPPage) return {Action::BackTo, kISPPage};
      return {Action::Show, topPage};
  }
}

// Right and bottom edges count too: a control at Left 10 with Width 20 covers x from 10 to 30.
bool PointOver(const TControl& control, int x, int y) {
  return control.Left() <= x && x <= control.Left() + control.Width() && control.Top() <= y &&
         y <= control.Top() + control.Height();
}

// Encryption 0, 3 and any value above 6 give no reminder.
std::optional<std::string> KeyReminderText(int encryption, const std::string& key) {
  std::string keyName;
  switch (encryption) {
    case 1:
    case 2:
      keyName = "WEP";
      break;
    case 4:
    case 5:
      keyName = "WPA";
      break;
    case 6:
      keyName = "WPA2";
      break;
    default:
      return std::nullopt;
  }
  // "[KName]" is replaced first, so a key that itself contains "[KName]" is left as it is.
  return ReplaceAll(ReplaceAll(ApplicationMessages.Text(3), "[KName]", keyName), "[Key]", key);
}
