/*
 * Checks the main form's built-in layout and starting states, and the password dialog's layout and
 * modal results. The fixture starts the form with one English language, and Get finds controls by
 * name. kPageControls maps each page to the named controls that must be owned by the form and
 * parented to that page's panel. The other tests check navigation buttons, start-up visibility and
 * enablement, input kinds and masks, ShowPage, and the password dialog.
 */
#include <gtest/gtest.h>

#include <set>

#include "MainWindowHarness.h"
#include "app/TFM_PasswordDlg.h"

namespace {

class MainWindowLayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    h.folder.LanguageDef("English").Language("English");
    // The form comes from the harness, which keeps it alive for the test.
    form = &h.Start();
  }

  TControl& Get(const std::string& name) {
    // Get throws on a missing name; gtest reports the uncaught exception as a failure naming the
    // control.
    TControl* control = form->Control(name);
    if (!control) throw std::runtime_error("no control " + name);
    return *control;
  }

  MainWindowHarness h;
  TFM_Main* form = nullptr;
};

// Page number of every named control of the pages (the page panels themselves excluded).
const std::vector<std::pair<int, std::vector<const char*>>> kPageControls = {
    {0,
     {"IMG_MainMenuDlgBG", "IMG_QuickInstallBT", "IMG_ViewManualBT", "IMG_ViewQIGBT",
      "IMG_AcrobatBT", "IMG_TechnicalSupportBT", "IMG_CloseBT", "CB_Language"}},
    {1, {"IMG_PowerLinkHelpDlgBG"}},
    {2,
     {"IMG_ConnectionSelectionDlgBG", "CB_ConnectionType", "IMG_InstallUSBDriverHelp",
      "IMG_InstallUSBDriverBT"}},
    {3,
     {"IMG_EthernetLinkHelpDlgBG", "IMG_EthernetLinkHelpDlgBGforEth",
      "IMG_EthernetLinkHelpDlgBGforUSB"}},
    {4, {"IMG_ADSLLinkHelpDlgBG", "IMG_ADSLLinkHelpDlgBGforEth", "IMG_ADSLLinkHelpDlgBGforUSB"}},
    {5, {"IMG_CheckHWLinkStatusDlgBG", "PB_CheckHWLinkStatus"}},
    {6,
     {"IMG_ISPSelectionDlgBG", "CB_CountrySelector", "CB_ISPSelector", "CB_DSLProtocol",
      "CB_DSLEncapulation", "ED_DSLVPI", "ED_DSLVCI", "ED_DSLMTU", "IMG_DSLCountry",
      "IMG_DSLProtocol", "IMG_DSLEncapulation", "IMG_DSLVPI", "IMG_DSLVCI", "IMG_DSLMTU",
      "IMG_OtherISPHelp"}},
    {7,
     {"IMG_StaticIPSettingDlgBG", "PL_WANIPAddressEdit", "PL_SubnetNetmaskEdit",
      "PL_GatewayAddressEdit", "PL_DNSIPAddressEdit"}},
    {8, {"IMG_PPPSettingDlgBG", "ED_PPPUsername", "ED_PPPPassword", "ED_PPPConfirmPassword"}},
    {9, {"IMG_WRadioSettingDlgBG", "CB_WRadio"}},
    {10,
     {"IMG_WirelessSettingDlgBG", "ED_SSID", "CB_Channel", "CB_EncryptionType", "ED_EncryptionKey",
      "IMG_CreateKeyBT", "IMG_WEPKey64Help", "IMG_WEPKey128Help", "IMG_WPAKeyHexHelp",
      "IMG_WPAKeyASCHelp", "IMG_WPA2KeyASCHelp"}},
    {11,
     {"IMG_WirelessNoticeDlgBG", "IMG_WNoticeSSID", "ED_WNoticeSSID", "ED_WNoticeEncryptionKey",
      "IMG_WNoticeWEP64Key", "IMG_WNoticeWEP128Key", "IMG_WNoticeWPAKey", "IMG_WNoticeWPA2Key",
      "IMG_WNoticeNoencyptionHelp", "IMG_WNoticeEncyptionHelp"}},
    {12,
     {"IMG_VOIPSettingDlgBG", "ED_VOIPSIPServerAddress", "ED_Line1PhoneNumber", "ED_Line1UserName",
      "ED_Line1Password", "ED_Line2PhoneNumber", "ED_Line2UserName", "ED_Line2Password"}},
    {13,
     {"IMG_CheckSWLinkStatusDlgBG", "PB_CheckSWLinkStatus", "LB_CheckSWLinkStatusProgressPercent"}},
    {14,
     {"IMG_InstallCompleteDlgBG", "IMG_InstallCompleteDlgOKBT", "IMG_InstallCompleteDlgBGforOther",
      "IMG_InstallCompleteDlgBGforBridge"}},
};

TEST_F(MainWindowLayoutTest, EveryControlIsOwnedByTheFormAndLiesOnItsPage) {
  for (const auto& [page, names] : kPageControls) {
    // ASSERT stops the test when the panel is null, before its name or size is read.
    TPanel* panel = form->Page(page);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Name(), TFM_Main::PageName(page));
    EXPECT_EQ(panel->Parent(), form);
    // Every page panel sits at left 0 and measures 720 by 480.
    EXPECT_EQ(panel->Left(), 0);
    EXPECT_EQ(panel->Width(), 720);
    EXPECT_EQ(panel->Height(), 480);
    for (const char* name : names) {
      TControl& control = Get(name);
      // Owner and parent are checked separately: the form owns every control, but each control
      // sits on its page's panel.
      EXPECT_EQ(control.Owner(), form) << name;
      EXPECT_EQ(control.Parent(), panel) << name;
    }
  }
  // The timer is a component, not a control, so it is found with FindComponent instead of Get.
  EXPECT_EQ(form->FindComponent("TM_InitUISetting")->Owner(), form);
}

TEST_F(MainWindowLayoutTest, PagesWithButtonsCarryBackNextAndExitAtTheirPlaces) {
  struct Button {
    const char* role;
    int left;
    int width;
  };
  // Each role has a fixed left edge and width. All three share top 422 and height 32.
  const Button buttons[] = {{"Exit", 506, 63}, {"Back", 568, 65}, {"Next", 634, 65}};
  // Pages 0, 5, 13 and 14 have no Exit, Back or Next buttons.
  std::set<int> withButtons{1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12};
  for (int page = 0; page < TFM_Main::kPageCount; ++page) {
    std::string stem = TFM_Main::PageName(page);
    // Dropping the first three and last three characters turns "PL_WRadioSettingDlg" into
    // "WRadioSetting". The Next button is then "IMG_WRadioSettingDlgNextBT".
    stem = stem.substr(3, stem.size() - 6);
    for (const auto& [role, left, width] : buttons) {
      const std::string name = "IMG_" + stem + "Dlg" + role + "BT";
      TControl* button = form->Control(name);
      // Checks both directions: a button exists on every listed page and on no other.
      ASSERT_EQ(button != nullptr, withButtons.contains(page)) << name;
      if (!button) continue;
      EXPECT_EQ(button->Parent(), form->Page(page)) << name;
      EXPECT_EQ(button->Left(), left) << name;
      EXPECT_EQ(button->Top(), 422) << name;
      EXPECT_EQ(button->Width(), width) << name;
      EXPECT_EQ(button->Height(), 32) << name;
      // The buttons start hidden.
      EXPECT_FALSE(button->Visible()) << name;
      EXPECT_EQ(button->Cursor(), crHandPoint) << name;
    }
  }
}

TEST_F(MainWindowLayoutTest, BuiltInStatesBeforeTheUISettings) {
  struct State {
    const char* name;
    bool visible;
    bool enabled;
  };
  // Read right after Start. IMG_CloseBT, CB_Language, IMG_OtherISPHelp, IMG_CreateKeyBT and the
  // two page panels start disabled.
  const State states[] = {
      {"IMG_QuickInstallBT", false, true},
      {"IMG_ViewManualBT", false, true},
      {"IMG_ViewQIGBT", false, true},
      {"IMG_AcrobatBT", false, true},
      {"IMG_TechnicalSupportBT", false, true},
      {"IMG_CloseBT", false, false},
      {"CB_Language", false, false},
      {"CB_ConnectionType", false, true},
      {"IMG_InstallUSBDriverHelp", false, true},
      {"IMG_InstallUSBDriverBT", false, true},
      {"IMG_EthernetLinkHelpDlgBGforEth", false, true},
      {"IMG_ADSLLinkHelpDlgBGforUSB", false, true},
      {"IMG_DSLCountry", false, true},
      {"IMG_DSLMTU", false, true},
      {"IMG_OtherISPHelp", false, false},
      {"CB_CountrySelector", true, true},
      // The DSL boxes are hidden by start-up's provider handling when a listed provider is first.
      {"ED_SSID", true, true},
      {"PL_WRadioSettingDlg", false, false},
      {"CB_WRadio", true, true},
      {"ED_EncryptionKey", false, true},
      {"IMG_CreateKeyBT", false, false},
      {"IMG_WPA2KeyASCHelp", false, true},
      {"PL_WirelessNoticeDlg", false, false},
      {"IMG_WNoticeSSID", true, true},
      {"ED_WNoticeEncryptionKey", false, true},
      {"IMG_WNoticeEncyptionHelp", false, true},
      {"IMG_InstallCompleteDlgOKBT", true, true},
      {"IMG_InstallCompleteDlgBGforBridge", false, true},
  };
  // Visibility and enablement are checked separately, so a failure names which one is wrong.
  for (const auto& [name, visible, enabled] : states) {
    EXPECT_EQ(Get(name).Visible(), visible) << name;
    EXPECT_EQ(Get(name).Enabled(), enabled) << name;
  }
  for (const char* name : {"IMG_QuickInstallBT", "IMG_ViewManualBT", "IMG_ViewQIGBT",
                           "IMG_AcrobatBT", "IMG_TechnicalSupportBT"}) {
    EXPECT_EQ(Get(name).Cursor(), crHandPoint) << name;
  }
}

TEST_F(MainWindowLayoutTest, InputControlsHaveTheirKindsAndMasks) {
  // The connection types are built in, not taken from the language files.
  EXPECT_EQ(form->CB_ConnectionType->Items().Items(),
            (std::vector<std::string>{"Ethernet", "USB"}));
  // Every list is a drop-down list, so only listed entries can be chosen.
  for (TComboBox* list : {form->CB_Language, form->CB_ConnectionType, form->CB_CountrySelector,
                          form->CB_ISPSelector, form->CB_DSLProtocol, form->CB_DSLEncapulation,
                          form->CB_WRadio, form->CB_Channel, form->CB_EncryptionType}) {
    EXPECT_EQ(list->Style(), TComboBoxStyle::DropDownList) << list->Name();
  }
  // Password fields mask input with '*'.
  for (TEdit* edit : {form->ED_PPPPassword, form->ED_PPPConfirmPassword, form->ED_Line1Password,
                      form->ED_Line2Password}) {
    EXPECT_EQ(edit->PasswordChar(), '*') << edit->Name();
  }
  // A PasswordChar of 0 leaves these fields unmasked.
  for (TEdit* edit : {form->ED_PPPUsername, form->ED_SSID, form->ED_Line1UserName}) {
    EXPECT_EQ(edit->PasswordChar(), 0) << edit->Name();
  }
  // The notice page only displays the SSID and key.
  EXPECT_TRUE(form->ED_WNoticeSSID->ReadOnly());
  EXPECT_TRUE(form->ED_WNoticeEncryptionKey->ReadOnly());
  // The address rows the static IP binder builds on these panels take their bevels away.
  for (TPanel* holder : {form->PL_WANIPAddressEdit, form->PL_SubnetNetmaskEdit,
                         form->PL_GatewayAddressEdit, form->PL_DNSIPAddressEdit}) {
    EXPECT_EQ(holder->BevelOuter(), TBevelCut::None) << holder->Name();
    // Each holder carries seven child controls after start.
    EXPECT_EQ(holder->ControlCount(), 7) << holder->Name();
  }
  for (TProgressBar* bar : {form->PB_CheckHWLinkStatus, form->PB_CheckSWLinkStatus}) {
    // A range of 0 to 100 lets the bars take a percentage directly.
    EXPECT_EQ(bar->Min(), 0);
    EXPECT_EQ(bar->Max(), 100);
    EXPECT_TRUE(bar->Smooth());
  }
  TLabel& percent = *form->LB_CheckSWLinkStatusProgressPercent;
  // The label starts at "(0%)", before any progress is reported.
  EXPECT_EQ(percent.Caption(), "(0%)");
  EXPECT_TRUE(percent.Font().Bold);
  EXPECT_EQ(percent.Font().Color, clMaroon);
  EXPECT_TRUE(percent.Transparent());
  EXPECT_EQ(form->TM_InitUISetting->Interval(), 500u);
  EXPECT_EQ(form->NMHTTP->TimeOut(), 20000);
}

TEST_F(MainWindowLayoutTest, ShowPageShowsExactlyOnePageOrNone) {
  // 15 and -1 name no page in kPageControls; the test requires that no page stays visible after
  // them.
  for (int shown : {0, 5, 14, 15, -1}) {
    form->ShowPage(shown);
    for (int page = 0; page < TFM_Main::kPageCount; ++page) {
      EXPECT_EQ(form->Page(page)->Visible(), page == shown) << shown << " " << page;
    }
  }
}

TEST(PasswordDialogTest, FourControlsAtTheirPlaces) {
  // Built with no owner, so the dialog lives only for this test.
  TFM_PasswordDlg dialog(nullptr);
  EXPECT_EQ(dialog.ClientWidth(), 410);
  EXPECT_EQ(dialog.ClientHeight(), 99);
  struct Place {
    TControl* control;
    int left, top, width;
  };
  // Each row gives a control's expected left, top and width inside the dialog.
  const Place places[] = {{dialog.LB_PasswordHelp, 16, 8, 382},
                          {dialog.ED_Password, 40, 32, 329},
                          {dialog.BT_Ok, 226, 64, 75},
                          {dialog.BT_Cancel, 316, 64, 75}};
  for (const auto& [control, left, top, width] : places) {
    EXPECT_EQ(control->Parent(), &dialog) << control->Name();
    EXPECT_EQ(control->Left(), left) << control->Name();
    EXPECT_EQ(control->Top(), top) << control->Name();
    EXPECT_EQ(control->Width(), width) << control->Name();
  }
  EXPECT_EQ(dialog.BT_Ok->Height(), 25);
  EXPECT_EQ(dialog.BT_Cancel->Height(), 25);
  EXPECT_EQ(dialog.ED_Password->PasswordChar(), '*');
  // AutoSize is off, so the help label keeps its 382 width whatever text it shows.
  EXPECT_FALSE(dialog.LB_PasswordHelp->AutoSize());
}

TEST(PasswordDialogTest, ButtonsCloseWithTheirResults) {
  // OK must end the dialog with mrOk and Cancel with mrCancel.
  for (auto [ok, result] : {std::pair{true, mrOk}, std::pair{false, mrCancel}}) {
    // A new loop, dialogs and application per pass, so queued modal handlers do not carry over.
    platform::VirtualEventLoop loop;
    platform::RecordingDialogs dialogs;
    TApplication application(loop, &dialogs);
    // Owned by the application but deleted explicitly at the end of each pass.
    auto* dialog = new TFM_PasswordDlg(&application);
    // The queued callback plays the user when ShowModal runs: it types, clicks one button, and
    // returns the result that click set.
    dialogs.QueueModal([ok](TForm& shown) {
      auto& password = static_cast<TFM_PasswordDlg&>(shown);
      password.ED_Password->SetText("secret");
      (ok ? password.BT_Ok : password.BT_Cancel)->Click();
      return shown.ModalResult();
    });
    EXPECT_EQ(dialog->ShowModal(), result);
    // The typed password is still readable after either button closes the dialog.
    EXPECT_EQ(dialog->ED_Password->Text(), "secret");
    delete dialog;
  }
}

}  // namespace
