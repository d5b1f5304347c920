#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QTest>
#include <QWidget>
#include <string>
#include <vector>

#include "LookWindow.h"

namespace {

int VisiblePage(const TFM_Main& form) {
  for (int page = 0; page < TFM_Main::kPageCount; ++page) {
    if (form.Page(page)->Visible()) return page;
  }
  return -1;
}

// The English wizard with the page work that talks to the modem left out, as the modem's
// modules and the chosen protocol would leave it.
class KeyboardWizard {
 public:
  KeyboardWizard() : window(kProgramFolder, kLanguages[0].id, true) {
    Form().ModemModules = "DSL,WAP,VOIP";
    Form().SelectedProtocolLabel = "Dynamic IP";
  }

  TFM_Main& Form() { return window.Form(); }

  // Puts the wizard on `page` as if walked there through `stack`.
  void Open(std::vector<int> stack, int page) {
    Form().PageStack() = std::move(stack);
    Form().ShowPage(page);
    QApplication::processEvents();
  }

  // Presses a key where the user's keys go: the window's focused widget, or the window.
  void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QWidget* form = window.WidgetOf(Form());
    QWidget* target = form->focusWidget() ? form->focusWidget() : form;
    QTest::keyClick(target, key, modifiers);
    QApplication::processEvents();
  }

  // Types `text` where the user's keys go.
  void Type(const char* text) {
    QWidget* form = window.WidgetOf(Form());
    QWidget* target = form->focusWidget() ? form->focusWidget() : form;
    QTest::keyClicks(target, text);
    QApplication::processEvents();
  }

  // Gives `control` the focus as a click would.
  void Focus(TWinControl& control) {
    Form().FocusControl(&control);
    QApplication::processEvents();
    ASSERT_TRUE(window.WidgetOf(control)->hasFocus()) << control.Name();
  }

  std::string FocusName() {
    TWinControl* active = Form().ActiveControl();
    return active ? active->Name() : "";
  }

  LookWindow window;
};

TEST(KeyboardTest, KeysPressTheButtonsOfThePageInView) {
  const struct Case {
    const char* what;
    std::vector<int> stack;
    int page;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    int reached;
    bool closed;
  } cases[] = {
      {"Return on the main menu starts", {0}, 0, Qt::Key_Return, Qt::NoModifier, 1, false},
      {"keypad Enter is Return", {0, 1}, 1, Qt::Key_Enter, Qt::NoModifier, 2, false},
      {"Return is Next", {0, 1}, 1, Qt::Key_Return, Qt::NoModifier, 2, false},
      {"Shift+Return is Next too", {0, 1}, 1, Qt::Key_Return, Qt::ShiftModifier, 2, false},
      {"Ctrl+Return is not", {0, 1}, 1, Qt::Key_Return, Qt::ControlModifier, 1, false},
      {"Alt+B is Back", {0, 1, 2}, 2, Qt::Key_B, Qt::AltModifier, 1, false},
      {"B alone is not", {0, 1, 2}, 2, Qt::Key_B, Qt::NoModifier, 2, false},
      {"Alt+Shift+B is not",
       {0, 1, 2},
       2,
       Qt::Key_B,
       Qt::AltModifier | Qt::ShiftModifier,
       2,
       false},
      {"Next after the ISP page", {0, 1, 2, 3, 4, 6}, 6, Qt::Key_Return, Qt::NoModifier, 9, false},
      {"Next after the PPP page", {0, 1, 3, 4, 6, 8}, 8, Qt::Key_Return, Qt::NoModifier, 9, false},
      {"Escape is Exit", {0, 1, 2, 3, 4, 6, 9}, 9, Qt::Key_Escape, Qt::NoModifier, 9, true},
      {"Escape on the main menu is its close button",
       {0},
       0,
       Qt::Key_Escape,
       Qt::NoModifier,
       0,
       true},
      {"the main menu has no Back", {0}, 0, Qt::Key_B, Qt::AltModifier, 0, false},
      {"the last page has no Exit", {0, 14}, 14, Qt::Key_Escape, Qt::NoModifier, 14, false},
      {"the last page has no Back", {0, 14}, 14, Qt::Key_B, Qt::AltModifier, 14, false},
      {"Return on the last page is OK", {0, 14}, 14, Qt::Key_Return, Qt::NoModifier, 14, true},
      {"the search page has no buttons", {0, 1, 3, 4}, 5, Qt::Key_Return, Qt::NoModifier, 5, false},
      {"nor Exit", {0, 1, 3, 4}, 5, Qt::Key_Escape, Qt::NoModifier, 5, false},
      {"the apply page has no Exit", {0, 12}, 13, Qt::Key_Escape, Qt::NoModifier, 13, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyboardWizard wizard;
    wizard.Open(c.stack, c.page);
    std::vector<bool> lit;
    for (TImage* button : wizard.Form().KeyboardButtons(c.page)) lit.push_back(button->Visible());
    wizard.Press(c.key, c.modifiers);
    EXPECT_EQ(VisiblePage(wizard.Form()), c.reached);
    EXPECT_EQ(wizard.Form().Closed(), c.closed);
    const auto& messages = wizard.window.Dialogs().messages;
    EXPECT_TRUE(messages.empty()) << messages.front().text;
    // The pressed button lit while it ran and is as it was again.
    std::vector<bool> after;
    for (TImage* button : wizard.Form().KeyboardButtons(c.page)) after.push_back(button->Visible());
    EXPECT_EQ(after, lit);
  }
}

// Return in a field presses Next as well: the password check of the PPP page answers.
TEST(KeyboardTest, ReturnInAFieldRunsNextWithItsChecks) {
  KeyboardWizard wizard;
  wizard.Open({0, 1, 3, 4, 6, 8}, 8);
  wizard.Focus(*wizard.Form().ED_PPPPassword);
  wizard.Type("secret");
  wizard.Press(Qt::Key_Return);
  ASSERT_EQ(wizard.window.Dialogs().messages.size(), 1u);
  EXPECT_EQ(wizard.window.Dialogs().messages.front().text, ApplicationErrors.Text(9));
  EXPECT_EQ(VisiblePage(wizard.Form()), 8);
  EXPECT_EQ(wizard.Form().ED_PPPPassword->Text(), "secret");
}

// Held down, Return presses Next once: the repeats do not race through the pages.
TEST(KeyboardTest, AHeldKeyPressesOnce) {
  KeyboardWizard wizard;
  wizard.Open({0, 1}, 1);
  QWidget* form = wizard.window.WidgetOf(wizard.Form());
  QKeyEvent first(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", false);
  QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, "\r", true);
  QApplication::sendEvent(form, &first);
  QApplication::sendEvent(form, &repeat);
  QApplication::processEvents();
  EXPECT_EQ(VisiblePage(wizard.Form()), 2);
}

// Tab walks the page's fields top to bottom, a column at a time, then on to the buttons.
TEST(KeyboardTest, TabWalksTheFieldsOfThePageInView) {
  const struct Case {
    int page;
    std::vector<std::string> order;
  } cases[] = {
      {6,
       {"CB_CountrySelector", "CB_ISPSelector", "CB_DSLProtocol", "CB_DSLEncapulation", "ED_DSLVPI",
        "ED_DSLVCI", "ED_DSLMTU"}},
      {8, {"ED_PPPUsername", "ED_PPPPassword", "ED_PPPConfirmPassword"}},
      {10, {"ED_SSID", "CB_Channel", "CB_EncryptionType", "ED_EncryptionKey"}},
      {12,
       {"ED_VOIPSIPServerAddress", "ED_Line1PhoneNumber", "ED_Line1UserName", "ED_Line1Password",
        "ED_Line2PhoneNumber", "ED_Line2UserName", "ED_Line2Password"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("page " + std::to_string(c.page));
    KeyboardWizard wizard;
    TFM_Main& form = wizard.Form();
    // Every field the page work may show.
    for (const std::string& name : c.order) form.Control(name)->Show();
    wizard.Open({0, c.page}, c.page);
    wizard.Focus(*form.Control(c.order.front())->As<TWinControl>());
    std::vector<std::string> walked{wizard.FocusName()};
    for (std::size_t i = 1; i < c.order.size(); ++i) {
      wizard.Press(Qt::Key_Tab);
      walked.push_back(wizard.FocusName());
    }
    EXPECT_EQ(walked, c.order);
    // On to the picture buttons, and back to the last field.
    wizard.Press(Qt::Key_Tab);
    EXPECT_EQ(wizard.FocusName(), "");
    EXPECT_NE(form.KeyButton(), nullptr);
    wizard.Press(Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(wizard.FocusName(), c.order.back());
    EXPECT_EQ(form.KeyButton(), nullptr);
  }
}

// Where the keyboard is: the picture button it lit, or the field with the focus.
std::string Where(KeyboardWizard& wizard) {
  if (TImage* button = wizard.Form().KeyButton()) {
    EXPECT_TRUE(button->Visible()) << button->Name() << " has the keyboard but is dark";
    EXPECT_EQ(wizard.Form().ActiveControl(), nullptr) << "a field keeps the focus";
    // Its picture has the window's keys, so a screen reader reads the button's name.
    const QWidget* widget = wizard.window.WidgetOf(*button);
    EXPECT_TRUE(widget->hasFocus()) << button->Name();
    EXPECT_FALSE(widget->accessibleName().isEmpty()) << button->Name();
    return button->Name();
  }
  return wizard.FocusName();
}

// Tab goes on from the page's last field through its picture buttons, left to right, each lit
// while it has the keyboard, and back to the first field; Shift+Tab walks back.
TEST(KeyboardTest, TabLightsThePictureButtonsAfterTheFields) {
  const struct Case {
    const char* what;
    int page;
    const char* start;  // the field focused first, or none
    Qt::KeyboardModifiers modifiers;
    std::vector<std::string> walk;
  } cases[] = {
      {"after the fields",
       8,
       "ED_PPPConfirmPassword",
       Qt::NoModifier,
       {"IMG_PPPSettingDlgExitBT", "IMG_PPPSettingDlgBackBT", "IMG_PPPSettingDlgNextBT",
        "ED_PPPUsername", "ED_PPPPassword"}},
      {"backwards from the first field",
       8,
       "ED_PPPUsername",
       Qt::ShiftModifier,
       {"IMG_PPPSettingDlgNextBT", "IMG_PPPSettingDlgBackBT", "IMG_PPPSettingDlgExitBT",
        "ED_PPPConfirmPassword"}},
      {"a page without fields",
       1,
       nullptr,
       Qt::NoModifier,
       {"IMG_PowerLinkHelpDlgExitBT", "IMG_PowerLinkHelpDlgBackBT", "IMG_PowerLinkHelpDlgNextBT",
        "IMG_PowerLinkHelpDlgExitBT"}},
      {"the main menu",
       0,
       "CB_Language",
       Qt::NoModifier,
       {"IMG_QuickInstallBT", "IMG_ViewManualBT", "IMG_ViewQIGBT", "IMG_AcrobatBT",
        "IMG_TechnicalSupportBT", "IMG_CloseBT", "CB_Language"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    KeyboardWizard wizard;
    TFM_Main& form = wizard.Form();
    form.CB_Language->Show();
    wizard.Open({0, c.page}, c.page);
    if (c.start) wizard.Focus(*form.Control(c.start)->As<TWinControl>());
    std::vector<std::string> walked;
    for (std::size_t i = 0; i < c.walk.size(); ++i) {
      wizard.Press(Qt::Key_Tab, c.modifiers);
      walked.push_back(Where(wizard));
    }
    EXPECT_EQ(walked, c.walk);
    // Only the button with the keyboard is lit.
    for (TImage* button : form.KeyboardButtons(c.page)) {
      EXPECT_EQ(button->Visible(), button == form.KeyButton()) << button->Name();
    }
  }
}

// Return or Space presses the lit button, whichever it is; typing reaches no field meanwhile.
TEST(KeyboardTest, ReturnAndSpacePressTheLitButton) {
  const struct Case {
    Qt::Key key;
    int tabs;  // from the last field: 1 Exit, 2 Back, 3 Next
    int reached;
    bool closed;
  } cases[] = {{Qt::Key_Return, 2, 6, false},
               {Qt::Key_Space, 2, 6, false},
               {Qt::Key_Space, 3, 9, false},
               {Qt::Key_Return, 1, 8, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.tabs) + " tabs");
    KeyboardWizard wizard;
    TFM_Main& form = wizard.Form();
    wizard.Open({0, 1, 3, 4, 6, 8}, 8);
    wizard.Focus(*form.ED_PPPConfirmPassword);
    for (int i = 0; i < c.tabs; ++i) wizard.Press(Qt::Key_Tab);
    ASSERT_NE(form.KeyButton(), nullptr);
    wizard.Type("typed");
    EXPECT_EQ(form.ED_PPPConfirmPassword->Text(), "");
    TImage* pressed = form.KeyButton();
    wizard.Press(c.key);
    EXPECT_EQ(VisiblePage(form), c.reached);
    EXPECT_EQ(form.Closed(), c.closed);
    EXPECT_FALSE(pressed->Visible());
    EXPECT_EQ(form.KeyButton(), nullptr);
  }
}

bool IsInput(const TControl& control) {
  return control.Is<TCustomEdit>() || control.Is<TComboBox>() || control.Is<TListBox>();
}

void CollectControls(const TWinControl& parent, std::vector<const TControl*>& out) {
  for (int i = 0; i < parent.ControlCount(); ++i) {
    const TControl* control = parent.Controls(i);
    out.push_back(control);
    if (const auto* container = control->As<TWinControl>()) CollectControls(*container, out);
  }
}

// Screen readers read every page's words and every field's caption from the hints; only the
// fields show their hint as a tooltip.
TEST(KeyboardTest, HintsAreAccessibleNamesAndFieldTooltips) {
  for (const Language& language : kLanguages) {
    SCOPED_TRACE(language.name);
    LookWindow shipped(kProgramFolder, language.id);
    for (int page = 0; page < TFM_Main::kPageCount; ++page) {
      std::vector<const TControl*> controls;
      CollectControls(*shipped.Form().Page(page), controls);
      int inputs = 0;
      for (const TControl* control : controls) {
        SCOPED_TRACE(control->Name());
        const QWidget* widget = shipped.WidgetOf(*control);
        ASSERT_NE(widget, nullptr);
        const QString hint = QString::fromStdString(control->Hint());
        if (IsInput(*control)) {
          ++inputs;
          // A part of an address box is named by the box.
          const QString name =
              hint.isEmpty() ? QString::fromStdString(control->Parent()->Hint()) : hint;
          EXPECT_FALSE(name.isEmpty());
          EXPECT_EQ(widget->accessibleName(), name);
          EXPECT_EQ(widget->accessibleDescription(), name);
          EXPECT_EQ(widget->toolTip(), name);
        } else {
          EXPECT_EQ(widget->accessibleName(), hint);
          EXPECT_EQ(widget->accessibleDescription(), hint);
          EXPECT_TRUE(widget->toolTip().isEmpty()) << widget->toolTip().toStdString();
        }
      }
      const TControl* background =
          shipped.Form().Control(std::string("IMG_") + (TFM_Main::PageName(page) + 3) + "BG");
      ASSERT_NE(background, nullptr) << page;
      EXPECT_GT(background->Hint().size(), 10u) << "page " << page;
      if (page == 7) {
        EXPECT_GE(inputs, 4);  // the parts of the four address boxes
      }
    }
  }
}

}  // namespace
