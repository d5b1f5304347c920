/*
 * Drives the wizard's page navigation through the main window. Next pushes pages onto a stack and
 * Back pops them. Where Next goes depends on the chosen protocol, the enabled radio page, the
 * modem's modules and the encryption type. ReturnAfterNextError maps an error raised while leaving
 * a page to staying, showing a page or popping back. Progress pages are shown but never pushed.
 * The hover tests check that moving over a page background lights the button under the mouse,
 * edges included.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "WizardFixture.h"
#include "app/NavigationRules.h"
#include "resources/MessageCatalogue.h"
#include "ui/TImage.h"

namespace {

using Pages = std::vector<int>;

// Reuses the wizard fixture unchanged, so these tests share its Start, Next, Back and stack
// helpers.
class NavigationTest : public WizardTest {};

TEST_F(NavigationTest, BuiltInLayoutWalksFromTheMainMenuToTheEnd) {
  TFM_Main& form = Start();
  EXPECT_EQ(Stack(), Pages{0});
  EXPECT_EQ(h.VisiblePages(), Pages{0});
  // Setting the protocol label directly makes the ISP page lead to the PPP page, 8.
  form.SelectedProtocolLabel = "PPPoE";

  // The connection type, radio and notice pages are not part of the built-in flow.
  for (int page : {1, 3, 4, 6, 8}) {
    // Each Next pushes exactly one page, and that page becomes the only visible one.
    Next();
    EXPECT_EQ(Stack().back(), page);
    EXPECT_EQ(h.VisiblePages(), Pages{page});
  }
  // Matching passwords let page 8 advance.
  form.ED_PPPPassword->SetText("secret");
  form.ED_PPPConfirmPassword->SetText("secret");
  Next();
  EXPECT_EQ(h.VisiblePages(), Pages{10});
  ASSERT_TRUE(h.dialogs.messages.empty()) << h.dialogs.messages[0].text;

  // A WEP key makes leaving page 10 show the key reminder before the wizard moves on to page 12.
  SelectItem(*form.CB_EncryptionType, "WEP Key(64 bits)");
  Next();
  ASSERT_EQ(Messages().size(), 1u);
  EXPECT_NE(Messages()[0].find("note of the WEP Key"), std::string::npos);
  EXPECT_EQ(Stack(), (Pages{0, 1, 3, 4, 6, 8, 10, 12}));
  EXPECT_EQ(h.VisiblePages(), Pages{12});

  Next();
  EXPECT_EQ(Stack(), (Pages{0, 1, 3, 4, 6, 8, 10, 12, 14}));
  EXPECT_EQ(h.VisiblePages(), Pages{14});
  // Next on the last page closes the window and ends the application. With no exit address nothing
  // is launched, and the reminder stays the only message.
  Next();
  EXPECT_TRUE(form.Closed());
  EXPECT_TRUE(h.application.Terminated());
  EXPECT_TRUE(h.processes.calls.empty());  // no ExitGotoURL
  EXPECT_EQ(Messages().size(), 1u);
}

TEST_F(NavigationTest, ISPPageLeadsByProtocolRadioPageAndModules) {
  struct Case {
    const char* protocol;
    bool radioPage;
    const char* modules;
    int next;
  };
  // From the ISP page, 6, PPP protocols go to 8 and Static IP to 7. Dynamic IP and Bridge go to
  // the wireless page 10 when the WAP module is present, or to the radio page 9 when that page is
  // enabled. Without WAP, VOIP leads to 12 and anything else to 14. Module names are split on
  // commas, trimmed and compared without case, and "WAPX" does not count as WAP.
  constexpr std::array<Case, 12> cases{{
      {"PPPoE", false, "DSL,WAP,VOIP", 8},
      {"PPPoA", false, "DSL,WAP,VOIP", 8},
      {"Static IP", false, "DSL,WAP,VOIP", 7},
      {"Dynamic IP", false, "DSL,WAP,VOIP", 10},
      {"Bridge", false, "DSL,WAP,VOIP", 10},
      {"Dynamic IP", true, "DSL,WAP,VOIP", 9},
      // Without the access point the radio page leads straight to the end, not to VoIP.
      {"Dynamic IP", true, "DSL,VOIP", 14},
      {"Dynamic IP", false, "DSL,VOIP", 12},
      {"Dynamic IP", false, "DSL", 14},
      {"Dynamic IP", false, "", 14},
      {"Dynamic IP", false, " dsl , wap ", 10},  // pieces trimmed, case ignored
      {"Dynamic IP", false, "DSL,WAPX", 14},
  }};
  for (const auto& [protocol, radioPage, modules, next] : cases) {
    SCOPED_TRACE(testing::Message()
                 << protocol << " radio=" << radioPage << " [" << modules << "]");
    TFM_Main& form = Start();
    form.PL_WRadioSettingDlg->SetEnabled(radioPage);
    form.ModemModules = modules;
    form.SelectedProtocolLabel = protocol;
    // GoToPage pushes page 6 directly, so the stack holds the main menu, 6 and the page Next
    // chose.
    form.GoToPage(6);
    Next();
    EXPECT_TRUE(h.dialogs.messages.empty());
    EXPECT_EQ(Stack(), (Pages{0, 6, next}));
    EXPECT_EQ(h.VisiblePages(), Pages{next});
    // Destroying the form ends the case, so the next Start begins on a fresh window.
    h.form.reset();
  }
}

TEST_F(NavigationTest, UserSettingPagesLeadToTheRadioPageOnlyWhenItIsEnabled) {
  struct Case {
    int from;
    bool radioPage;
    const char* modules;
    int next;
  };
  // Pages 7 and 8 route like the ISP page. With WAP they go to the radio page 9 when it is enabled
  // and to 10 otherwise. Without WAP, VOIP gives 12 when the radio page is off and 14 when it is
  // on.
  constexpr std::array<Case, 6> cases{{
      {7, false, "WAP", 10},
      {7, true, "WAP", 9},
      {8, false, "WAP", 10},
      {8, true, "WAP", 9},
      {7, true, "VOIP", 14},
      {8, false, "VOIP", 12},
  }};
  for (const auto& [from, radioPage, modules, next] : cases) {
    SCOPED_TRACE(testing::Message() << from << " radio=" << radioPage << " " << modules);
    TFM_Main& form = Start();
    form.PL_WRadioSettingDlg->SetEnabled(radioPage);
    form.ModemModules = modules;
    form.GoToPage(from);
    Next();
    EXPECT_EQ(Stack(), (Pages{0, from, next}));
    h.form.reset();
  }
}

TEST_F(NavigationTest, RadioPageDisabledSkipsTheWirelessPage) {
  struct Case {
    const char* radio;
    const char* modules;
    int next;
  };
  // With the radio set to Disabled the wireless page 10 is skipped. Next goes to 12 when VOIP is
  // among the modules and to 14 otherwise.
  constexpr std::array<Case, 3> cases{{
      {"Disabled", "WAP,VOIP", 12},
      {"Disabled", "WAP", 14},
      {"Enabled", "WAP", 10},
  }};
  for (const auto& [radio, modules, next] : cases) {
    SCOPED_TRACE(radio + std::string(" ") + modules);
    TFM_Main& form = Start();
    form.PL_WRadioSettingDlg->SetEnabled(true);
    form.ModemModules = modules;
    form.GoToPage(9);
    SelectItem(*form.CB_WRadio, radio);
    Next();
    EXPECT_EQ(Stack(), (Pages{0, 9, next}));
    h.form.reset();
  }
}

TEST_F(NavigationTest, ConnectionTypePageChoosesTheCablePictures) {
  for (int type : {0, 1}) {
    SCOPED_TRACE(type);
    TFM_Main& form = Start();
    // Each of the four pictures comes from its own file, so the chosen one can be told apart by
    // its file name.
    h.folder.Write("eth3.bmp", "e3").Write("usb3.bmp", "u3").Write("eth4.bmp", "e4");
    h.folder.Write("usb4.bmp", "u4");
    form.IMG_EthernetLinkHelpDlgBGforEth->Picture().LoadFromFile(h.folder.Root() + "eth3.bmp");
    form.IMG_EthernetLinkHelpDlgBGforUSB->Picture().LoadFromFile(h.folder.Root() + "usb3.bmp");
    form.IMG_ADSLLinkHelpDlgBGforEth->Picture().LoadFromFile(h.folder.Root() + "eth4.bmp");
    form.IMG_ADSLLinkHelpDlgBGforUSB->Picture().LoadFromFile(h.folder.Root() + "usb4.bmp");
    // A visible connection type selector puts page 2 into the flow, so Next from page 1 reaches 2
    // before 3.
    form.CB_ConnectionType->SetVisible(true);

    Next();
    Next();
    EXPECT_EQ(Stack(), (Pages{0, 1, 2}));
    // UserSelect acts like a user's choice: index 0 picks the Ethernet pictures and 1 the USB
    // ones. Leaving page 2 copies them into the Ethernet and ADSL link help backgrounds.
    form.CB_ConnectionType->UserSelect(type);
    Next();
    EXPECT_EQ(Stack(), (Pages{0, 1, 2, 3}));
    const std::string kind = type == 0 ? "eth" : "usb";
    EXPECT_EQ(form.IMG_EthernetLinkHelpDlgBG->Picture().FileName(),
              h.folder.Root() + kind + "3.bmp");
    EXPECT_EQ(form.IMG_ADSLLinkHelpDlgBG->Picture().FileName(), h.folder.Root() + kind + "4.bmp");
    h.form.reset();
  }
}

TEST_F(NavigationTest, CompletionBackgroundFollowsTheProtocol) {
  for (const char* protocol : {"Bridge", "Dynamic IP", "PPPoE"}) {
    SCOPED_TRACE(protocol);
    TFM_Main& form = Start();
    h.folder.Write("bridge.jpg", "b").Write("other.jpg", "o");
    form.IMG_InstallCompleteDlgBGforBridge->Picture().LoadFromFile(h.folder.Root() + "bridge.jpg");
    form.IMG_InstallCompleteDlgBGforOther->Picture().LoadFromFile(h.folder.Root() + "other.jpg");
    form.SelectedProtocolLabel = protocol;
    form.GoToPage(6);
    // Leaving the ISP page puts the Bridge picture into the completion background only for Bridge.
    // Every other protocol gets the other picture.
    Next();
    const std::string expected = std::string(protocol) == "Bridge" ? "bridge.jpg" : "other.jpg";
    EXPECT_EQ(form.IMG_InstallCompleteDlgBG->Picture().FileName(), h.folder.Root() + expected);
    h.form.reset();
  }
}

TEST_F(NavigationTest, NoticePageReplacesTheKeyReminder) {
  TFM_Main& form = Start();
  // With the notice page enabled, Next from page 10 shows page 11 instead of the reminder message.
  form.PL_WirelessNoticeDlg->SetEnabled(true);
  form.GoToPage(10);
  form.ED_SSID->SetText("home");
  SelectItem(*form.CB_EncryptionType, "WPA2-PSK(ASCII)");
  const std::string key = form.ED_EncryptionKey->Text();
  Next();
  EXPECT_TRUE(h.dialogs.messages.empty());
  EXPECT_EQ(Stack(), (Pages{0, 10, 11}));
  // The notice repeats the SSID and the key, and WPA2-PSK shows the WPA2 key picture.
  EXPECT_EQ(form.ED_WNoticeSSID->Text(), "home");
  EXPECT_EQ(form.ED_WNoticeEncryptionKey->Text(), key);
  EXPECT_TRUE(form.IMG_WNoticeWPA2Key->Visible());
  Next();
  EXPECT_EQ(Stack(), (Pages{0, 10, 11, 12}));
}

TEST_F(NavigationTest, NoticePageFill) {
  struct Case {
    int encryption;
    const char* keyPicture;  // null: none
  };
  // By encryption index, 1 and 2 show the WEP pictures, 4 and 5 the WPA picture and 6 the WPA2
  // picture. Indices 0, 3 and 7 show no key picture, and the no-encryption help replaces the key
  // field and its help.
  constexpr std::array<Case, 8> cases{{
      {0, nullptr},
      {1, "IMG_WNoticeWEP64Key"},
      {2, "IMG_WNoticeWEP128Key"},
      {3, nullptr},
      {4, "IMG_WNoticeWPAKey"},
      {5, "IMG_WNoticeWPAKey"},
      {6, "IMG_WNoticeWPA2Key"},
      {7, nullptr},
  }};
  TFM_Main& form = Start();
  for (const auto& [encryption, keyPicture] : cases) {
    SCOPED_TRACE(encryption);
    // The same window is refilled for every index, so each call must also hide any picture an
    // earlier call showed.
    form.FillWirelessNotice(encryption);
    for (const char* picture : {"IMG_WNoticeWEP64Key", "IMG_WNoticeWEP128Key", "IMG_WNoticeWPAKey",
                                "IMG_WNoticeWPA2Key"}) {
      EXPECT_EQ(form.Control(picture)->Visible(), keyPicture && std::string(keyPicture) == picture)
          << picture;
    }
    const bool encrypted = keyPicture != nullptr;
    EXPECT_EQ(form.IMG_WNoticeEncyptionHelp->Visible(), encrypted);
    EXPECT_EQ(form.ED_WNoticeEncryptionKey->Visible(), encrypted);
    EXPECT_EQ(form.IMG_WNoticeNoencyptionHelp->Visible(), !encrypted);
  }
}

TEST_F(NavigationTest, KeyReminderNamesTheKeyKind) {
  struct Case {
    const char* encryption;
    const char* keyName;  // null: no reminder
  };
  // The reminder names WEP for both WEP sizes, WPA for both WPA-PSK forms and WPA2 for WPA2-PSK.
  // No encryption gives no message. Every case advances to page 12.
  constexpr std::array<Case, 6> cases{{
      {"None", nullptr},
      {"WEP Key(64 bits)", "WEP"},
      {"WEP Key(128 bits)", "WEP"},
      {"WPA-PSK(Hex)", "WPA"},
      {"WPA-PSK(ASCII)", "WPA"},
      {"WPA2-PSK(ASCII)", "WPA2"},
  }};
  for (const auto& [encryption, keyName] : cases) {
    SCOPED_TRACE(encryption);
    TFM_Main& form = Start();
    form.GoToPage(10);
    SelectItem(*form.CB_EncryptionType, encryption);
    const std::string key = form.ED_EncryptionKey->Text();
    Next();
    EXPECT_EQ(Stack(), (Pages{0, 10, 12}));
    if (!keyName) {
      EXPECT_TRUE(h.dialogs.messages.empty());
    } else {
      ASSERT_EQ(h.dialogs.messages.size(), 1u);
      EXPECT_EQ(h.dialogs.messages[0].text,
                "Please make a note of the " + std::string(keyName) +
                    " Key below, you will need it when you configure your PC for wireless "
                    "access:\n\n" +
                    key);
      EXPECT_EQ(h.dialogs.messages[0].caption, "dslsetup");
    }
    h.form.reset();
  }
}

TEST_F(NavigationTest, KeyReminderFillsThePlaceholdersOnce) {
  // The fourth catalogue entry is the reminder template: [Key] takes the key and each [KName]
  // takes the key kind.
  ApplicationMessages.Replace({"title", "", "", "[Key] for [KName]/[KName]"});
  // A key that looks like a placeholder is not filled again.
  EXPECT_EQ(KeyReminderText(6, "[KName]"), "[KName] for WPA2/WPA2");
  // Index 3 has no key kind, so no reminder text is produced at all.
  EXPECT_EQ(KeyReminderText(3, "x"), std::nullopt);
  // The catalogue is shared, so the built-in texts are restored for the tests that follow.
  ApplicationMessages.RestoreBuiltIn();
}

TEST_F(NavigationTest, InvalidKeyKeepsTheWirelessPage) {
  TFM_Main& form = Start();
  form.GoToPage(10);
  SelectItem(*form.CB_EncryptionType, "WEP Key(128 bits)");
  // Six hex digits are too short for a 128-bit WEP key, which needs 26.
  form.ED_EncryptionKey->SetText("ABCDEF");
  Next();
  // Only the check's message appears, and page 10 is not left.
  EXPECT_EQ(Messages(), std::vector<std::string>{"Please enter a hex string whose length is 26!"});
  EXPECT_EQ(Stack(), (Pages{0, 10}));
  EXPECT_EQ(h.VisiblePages(), Pages{10});
}

TEST_F(NavigationTest, PPPPasswordMismatchStaysOnThePage) {
  TFM_Main& form = Start();
  form.GoToPage(8);
  // The comparison is case-sensitive, so "Secret" and "secret" differ.
  form.ED_PPPPassword->SetText("Secret");
  form.ED_PPPConfirmPassword->SetText("secret");
  Next();
  ASSERT_EQ(h.dialogs.messages.size(), 1u);
  EXPECT_EQ(h.dialogs.messages[0].text,
            "PPP password does not match! Please confirm the PPP password again.");
  EXPECT_EQ(h.dialogs.messages[0].caption, "dslsetup");
  EXPECT_EQ(Stack(), (Pages{0, 8}));
  EXPECT_EQ(h.VisiblePages(), Pages{8});
}

TEST_F(NavigationTest, ErrorOnALaterPageReturnsToTheISPPage) {
  TFM_Main& form = Start();
  form.PL_WRadioSettingDlg->SetEnabled(true);
  form.GoToPage(6);
  form.GoToPage(7);
  form.GoToPage(9);
  // With no radio state selected, leaving page 9 raises an error. Page 9 lies above the ISP page,
  // so the stack pops back to 6.
  form.CB_WRadio->SetItemIndex(-1);  // no radio state: no value to go by
  Next();
  EXPECT_EQ(h.dialogs.messages.size(), 1u);
  EXPECT_EQ(Stack(), (Pages{0, 6}));
  EXPECT_EQ(h.VisiblePages(), Pages{6});
}

TEST_F(NavigationTest, ErrorUpToTheISPPageShowsThePageLeft) {
  TFM_Main& form = Start();
  form.GoToPage(6);
  // Page 5 shows without being on the stack. The unknown protocol raises an error, and page 6 is
  // shown again.
  form.ShowPage(5);  // as while the page work shows its progress
  form.SelectedProtocolLabel = "ADSL";
  Next();
  EXPECT_EQ(h.dialogs.messages.size(), 1u);
  EXPECT_EQ(Stack(), (Pages{0, 6}));
  EXPECT_EQ(h.VisiblePages(), Pages{6});
}

TEST(NextErrorReturn, ByCode) {
  using Action = NextErrorReturn::Action;
  struct Case {
    int code;
    int top;
    Action action;
    int page;
  };
  // Some codes name a fixed page to return to, even from the main menu (top 0), and -5009 keeps
  // the wizard where it is. Any other code, 0 included, falls to the default. For example, a top
  // of 7 or 14 goes back to the ISP page 6, while a top of 6, 4 or 3 is shown again.
  constexpr std::array<Case, 13> cases{{
      {-5014, 14, Action::BackTo, 8},
      {-5012, 14, Action::BackTo, 7},
      {-5013, 14, Action::BackTo, 6},
      {-5011, 14, Action::BackTo, 6},
      {-5010, 14, Action::BackTo, 6},
      {-5009, 8, Action::Stay, 8},
      {-5015, 14, Action::BackTo, 6},  // Internet test: the default
      {-5008, 6, Action::Show, 6},
      {-5006, 4, Action::Show, 4},  // modem not detected while leaving page 4
      {0, 7, Action::BackTo, 6},    // just above the ISP page
      {0, 6, Action::Show, 6},      // the ISP page itself
      {-1001, 3, Action::Show, 3},
      {-5014, 0, Action::BackTo, 8},
  }};
  for (const auto& [code, top, action, page] : cases) {
    SCOPED_TRACE(testing::Message() << code << " on " << top);
    const NextErrorReturn back = ReturnAfterNextError(code, top);
    EXPECT_EQ(back.action, action);
    EXPECT_EQ(back.page, page);
  }
}

TEST_F(NavigationTest, BackGoesToThePreviousPage) {
  Start();
  Next();
  EXPECT_EQ(Stack(), (Pages{0, 1}));
  // Back pops one page and shows the new top.
  Back();
  EXPECT_EQ(Stack(), Pages{0});
  EXPECT_EQ(h.VisiblePages(), Pages{0});
  EXPECT_TRUE(h.dialogs.messages.empty());
}

// With "/Step" a page with a Back button can show above the main menu alone; Back must not
// empty the stack, or Next would have no page to act on.
TEST_F(NavigationTest, BackNeverPopsTheFirstPage) {
  h.folder.LanguageDef("English").Language("English");
  TFM_Main& form = h.Start({"/Step1"});
  EXPECT_EQ(h.VisiblePages(), Pages{1});
  // "/Step1" showed the page without pushing it. Back leaves the main menu on the stack and shows
  // it.
  form.BackClick(form.Control("IMG_PowerLinkHelpDlgBackBT"));
  EXPECT_EQ(Stack(), Pages{0});
  EXPECT_EQ(h.VisiblePages(), Pages{0});
  // Navigation still works afterwards: the quick install button pushes page 1.
  form.IMG_QuickInstallBT->Click();
  EXPECT_EQ(Stack(), (Pages{0, 1}));
}

TEST_F(NavigationTest, BackToPagePopsDownToThePageOrTheFirstEntry) {
  TFM_Main& form = Start();
  for (int page : {1, 3, 4, 6, 8, 10, 12}) form.GoToPage(page);
  // Pops until the page is on top; a page already on top stays. A page that is not on the stack
  // pops everything down to the main menu.
  form.BackToPage(8);
  EXPECT_EQ(Stack(), (Pages{0, 1, 3, 4, 6, 8}));
  EXPECT_EQ(h.VisiblePages(), Pages{8});
  form.BackToPage(8);
  EXPECT_EQ(Stack(), (Pages{0, 1, 3, 4, 6, 8}));
  form.BackToPage(7);  // not on the stack
  EXPECT_EQ(Stack(), Pages{0});
  EXPECT_EQ(h.VisiblePages(), Pages{0});
}

TEST_F(NavigationTest, ProgressPagesAreShownButNeverPushed) {
  TFM_Main& form = Start();
  // Pages 5 and 13 only replace the visible page, and the stack keeps the main menu alone.
  form.GoToPage(5);
  EXPECT_EQ(h.VisiblePages(), Pages{5});
  form.GoToPage(13);
  EXPECT_EQ(h.VisiblePages(), Pages{13});
  EXPECT_EQ(Stack(), Pages{0});
  // Out-of-range page numbers hide every page, and showing a real page brings it back.
  form.ShowPage(15);
  EXPECT_TRUE(h.VisiblePages().empty());
  form.ShowPage(-1);
  EXPECT_TRUE(h.VisiblePages().empty());
  form.ShowPage(14);
  EXPECT_EQ(h.VisiblePages(), Pages{14});
}

TEST_F(NavigationTest, ExitClosesAtOnce) {
  TFM_Main& form = Start();
  Next();
  // Exit closes without asking, even past the main menu.
  Button("Exit").Click();
  EXPECT_TRUE(form.Closed());
  EXPECT_TRUE(h.application.Terminated());
  EXPECT_TRUE(h.dialogs.messages.empty());
}

TEST_F(NavigationTest, EveryPageButtonAndBackgroundIsWired) {
  for (int page : {1, 2, 3, 4, 6, 7, 8, 9, 10, 11, 12}) {
    SCOPED_TRACE(page);
    TFM_Main& form = Start();
    form.GoToPage(1);
    form.GoToPage(page);
    // The point 650, 430 lies inside the page's Next button, so hovering makes it visible. The
    // background is named IMG_ plus the page stem plus DlgBG.
    form.Control("IMG_" + Stem(page) + "DlgBG")->MouseMove(650, 430);
    EXPECT_TRUE(Button("Next").Visible());
    // Back from any page pushed over page 1 returns to page 1.
    Back();
    EXPECT_EQ(Stack(), (Pages{0, 1}));
    form.GoToPage(page);
    Button("Exit").Click();
    EXPECT_TRUE(form.Closed());
    EXPECT_TRUE(h.dialogs.messages.empty());
  }
}

TEST_F(NavigationTest, CloseButtonExits) {
  TFM_Main& form = Start();
  form.IMG_CloseBT->Click();
  EXPECT_TRUE(form.Closed());
}

TEST_F(NavigationTest, CompletionOpensTheExitAddressUnlessBridged) {
  struct Case {
    const char* url;
    const char* protocol;
    bool opened;
  };
  // Completion opens the exit address unless the protocol is Bridge or the address is empty.
  constexpr std::array<Case, 3> cases{{
      {"http://example.invalid/", "PPPoE", true},
      {"http://example.invalid/", "Bridge", false},
      {"", "PPPoE", false},
  }};
  for (const auto& [url, protocol, opened] : cases) {
    SCOPED_TRACE(protocol + std::string(" ") + url);
    TFM_Main& form = Start();
    form.Parameters().ExitGotoURL = url;
    form.SelectedProtocolLabel = protocol;
    form.GoToPage(14);
    Next();
    EXPECT_TRUE(form.Closed());
    // Opening goes through the process launcher and is recorded as one call with the address as
    // its target.
    ASSERT_EQ(h.processes.calls.size(), opened ? 1u : 0u);
    if (opened) {
      EXPECT_EQ(h.processes.calls[0].target, url);
    }
    h.processes.calls.clear();
    h.form.reset();
  }
}

TEST(HoverHitTest, EdgesAreIncluded) {
  struct Case {
    int x;
    int y;
    bool over;
  };
  // The built-in Exit button: left 506, top 422, 63 x 32.
  constexpr std::array<Case, 8> cases{{
      {505, 430, false},
      {506, 430, true},
      {569, 430, true},
      {570, 430, false},
      {530, 421, false},
      {530, 422, true},
      {530, 454, true},
      {530, 455, false},
  }};
  TImage button(nullptr);
  // Both edges count: x from 506 to 506 + 63 = 569 and y from 422 to 422 + 32 = 454 are inside.
  // One pixel past either side is outside.
  button.SetBounds(506, 422, 63, 32);
  for (const auto& [x, y, over] : cases) EXPECT_EQ(PointOver(button, x, y), over) << x << "," << y;
}

TEST_F(NavigationTest, PageHoverLightsTheButtonUnderTheMouse) {
  TFM_Main& form = Start();
  TControl& exit = *form.Control("IMG_PowerLinkHelpDlgExitBT");
  TControl& back = *form.Control("IMG_PowerLinkHelpDlgBackBT");
  TControl& next = *form.Control("IMG_PowerLinkHelpDlgNextBT");
  TControl& background = *form.IMG_PowerLinkHelpDlgBG;
  struct Case {
    int x;
    bool exitLit, backLit, nextLit;
  };
  // Exit 506..569, Back 568..633, Next 634..699: neighbours share their edge columns.
  constexpr std::array<Case, 6> cases{{
      {505, false, false, false},
      {506, true, false, false},
      {568, true, true, false},
      {633, false, true, false},
      {699, false, false, true},
      {700, false, false, false},
  }};
  for (const auto& [x, exitLit, backLit, nextLit] : cases) {
    SCOPED_TRACE(x);
    // Moving over the background lights every button whose bounds hold the point and hides the
    // rest, so at 568 both Exit and Back light.
    background.MouseMove(x, 430);
    EXPECT_EQ(exit.Visible(), exitLit);
    EXPECT_EQ(back.Visible(), backLit);
    EXPECT_EQ(next.Visible(), nextLit);
  }
  // Another page's buttons are left alone.
  EXPECT_FALSE(form.Control("IMG_VOIPSettingDlgNextBT")->Visible());
  // Hovering one page changes only that page's buttons.
  form.IMG_VOIPSettingDlgBG->MouseMove(650, 430);
  EXPECT_TRUE(form.Control("IMG_VOIPSettingDlgNextBT")->Visible());
}

TEST_F(NavigationTest, PageHoverNeedsAllThreeButtons) {
  TFM_Main& form = Start();
  // No "DlgBG" in the name: no prefix and no buttons.
  form.PageBGMouseMove(form.IMG_DSLVPI, 650, 430);
  // A background whose page has no buttons.
  form.PageBGMouseMove(form.IMG_CheckSWLinkStatusDlgBG, 650, 430);
  EXPECT_TRUE(h.dialogs.messages.empty());
  // Stem(page) builds each page's control names, and pages without a Next button are skipped.
  for (int page = 1; page <= 12; ++page) {
    if (TControl* next = form.Control("IMG_" + Stem(page) + "DlgNextBT")) {
      EXPECT_FALSE(next->Visible()) << page;
    }
  }
}

TEST_F(NavigationTest, MainMenuHoverLightsOnlyEnabledButtons) {
  TFM_Main& form = Start();
  TImage& quick = *form.IMG_QuickInstallBT;  // 40, 140, 220 x 40
  // The quick install button covers x 40 to 260 and y 140 to 180, edges included. So (40, 180) and
  // (260, 140) light it and (261, 140) does not. The manual button starts at y 190 and stays dark.
  form.IMG_MainMenuDlgBG->MouseMove(40, 180);
  EXPECT_TRUE(quick.Visible());
  EXPECT_FALSE(form.IMG_ViewManualBT->Visible());  // its top is 190
  form.IMG_MainMenuDlgBG->MouseMove(260, 140);
  EXPECT_TRUE(quick.Visible());
  EXPECT_FALSE(form.IMG_ViewManualBT->Visible());
  form.IMG_MainMenuDlgBG->MouseMove(261, 140);
  EXPECT_FALSE(quick.Visible());

  // The close button is disabled in the built-in layout: it never lights.
  form.IMG_MainMenuDlgBG->MouseMove(700, 20);
  EXPECT_FALSE(form.IMG_CloseBT->Visible());
  form.IMG_CloseBT->SetEnabled(true);
  form.IMG_MainMenuDlgBG->MouseMove(700, 20);
  EXPECT_TRUE(form.IMG_CloseBT->Visible());
  // A disabled button keeps whatever visibility it has.
  form.IMG_CloseBT->SetEnabled(false);
  form.IMG_MainMenuDlgBG->MouseMove(0, 0);
  EXPECT_TRUE(form.IMG_CloseBT->Visible());
}

TEST_F(NavigationTest, CompletionAndUSBDriverHover) {
  TFM_Main& form = Start();
  TImage& ok = *form.IMG_InstallCompleteDlgOKBT;  // 634, 422, 65 x 32
  // The OK button starts at x 634, so 633 is outside while the far corner (699, 454) is inside.
  form.IMG_InstallCompleteDlgBG->MouseMove(633, 430);
  EXPECT_FALSE(ok.Visible());
  form.IMG_InstallCompleteDlgBG->MouseMove(699, 454);
  EXPECT_TRUE(ok.Visible());

  // The hint lies at 180, 220; the button at 400, 330 (120 x 30) in page coordinates.
  struct Case {
    int x;
    int y;
    bool lit;
  };
  // In the hint's coordinates the button spans x 220 to 340 and y 110 to 140: 400 − 180 = 220 and
  // 330 − 220 = 110, plus its 120 x 30 size. Both edges are inclusive.
  constexpr std::array<Case, 6> cases{{
      {219, 110, false},
      {220, 110, true},
      {340, 140, true},
      {341, 140, false},
      {300, 109, false},
      {300, 141, false},
  }};
  for (const auto& [x, y, lit] : cases) {
    // The hint receives the mouse moves and lights the USB driver button, which is a separate
    // control.
    form.IMG_InstallUSBDriverHelp->MouseMove(x, y);
    EXPECT_EQ(form.IMG_InstallUSBDriverBT->Visible(), lit) << x << "," << y;
  }
}

}  // namespace
