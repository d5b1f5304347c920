// The keyboard's way to the picture buttons: Return presses Next (or the page's OK or quick
// installation button), Alt+B Back and Escape Exit (or the main menu's close button) of the page
// in view, exactly as the mouse would. Tab goes on from the page's last field to its picture
// buttons, which light while they have the keyboard; Return or Space presses the lit one.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "app/TFM_Main.h"

namespace {

constexpr int kMainMenuPage = 0;
constexpr int kConnectionPage = 2;
constexpr int kWirelessPage = 10;
constexpr int kCompletionPage = 14;

// The fields of `container` the Tab key reaches, in tab order.
void CollectFields(const TWinControl& container, std::vector<TWinControl*>& out) {
  for (TWinControl* child : container.TabList()) {
    if (child->CanFocus() && child->TabStop()) out.push_back(child);
    CollectFields(*child, out);
  }
}

}  // namespace

TImage* TFM_Main::PageButton(int page, const std::string& role) const {
  if (page == kMainMenuPage) {
    if (role == "Next") return IMG_QuickInstallBT;
    if (role == "Exit") return IMG_CloseBT;
    return nullptr;
  }
  if (page == kCompletionPage) return role == "Next" ? IMG_InstallCompleteDlgOKBT : nullptr;
  if (page < 0 || page >= kPageCount) return nullptr;
  // The buttons are named after the panel without "PL_" and "Dlg".
  const std::string panel = PageName(page);
  TControl* button = Control("IMG_" + panel.substr(3, panel.size() - 6) + "Dlg" + role + "BT");
  return button ? button->As<TImage>() : nullptr;
}

std::vector<TImage*> TFM_Main::KeyboardButtons(int page) const {
  std::vector<TImage*> buttons;
  if (page == kMainMenuPage) {
    buttons = {IMG_QuickInstallBT, IMG_ViewManualBT,       IMG_ViewQIGBT,
               IMG_AcrobatBT,      IMG_TechnicalSupportBT, IMG_CloseBT};
  } else {
    // The buttons a page work shows (the USB driver's help, the key creation) come first.
    if (page == kConnectionPage && IMG_InstallUSBDriverHelp->Visible()) {
      buttons.push_back(IMG_InstallUSBDriverBT);
    }
    if (page == kWirelessPage && IMG_CreateKeyBT->Visible()) buttons.push_back(IMG_CreateKeyBT);
    // The row at the bottom, left to right.
    for (const char* role : {"Exit", "Back", "Next"}) {
      if (TImage* button = PageButton(page, role)) buttons.push_back(button);
    }
  }
  // What the mouse cannot press, the keyboard cannot either.
  std::erase_if(buttons, [](TImage* button) {
    return !button || !button->EffectivelyEnabled() || !button->OnClick;
  });
  return buttons;
}

int TFM_Main::PageInView() const {
  for (int page = 0; page < kPageCount; ++page) {
    if (pages_[page]->Visible()) return page;
  }
  return -1;
}

void TFM_Main::PressWithKeyboard(TImage& button) {
  // The button lights while its work runs, as under the mouse, and goes dark again after.
  // A button lit by the keyboard was dark before.
  const bool lit = button.Visible() && keyButton_ != &button;
  if (keyButton_ == &button) {
    keyButton_ = nullptr;
    SetKeyTarget(nullptr);
  }
  button.SetVisible(true);
  const std::weak_ptr<void> alive = button.Lifetime();
  button.Click();
  if (!alive.expired() && !lit) button.SetVisible(false);
}

void TFM_Main::LightKeyButton(TImage* button) {
  if (keyButton_ && keyButton_ != button) keyButton_->SetVisible(false);
  keyButton_ = button;
  if (!button) {
    SetKeyTarget(nullptr);
    return;
  }
  button->SetVisible(true);
  // No field keeps the typing while a button has the keyboard.
  FocusControl(nullptr);
  SetKeyTarget(button);
}

bool TFM_Main::TabToButtons(int page, bool forward) {
  std::vector<TWinControl*> fields;
  CollectFields(*pages_[page], fields);
  const std::vector<TImage*> buttons = KeyboardButtons(page);
  if (keyButton_) {
    const auto at = std::find(buttons.begin(), buttons.end(), keyButton_);
    const auto index = at - buttons.begin();
    const auto next = forward ? index + 1 : index - 1;
    if (next >= 0 && next < static_cast<std::ptrdiff_t>(buttons.size())) {
      LightKeyButton(buttons[next]);
    } else if (!fields.empty()) {
      LightKeyButton(nullptr);
      FocusControl(forward ? fields.front() : fields.back());
    } else {
      LightKeyButton(forward ? buttons.front() : buttons.back());
    }
    return true;
  }
  if (buttons.empty()) return false;
  TWinControl* active = ActiveControl();
  const bool leaving =
      fields.empty() || (active && active == (forward ? fields.back() : fields.front()));
  if (!leaving) return false;  // the walk through the fields goes on
  LightKeyButton(forward ? buttons.front() : buttons.back());
  return true;
}

void TFM_Main::FormKeyDown(TComponent*, TKeyCode& key, TShiftState shift) {
  const int page = PageInView();
  // A button lit by the keyboard loses it to the mouse, another page or a field.
  if (keyButton_ && (!keyButton_->Showing() || ActiveControl() || page < 0 ||
                     keyButton_->Parent() != Page(page))) {
    keyButton_->SetVisible(false);
    keyButton_ = nullptr;
    SetKeyTarget(nullptr);
  }
  if (page < 0) return;
  if (key == kKeyTab && !(shift & (ssAlt | ssCtrl))) {
    if (TabToButtons(page, !(shift & ssShift))) key = kKeyNone;
    return;
  }
  if (keyButton_ && (key == kKeyReturn || key == kKeySpace) && shift == 0) {
    key = kKeyNone;
    PressWithKeyboard(*keyButton_);
    return;
  }
  std::string role;
  if (key == kKeyReturn && !(shift & (ssAlt | ssCtrl))) {
    role = "Next";
  } else if (key == 'B' && shift == ssAlt) {
    role = "Back";
  } else if (key == kKeyEscape && shift == 0) {
    role = "Exit";
  } else {
    return;
  }
  TImage* button = PageButton(page, role);
  // A button the mouse could not press (a page without it, a disabled one) leaves the key alone.
  if (!button || !button->EffectivelyEnabled() || !button->OnClick) return;
  key = kKeyNone;
  PressWithKeyboard(*button);
}
