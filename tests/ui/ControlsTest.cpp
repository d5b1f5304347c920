/*
 * Tests the behaviour of single controls through their setters and events: when OnChange or
 * OnClick fire and when they stay silent, and how indexes and positions are clamped or reset. It
 * also covers auto-sizing labels, modal results, list-view and status-bar storage, menu items, and
 * timers driven by a fake event loop. Program-side setters and user-side calls such as UserSelect
 * and UserSetText are kept apart, and only the user-side calls fire change events on combo boxes.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/VirtualEventLoop.h"
#include "ui/Components.h"

namespace {

// OnChange fires only when the text actually changes. A handler may call SetText again, which
// re-enters the handler with the corrected text.
TEST(Edit, ChangeFiresOnlyForADifferentTextAndMayRewriteTheText) {
  TComponent root(nullptr);
  auto& edit = Create<TEdit>(root, "ED_DSLVPI");
  std::vector<std::string> seen;
  // A filter like the keystroke check: drops a non-digit, which re-runs the handler once.
  edit.OnChange = [&](TComponent* sender) {
    auto& box = *sender->As<TEdit>();
    seen.push_back(box.Text());
    const auto bad = box.Text().find_first_not_of("0123456789");
    if (bad != std::string::npos) box.SetText(std::string(box.Text()).erase(bad, 1));
  };
  edit.SetText("1a2");
  EXPECT_EQ(edit.Text(), "12");
  EXPECT_EQ(seen, (std::vector<std::string>{"1a2", "12"}));
  edit.SetText("12");
  EXPECT_EQ(seen.size(), 2u);
}

// The old std::function is copied before being replaced; the new handler runs first and then the
// saved one.
TEST(Edit, HandlerChainKeepsThePreviousHandler) {
  TComponent root(nullptr);
  auto& edit = Create<TEdit>(root, "ED_SSID");
  std::string calls;
  edit.OnChange = [&](TComponent*) { calls += "first;"; };
  auto previous = edit.OnChange;
  edit.OnChange = [&, previous](TComponent* sender) {
    calls += "second;";
    if (previous) previous(sender);
  };
  edit.SetText("x");
  EXPECT_EQ(calls, "second;first;");
}

// MaxLength does not cut text set by the program, and a negative value is stored as 0.
TEST(Edit, MaxLengthLimitsOnlyTheUserNotTheProgram) {
  TComponent root(nullptr);
  auto& edit = Create<TEdit>(root, "ED_DSLMTU");
  edit.SetMaxLength(4);
  edit.SetText("123456");
  EXPECT_EQ(edit.Text(), "123456");
  edit.SetMaxLength(-3);
  EXPECT_EQ(edit.MaxLength(), 0);
}

// SetItemIndex fires nothing, and an index out of range resets to -1 and clears the text. SetText
// selects the matching item ignoring case, editing the selected item updates the text, and
// deleting it resets the index. None of these steps counts as a change.
TEST(ComboBox, ProgramSelectionIsSilentUserSelectionFiresChange) {
  TComponent root(nullptr);
  auto& combo = Create<TComboBox>(root, "CB_ConnectionType");
  combo.SetStyle(TComboBoxStyle::DropDownList);
  combo.Items().Add("Ethernet");
  combo.Items().Add("USB");
  int changes = 0;
  combo.OnChange = [&](TComponent*) { ++changes; };

  combo.SetItemIndex(1);
  EXPECT_EQ(combo.Text(), "USB");
  EXPECT_EQ(changes, 0);
  combo.UserSelect(0);
  EXPECT_EQ(combo.ItemIndex(), 0);
  EXPECT_EQ(changes, 1);

  combo.SetItemIndex(5);
  EXPECT_EQ(combo.ItemIndex(), -1);
  EXPECT_EQ(combo.Text(), "");
  combo.SetText("usb");
  EXPECT_EQ(combo.ItemIndex(), 1);
  combo.Items().Set(1, "USB 2.0");
  EXPECT_EQ(combo.Text(), "USB 2.0");
  combo.Items().Delete(1);
  EXPECT_EQ(combo.ItemIndex(), -1);
  combo.Items().Clear();
  EXPECT_EQ(combo.Items().Count(), 0);
  EXPECT_EQ(changes, 1);
}

// In the default style, text that is not in the list is kept and deselects the item. Repeating the
// same text does not fire again.
TEST(ComboBox, DropDownStyleKeepsItsOwnText) {
  TComponent root(nullptr);
  auto& combo = Create<TComboBox>(root, "CB_Channel");
  combo.Items().Assign({"1", "6", "11"});
  combo.SetItemIndex(2);
  EXPECT_EQ(combo.Text(), "11");
  int changes = 0;
  combo.OnChange = [&](TComponent*) { ++changes; };
  combo.UserSetText("13");
  EXPECT_EQ(combo.Text(), "13");
  EXPECT_EQ(combo.ItemIndex(), -1);
  combo.UserSetText("13");
  EXPECT_EQ(changes, 1);
}

// Click on radio button a fires its OnClick once. Checking b then unchecks a without firing a's
// OnClick. For the check box, Click leaves it checked, so the later SetChecked(true) fires nothing
// more.
TEST(CheckAndRadio, CheckedChangesFireClickAndRadioButtonsExcludeEachOther) {
  TComponent root(nullptr);
  auto& group = Create<TGroupBox>(root, "group");
  auto& a = Create<TRadioButton>(root, "a");
  auto& b = Create<TRadioButton>(root, "b");
  a.SetParent(&group);
  b.SetParent(&group);
  int clicksA = 0;
  a.OnClick = [&](TComponent*) { ++clicksA; };
  a.Click();
  b.SetChecked(true);
  EXPECT_FALSE(a.Checked());
  EXPECT_TRUE(b.Checked());
  EXPECT_EQ(clicksA, 1);

  auto& check = Create<TCheckBox>(root, "check");
  int clicks = 0;
  check.OnClick = [&](TComponent*) { ++clicks; };
  check.Click();
  check.SetChecked(true);
  EXPECT_TRUE(check.Checked());
  EXPECT_EQ(clicks, 1);
}

// Setting the same index again fires nothing. Index 7 is past the items, so it resets to -1, and
// that change fires the second click.
TEST(RadioGroup, ItemIndexChangeFiresClickAndFollowsTheItems) {
  TComponent root(nullptr);
  auto& group = Create<TRadioGroup>(root, "RG");
  group.Items().Assign({"Off", "On"});
  int clicks = 0;
  group.OnClick = [&](TComponent*) { ++clicks; };
  group.SetItemIndex(1);
  group.SetItemIndex(1);
  group.SetItemIndex(7);
  EXPECT_EQ(group.ItemIndex(), -1);
  EXPECT_EQ(clicks, 2);
}

// The cases show a default range of 0 to 100. Lowering Max pulls the position down, and raising
// Min above Max lifts Max to match.
TEST(ProgressBar, PositionStaysWithinTheRange) {
  TComponent root(nullptr);
  auto& bar = Create<TProgressBar>(root, "PB_CheckSWLinkStatus");
  struct Case {
    int set, expected;
  };
  for (const auto [set, expected] : {Case{50, 50}, Case{-5, 0}, Case{101, 100}}) {
    bar.SetPosition(set);
    EXPECT_EQ(bar.Position(), expected) << set;
  }
  bar.SetPosition(80);
  bar.SetMax(40);
  EXPECT_EQ(bar.Position(), 40);
  bar.SetMin(60);
  EXPECT_EQ(bar.Min(), 60);
  EXPECT_EQ(bar.Max(), 60);
  EXPECT_EQ(bar.Position(), 60);
}

// With AutoSize on, the width follows the caption. Once it is off, the width stays below the
// measured width of a longer caption.
TEST(Label, AutoSizeFollowsTheCaptionAndFont) {
  TComponent root(nullptr);
  auto& label = Create<TLabel>(root, "LB_Dot");
  label.SetCaption(".");
  const int dot = label.Width();
  label.SetCaption("(100%)");
  EXPECT_GT(dot, 0);
  EXPECT_GT(label.Width(), dot);
  label.SetAutoSize(false);
  label.SetCaption("a much longer caption");
  EXPECT_LT(label.Width(), TextWidth("a much longer caption", label.Font()));
}

// Click sets the form's ModalResult before OnClick runs, so the handler already sees mrOk.
TEST(Button, ClickGivesTheFormTheModalResultBeforeOnClick) {
  TComponent root(nullptr);
  auto& form = Create<TForm>(root, "TFM_PasswordDlg");
  auto& ok = Create<TButton>(root, "BT_OK");
  ok.SetParent(&form);
  ok.SetModalResult(mrOk);
  int seen = -1;
  ok.OnClick = [&](TComponent*) { seen = form.ModalResult(); };
  ok.Click();
  EXPECT_EQ(seen, mrOk);
}

// Setters given an index out of range ignore it, and Row returns an empty item for a row that does
// not exist.
TEST(ListView, RowsAndColumns) {
  TComponent root(nullptr);
  auto& view = Create<TListView>(root, "LV");
  view.AddColumn("Name");
  view.AddColumn("Value");
  view.SetColumnCaption(1, "Wert");
  view.SetColumnCaption(5, "ignored");
  const int row = view.AddRow("SSID");
  view.AddSubItem(row, "home");
  view.AddSubItem(9, "ignored");
  ASSERT_EQ(view.RowCount(), 1);
  EXPECT_EQ(view.Row(0), (TListItem{"SSID", {"home"}}));
  EXPECT_EQ(view.Column(1).Caption, "Wert");
  EXPECT_EQ(view.Row(3).Caption, "");
  view.ClearRows();
  EXPECT_EQ(view.RowCount(), 0);
}

// SetPanelText ignores an index beyond the panel count.
TEST(StatusBar, PanelsAndSimpleText) {
  TComponent root(nullptr);
  auto& bar = Create<TStatusBar>(root, "SB");
  bar.AddPanel("a");
  bar.AddPanel();
  bar.SetPanelText(1, "b");
  bar.SetPanelText(2, "ignored");
  EXPECT_EQ(bar.PanelCount(), 2);
  EXPECT_EQ(bar.Panel(1).Text, "b");
  bar.SetSimplePanel(true);
  bar.SetSimpleText("ready");
  EXPECT_EQ(bar.SimpleText(), "ready");
}

// A disabled item ignores Click. Deleting the parent item clears the child's link without deleting
// the child, which root still owns.
TEST(MenuItem, SubItemsAndClick) {
  TComponent root(nullptr);
  auto& file = Create<TMenuItem>(root, "MI_File");
  auto& exit = Create<TMenuItem>(root, "MI_Exit");
  file.Add(exit);
  EXPECT_EQ(exit.ParentItem(), &file);
  int clicks = 0;
  exit.OnClick = [&](TComponent*) { ++clicks; };
  exit.Click();
  exit.SetEnabled(false);
  exit.Click();
  EXPECT_EQ(clicks, 1);
  delete &file;
  EXPECT_EQ(exit.ParentItem(), nullptr);
}

// The virtual clock moves as messages are processed, and the timer fires at 500, 1000 and 1500
// before its handler disables it. Interval 0 stops it even while it is enabled, and deleting it
// prevents any further calls.
TEST(Timer, FiresEveryIntervalWhileEnabledOnTheApplicationLoop) {
  platform::VirtualEventLoop loop;
  TApplication app(loop);
  auto& timer = Create<TTimer>(app, "TM_InitUISetting");
  timer.SetInterval(500);
  std::vector<platform::Tick> fired;
  timer.OnTimer = [&](TComponent* sender) {
    fired.push_back(loop.TickCount());
    if (fired.size() == 3) sender->As<TTimer>()->SetEnabled(false);
  };
  while (loop.Now() < 3000) loop.ProcessMessages();
  EXPECT_EQ(fired, (std::vector<platform::Tick>{500, 1000, 1500}));
  EXPECT_FALSE(timer.Running());

  timer.SetEnabled(true);
  timer.SetInterval(0);
  EXPECT_FALSE(timer.Running());
  timer.SetInterval(100);
  EXPECT_TRUE(timer.Running());
  delete &timer;  // stops its loop timer
  while (loop.Now() < 3500) loop.ProcessMessages();
  EXPECT_EQ(fired.size(), 3u);
}

// The owner is not an application, so no loop drives the timer: it reports Enabled but not
// Running.
TEST(Timer, WithoutAnApplicationNeverRuns) {
  TComponent root(nullptr);
  auto& timer = Create<TTimer>(root, "TM");
  EXPECT_TRUE(timer.Enabled());
  EXPECT_FALSE(timer.Running());
}

}  // namespace
