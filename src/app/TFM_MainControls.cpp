// The built-in layout of the main window: pages, their controls and the states they have before
// the UI settings apply.

#include <array>
#include <string>

#include "app/TFM_Main.h"

namespace {

// Panel names in page order, index 0 to 14. PageName, CreatePage and ShowPage all use this order,
// and Control finds the panels by these names.
constexpr std::array<const char*, TFM_Main::kPageCount> kPageNames{
    "PL_MainMenuDlg",         "PL_PowerLinkHelpDlg",     "PL_ConnectionSelectionDlg",
    "PL_EthernetLinkHelpDlg", "PL_ADSLLinkHelpDlg",      "PL_CheckHWLinkStatusDlg",
    "PL_ISPSelectionDlg",     "PL_StaticIPSettingDlg",   "PL_PPPSettingDlg",
    "PL_WRadioSettingDlg",    "PL_WirelessSettingDlg",   "PL_WirelessNoticeDlg",
    "PL_VOIPSettingDlg",      "PL_CheckSWLinkStatusDlg", "PL_InstallCompleteDlg",
};

// Pages that carry Back, Next and Exit buttons.
constexpr std::array<int, 11> kPagesWithButtons{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12};

// A rectangle in the client coordinates of the parent control.
struct Place {
  int left;
  int top;
  int width;
  int height;
};

// Built-in places of the page buttons.
constexpr Place kExitPlace{506, 422, 63, 32};
// Back and Next sit along the bottom edge after Exit; each ends at 422 + 32 = 454, inside the
// 480-pixel client height.
constexpr Place kBackPlace{568, 422, 65, 32};
constexpr Place kNextPlace{634, 422, 65, 32};
// Covers the whole 720 x 480 client area; used for page panels and their full-page backgrounds.
constexpr Place kWholePage{0, 0, TFM_Main::kClientWidth, TFM_Main::kClientHeight};

// Input controls line up in one column right of their caption pictures.
constexpr int kCaptionLeft = 180;
// Captions are 130 pixels wide starting at 180, so they end at 310, 10 pixels before the field
// column at 320.
constexpr int kFieldLeft = 320;
constexpr int kFieldHeight = 21;

// Creates a component named `name` through Create, places it on `parent` and sets its bounds;
// every control on the pages is made this way.
template <class T>
T* Put(TFM_Main& form, TWinControl* parent, const std::string& name, Place place) {
  T& control = Create<T>(form, name);
  control.SetParent(parent);
  control.SetBounds(place.left, place.top, place.width, place.height);
  return &control;
}

// The stem of a page: its panel name without "PL_" and "Dlg" (PL_PowerLinkHelpDlg ->
// PowerLinkHelp).
std::string PageStem(int page) {
  const std::string name = kPageNames[page];
  // Drops 3 characters at each end: "PL_PowerLinkHelpDlg" has 19 characters, so 13 are taken from
  // position 3, giving "PowerLinkHelp".
  return name.substr(3, name.size() - 6);
}

TImage* Picture(TFM_Main& form, TWinControl* parent, const std::string& name, Place place,
                bool visible = true) {
  TImage* picture = Put<TImage>(form, parent, name, place);
  picture->SetVisible(visible);
  return picture;
}

// Lit only while the mouse is over it.
TImage* PictureButton(TFM_Main& form, TWinControl* parent, const std::string& name, Place place) {
  // Starts hidden; the hover handlers show it while the mouse is over it.
  TImage* button = Picture(form, parent, name, place, false);
  button->SetCursor(crHandPoint);
  return button;
}

TComboBox* DropDownList(TFM_Main& form, TWinControl* parent, const std::string& name, Place place) {
  TComboBox* list = Put<TComboBox>(form, parent, name, place);
  // With the drop-down list style, a value can only be picked from Items.
  list->SetStyle(TComboBoxStyle::DropDownList);
  return list;
}

TEdit* Edit(TFM_Main& form, TWinControl* parent, const std::string& name, Place place,
            bool masked = false) {
  TEdit* edit = Put<TEdit>(form, parent, name, place);
  // A masked edit shows '*' for every character typed.
  if (masked) edit->SetPasswordChar('*');
  return edit;
}

TProgressBar* ProgressBar(TFM_Main& form, TWinControl* parent, const std::string& name) {
  // Every progress bar gets the same place and a range of 0 to 100, so its position reads as a
  // percentage.
  TProgressBar* bar = Put<TProgressBar>(form, parent, name, {160, 300, 400, 18});
  bar->SetRange(0, 100);
  bar->SetSmooth(true);
  return bar;
}

// A field of a column: row 0 at `top`, rows 35 pixels apart.
Place Field(int top, int row, int width = 200) {
  // Example: Field(110, 2) gives top 110 + 2 * 35 = 180, left 320, height 21.
  return {kFieldLeft, top + row * 35, width, kFieldHeight};
}
Place CaptionPlace(int top, int row) {
  return {kCaptionLeft, top + row * 35, 130, kFieldHeight};
}

}  // namespace

const char* TFM_Main::PageName(int page) {
  // Outside the pages the name is "", which matches no control.
  return page >= 0 && page < kPageCount ? kPageNames[page] : "";
}

void TFM_Main::CreatePage(int page) {
  // Each panel fills the client area and starts hidden; ShowPage decides which one is visible.
  TPanel* panel = Put<TPanel>(*this, this, kPageNames[page], kWholePage);
  panel->SetBevelOuter(TBevelCut::None);
  panel->SetVisible(false);
  pages_[page] = panel;
  const std::string stem = PageStem(page);
  // The background name comes from the stem, for example "IMG_PowerLinkHelpDlgBG" for page 1.
  Picture(*this, panel, "IMG_" + stem + "DlgBG", kWholePage);
  // Only pages listed in kPagesWithButtons get Exit, Back and Next, which leaves out pages 0, 5,
  // 13 and 14; page 14's OK button is made separately.
  for (int withButtons : kPagesWithButtons) {
    if (withButtons != page) continue;
    PictureButton(*this, panel, "IMG_" + stem + "DlgExitBT", kExitPlace);
    PictureButton(*this, panel, "IMG_" + stem + "DlgBackBT", kBackPlace);
    PictureButton(*this, panel, "IMG_" + stem + "DlgNextBT", kNextPlace);
  }
}

void TFM_Main::CreateControls() {
  // All pages are created first so that the `picture` lambda can fetch their backgrounds by name.
  for (int page = 0; page < kPageCount; ++page) CreatePage(page);
  // Only works for names created earlier, since the result of Control is dereferenced without a
  // check.
  const auto picture = [this](const char* name) { return Control(name)->As<TImage>(); };

  PL_MainMenuDlg = pages_[0];
  IMG_MainMenuDlgBG = picture("IMG_MainMenuDlgBG");
  IMG_QuickInstallBT =
      PictureButton(*this, PL_MainMenuDlg, "IMG_QuickInstallBT", {40, 140, 220, 40});
  IMG_ViewManualBT = PictureButton(*this, PL_MainMenuDlg, "IMG_ViewManualBT", {40, 190, 220, 40});
  IMG_ViewQIGBT = PictureButton(*this, PL_MainMenuDlg, "IMG_ViewQIGBT", {40, 240, 220, 40});
  IMG_AcrobatBT = PictureButton(*this, PL_MainMenuDlg, "IMG_AcrobatBT", {40, 290, 220, 40});
  IMG_TechnicalSupportBT =
      PictureButton(*this, PL_MainMenuDlg, "IMG_TechnicalSupportBT", {40, 340, 220, 40});
  IMG_CloseBT = PictureButton(*this, PL_MainMenuDlg, "IMG_CloseBT", {690, 8, 22, 22});
  // Left disabled; FormCreate drops the window border only if it has been enabled since.
  IMG_CloseBT->SetEnabled(false);
  CB_Language = DropDownList(*this, PL_MainMenuDlg, "CB_Language", {560, 440, 145, kFieldHeight});
  CB_Language->SetVisible(false);
  // Hidden and disabled here; ShowLanguageList shows it only when it is enabled and holds more
  // than one language.
  CB_Language->SetEnabled(false);

  PL_PowerLinkHelpDlg = pages_[1];
  IMG_PowerLinkHelpDlgBG = picture("IMG_PowerLinkHelpDlgBG");

  PL_ConnectionSelectionDlg = pages_[2];
  IMG_ConnectionSelectionDlgBG = picture("IMG_ConnectionSelectionDlgBG");
  CB_ConnectionType = DropDownList(*this, PL_ConnectionSelectionDlg, "CB_ConnectionType",
                                   {kFieldLeft, 160, 200, kFieldHeight});
  // FormCreate selects item 0, "Ethernet", at start-up.
  CB_ConnectionType->Items().Assign({"Ethernet", "USB"});
  CB_ConnectionType->SetVisible(false);
  // Hidden at start, like the install button placed over it.
  IMG_InstallUSBDriverHelp = Picture(*this, PL_ConnectionSelectionDlg, "IMG_InstallUSBDriverHelp",
                                     {180, 220, 360, 150}, false);
  // Lies over the help picture, whose mouse moves light it.
  IMG_InstallUSBDriverBT = PictureButton(*this, PL_ConnectionSelectionDlg, "IMG_InstallUSBDriverBT",
                                         {400, 330, 120, 30});

  PL_EthernetLinkHelpDlg = pages_[3];
  IMG_EthernetLinkHelpDlgBG = picture("IMG_EthernetLinkHelpDlgBG");
  // Two alternative full-page backgrounds, both hidden at start.
  IMG_EthernetLinkHelpDlgBGforEth =
      Picture(*this, PL_EthernetLinkHelpDlg, "IMG_EthernetLinkHelpDlgBGforEth", kWholePage, false);
  IMG_EthernetLinkHelpDlgBGforUSB =
      Picture(*this, PL_EthernetLinkHelpDlg, "IMG_EthernetLinkHelpDlgBGforUSB", kWholePage, false);

  PL_ADSLLinkHelpDlg = pages_[4];
  IMG_ADSLLinkHelpDlgBG = picture("IMG_ADSLLinkHelpDlgBG");
  IMG_ADSLLinkHelpDlgBGforEth =
      Picture(*this, PL_ADSLLinkHelpDlg, "IMG_ADSLLinkHelpDlgBGforEth", kWholePage, false);
  IMG_ADSLLinkHelpDlgBGforUSB =
      Picture(*this, PL_ADSLLinkHelpDlg, "IMG_ADSLLinkHelpDlgBGforUSB", kWholePage, false);

  PL_CheckHWLinkStatusDlg = pages_[5];
  IMG_CheckHWLinkStatusDlgBG = picture("IMG_CheckHWLinkStatusDlgBG");
  PB_CheckHWLinkStatus = ProgressBar(*this, PL_CheckHWLinkStatusDlg, "PB_CheckHWLinkStatus");

  PL_ISPSelectionDlg = pages_[6];
  IMG_ISPSelectionDlgBG = picture("IMG_ISPSelectionDlgBG");
  TPanel* isp = PL_ISPSelectionDlg;
  // ISP rows run 35 pixels apart from 110, so row 6 (MTU) sits at 320; the ISP row 1 has no
  // caption picture.
  constexpr int kIspTop = 110;
  IMG_DSLCountry = Picture(*this, isp, "IMG_DSLCountry", CaptionPlace(kIspTop, 0), false);
  CB_CountrySelector = DropDownList(*this, isp, "CB_CountrySelector", Field(kIspTop, 0, 220));
  CB_ISPSelector = DropDownList(*this, isp, "CB_ISPSelector", Field(kIspTop, 1, 220));
  IMG_DSLProtocol = Picture(*this, isp, "IMG_DSLProtocol", CaptionPlace(kIspTop, 2), false);
  CB_DSLProtocol = DropDownList(*this, isp, "CB_DSLProtocol", Field(kIspTop, 2, 220));
  IMG_DSLEncapulation = Picture(*this, isp, "IMG_DSLEncapulation", CaptionPlace(kIspTop, 3), false);
  CB_DSLEncapulation = DropDownList(*this, isp, "CB_DSLEncapulation", Field(kIspTop, 3, 220));
  IMG_DSLVPI = Picture(*this, isp, "IMG_DSLVPI", CaptionPlace(kIspTop, 4), false);
  ED_DSLVPI = Edit(*this, isp, "ED_DSLVPI", Field(kIspTop, 4, 80));
  IMG_DSLVCI = Picture(*this, isp, "IMG_DSLVCI", CaptionPlace(kIspTop, 5), false);
  ED_DSLVCI = Edit(*this, isp, "ED_DSLVCI", Field(kIspTop, 5, 80));
  IMG_DSLMTU = Picture(*this, isp, "IMG_DSLMTU", CaptionPlace(kIspTop, 6), false);
  ED_DSLMTU = Edit(*this, isp, "ED_DSLMTU", Field(kIspTop, 6, 80));
  // Starts hidden and disabled.
  IMG_OtherISPHelp = Picture(*this, isp, "IMG_OtherISPHelp", {540, 145, 170, 60}, false);
  IMG_OtherISPHelp->SetEnabled(false);

  PL_StaticIPSettingDlg = pages_[7];
  IMG_StaticIPSettingDlgBG = picture("IMG_StaticIPSettingDlgBG");
  const auto addressHolder = [this](const char* name, int row) {
    // Panels with a lowered bevel that stand in the address rows; the height is raised from 21 to
    // 24.
    TPanel* holder = Put<TPanel>(*this, PL_StaticIPSettingDlg, name, Field(150, row, 180));
    holder->SetHeight(24);
    holder->SetBevelOuter(TBevelCut::Lowered);
    return holder;
  };
  PL_WANIPAddressEdit = addressHolder("PL_WANIPAddressEdit", 0);
  PL_SubnetNetmaskEdit = addressHolder("PL_SubnetNetmaskEdit", 1);
  PL_GatewayAddressEdit = addressHolder("PL_GatewayAddressEdit", 2);
  PL_DNSIPAddressEdit = addressHolder("PL_DNSIPAddressEdit", 3);

  PL_PPPSettingDlg = pages_[8];
  IMG_PPPSettingDlgBG = picture("IMG_PPPSettingDlgBG");
  ED_PPPUsername = Edit(*this, PL_PPPSettingDlg, "ED_PPPUsername", Field(170, 0));
  // The password and its confirmation are masked.
  ED_PPPPassword = Edit(*this, PL_PPPSettingDlg, "ED_PPPPassword", Field(170, 1), true);
  ED_PPPConfirmPassword =
      Edit(*this, PL_PPPSettingDlg, "ED_PPPConfirmPassword", Field(170, 2), true);

  PL_WRadioSettingDlg = pages_[9];
  // The panel is created disabled, and page 11 below is too.
  PL_WRadioSettingDlg->SetEnabled(false);
  IMG_WRadioSettingDlgBG = picture("IMG_WRadioSettingDlgBG");
  CB_WRadio = DropDownList(*this, PL_WRadioSettingDlg, "CB_WRadio", Field(200, 0, 160));

  PL_WirelessSettingDlg = pages_[10];
  IMG_WirelessSettingDlgBG = picture("IMG_WirelessSettingDlgBG");
  TPanel* wireless = PL_WirelessSettingDlg;
  ED_SSID = Edit(*this, wireless, "ED_SSID", Field(130, 0, 220));
  CB_Channel = DropDownList(*this, wireless, "CB_Channel", Field(130, 1, 100));
  CB_EncryptionType = DropDownList(*this, wireless, "CB_EncryptionType", Field(130, 2, 180));
  ED_EncryptionKey = Edit(*this, wireless, "ED_EncryptionKey", Field(130, 3, 280));
  ED_EncryptionKey->SetVisible(false);
  IMG_CreateKeyBT = PictureButton(*this, wireless, "IMG_CreateKeyBT", {610, 235, 90, 28});
  IMG_CreateKeyBT->SetEnabled(false);
  // The five key help pictures share one place and all start hidden; their results are not kept,
  // so they are fetched back by name below.
  for (const char* name : {"IMG_WEPKey64Help", "IMG_WEPKey128Help", "IMG_WPAKeyHexHelp",
                           "IMG_WPAKeyASCHelp", "IMG_WPA2KeyASCHelp"}) {
    Picture(*this, wireless, name, {kCaptionLeft, 280, 420, 90}, false);
  }
  IMG_WEPKey64Help = picture("IMG_WEPKey64Help");
  IMG_WEPKey128Help = picture("IMG_WEPKey128Help");
  IMG_WPAKeyHexHelp = picture("IMG_WPAKeyHexHelp");
  IMG_WPAKeyASCHelp = picture("IMG_WPAKeyASCHelp");
  IMG_WPA2KeyASCHelp = picture("IMG_WPA2KeyASCHelp");

  PL_WirelessNoticeDlg = pages_[11];
  PL_WirelessNoticeDlg->SetEnabled(false);
  IMG_WirelessNoticeDlgBG = picture("IMG_WirelessNoticeDlgBG");
  TPanel* notice = PL_WirelessNoticeDlg;
  IMG_WNoticeSSID = Picture(*this, notice, "IMG_WNoticeSSID", CaptionPlace(150, 0));
  ED_WNoticeSSID = Edit(*this, notice, "ED_WNoticeSSID", Field(150, 0, 220));
  ED_WNoticeSSID->SetReadOnly(true);
  ED_WNoticeEncryptionKey = Edit(*this, notice, "ED_WNoticeEncryptionKey", Field(150, 1, 280));
  ED_WNoticeEncryptionKey->SetReadOnly(true);
  ED_WNoticeEncryptionKey->SetVisible(false);
  for (const char* name :
       {"IMG_WNoticeWEP64Key", "IMG_WNoticeWEP128Key", "IMG_WNoticeWPAKey", "IMG_WNoticeWPA2Key"}) {
    // The four key caption pictures share the caption place of row 1.
    Picture(*this, notice, name, CaptionPlace(150, 1), false);
  }
  for (const char* name : {"IMG_WNoticeNoencyptionHelp", "IMG_WNoticeEncyptionHelp"}) {
    Picture(*this, notice, name, {kCaptionLeft, 240, 420, 90}, false);
  }
  IMG_WNoticeWEP64Key = picture("IMG_WNoticeWEP64Key");
  IMG_WNoticeWEP128Key = picture("IMG_WNoticeWEP128Key");
  IMG_WNoticeWPAKey = picture("IMG_WNoticeWPAKey");
  IMG_WNoticeWPA2Key = picture("IMG_WNoticeWPA2Key");
  IMG_WNoticeNoencyptionHelp = picture("IMG_WNoticeNoencyptionHelp");
  IMG_WNoticeEncyptionHelp = picture("IMG_WNoticeEncyptionHelp");
  // A 104 x 104 picture, centered, hidden at start.
  IMG_WNoticeQRCode = Picture(*this, notice, "IMG_WNoticeQRCode", {608, 232, 104, 104}, false);
  IMG_WNoticeQRCode->SetCenter(true);

  PL_VOIPSettingDlg = pages_[12];
  IMG_VOIPSettingDlgBG = picture("IMG_VOIPSettingDlgBG");
  TPanel* voip = PL_VOIPSettingDlg;
  ED_VOIPSIPServerAddress = Edit(*this, voip, "ED_VOIPSIPServerAddress", Field(110, 0, 240));
  ED_Line1PhoneNumber = Edit(*this, voip, "ED_Line1PhoneNumber", Field(170, 0));
  ED_Line1UserName = Edit(*this, voip, "ED_Line1UserName", Field(170, 1));
  ED_Line1Password = Edit(*this, voip, "ED_Line1Password", Field(170, 2), true);
  ED_Line2PhoneNumber = Edit(*this, voip, "ED_Line2PhoneNumber", Field(290, 0));
  ED_Line2UserName = Edit(*this, voip, "ED_Line2UserName", Field(290, 1));
  ED_Line2Password = Edit(*this, voip, "ED_Line2Password", Field(290, 2), true);

  PL_CheckSWLinkStatusDlg = pages_[13];
  IMG_CheckSWLinkStatusDlgBG = picture("IMG_CheckSWLinkStatusDlgBG");
  PB_CheckSWLinkStatus = ProgressBar(*this, PL_CheckSWLinkStatusDlg, "PB_CheckSWLinkStatus");
  LB_CheckSWLinkStatusProgressPercent = Put<TLabel>(
      *this, PL_CheckSWLinkStatusDlg, "LB_CheckSWLinkStatusProgressPercent", {570, 300, 40, 13});
  // The label starts at "(0%)" beside the progress bar.
  LB_CheckSWLinkStatusProgressPercent->SetCaption("(0%)");
  LB_CheckSWLinkStatusProgressPercent->SetFontBold(true);
  LB_CheckSWLinkStatusProgressPercent->SetFontColor(clMaroon);
  LB_CheckSWLinkStatusProgressPercent->SetTransparent(true);

  PL_InstallCompleteDlg = pages_[14];
  IMG_InstallCompleteDlgBG = picture("IMG_InstallCompleteDlgBG");
  IMG_InstallCompleteDlgOKBT =
      PictureButton(*this, PL_InstallCompleteDlg, "IMG_InstallCompleteDlgOKBT", kNextPlace);
  // Made in Next's place and, unlike the other picture buttons, visible from the start.
  IMG_InstallCompleteDlgOKBT->SetVisible(true);
  IMG_InstallCompleteDlgBGforOther =
      Picture(*this, PL_InstallCompleteDlg, "IMG_InstallCompleteDlgBGforOther", kWholePage, false);
  IMG_InstallCompleteDlgBGforBridge =
      Picture(*this, PL_InstallCompleteDlg, "IMG_InstallCompleteDlgBGforBridge", kWholePage, false);

  TM_InitUISetting = &Create<TTimer>(*this, "TM_InitUISetting");
  TM_InitUISetting->SetEnabled(false);
  // The timer starts disabled and fires 500 ms after it is enabled.
  TM_InitUISetting->SetInterval(500);
  TM_InitUISetting->OnTimer = [this](TComponent* sender) { TM_InitUISettingTimer(sender); };
  NMHTTP = &Create<TNMHTTP>(*this, "NMHTTP");
  // Attached last, once every control the handlers use exists.
  AttachNavigationHandlers();
}
