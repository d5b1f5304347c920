// Which controls fire the navigation and page handlers.

#include <string>

#include "app/TFM_Main.h"

namespace {

// Pages whose background lights its Back, Next and Exit buttons.
constexpr int kPagesWithButtons[] = {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12};

}  // namespace

// The three navigation handlers are built once and shared by every page's buttons. The main menu
// and completion pages get their own buttons further down.
void TFM_Main::AttachNavigationHandlers() {
  const TNotifyEvent next = [this](TComponent* sender) { NextClick(sender); };
  const TNotifyEvent back = [this](TComponent* sender) { BackClick(sender); };
  const TNotifyEvent exit = [this](TComponent* sender) { ExitClick(sender); };
  for (int page : kPagesWithButtons) {
    // The buttons are named after the panel without "PL_" and "Dlg".
    const std::string panel = PageName(page);
    // Example: a panel named "PL_FooDlg" has nine characters, so substr(3, 3) gives the stem "Foo"
    // and the Next button "IMG_FooDlgNextBT".
    const std::string stem = panel.substr(3, panel.size() - 6);
    Control("IMG_" + stem + "DlgNextBT")->OnClick = next;
    Control("IMG_" + stem + "DlgBackBT")->OnClick = back;
    Control("IMG_" + stem + "DlgExitBT")->OnClick = exit;
    Control("IMG_" + stem + "DlgBG")->OnMouseMove = [this](TComponent* sender, int x, int y) {
      PageBGMouseMove(sender, x, y);
    };
  }
  // Keys reach FormKeyDown, which maps Return, Alt+B and Escape onto these same buttons.
  OnKeyDown = [this](TComponent* sender, TKeyCode& key, TShiftState shift) {
    FormKeyDown(sender, key, shift);
  };
  // The quick installation button and the completion page's OK button take the Next role, and the
  // close button the Exit role.
  IMG_QuickInstallBT->OnClick = next;
  IMG_InstallCompleteDlgOKBT->OnClick = next;
  IMG_CloseBT->OnClick = exit;

  IMG_MainMenuDlgBG->OnMouseMove = [this](TComponent* sender, int x, int y) {
    IMG_MainMenuDlgBGMouseMove(sender, x, y);
  };
  IMG_InstallCompleteDlgBG->OnMouseMove = [this](TComponent* sender, int x, int y) {
    IMG_InstallCompleteDlgBGMouseMove(sender, x, y);
  };
  IMG_InstallUSBDriverHelp->OnMouseMove = [this](TComponent* sender, int x, int y) {
    IMG_InstallUSBDriverHelpMouseMove(sender, x, y);
  };

  // Each input handler also runs after a programmatic change that fires OnChange.
  CB_ConnectionType->OnChange = [this](TComponent* sender) { CB_ConnectionTypeChange(sender); };
  CB_CountrySelector->OnChange = [this](TComponent* sender) { CB_CountrySelectorChange(sender); };
  CB_ISPSelector->OnChange = [this](TComponent* sender) { CB_ISPSelectorChange(sender); };
  CB_DSLProtocol->OnChange = [this](TComponent* sender) { CB_DSLProtocolChange(sender); };
  CB_EncryptionType->OnChange = [this](TComponent* sender) { CB_EncryptionTypeChange(sender); };
  IMG_CreateKeyBT->OnClick = [this](TComponent* sender) { IMG_CreateKeyBTClick(sender); };
}
