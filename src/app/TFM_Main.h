#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "app/SetupParameters.h"
#include "resources/ISPProfileList.h"
#include "ui/Components.h"

struct _MCFPVarDef;
class HostNetwork;

namespace platform {
class DatagramNetwork;
class Dialogs;
class DocumentHandlers;
class HttpClient;
class IcmpNetwork;
class PrivateProfile;
class Processes;
class SecureRandom;
class SystemFacts;
}  // namespace platform

// The HTTP client the Internet test falls back to; it only carries its time-out so far.
class TNMHTTP : public TComponent {
  DSLSETUP_COMPONENT_KIND(TNMHTTP, TComponent)

 public:
  using TComponent::TComponent;

  int TimeOut() const { return timeOut_; }
  void SetTimeOut(int milliseconds) { timeOut_ = milliseconds; }

 private:
  int timeOut_ = 20000;
};

// What the main window reaches the outside world through (the event loop comes with the
// application).
struct MainWindowSeams {
  platform::Dialogs& dialogs;
  platform::SystemFacts& facts;
  platform::PrivateProfile& profile;
  platform::Processes& processes;
  // Makes the wireless keys; without one no key can be made.
  platform::SecureRandom* secureRandom = nullptr;
  // The PC's network for the host preparation; without one the PC is left alone and no
  // interface can be seen.
  HostNetwork* host = nullptr;
  // Whether a PDF reader is set up; without one the reader counts as missing.
  platform::DocumentHandlers* documentHandlers = nullptr;
  // Discovery and the page work: MCFP datagrams, the Internet test's pings and its HTTP
  // fallback. Without them discovery fails and the Internet test counts each as failed.
  platform::DatagramNetwork* datagrams = nullptr;
  platform::IcmpNetwork* icmp = nullptr;
  platform::HttpClient* http = nullptr;
};

// The wizard's main window: fifteen full-window pages and every control on them. Creating it
// runs the start-up (FormCreate); destroying it runs the shutdown (FormDestroy).
class TFM_Main : public TForm {
  DSLSETUP_COMPONENT_KIND(TFM_Main, TForm)

 public:
  static constexpr int kPageCount = 15;
  static constexpr int kClientWidth = 720;
  static constexpr int kClientHeight = 480;

  // `executablePath` is the program's own path; `arguments` the command line after it. A failed
  // start-up has shown its message and terminated `application` when this returns.
  TFM_Main(TApplication& application, MainWindowSeams seams, std::string executablePath,
           std::vector<std::string> arguments);
  ~TFM_Main() override;

  // Page panel names in page order.
  static const char* PageName(int page);
  TPanel* Page(int page) const;
  // Makes page `page` the only visible one; a number outside the pages hides them all.
  void ShowPage(int page);
  // Enters a page: its entry work, then it is pushed and shown.
  void GoToPage(int page);

  // Every control the pages hold, by name; null when there is none.
  TControl* Control(const std::string& name) const;

  // State of the running wizard.
  const std::string& ExecutableFileName() const { return executableFileName_; }
  const std::string& ProgramFolder() const { return programFolder_; }
  const std::string& LanguageFolder() const { return languageFolder_; }
  const std::string& SettingsFileName() const { return settingsFileName_; }
  // The settings file of the language in use.
  std::string SettingsFile() const;
  bool NetworkReady() const { return networkReady_; }
  bool Resumed() const { return resumed_; }
  SetupParameters& Parameters() { return parameters_; }
  const SetupParameters& Parameters() const { return parameters_; }
  std::vector<int>& PageStack() { return pageStack_; }
  // The providers of the language in use; reloading invalidates the profiles found before.
  ISPProfileList& ISPProfiles() { return ispProfiles_; }
  const ISPProfileList& ISPProfiles() const { return ispProfiles_; }
  const std::vector<int>& PageStack() const { return pageStack_; }
  std::string ModemModules;
  std::string SelectedProtocolLabel;
  MainWindowSeams& Seams() { return seams_; }

  // Owned parts released first at shutdown: the seven binders in creation order (DSL, static
  // IP, PPPoA, PPPoE, wireless radio, wireless security, VoIP), then the ICMP client.
  std::array<TComponent*, 7> Binders{};
  TComponent* ICMPClient = nullptr;

  // Shows an error the way every handler does: its text in an OK box captioned with the
  // executable's file name.
  void ShowError(const std::string& text);

  // Page 0: main menu.
  TPanel* PL_MainMenuDlg = nullptr;
  TImage* IMG_MainMenuDlgBG = nullptr;
  TImage* IMG_QuickInstallBT = nullptr;
  TImage* IMG_ViewManualBT = nullptr;
  TImage* IMG_ViewQIGBT = nullptr;
  TImage* IMG_AcrobatBT = nullptr;
  TImage* IMG_TechnicalSupportBT = nullptr;
  TImage* IMG_CloseBT = nullptr;
  TComboBox* CB_Language = nullptr;
  // Page 1: power.
  TPanel* PL_PowerLinkHelpDlg = nullptr;
  TImage* IMG_PowerLinkHelpDlgBG = nullptr;
  // Page 2: connection type.
  TPanel* PL_ConnectionSelectionDlg = nullptr;
  TImage* IMG_ConnectionSelectionDlgBG = nullptr;
  TComboBox* CB_ConnectionType = nullptr;
  TImage* IMG_InstallUSBDriverHelp = nullptr;
  TImage* IMG_InstallUSBDriverBT = nullptr;
  // Page 3: Ethernet cable.
  TPanel* PL_EthernetLinkHelpDlg = nullptr;
  TImage* IMG_EthernetLinkHelpDlgBG = nullptr;
  TImage* IMG_EthernetLinkHelpDlgBGforEth = nullptr;
  TImage* IMG_EthernetLinkHelpDlgBGforUSB = nullptr;
  // Page 4: telephone line.
  TPanel* PL_ADSLLinkHelpDlg = nullptr;
  TImage* IMG_ADSLLinkHelpDlgBG = nullptr;
  TImage* IMG_ADSLLinkHelpDlgBGforEth = nullptr;
  TImage* IMG_ADSLLinkHelpDlgBGforUSB = nullptr;
  // Page 5: finding the modem.
  TPanel* PL_CheckHWLinkStatusDlg = nullptr;
  TImage* IMG_CheckHWLinkStatusDlgBG = nullptr;
  TProgressBar* PB_CheckHWLinkStatus = nullptr;
  // Page 6: country, ISP and DSL parameters.
  TPanel* PL_ISPSelectionDlg = nullptr;
  TImage* IMG_ISPSelectionDlgBG = nullptr;
  TComboBox* CB_CountrySelector = nullptr;
  TComboBox* CB_ISPSelector = nullptr;
  TComboBox* CB_DSLProtocol = nullptr;
  TComboBox* CB_DSLEncapulation = nullptr;
  TEdit* ED_DSLVPI = nullptr;
  TEdit* ED_DSLVCI = nullptr;
  TEdit* ED_DSLMTU = nullptr;
  TImage* IMG_DSLCountry = nullptr;
  TImage* IMG_DSLProtocol = nullptr;
  TImage* IMG_DSLEncapulation = nullptr;
  TImage* IMG_DSLVPI = nullptr;
  TImage* IMG_DSLVCI = nullptr;
  TImage* IMG_DSLMTU = nullptr;
  TImage* IMG_OtherISPHelp = nullptr;
  // Page 7: static IP.
  TPanel* PL_StaticIPSettingDlg = nullptr;
  TImage* IMG_StaticIPSettingDlgBG = nullptr;
  TPanel* PL_WANIPAddressEdit = nullptr;
  TPanel* PL_SubnetNetmaskEdit = nullptr;
  TPanel* PL_GatewayAddressEdit = nullptr;
  TPanel* PL_DNSIPAddressEdit = nullptr;
  // Page 8: PPP.
  TPanel* PL_PPPSettingDlg = nullptr;
  TImage* IMG_PPPSettingDlgBG = nullptr;
  TEdit* ED_PPPUsername = nullptr;
  TEdit* ED_PPPPassword = nullptr;
  TEdit* ED_PPPConfirmPassword = nullptr;
  // Page 9: wireless radio.
  TPanel* PL_WRadioSettingDlg = nullptr;
  TImage* IMG_WRadioSettingDlgBG = nullptr;
  TComboBox* CB_WRadio = nullptr;
  // Page 10: wireless settings.
  TPanel* PL_WirelessSettingDlg = nullptr;
  TImage* IMG_WirelessSettingDlgBG = nullptr;
  TEdit* ED_SSID = nullptr;
  TComboBox* CB_Channel = nullptr;
  TComboBox* CB_EncryptionType = nullptr;
  TEdit* ED_EncryptionKey = nullptr;
  TImage* IMG_CreateKeyBT = nullptr;
  TImage* IMG_WEPKey64Help = nullptr;
  TImage* IMG_WEPKey128Help = nullptr;
  TImage* IMG_WPAKeyHexHelp = nullptr;
  TImage* IMG_WPAKeyASCHelp = nullptr;
  TImage* IMG_WPA2KeyASCHelp = nullptr;
  // Page 11: wireless notice.
  TPanel* PL_WirelessNoticeDlg = nullptr;
  TImage* IMG_WirelessNoticeDlgBG = nullptr;
  TImage* IMG_WNoticeSSID = nullptr;
  TEdit* ED_WNoticeSSID = nullptr;
  TEdit* ED_WNoticeEncryptionKey = nullptr;
  TImage* IMG_WNoticeWEP64Key = nullptr;
  TImage* IMG_WNoticeWEP128Key = nullptr;
  TImage* IMG_WNoticeWPAKey = nullptr;
  TImage* IMG_WNoticeWPA2Key = nullptr;
  TImage* IMG_WNoticeNoencyptionHelp = nullptr;
  TImage* IMG_WNoticeEncyptionHelp = nullptr;
  // The QR code of the wireless settings, for phones; hidden for an open network.
  TImage* IMG_WNoticeQRCode = nullptr;
  // Page 12: VoIP.
  TPanel* PL_VOIPSettingDlg = nullptr;
  TImage* IMG_VOIPSettingDlgBG = nullptr;
  TEdit* ED_VOIPSIPServerAddress = nullptr;
  TEdit* ED_Line1PhoneNumber = nullptr;
  TEdit* ED_Line1UserName = nullptr;
  TEdit* ED_Line1Password = nullptr;
  TEdit* ED_Line2PhoneNumber = nullptr;
  TEdit* ED_Line2UserName = nullptr;
  TEdit* ED_Line2Password = nullptr;
  // Page 13: applying and testing.
  TPanel* PL_CheckSWLinkStatusDlg = nullptr;
  TImage* IMG_CheckSWLinkStatusDlgBG = nullptr;
  TProgressBar* PB_CheckSWLinkStatus = nullptr;
  TLabel* LB_CheckSWLinkStatusProgressPercent = nullptr;
  // Page 14: installation complete.
  TPanel* PL_InstallCompleteDlg = nullptr;
  TImage* IMG_InstallCompleteDlgBG = nullptr;
  TImage* IMG_InstallCompleteDlgOKBT = nullptr;
  TImage* IMG_InstallCompleteDlgBGforOther = nullptr;
  TImage* IMG_InstallCompleteDlgBGforBridge = nullptr;

  // Saves the UI settings once, 500 ms after "InitUISetting" enabled it.
  TTimer* TM_InitUISetting = nullptr;
  TNMHTTP* NMHTTP = nullptr;

  // Start-up and shutdown.
  void FormCreate();
  void FormDestroy();
  void TM_InitUISettingTimer(TComponent* sender);

  // Steps shared by start-up and the language change; the UI settings, ISP list, binder and
  // country steps are completed by the parts that own them.
  // Catalogues, setup parameters, UI settings, title.
  void LoadLanguageResources();
  // The language list shows only when enabled and there is a choice.
  void ShowLanguageList();
  void ApplyUISettingsOfLanguage();
  void SaveUISettingsOfLanguage();
  void LoadISPProfiles();
  void CreateBinders();
  void ReadAttributeTableNumbers();
  void CB_CountrySelectorChange(TComponent* sender);

  // Waits `seconds` while the window stays responsive; `bar` (may be null) moves from `start` to
  // `start + span` with the elapsed time and `label` (may be null) shows its percentage.
  void WaitWithProgress(double seconds, TProgressBar* bar, int start, int span, TLabel* label);

  // Page work run by GoToPage (entering) and by the Next handler (leaving); navigation tests
  // replace the three that talk to the modem.
  // Entering page 6: discovery and login, then the modem's DSL values onto the ISP page.
  virtual void EnterISPPage();
  // Leaving page 6: the ISP profile and protocol, the setting pages loaded from the modem.
  virtual void LeaveISPPage();
  // Entering page 14: apply, save, reset, link polls and the Internet test.
  virtual void EnterCompletionPage();
  // Discovery, login and page work.
  // The ISP profile chosen when page 6 was left (a copy: a language change reloads the list).
  std::optional<ISPProfile> SelectedISPProfile;
  // What a setup time-out in seconds is in the hundredths of a second requests and pings take.
  static std::int32_t Hundredths(int seconds);
  // The DSL line rule: with CheckHWLinkByCmpNEQDSLLink only 1 counts, otherwise any non-zero.
  bool DSLLinkUp(std::int64_t status) const;
  // Page 5: finds the modem, logs in (asking for the password where needed), checks the line.
  void DiscoverAndLogIn();
  // Leaves the default device on the first listed modem; raises -5006 when none answers.
  void DiscoverModem();
  // The modal password prompt; false unless it was closed with OK.
  bool AskAdministrationPassword(std::string& entered);
  // Page 13 steps of entering page 14.
  void ShowApplyProgress(int position);
  void ApplyDSLSettings(int protocol);
  void SaveResetAndCheck(int protocol);
  // Polls a one-variable status table up to CheckSWLinkStatusTimes times; the last value read.
  std::int64_t PollLinkStatus(std::span<const _MCFPVarDef> table, int base);
  void TestInternet();
  // Leaving page 0: the PC switched to DHCP where the settings ask for it.
  void LeaveMainMenu();
  // Leaving page 3: the DHCP switch where needed and the PC's Ethernet check.
  void LeaveEthernetHelp();

  // Navigation and page handlers.
  // Pops down to page `page` (never below the first entry) and shows the top.
  void BackToPage(int page);
  void NextClick(TComponent* sender);
  void BackClick(TComponent* sender);
  void ExitClick(TComponent* sender);
  // Hover: picture buttons show only while the mouse is over them; (x, y) is in the sender's
  // coordinates.
  void PageBGMouseMove(TComponent* sender, int x, int y);
  void IMG_MainMenuDlgBGMouseMove(TComponent* sender, int x, int y);
  void IMG_InstallCompleteDlgBGMouseMove(TComponent* sender, int x, int y);
  void IMG_InstallUSBDriverHelpMouseMove(TComponent* sender, int x, int y);
  void CB_ConnectionTypeChange(TComponent* sender);
  void CB_ISPSelectorChange(TComponent* sender);
  void CB_DSLProtocolChange(TComponent* sender);
  // A sender other than CB_EncryptionType shows the key read from the modem instead of a new one.
  void CB_EncryptionTypeChange(TComponent* sender);
  void IMG_CreateKeyBTClick(TComponent* sender);
  // Leaving page 10: whether the key is valid (the constraint has shown why not).
  bool LeaveWirelessPage();
  // Puts the SSID and key on the notice page with the pictures of the encryption value.
  void FillWirelessNotice(int encryption);
  // The QR code of the SSID and key on the notice page; hidden when `encryption` is None.
  void ShowWirelessQrCode(int encryption);
  // The protocol chosen on the ISP page, and the encryption chosen on the wireless page, as
  // option values; raise when the label is not in its list.
  int ProtocolValue() const;
  int EncryptionValue() const;
  // Where wireless keys come from; raises when the seams brought none.
  platform::SecureRandom& KeySource();
  // Return, Alt+B and Escape press Next, Back and Exit of the page in view; Tab walks on from
  // the last field through the picture buttons, lighting each.
  void FormKeyDown(TComponent* sender, TKeyCode& key, TShiftState shift);
  // The picture button of `role` ("Next", "Back" or "Exit") on `page`, or null.
  TImage* PageButton(int page, const std::string& role) const;
  // The picture buttons of `page` the keyboard reaches, in the order Tab walks them.
  std::vector<TImage*> KeyboardButtons(int page) const;
  // The picture button lit by the keyboard, or null.
  TImage* KeyButton() const { return keyButton_; }
  // The page shown, or -1.
  int PageInView() const;
  // Attaches the handlers above to their controls; part of building the controls.
  void AttachNavigationHandlers();

  // Main menu actions, language change and host preparation.
  void IMG_ViewManualBTClick(TComponent* sender);
  void IMG_ViewQIGBTClick(TComponent* sender);
  void IMG_AcrobatBTClick(TComponent* sender);
  void IMG_TechnicalSupportBTClick(TComponent* sender);
  void IMG_InstallUSBDriverBTClick(TComponent* sender);
  void CB_LanguageChange(TComponent* sender);
  // The quick installation guide to open: the system language's one where the settings ask
  // for it. Raises when "language.def" cannot be read.
  std::string QuickInstallationGuide() const;
  // The command the operating system runs once after a restart to resume at the power page.
  std::string ResumeCommand() const;
  // Attaches the handlers above to their controls; part of building the controls.
  void AttachMenuHandlers();

 private:
  void CreateControls();
  void CreatePage(int page);
  // The step that fixes the language folder and the language list.
  void ChooseLanguageFolder();
  void ApplyCommandLineSteps();

  MainWindowSeams seams_;
  std::vector<std::string> arguments_;
  std::array<TPanel*, kPageCount> pages_{};

  std::string executablePath_;
  std::string executableFileName_;
  std::string programFolder_;
  std::string languageFolder_;
  std::string settingsFileName_;
  bool networkReady_ = false;
  bool resumed_ = false;
  SetupParameters parameters_;
  // Labels are checked against the shared option lists as they stand at each load.
  static ISPProfileList::LabelCheck ProtocolLabelCheck();
  static ISPProfileList::LabelCheck EncapsulationLabelCheck();
  ISPProfileList ispProfiles_{ProtocolLabelCheck(), EncapsulationLabelCheck()};
  std::vector<int> pageStack_;

  void PressWithKeyboard(TImage& button);
  void LightKeyButton(TImage* button);
  // Tab between the page's last field and its buttons, and through the buttons; false when the
  // walk through the fields goes on.
  bool TabToButtons(int page, bool forward);
  TImage* keyButton_ = nullptr;
};
