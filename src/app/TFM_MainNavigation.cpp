// Entering pages, the Next, Back and Exit buttons and the hover of the picture buttons.

#include <algorithm>
#include <exception>
#include <stdexcept>
#include <string>

#include "app/NavigationRules.h"
#include "app/TFM_Main.h"
#include "app/WifiQrCode.h"
#include "common/KvError.h"
#include "mcfp/MCFPTables.h"
#include "platform/Dialogs.h"
#include "platform/Processes.h"
#include "resources/MessageCatalogue.h"
#include "text/NumberText.h"
#include "text/TextUtils.h"
#include "ui/TApplication.h"

namespace {

// Top page assumed by the Next error handler when the page stack is empty.
constexpr int kMainMenuPage = 0;
constexpr int kHardwareProgressPage = 5;
constexpr int kSoftwareProgressPage = 13;
constexpr int kBridgeProtocol = 0;

bool HasModule(const std::string& modules, const std::string& module) {
  return IndexInList(modules, module, ',', false) >= 0;
}

// Copies a hidden picture holder's picture into the picture shown.
void CopyPicture(TImage& from, TImage& to) {
  to.Picture().Assign(from.Picture());
}

}  // namespace

// Enters a page after running its entry work and skipping pages for modules the modem lacks: 9 and
// 10 need WAP, 12 needs VOIP. Redirects chain, so with ModemModules "" GoToPage(10) ends on 14,
// and only the page finally reached is pushed. If EnterISPPage or EnterCompletionPage throws, the
// page is neither pushed nor shown, and the exception reaches NextClick's handler.
void TFM_Main::GoToPage(int page) {
  switch (page) {
    case 6:
      EnterISPPage();
      break;
    case 9:
      if (!HasModule(ModemModules, "WAP")) return GoToPage(14);
      break;
    case 10:
      if (!HasModule(ModemModules, "WAP")) return GoToPage(12);
      break;
    case 12:
      if (!HasModule(ModemModules, "VOIP")) return GoToPage(14);
      break;
    case 14:
      EnterCompletionPage();
      break;
    default:
      break;
  }
  // The progress pages only stand in while page work runs; Back must never land on them.
  if (page != kHardwareProgressPage && page != kSoftwareProgressPage) pageStack_.push_back(page);
  ShowPage(page);
}

// Pops down to the nearest entry equal to `page` but never below the first entry. Stack 0,1,3,4,6
// with page 3 leaves 0,1,3 and shows 3; a page not on the stack leaves only the first entry.
void TFM_Main::BackToPage(int page) {
  while (pageStack_.size() > 1 && pageStack_.back() != page) pageStack_.pop_back();
  if (!pageStack_.empty()) ShowPage(pageStack_.back());
}

// Reads the label fixed when leaving the ISP page, so a found ISP profile's protocol wins over the
// protocol combo.
int TFM_Main::ProtocolValue() const {
  return StrToInt(DSLProtocolOptions.LabelToValue(SelectedProtocolLabel));
}

int TFM_Main::EncryptionValue() const {
  return StrToInt(EncryptionOptions.LabelToValue(CB_EncryptionType->Text()));
}

// Acts on the page on top of the stack: it leaves that page by reading, checking or copying its
// inputs, then enters the next one. Any std::exception from that work is shown and then mapped to
// a page to return to.
void TFM_Main::NextClick(TComponent*) {
  if (pageStack_.empty()) return;
  try {
    // GoToPage still skips 9 and 10 when the modem has no WAP.
    const auto pageAfterUserSettings = [this] { return PL_WRadioSettingDlg->Enabled() ? 9 : 10; };
    switch (pageStack_.back()) {
      case 0:
        LeaveMainMenu();
        // A restart to finish the DHCP switch ends this run instead.
        if (Closed() || (Application() && Application()->Terminated())) return;
        GoToPage(1);
        break;
      case 1:
        GoToPage(CB_ConnectionType->Visible() ? 2 : 3);
        break;
      case 2:
        // Item 0 fills both shown help pictures from the Eth holders and any other item fills them
        // from the USB holders, before page 3 appears.
        if (CB_ConnectionType->ItemIndex() == 0) {
          CopyPicture(*IMG_EthernetLinkHelpDlgBGforEth, *IMG_EthernetLinkHelpDlgBG);
          CopyPicture(*IMG_ADSLLinkHelpDlgBGforEth, *IMG_ADSLLinkHelpDlgBG);
        } else {
          CopyPicture(*IMG_EthernetLinkHelpDlgBGforUSB, *IMG_EthernetLinkHelpDlgBG);
          CopyPicture(*IMG_ADSLLinkHelpDlgBGforUSB, *IMG_ADSLLinkHelpDlgBG);
        }
        GoToPage(3);
        break;
      case 3:
        LeaveEthernetHelp();
        GoToPage(4);
        break;
      case 4:
        GoToPage(6);
        break;
      case 6: {
        LeaveISPPage();
        const int protocol = ProtocolValue();
        CopyPicture(protocol == kBridgeProtocol ? *IMG_InstallCompleteDlgBGforBridge
                                                : *IMG_InstallCompleteDlgBGforOther,
                    *IMG_InstallCompleteDlgBG);
        // Protocol 3 or 4 goes to page 8 and 5 goes to page 7. Any other value, such as the bridge
        // value 0, goes on to 9 or 10.
        if (protocol == 3 || protocol == 4) {
          GoToPage(8);
        } else if (protocol == 5) {
          GoToPage(7);
        } else {
          GoToPage(pageAfterUserSettings());
        }
        break;
      }
      case 7:
        GoToPage(pageAfterUserSettings());
        break;
      case 8:
        // The two password edits must match. The thrown ApplicationError(9) ends in the catch
        // below instead of moving on.
        if (ED_PPPConfirmPassword->Text() != ED_PPPPassword->Text()) throw ApplicationError(9);
        GoToPage(pageAfterUserSettings());
        break;
      case 9:
        // Radio option value 0 skips the security page 10 and goes to 12.
        GoToPage(StrToInt(RadioOptions.LabelToValue(CB_WRadio->Text())) == 0 ? 12 : 10);
        break;
      case 10: {
        // A false result stays on page 10 and leaves the stack untouched.
        if (!LeaveWirelessPage()) return;
        const int encryption = EncryptionValue();
        if (PL_WirelessNoticeDlg->Enabled()) {
          FillWirelessNotice(encryption);
          GoToPage(11);
        } else {
          if (auto reminder = KeyReminderText(encryption, ED_EncryptionKey->Text()))
            seams_.dialogs.MessageBox(*reminder, executableFileName_, platform::MessageButtons::Ok);
          GoToPage(12);
        }
        break;
      }
      case 11:
        GoToPage(12);
        break;
      case 12:
        GoToPage(14);
        break;
      case 14:
        // The exit URL is opened only when it is set and the protocol is not bridge; the window
        // closes either way.
        if (!parameters_.ExitGotoURL.empty() && ProtocolValue() != kBridgeProtocol)
          seams_.processes.OpenDocument(parameters_.ExitGotoURL);
        Close();
        break;
      default:  // the progress pages have no Next
        break;
    }
  } catch (const std::exception& error) {
    ShowError(error.what());
    const auto* systemError = dynamic_cast<const KvError*>(&error);
    const int top = pageStack_.empty() ? kMainMenuPage : pageStack_.back();
    const NextErrorReturn back = ReturnAfterNextError(systemError ? systemError->Code() : 0, top);
    if (back.action == NextErrorReturn::Action::BackTo) BackToPage(back.page);
    if (back.action == NextErrorReturn::Action::Show) ShowPage(back.page);
  }
}

void TFM_Main::BackClick(TComponent*) {
  // The first page entered is never popped: with nothing below it there is nowhere to go back to.
  if (pageStack_.size() > 1) pageStack_.pop_back();
  if (!pageStack_.empty()) ShowPage(pageStack_.back());
}

void TFM_Main::ExitClick(TComponent*) {
  Close();
}

// Copies the SSID and key to the notice page and shows the one key picture for the value: 1, 2, 4
// or 5, and 6 each have one. Value 0, 3 or any other shows no picture, hides the key field and
// shows the no-encryption help instead. Every picture is set on each call, so an earlier visit's
// choice never lingers.
void TFM_Main::FillWirelessNotice(int encryption) {
  ED_WNoticeSSID->SetText(ED_SSID->Text());
  ED_WNoticeEncryptionKey->SetText(ED_EncryptionKey->Text());
  TImage* const keyPictures[] = {IMG_WNoticeWEP64Key, IMG_WNoticeWEP128Key, IMG_WNoticeWPAKey,
                                 IMG_WNoticeWPA2Key};
  TImage* shown = nullptr;
  switch (encryption) {
    case 1:
      shown = IMG_WNoticeWEP64Key;
      break;
    case 2:
      shown = IMG_WNoticeWEP128Key;
      break;
    case 4:
    case 5:
      shown = IMG_WNoticeWPAKey;
      break;
    case 6:
      shown = IMG_WNoticeWPA2Key;
      break;
    default:
      break;
  }
  for (TImage* picture : keyPictures) picture->SetVisible(picture == shown);
  const bool encrypted = shown != nullptr;
  IMG_WNoticeEncyptionHelp->SetVisible(encrypted);
  ED_WNoticeEncryptionKey->SetVisible(encrypted);
  IMG_WNoticeNoencyptionHelp->SetVisible(!encrypted);
  ShowWirelessQrCode(encryption);
}

// Draws a code only for WEP and WPA values, using the smaller of the picture's width and height,
// so a 200 by 150 picture aims at 150. A payload too long for any QR code raises
// std::runtime_error; the picture is then cleared and hidden, just as for an open network.
void TFM_Main::ShowWirelessQrCode(int encryption) {
  const WifiAuthentication authentication = WifiAuthenticationOf(encryption);
  bool shown = authentication != WifiAuthentication::Open;
  if (shown) {
    try {
      const std::string payload =
          WifiQrPayload(authentication, ED_SSID->Text(), ED_EncryptionKey->Text());
      const int side = std::min(IMG_WNoticeQRCode->Width(), IMG_WNoticeQRCode->Height());
      IMG_WNoticeQRCode->Picture().LoadFromBytes(TPicture::Format::Bitmap,
                                                 QrCodeBitmap(payload, side));
    } catch (const std::runtime_error&) {
      shown = false;  // the written settings on the page still tell the user everything
    }
  }
  if (!shown) IMG_WNoticeQRCode->Picture().Clear();
  IMG_WNoticeQRCode->SetVisible(shown);
}

// Shared hover handler for the wizard pages. Button names come from the sender's name up to
// "DlgBG", so IMG_EthernetLinkHelpDlgBG drives IMG_EthernetLinkHelpDlgBackBT, NextBT and ExitBT.
// If any lookup returns null nothing changes; otherwise each button is visible only while the
// pointer is over it.
void TFM_Main::PageBGMouseMove(TComponent* sender, int x, int y) {
  try {
    const std::string prefix = TextBefore(sender->Name(), "DlgBG", "");
    TControl* const buttons[] = {Control(prefix + "DlgBackBT"), Control(prefix + "DlgNextBT"),
                                 Control(prefix + "DlgExitBT")};
    for (TControl* button : buttons)
      if (!button) return;
    for (TControl* button : buttons) button->SetVisible(PointOver(*button, x, y));
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
}

void TFM_Main::IMG_MainMenuDlgBGMouseMove(TComponent*, int x, int y) {
  try {
    for (TImage* button : {IMG_ViewManualBT, IMG_ViewQIGBT, IMG_AcrobatBT, IMG_TechnicalSupportBT,
                           IMG_QuickInstallBT, IMG_CloseBT}) {
      if (button->Enabled()) button->SetVisible(PointOver(*button, x, y));
    }
  } catch (const std::exception& error) {
    ShowError(error.what());
  }
}

void TFM_Main::IMG_InstallCompleteDlgBGMouseMove(TComponent*, int x, int y) {
  IMG_InstallCompleteDlgOKBT->SetVisible(PointOver(*IMG_InstallCompleteDlgOKBT, x, y));
}

// The pointer arrives relative to the help picture. Adding the picture's Left and Top moves it
// into the parent's frame, so x 5 on a picture at Left 100 is tested as 105.
void TFM_Main::IMG_InstallUSBDriverHelpMouseMove(TComponent*, int x, int y) {
  const int pageX = x + IMG_InstallUSBDriverHelp->Left();
  const int pageY = y + IMG_InstallUSBDriverHelp->Top();
  IMG_InstallUSBDriverBT->SetVisible(PointOver(*IMG_InstallUSBDriverBT, pageX, pageY));
}
