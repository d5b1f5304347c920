/*
 * Checks how QtWindow's renderer turns the model's forms and controls into Qt widgets and carries
 * changes both ways. The fixture builds a frameless form with a green panel and several named
 * controls inside it; nothing is rendered until the form is shown, after which Widget<W> finds a
 * widget by the control's name under the form's top widget, and Grab reads its pixels. Model
 * setters are checked against the widgets at once, while QTest input is checked against the
 * model's values and events. Pictures come from files that SolidPicture writes into a per-process
 * temporary folder, which the destructor removes.
 */
#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "QtTestApp.h"
#include "ui/Components.h"
#include "ui/qt/QtWindow.h"

namespace {

namespace fs = std::filesystem;

// A wizard-like page: a 720 x 480 form holding a panel with a background picture, a button
// picture, a label, an edit, a combo box and a progress bar.
class QtRendererTest : public ::testing::Test {
 protected:
  // The member order guarantees that app is built from the window's loop, and the window is
  // attached before any control is created.
  QtRendererTest() : window(argc, argv), app(window.Loop()) {
    // The process id keeps apart the folders of test programs run in parallel.
    dir = fs::temp_directory_path() / ("dslsetup_qt_" + std::to_string(::getpid()));
    fs::create_directories(dir);
    window.Attach(app);

    form = &Create<TForm>(app, "FM_Main");
    form->SetCaption("DSL Setup");
    form->SetClientSize(720, 480);
    // No border means a frameless window, which the first test checks.
    form->SetBorderStyle(TBorderStyle::None);
    page = &Create<TPanel>(*form, "PL_PowerLinkHelpDlg");
    page->SetParent(form);
    page->SetBounds(0, 0, 720, 480);
    page->SetBevelOuter(TBevelCut::None);
    // This colour is what shows through wherever a picture is missing, broken or cleared.
    page->SetColor(0x00FF00);  // green, in 0x00BBGGRR
    background = &Create<TImage>(*form, "IMG_PowerLinkHelpDlgBG");
    background->SetParent(page);
    // Covers the top 400 rows, so the point (360, 200) lies on this picture.
    background->SetBounds(0, 0, 720, 400);
    button = &Create<TImage>(*form, "IMG_PowerLinkHelpDlgNextBT");
    button->SetParent(page);
    // Spans x 634 to 698 and y 422 to 453, so the point (650, 430) lies on the button picture.
    button->SetBounds(634, 422, 65, 32);
    label = &Create<TLabel>(*form, "LB_Percent");
    label->SetParent(page);
    label->SetTransparent(true);
    label->SetCaption("(0%)");
    edit = &Create<TEdit>(*form, "ED_DSLVPI");
    edit->SetParent(page);
    edit->SetBounds(100, 410, 80, 21);
    combo = &Create<TComboBox>(*form, "CB_ConnectionType");
    combo->SetParent(page);
    combo->SetStyle(TComboBoxStyle::DropDownList);
    combo->Items().Assign({"Ethernet", "USB"});
    combo->SetBounds(200, 410, 100, 21);
    progress = &Create<TProgressBar>(*form, "PB_CheckHWLinkStatus");
    progress->SetParent(page);
    progress->SetBounds(300, 440, 200, 16);
  }
  ~QtRendererTest() override { fs::remove_all(dir); }

  // Writes a 40 x 30 picture of one colour in the Qt image format named by format and returns its
  // path; whether the save worked is not checked.
  std::string SolidPicture(const std::string& name, QColor color, const char* format) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(color);
    const std::string path = (dir / name).string();
    image.save(QString::fromStdString(path), format);
    return path;
  }

  template <class W>
  W* Widget(const char* name) {
    QWidget* top = window.Renderer().WidgetOf(*form);
    // Gives nullptr while the form has no widget, that is, before it is shown; findChild searches
    // all descendants by object name.
    return top ? top->findChild<W*>(QString::fromLatin1(name)) : nullptr;
  }

  // Uses the form's widget without a null check, so it may only be called after the form is shown.
  QImage Grab() { return window.Renderer().WidgetOf(*form)->grab().toImage(); }

  QApplication& qapp = TestApplication();
  int argc = 1;
  char name[8] = "test_qt";
  char* argv[2] = {name, nullptr};
  QtWindow window;
  TApplication app;
  fs::path dir;
  TForm* form;
  TPanel* page;
  TImage* background;
  TImage* button;
  TLabel* label;
  TEdit* edit;
  TComboBox* combo;
  TProgressBar* progress;
};

TEST_F(QtRendererTest, ShownFormIsAWindowOfTheClientSizeWithAWidgetPerNamedControl) {
  EXPECT_EQ(window.Renderer().WidgetOf(*form), nullptr);  // not rendered before it shows
  form->Show();
  QWidget* top = window.Renderer().WidgetOf(*form);
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->isVisible());
  EXPECT_EQ(top->windowTitle(), "DSL Setup");
  EXPECT_TRUE(top->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_EQ(top->size(), QSize(720, 480));
  // The button picture is not in this list; its widget is checked below through its geometry,
  // which keeps the bounds set in the model.
  for (const char* name : {"PL_PowerLinkHelpDlg", "IMG_PowerLinkHelpDlgBG", "LB_Percent",
                           "ED_DSLVPI", "CB_ConnectionType", "PB_CheckHWLinkStatus"}) {
    EXPECT_NE(Widget<QWidget>(name), nullptr) << name;
  }
  EXPECT_EQ(Widget<QWidget>("IMG_PowerLinkHelpDlgNextBT")->geometry(), QRect(634, 422, 65, 32));
  EXPECT_EQ(Widget<QLabel>("LB_Percent")->text(), "(0%)");
  EXPECT_EQ(Widget<QComboBox>("CB_ConnectionType")->count(), 2);
}

TEST_F(QtRendererTest, GrabShowsPicturesAndAPlainBackgroundWhereAPictureIsMissingOrBroken) {
  // The 40 x 30 red picture stretched to 720 x 400 makes the centre pixel red.
  background->Picture().LoadFromFile(SolidPicture("bg.png", Qt::red, "PNG"));
  background->SetStretch(true);
  // These bytes are not a JPEG, so the button's picture fails to load.
  std::ofstream(dir / "broken.jpg") << "not a jpeg";
  button->Picture().LoadFromFile((dir / "broken.jpg").string());
  form->Show();
  const QImage image = Grab();
  EXPECT_EQ(image.size(), QSize(720, 480));
  EXPECT_EQ(image.pixelColor(360, 200), QColor(Qt::red));    // stretched over 720 x 400
  EXPECT_EQ(image.pixelColor(650, 430), QColor(Qt::green));  // the broken picture: panel shows

  // A picture loaded after showing reaches the widget without another Show.
  button->Picture().LoadFromFile(SolidPicture("bt.bmp", Qt::blue, "BMP"));
  EXPECT_EQ(Grab().pixelColor(650, 430), QColor(Qt::blue));
  background->Picture().Clear();
  // With the background cleared, the green panel shows again.
  EXPECT_EQ(Grab().pixelColor(360, 200), QColor(Qt::green));
}

// Each setter is followed by a check with no event processing in between, so these updates must
// reach the widgets synchronously.
TEST_F(QtRendererTest, ModelChangesReachTheWidgets) {
  form->Show();
  edit->SetText("8");
  EXPECT_EQ(Widget<QLineEdit>("ED_DSLVPI")->text(), "8");
  edit->SetPasswordChar('*');
  EXPECT_EQ(Widget<QLineEdit>("ED_DSLVPI")->echoMode(), QLineEdit::Password);
  label->SetCaption("(42%)");
  EXPECT_EQ(Widget<QLabel>("LB_Percent")->text(), "(42%)");
  progress->SetPosition(42);
  EXPECT_EQ(Widget<QProgressBar>("PB_CheckHWLinkStatus")->value(), 42);
  combo->SetItemIndex(1);
  EXPECT_EQ(Widget<QComboBox>("CB_ConnectionType")->currentText(), "USB");
  // Renaming the selected item changes the text the box shows.
  combo->Items().Set(1, "USB 2.0");
  EXPECT_EQ(Widget<QComboBox>("CB_ConnectionType")->currentText(), "USB 2.0");
  button->SetVisible(false);
  EXPECT_FALSE(Widget<QWidget>("IMG_PowerLinkHelpDlgNextBT")->isVisible());
  button->SetVisible(true);
  EXPECT_TRUE(Widget<QWidget>("IMG_PowerLinkHelpDlgNextBT")->isVisible());
  edit->SetEnabled(false);
  EXPECT_FALSE(Widget<QWidget>("ED_DSLVPI")->isEnabled());
  edit->SetLeft(120);
  EXPECT_EQ(Widget<QWidget>("ED_DSLVPI")->x(), 120);
  page->SetVisible(false);
  // The edit stays visible in the model, but a hidden parent hides its widget.
  EXPECT_FALSE(Widget<QWidget>("ED_DSLVPI")->isVisible());
  form->SetCaption("Setup");
  EXPECT_EQ(window.Renderer().WidgetOf(*form)->windowTitle(), "Setup");
  form->SetBorderStyle(TBorderStyle::Single);
  const auto flags = window.Renderer().WidgetOf(*form)->windowFlags();
  EXPECT_FALSE(flags & Qt::FramelessWindowHint);
  EXPECT_TRUE(flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(flags & Qt::WindowMaximizeButtonHint);
  // Changing window flags hides a Qt top-level widget, so the form's widget has to be shown again
  // for this check to hold.
  EXPECT_TRUE(window.Renderer().WidgetOf(*form)->isVisible());
}

TEST_F(QtRendererTest, ControlsCreatedAndDestroyedAfterRenderingFollow) {
  form->Show();
  auto& dot = Create<TLabel>(*form, "LB_Dot");
  dot.SetCaption(".");
  // Setting a parent after the form is shown creates the widget at once.
  dot.SetParent(page);
  ASSERT_NE(Widget<QLabel>("LB_Dot"), nullptr);
  EXPECT_EQ(Widget<QLabel>("LB_Dot")->text(), ".");
  delete &dot;
  // The model drops its mapping at once, but the Qt widget is only scheduled for deletion.
  EXPECT_EQ(window.Renderer().WidgetOf(dot), nullptr);
  // Runs the pending deferred deletions, so the widget is really gone before the search.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(Widget<QLabel>("LB_Dot"), nullptr);
  delete page;  // its children lose their widgets but stay in the model
  EXPECT_EQ(edit->Parent(), nullptr);
  EXPECT_EQ(window.Renderer().WidgetOf(*edit), nullptr);
  // Giving the edit a parent again builds a fresh widget under the form's widget.
  edit->SetParent(form);
  ASSERT_NE(window.Renderer().WidgetOf(*edit), nullptr);
  EXPECT_EQ(window.Renderer().WidgetOf(*edit)->parentWidget(), window.Renderer().WidgetOf(*form));
}

TEST_F(QtRendererTest, ClicksAndMouseMovesReachTheModelInControlCoordinates) {
  std::vector<std::pair<int, int>> moves;
  int clicks = 0;
  background->OnMouseMove = [&](TComponent*, int x, int y) { moves.push_back({x, y}); };
  button->OnClick = [&](TComponent*) { ++clicks; };
  form->Show();
  // The handler gets the point relative to the control, here the same (30, 40) as relative to the
  // widget.
  QTest::mouseMove(Widget<QWidget>("IMG_PowerLinkHelpDlgBG"), QPoint(30, 40));
  ASSERT_FALSE(moves.empty());
  EXPECT_EQ(moves.back(), std::make_pair(30, 40));

  // The shown button takes the moves over it; the background hears none of them.
  const std::size_t before = moves.size();
  QTest::mouseMove(Widget<QWidget>("IMG_PowerLinkHelpDlgNextBT"), QPoint(5, 5));
  EXPECT_EQ(moves.size(), before);
  // One click gives exactly one OnClick.
  QTest::mouseClick(Widget<QWidget>("IMG_PowerLinkHelpDlgNextBT"), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);

  // A disabled picture passes the mouse on to what lies below.
  button->SetEnabled(false);
  // The click is sent to the button's own widget, yet the count stays at one.
  QTest::mouseClick(Widget<QWidget>("IMG_PowerLinkHelpDlgNextBT"), Qt::LeftButton);
  EXPECT_EQ(clicks, 1);
}

TEST_F(QtRendererTest, TypedTextGoesThroughTheModelsChangeEventsAndFilter) {
  std::vector<std::string> seen;
  // Keeps only digits: it deletes the first non-digit and sets the text back, which fires OnChange
  // again with the filtered text.
  edit->OnChange = [&](TComponent* sender) {
    auto* box = sender->As<TEdit>();
    seen.push_back(box->Text());
    const auto bad = box->Text().find_first_not_of("0123456789");
    if (bad != std::string::npos) box->SetText(std::string(box->Text()).erase(bad, 1));
  };
  // A limit of three characters, which must also stop typing in the widget.
  edit->SetMaxLength(3);
  form->Show();
  auto* line = Widget<QLineEdit>("ED_DSLVPI");
  QTest::keyClicks(line, "1a23");
  EXPECT_EQ(edit->Text(), "123");
  EXPECT_EQ(line->text(), "123");
  // Typing "1a23" gives "1", then "1a", whose filter sets "1" and so reports "1" again, then "12"
  // and "123".
  EXPECT_EQ(seen, (std::vector<std::string>{"1", "1a", "1", "12", "123"}));
  QTest::keyClicks(line, "4");  // beyond the maximum length
  EXPECT_EQ(edit->Text(), "123");
  // The widget refuses the fourth digit, so both model and widget keep "123".
  EXPECT_EQ(line->text(), "123");
}

TEST_F(QtRendererTest, UserSelectionInAComboBoxFiresChangeProgramSelectionDoesNot) {
  int changes = 0;
  combo->OnChange = [&](TComponent*) { ++changes; };
  // Selected before showing, so the widget starts on item 0 and a single Down key moves it to
  // "USB".
  combo->SetItemIndex(0);
  form->Show();
  QTest::keyClick(Widget<QComboBox>("CB_ConnectionType"), Qt::Key_Down);
  EXPECT_EQ(combo->ItemIndex(), 1);
  EXPECT_EQ(changes, 1);
  // A selection made by the program updates the widget but fires no OnChange.
  combo->SetItemIndex(0);
  EXPECT_EQ(Widget<QComboBox>("CB_ConnectionType")->currentIndex(), 0);
  EXPECT_EQ(changes, 1);
}

TEST_F(QtRendererTest, ButtonClickEndsAModalForm) {
  auto& dialog = Create<TForm>(app, "TFM_PasswordDlg");
  dialog.SetClientSize(300, 120);
  auto& ok = Create<TButton>(dialog, "BT_OK");
  ok.SetParent(&dialog);
  // Clicking the button takes this modal result and ends the modal form.
  ok.SetModalResult(mrOk);
  // Posted before ShowModal blocks, so it runs inside the modal loop, once the dialog's widgets
  // exist.
  app.EventLoop().Post([&] {
    auto* widget = window.Renderer().WidgetOf(ok);
    ASSERT_NE(widget, nullptr);
    QTest::mouseClick(widget, Qt::LeftButton);
  });
  // Returns the clicked button's result and leaves both the model form and its widget hidden.
  EXPECT_EQ(dialog.ShowModal(), mrOk);
  EXPECT_FALSE(dialog.Visible());
  EXPECT_FALSE(window.Renderer().WidgetOf(dialog)->isVisible());
}

TEST_F(QtRendererTest, ClosingTheWindowClosesTheMainForm) {
  app.SetMainForm(form);
  form->Show();
  // Closing the Qt window, as the user would, hides the main form and terminates the application.
  window.Renderer().WidgetOf(*form)->close();
  EXPECT_FALSE(form->Visible());
  EXPECT_TRUE(app.Terminated());
}

TEST_F(QtRendererTest, FocusFollowsTheModelAndTabWalksTheModelsTabOrder) {
  auto& second = Create<TEdit>(*form, "ED_DSLVCI");
  second.SetParent(page);
  second.SetBounds(400, 410, 60, 21);
  second.SetTabOrder(0);  // before ED_DSLVPI and the combo box
  std::string log;
  edit->OnEnter = [&](TComponent*) { log += "enter VPI;"; };
  edit->OnExit = [&](TComponent*) { log += "exit VPI;"; };
  form->Show();
  QWidget* top = window.Renderer().WidgetOf(*form);
  ASSERT_TRUE(QTest::qWaitForWindowActive(top));

  edit->SetFocus();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Widget<QWidget>("ED_DSLVPI")->hasFocus(); }));
  // Tab follows the model's order (ED_DSLVCI, ED_DSLVPI, then the combo box), so from the edit it
  // moves to the combo box.
  QTest::keyClick(Widget<QWidget>("ED_DSLVPI"), Qt::Key_Tab);
  EXPECT_EQ(form->ActiveControl(), combo);
  EXPECT_TRUE(QTest::qWaitFor([&] { return Widget<QWidget>("CB_ConnectionType")->hasFocus(); }));
  QTest::keyClick(Widget<QWidget>("CB_ConnectionType"), Qt::Key_Tab);
  EXPECT_EQ(form->ActiveControl(), &second);  // wraps around to the first in tab order
  // One enter from SetFocus and one exit from the first Tab; the second Tab only passes between
  // other controls.
  EXPECT_EQ(log, "enter VPI;exit VPI;");

  // The user clicking into a box moves the model's focus.
  QTest::mouseClick(Widget<QWidget>("ED_DSLVPI"), Qt::LeftButton);
  EXPECT_EQ(form->ActiveControl(), edit);
}

TEST_F(QtRendererTest, PostedNextControlRequestMovesTheWidgetFocus) {
  form->Show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window.Renderer().WidgetOf(*form)));
  edit->SetFocus();
  // The request is posted, so the focus moves only once qWaitFor processes events.
  form->PostNextControl();
  EXPECT_TRUE(QTest::qWaitFor([&] { return Widget<QWidget>("CB_ConnectionType")->hasFocus(); }));
  EXPECT_EQ(form->ActiveControl(), combo);
}

}  // namespace

namespace {

// Every kind renders (with odd values where a kind has them) and draws without failing.
TEST_F(QtRendererTest, EveryKindRendersAndDraws) {
  // The static_casts below pick controls by their place in this list: 2 is the memo, 3 the list
  // box, 6 the radio group, 11 the status bar and 12 the list view.
  std::vector<TControl*> controls = {
      &Create<TStaticText>(*form, "ST"),  &Create<TMaskEdit>(*form, "ME"),
      &Create<TMemo>(*form, "MM"),        &Create<TListBox>(*form, "LBX"),
      &Create<TCheckBox>(*form, "CHK"),   &Create<TRadioButton>(*form, "RB"),
      &Create<TRadioGroup>(*form, "RG"),  &Create<TGroupBox>(*form, "GB"),
      &Create<TButton>(*form, "BT"),      &Create<TBitBtn>(*form, "BB"),
      &Create<TSpeedButton>(*form, "SB"), &Create<TStatusBar>(*form, "STB"),
      &Create<TListView>(*form, "LV"),    &Create<TPageControl>(*form, "PC"),
      &Create<TTabSheet>(*form, "TS"),    &Create<TDrawGrid>(*form, "DG"),
      &Create<TScrollBox>(*form, "SCB"),  &Create<TCheckListBox>(*form, "CLB"),
      &Create<TRichEdit>(*form, "RE"),    &Create<TDateTimePicker>(*form, "DTP"),
      &Create<TTreeView>(*form, "TV"),    &Create<TToolBar>(*form, "TB"),
      &Create<TCoolBar>(*form, "CB"),     &Create<TPageScroller>(*form, "PS"),
  };
  for (TControl* control : controls) {
    control->SetParent(page);
    control->SetBounds(10, 10, -5, 20);  // a negative width draws as nothing
    control->SetColor(clBtnFace);
    control->SetFontCharset(204);
  }
  // CR LF line ends in the model come out as plain newlines in the widget.
  static_cast<TMemo*>(controls[2])->SetText("line 1\r\nline 2");
  static_cast<TListBox*>(controls[3])->Items().Assign({"a", "b"});
  auto* group = static_cast<TRadioGroup*>(controls[6]);
  group->Items().Assign({"Off", "On", "Auto"});
  // Three items in two columns leave the second column one short.
  group->SetColumns(2);
  group->SetItemIndex(2);
  static_cast<TStatusBar*>(controls[11])->AddPanel("ready");
  auto* view = static_cast<TListView*>(controls[12]);
  view->AddColumn("Name");
  view->AddSubItem(view->AddRow("SSID"), "home");
  form->Show();
  for (TControl* control : controls) {
    EXPECT_NE(window.Renderer().WidgetOf(*control), nullptr) << control->Name();
  }
  EXPECT_EQ(Grab().size(), QSize(720, 480));
  EXPECT_EQ(Widget<QPlainTextEdit>("MM")->toPlainText(), "line 1\nline 2");
}

TEST_F(QtRendererTest, ClicksOnChoicesGoThroughTheModel) {
  auto& check = Create<TCheckBox>(*form, "CHK");
  check.SetParent(page);
  auto& group = Create<TRadioGroup>(*form, "RG");
  group.SetParent(page);
  group.SetBounds(10, 10, 200, 100);
  group.Items().Assign({"Disabled", "Enabled"});
  auto& list = Create<TListBox>(*form, "LBX");
  list.SetParent(page);
  list.Items().Assign({"English", "Deutsch"});
  int groupClicks = 0;
  group.OnClick = [&](TComponent*) { ++groupClicks; };
  form->Show();

  // Clicking the Qt box changes the model's Checked.
  Widget<QCheckBox>("CHK")->click();
  EXPECT_TRUE(check.Checked());
  // The group shows one radio button per item inside a group box.
  auto buttons = Widget<QGroupBox>("RG")->findChildren<QRadioButton*>();
  ASSERT_EQ(buttons.size(), 2);
  buttons[1]->click();
  EXPECT_EQ(group.ItemIndex(), 1);
  buttons[1]->click();  // clicking the chosen one again keeps it chosen
  EXPECT_TRUE(buttons[1]->isChecked());
  // OnClick counted once: the repeated click on the chosen item does not fire it.
  EXPECT_EQ(groupClicks, 1);
  // A choice made by the program moves the check mark between the buttons.
  group.SetItemIndex(0);
  EXPECT_TRUE(buttons[0]->isChecked());
  EXPECT_FALSE(buttons[1]->isChecked());
  // Choosing a row in the list widget sets the model's index.
  Widget<QListWidget>("LBX")->setCurrentRow(1);
  EXPECT_EQ(list.ItemIndex(), 1);
}

}  // namespace

namespace {

// Keys reach the form before the focused widget; what the form takes, the widget never sees.
// Modifiers come along, and the form's own window gets the keys when no control has the focus.
TEST_F(QtRendererTest, KeysGoToTheFormFirstWhereverTheFocusIs) {
  struct Seen {
    TKeyCode key;
    TShiftState shift;
  };
  std::vector<Seen> seen;
  form->OnKeyDown = [&](TComponent* sender, TKeyCode& key, TShiftState shift) {
    EXPECT_EQ(sender, form);
    seen.push_back({key, shift});
    // Setting the key to kKeyNone takes it, so the widget never gets 'X', Return, or any key with
    // Alt.
    if (key == 'X' || key == kKeyReturn || (shift & ssAlt)) key = kKeyNone;
  };
  form->Show();
  edit->SetFocus();
  QApplication::processEvents();
  auto* line = Widget<QLineEdit>("ED_DSLVPI");
  ASSERT_TRUE(line->hasFocus());
  QTest::keyClicks(line, "axb");
  // 'x' was taken by the form, so only "ab" reaches the edit.
  EXPECT_EQ(edit->Text(), "ab");
  QTest::keyClick(line, Qt::Key_Return, Qt::ShiftModifier);
  // Taken by the Alt rule, and recorded with both Alt and Ctrl.
  QTest::keyClick(line, Qt::Key_B, Qt::AltModifier | Qt::ControlModifier);
  QTest::keyClick(line, Qt::Key_Escape);
  QTest::keyClick(line, Qt::Key_F1);  // not a key forms are offered
  // With no control focused, the form's own widget gets the focus, and the Space key below goes to
  // the form.
  form->FocusControl(nullptr);
  QApplication::processEvents();
  QWidget* top = window.Renderer().WidgetOf(*form);
  EXPECT_TRUE(top->hasFocus());
  QTest::keyClick(top, Qt::Key_Space);
  // Letters arrive as capital key codes; F1 never reaches the handler, while Escape and Space are
  // seen but not taken.
  const std::vector<std::pair<TKeyCode, TShiftState>> expected = {
      {'A', 0},        {'X', 0},      {'B', 0}, {kKeyReturn, ssShift}, {'B', ssAlt | ssCtrl},
      {kKeyEscape, 0}, {kKeySpace, 0}};
  std::vector<std::pair<TKeyCode, TShiftState>> got;
  for (const Seen& s : seen) got.emplace_back(s.key, s.shift);
  EXPECT_EQ(got, expected);
  EXPECT_EQ(edit->Text(), "ab");
}

// A picture may have the keyboard while no control is active: its widget takes the window's
// keys (and a screen reader's attention); an active control, or its going, ends that.
TEST_F(QtRendererTest, APictureWithTheKeyboardHasTheWindowsFocus) {
  std::vector<TKeyCode> seen;
  form->OnKeyDown = [&](TComponent*, TKeyCode& key, TShiftState) { seen.push_back(key); };
  form->Show();
  edit->SetFocus();
  QApplication::processEvents();
  form->FocusControl(nullptr);
  // With no active control, the picture becomes the key target and its widget takes the focus.
  form->SetKeyTarget(button);
  QApplication::processEvents();
  QWidget* picture = window.Renderer().WidgetOf(*button);
  EXPECT_TRUE(picture->hasFocus());
  QTest::keyClick(picture, Qt::Key_Space);
  EXPECT_EQ(seen, std::vector<TKeyCode>{kKeySpace});
  // Focusing a control clears the key target.
  edit->SetFocus();
  QApplication::processEvents();
  EXPECT_EQ(form->KeyTarget(), nullptr);
  EXPECT_TRUE(Widget<QLineEdit>("ED_DSLVPI")->hasFocus());
  form->FocusControl(nullptr);
  form->SetKeyTarget(button);
  // Deleting the target picture clears the key target, and the focus falls back to the form's
  // widget.
  delete button;
  EXPECT_EQ(form->KeyTarget(), nullptr);
  QApplication::processEvents();
  EXPECT_TRUE(window.Renderer().WidgetOf(*form)->hasFocus());
}

// A form without a key handler leaves every key to its widgets; Tab still walks the fields.
TEST_F(QtRendererTest, WithoutAKeyHandlerTheWidgetsKeepTheirKeys) {
  form->Show();
  edit->SetFocus();
  QApplication::processEvents();
  // The space reaches the edit, as no form handler takes it.
  QTest::keyClicks(Widget<QLineEdit>("ED_DSLVPI"), "8 35");
  EXPECT_EQ(edit->Text(), "8 35");
  QTest::keyClick(Widget<QLineEdit>("ED_DSLVPI"), Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(form->ActiveControl(), combo);
}

// The hint is what screen readers read; only fields show it as a tooltip, and the parts of a
// box of fields without their own hint are named by the box.
TEST_F(QtRendererTest, HintsAreAccessibleNamesAndOnlyFieldsHaveTooltips) {
  TPanel& box = Create<TPanel>(*form, "PL_WANIPAddressEdit");
  box.SetParent(page);
  box.SetBounds(400, 300, 160, 24);
  TEdit& part = Create<TEdit>(*form, "ED_Part");
  // The part sits inside the box and has no hint of its own.
  part.SetParent(&box);
  background->SetHint("Connect the power");
  edit->SetHint("VPI");
  box.SetHint("IP address");
  form->Show();
  QWidget* picture = window.Renderer().WidgetOf(*background);
  EXPECT_EQ(picture->accessibleName(), "Connect the power");
  // A picture's hint becomes its accessible name and description, but never its tooltip.
  EXPECT_EQ(picture->accessibleDescription(), "Connect the power");
  EXPECT_TRUE(picture->toolTip().isEmpty());
  QWidget* field = window.Renderer().WidgetOf(*edit);
  EXPECT_EQ(field->accessibleName(), "VPI");
  EXPECT_EQ(field->toolTip(), "VPI");
  QWidget* partWidget = window.Renderer().WidgetOf(part);
  // The part borrows the box's hint as its name and tooltip, while the box's own widget has no
  // tooltip.
  EXPECT_EQ(partWidget->accessibleName(), "IP address");
  EXPECT_EQ(partWidget->toolTip(), "IP address");
  EXPECT_TRUE(window.Renderer().WidgetOf(box)->toolTip().isEmpty());
  // Later changes follow, the box's to its parts too.
  box.SetHint("Gateway");
  // The new box hint must reach the part, and an empty hint clears both the name and the tooltip
  // of the edit.
  edit->SetHint("");
  EXPECT_EQ(partWidget->accessibleName(), "Gateway");
  EXPECT_TRUE(field->accessibleName().isEmpty());
  EXPECT_TRUE(field->toolTip().isEmpty());
}

}  // namespace
