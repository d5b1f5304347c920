/*
 * Exercises KvEditConstraint, which parses format strings such as "%u{w36n0x255l3ae.}" into
 * per-box records and takes over an edit box's OnChange and OnExit handlers. The fixture builds a
 * form on a fake event loop with recording dialogs, so beeps, message boxes and focus moves can be
 * inspected. Posted focus changes take effect only after loop.ProcessMessages. The tests cover
 * attaching and reattaching, keystroke filtering, auto-advance, and validation on focus loss or on
 * request with the last good text restored. They also cover spreading a format over several boxes
 * and building a dotted-address panel.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "common/KvError.h"
#include "platform/fake/RecordingDialogs.h"
#include "platform/fake/VirtualEventLoop.h"
#include "text/KvEditConstraint.h"
#include "ui/TApplication.h"
#include "ui/TEdit.h"
#include "ui/TForm.h"
#include "ui/TLabel.h"
#include "ui/TPanel.h"

namespace {

// As the tests below show, w36 sets the box width to 36, n0x255 the accepted range and l3 the
// maximum length. The letter 'a' lets a full box pass the focus on. Typing '.' into a box with
// this format also moves the focus on, and the dot is not kept.
const std::string kOctet = "%u{w36n0x255l3ae.}";
// Four octet fields joined by literal dots. BuildOnPanel turns each field into an edit box and
// each dot into a label, which gives seven controls.
const std::string kAddress = kOctet + "." + kOctet + "." + kOctet + "." + kOctet;

// Members are built in declaration order. The loop and dialogs must exist before the application,
// the application before the form, and the form before the constraint object that is given it.
class EditConstraintTest : public ::testing::Test {
 protected:
  EditConstraintTest() { constraints.SetMessageCaption("dslsetup"); }

  // The form is both owner and parent, so the box can take part in focus moves between boxes.
  TEdit& NewEdit() {
    auto* edit = new TEdit(&form);
    edit->SetParent(&form);
    return *edit;
  }
  // Types the characters one at a time, as the keyboard delivers them.
  static void Type(TEdit& edit, const std::string& keys) {
    // SetText fires OnChange for every appended character, so the filter sees each intermediate
    // text.
    for (const char key : keys) edit.SetText(edit.Text() + key);
  }

  platform::VirtualEventLoop loop;
  platform::RecordingDialogs dialogs;
  TApplication app{loop, &dialogs};
  // Heap-allocated and owned by the application, whose destruction frees it along with the boxes
  // the form owns.
  TForm& form = *new TForm(&app);
  KvEditConstraint constraints{&form, true};
};

// Attach saves any handler already on the box so its own handlers can chain to it. The change
// handler still reaches the old one with the box as sender, and Validate ends by calling the saved
// exit handler.
TEST_F(EditConstraintTest, AttachTakesOverTheHandlersAndKeepsThePreviousOnes) {
  TEdit& edit = NewEdit();
  std::vector<std::string> calls;
  edit.OnChange = [&](TComponent* sender) { calls.push_back("change " + sender->Name()); };
  edit.OnExit = [&](TComponent*) { calls.push_back("exit"); };
  edit.SetName("ED_Test");
  constraints.Attach("%u{w48l5}", edit);

  const _EditConstraint_s* record = constraints.FindRecord(&edit);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(edit.Width(), 48);
  EXPECT_EQ(edit.MaxLength(), 5);
  EXPECT_TRUE(record->previousChange);
  EXPECT_TRUE(record->previousExit);

  // "12" passes the digit filter untouched, so the saved change handler runs exactly once.
  edit.SetText("12");
  EXPECT_EQ(calls, (std::vector<std::string>{"change ED_Test"}));
  EXPECT_TRUE(constraints.Validate(&edit));
  EXPECT_EQ(calls.back(), "exit");
  EXPECT_EQ(record->lastGoodText, "12");

  // Without 'w', or with w0, the box keeps its own width; w1 is the smallest that sets it.
  constraints.Attach("%u{n32x65535l5}", edit);
  EXPECT_EQ(edit.Width(), 48);
  constraints.Attach("%u{w0l5}", edit);
  EXPECT_EQ(edit.Width(), 48);
  constraints.Attach("%u{w1l5}", edit);
  EXPECT_EQ(edit.Width(), 1);
}

// A second Attach on the same box updates the existing record in place, as the unchanged pointer
// and a count of one show. lastGoodText therefore survives while the type changes.
TEST_F(EditConstraintTest, ReattachKeepsTheChainAndMovesTheExitHandlerWithTheCOption) {
  TEdit& edit = NewEdit();
  int exits = 0;
  edit.OnExit = [&](TComponent*) { ++exits; };
  constraints.Attach("%s{c}", edit);
  _EditConstraint_s* record = constraints.FindRecord(&edit);
  EXPECT_FALSE(record->previousExit);
  record->lastGoodText = "kept";

  // Both carry 'c': the box keeps its own focus-loss handler.
  constraints.Attach("%h{l10nfc}", edit);
  EXPECT_EQ(constraints.FindRecord(&edit), record);
  EXPECT_EQ(constraints.RecordCount(), 1);
  EXPECT_EQ(record->type, 'h');
  EXPECT_EQ(record->lastGoodText, "kept");
  edit.OnExit(&edit);
  EXPECT_EQ(exits, 1);

  // Without 'c' the check takes over and calls the saved handler after an accepted value.
  constraints.Attach("%s{l64}", edit);
  EXPECT_TRUE(record->previousExit);
  edit.SetText("abc");
  // Invoking OnExit runs the constraint's check. The check accepts "abc", stores it, and then
  // calls the saved handler.
  edit.OnExit(&edit);
  EXPECT_EQ(exits, 2);
  EXPECT_EQ(record->lastGoodText, "abc");

  // Back to 'c': the saved handler returns to the box.
  constraints.Attach("%s{c}", edit);
  EXPECT_FALSE(record->previousExit);
  edit.SetText("x");
  edit.OnExit(&edit);
  EXPECT_EQ(exits, 3);
  EXPECT_EQ(record->lastGoodText, "abc");  // the box's own handler does not validate
}

// Attach checks the whole format before changing anything. The trailing 'x' makes the second call
// throw with code -2, and the record and MaxLength from the first call remain.
TEST_F(EditConstraintTest, BadFormatAttachesNothing) {
  TEdit& edit = NewEdit();
  constraints.Attach("%u{n0x255l3}", edit);
  try {
    constraints.Attach("%u{n0x255l3}x", edit);
    FAIL() << "accepted";
  } catch (const KvError& error) {
    EXPECT_EQ(error.Code(), -2);
  }
  EXPECT_EQ(constraints.FindRecord(&edit)->maximum, 255);
  EXPECT_EQ(edit.MaxLength(), 3);

  TEdit& other = NewEdit();
  // A lone '%' with no type letter also throws, and the untouched box gets no record and no change
  // handler.
  EXPECT_THROW(constraints.Attach("%", other), KvError);
  EXPECT_EQ(constraints.FindRecord(&other), nullptr);
  EXPECT_FALSE(other.OnChange);
}

// Each run of OnChange removes at most one offending character and beeps once at 1000 Hz for 200
// ms. The removal re-runs the handler, so a pasted "a1b2" is cleaned in two runs with two beeps.
// For "%f" the second dot is dropped. For "%i" a '-' is dropped except at the start. For "%n," a
// leading comma or a second comma in a row is dropped.
TEST_F(EditConstraintTest, FilteringRemovesOneOffendingCharacterPerRunWithABeep) {
  const struct {
    const char* format;
    const char* typed;   // typed key by key
    const char* pasted;  // set at once
    const char* result;
    std::size_t beeps;
  } cases[] = {
      {"%u", "1a2", nullptr, "12", 1},     {"%u", nullptr, "a1b2", "12", 2},
      {"%i", "-12", nullptr, "-12", 0},    {"%i", "1-2", nullptr, "12", 1},
      {"%f", "1.2.3", nullptr, "1.23", 1}, {"%n,", ",1,", nullptr, "1,", 1},
      {"%n,", "1,,2", nullptr, "1,2", 1},  {"%n,", "1,2,", nullptr, "1,2,", 0},
      {"%h", nullptr, "xy0F", "0F", 2},    {"%s", "a.b", nullptr, "a.b", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.format) + " " + (c.typed ? c.typed : c.pasted));
    TEdit& edit = NewEdit();
    constraints.Attach(c.format, edit);
    // Clears the beeps left by earlier cases, so each case counts only its own.
    dialogs.beeps.clear();
    if (c.typed) Type(edit, c.typed);
    if (c.pasted) edit.SetText(c.pasted);
    EXPECT_EQ(edit.Text(), c.result);
    ASSERT_EQ(dialogs.beeps.size(), c.beeps);
    for (const auto& beep : dialogs.beeps) {
      EXPECT_EQ(beep.frequencyHz, 1000u);
      EXPECT_EQ(beep.durationMs, 200u);
    }
  }
}

// Both placeholder texts keep their letters and their length above 3 without a beep, and "(NULL)"
// also passes Validate without a message.
TEST_F(EditConstraintTest, PlaceholderTextsAreLeftAlone) {
  TEdit& edit = NewEdit();
  constraints.Attach("%u{l3n}", edit);
  edit.SetText("(NULL)");
  EXPECT_EQ(edit.Text(), "(NULL)");
  EXPECT_TRUE(constraints.Validate(&edit));
  edit.SetText("(NOTDONE)");
  EXPECT_EQ(edit.Text(), "(NOTDONE)");
  EXPECT_TRUE(dialogs.beeps.empty());
  EXPECT_TRUE(dialogs.messages.empty());
}

// Focus moves are posted to the loop, so ActiveControl changes only after ProcessMessages. Box 0
// advances on '.', which is removed from its text, and box 1 advances when its third digit reaches
// MaxLength 3.
TEST_F(EditConstraintTest, AdvanceCharacterAndFullBoxMoveTheFocusAfterTheNotification) {
  std::vector<TEdit*> boxes;
  for (int i = 0; i < 3; ++i) {
    boxes.push_back(&NewEdit());
    constraints.Attach(kOctet, *boxes.back());
  }
  boxes[0]->SetFocus();
  Type(*boxes[0], "19.");
  EXPECT_EQ(boxes[0]->Text(), "19");
  EXPECT_EQ(form.ActiveControl(), boxes[0]);  // posted, not sent
  loop.ProcessMessages();
  EXPECT_EQ(form.ActiveControl(), boxes[1]);

  Type(*boxes[1], "192");
  loop.ProcessMessages();
  EXPECT_EQ(boxes[1]->Text(), "192");
  EXPECT_EQ(form.ActiveControl(), boxes[2]);

  // One character short of full stays; so does a full box whose format has no 'a'.
  Type(*boxes[2], "16");
  loop.ProcessMessages();
  EXPECT_EQ(form.ActiveControl(), boxes[2]);
  // Reattaching with "%u{l3}" drops 'a', so filling the box to "168" leaves the focus where it is.
  constraints.Attach("%u{l3}", *boxes[2]);
  Type(*boxes[2], "8");
  loop.ProcessMessages();
  EXPECT_EQ(boxes[2]->Text(), "168");
  EXPECT_EQ(form.ActiveControl(), boxes[2]);
  EXPECT_TRUE(dialogs.beeps.empty());
}

// The saved change handler runs once per typed key and sets Tag to -1 each time. That keeps the
// focus on the full box even though the format has 'a'.
TEST_F(EditConstraintTest, PreviousChangeHandlerCanStopTheAutoAdvanceWithTagMinusOne) {
  TEdit& first = NewEdit();
  TEdit& second = NewEdit();
  int calls = 0;
  first.OnChange = [&](TComponent* sender) {
    ++calls;
    static_cast<TEdit*>(sender)->SetTag(-1);
  };
  constraints.Attach("%u{l3a}", first);
  first.SetFocus();
  Type(first, "255");
  loop.ProcessMessages();
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(form.ActiveControl(), &first);
  (void)second;
}

// With the focus elsewhere, a rejected value shows an OK message under the caption set in the
// fixture. It then restores the last accepted text and pulls the focus back to the box.
TEST_F(EditConstraintTest, RejectedValueIsReportedAndTheLastGoodTextComesBack) {
  TEdit& edit = NewEdit();
  TEdit& other = NewEdit();
  constraints.Attach("%u{n32x65535l5}", edit);

  edit.SetText("65535");
  EXPECT_TRUE(constraints.Validate(&edit));
  EXPECT_EQ(constraints.FindRecord(&edit)->lastGoodText, "65535");

  other.SetFocus();
  edit.SetText("31");
  EXPECT_FALSE(constraints.Validate(&edit));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Please enter a number between 32 and 65535!");
  EXPECT_EQ(dialogs.messages[0].caption, "dslsetup");
  EXPECT_EQ(dialogs.messages[0].buttons, platform::MessageButtons::Ok);
  EXPECT_EQ(edit.Text(), "65535");
  EXPECT_EQ(form.ActiveControl(), &edit);
}

// No value was accepted before, so the restore writes the empty lastGoodText. The message shows
// that z8 sets the minimum length 8.
TEST_F(EditConstraintTest, FirstValueEverRejectedLeavesAnEmptyBox) {
  TEdit& edit = NewEdit();
  constraints.Attach("%s{z8l63nc}", edit);
  edit.SetText("1234567");
  EXPECT_FALSE(constraints.Validate(&edit));
  EXPECT_EQ(dialogs.messages.at(0).text,
            "Please enter a string whose length is equal to or more than 8!");
  EXPECT_EQ(edit.Text(), "");
}

// Without 'n', an empty value passes. Validate neither stores it nor calls the saved exit handler.
TEST_F(EditConstraintTest, EmptyOptionalValueIsAcceptedWithoutTouchingTheLastGoodText) {
  TEdit& edit = NewEdit();
  int exits = 0;
  edit.OnExit = [&](TComponent*) { ++exits; };
  constraints.Attach("%s{l64}", edit);
  edit.SetText("home");
  EXPECT_TRUE(constraints.Validate(&edit));
  edit.SetText("");
  EXPECT_TRUE(constraints.Validate(&edit));
  EXPECT_EQ(exits, 1);  // the previous handler is not called for an empty value
  EXPECT_EQ(constraints.FindRecord(&edit)->lastGoodText, "home");

  // The same box with the required flag refuses the empty value and shows the last good one.
  constraints.Attach("%s{l64n}", edit);
  EXPECT_FALSE(constraints.Validate(&edit));
  ASSERT_EQ(dialogs.messages.size(), 1u);
  EXPECT_EQ(dialogs.messages[0].text, "Empty value is not allowed!");
  EXPECT_EQ(edit.Text(), "home");
  EXPECT_EQ(exits, 1);
}

// The saved exit handler runs after the value is accepted. Setting Tag to -1 there keeps Validate
// returning true but puts back the text saved by RememberText and leaves lastGoodText unchanged.
TEST_F(EditConstraintTest, PreviousExitHandlerCanVetoWithTagMinusOne) {
  TEdit& edit = NewEdit();
  edit.OnExit = [](TComponent* sender) { static_cast<TEdit*>(sender)->SetTag(-1); };
  constraints.Attach("%u{x100}", edit);
  constraints.RememberText(&edit);  // the empty text
  edit.SetText("42");
  EXPECT_TRUE(constraints.Validate(&edit));
  EXPECT_EQ(edit.Text(), "");
  EXPECT_EQ(constraints.FindRecord(&edit)->lastGoodText, "");
}

// A box with 'c' is not checked when the focus leaves it; only an explicit Validate call reports
// its error. A box without 'c' is checked on focus loss, which reports the error and pulls the
// focus back.
TEST_F(EditConstraintTest, FocusLossValidatesButTheCOptionWaitsForAnExplicitRequest) {
  TEdit& checked = NewEdit();
  TEdit& onRequest = NewEdit();
  TEdit& other = NewEdit();
  constraints.Attach("%u{x9}", checked);
  constraints.Attach("%h{l10nfc}", onRequest);

  onRequest.SetFocus();
  onRequest.SetText("123");
  other.SetFocus();
  EXPECT_TRUE(dialogs.messages.empty());
  EXPECT_FALSE(constraints.Validate(&onRequest));
  EXPECT_EQ(dialogs.messages.back().text, "Please enter a hex string whose length is 10!");

  checked.SetFocus();
  checked.SetText("10");
  other.SetFocus();
  ASSERT_EQ(dialogs.messages.size(), 2u);
  EXPECT_EQ(dialogs.messages.back().text, "Please enter a number between 0 and 9!");
  EXPECT_EQ(form.ActiveControl(), &checked);
}

// Validate returns true both for a box without a record and for nullptr, and RememberText creates
// no record.
TEST_F(EditConstraintTest, ControlsWithoutARecordAreAlwaysValid) {
  TEdit& edit = NewEdit();
  edit.SetText("anything");
  EXPECT_TRUE(constraints.Validate(&edit));
  EXPECT_TRUE(constraints.Validate(nullptr));
  constraints.RememberText(&edit);
  EXPECT_EQ(constraints.FindRecord(&edit), nullptr);
}

// The nth %-field goes to the nth box. Literal text between fields stays with the field before it,
// so "%u.%u" gives the first box "%u.", and Attach rejects that.
TEST_F(EditConstraintTest, AttachToEditsSpreadsOneFieldPerBox) {
  TEdit& a = NewEdit();
  TEdit& b = NewEdit();
  a.SetWidth(40);
  b.SetWidth(150);
  constraints.AttachToEdits("%u{l3}%s{l64}", {&a, &b});
  EXPECT_EQ(constraints.FindRecord(&a)->type, 'u');
  EXPECT_EQ(constraints.FindRecord(&b)->type, 's');
  EXPECT_EQ(b.MaxLength(), 64);
  EXPECT_EQ(a.Width(), 40);  // no 'w': the boxes keep the widths the page gave them
  EXPECT_EQ(b.Width(), 150);
  // Literal text stays in the piece before it, which then fails.
  EXPECT_THROW(constraints.AttachToEdits("%u.%u", {&a, &b}), KvError);
}

// Creates one box per field and one label per literal, all owned by the form and parented to the
// panel, laid out left to right on row 0. Boxes get consecutive tab orders and are returned in
// order. Once the build succeeds, the panel's caption and bevels are cleared.
TEST_F(EditConstraintTest, BuildOnPanelLaysOutTheDottedAddress) {
  auto& panel = *new TPanel(&form);
  panel.SetParent(&form);
  panel.SetCaption("PL_WANIPAddressEdit");
  panel.SetBevelInner(TBevelCut::Raised);
  std::vector<TEdit*> edits;
  constraints.BuildOnPanel(panel, kAddress, &edits);

  ASSERT_EQ(edits.size(), 4u);
  ASSERT_EQ(panel.ControlCount(), 7);
  int x = 0;
  for (int i = 0; i < 7; ++i) {
    TControl* control = panel.Controls(i);
    EXPECT_EQ(control->Owner(), &form);
    EXPECT_EQ(control->Left(), x) << i;
    EXPECT_EQ(control->Top(), 0);
    if (i % 2 == 0) {
      auto* edit = control->As<TEdit>();
      ASSERT_NE(edit, nullptr);
      EXPECT_EQ(edit, edits[static_cast<std::size_t>(i / 2)]);
      EXPECT_EQ(edit->Width(), 36);
      EXPECT_EQ(edit->TabOrder(), i / 2);
      EXPECT_EQ(edit->MaxLength(), 3);
    } else {
      ASSERT_TRUE(control->Is<TLabel>());
      EXPECT_EQ(control->As<TLabel>()->Caption(), ".");
    }
    // Each control starts one pixel after the right edge of the one before it.
    x += control->Width() + 1;
  }
  EXPECT_EQ(panel.Caption(), "");
  EXPECT_EQ(panel.BevelInner(), TBevelCut::None);
  EXPECT_EQ(panel.BevelOuter(), TBevelCut::None);
}

// The literal "a" becomes a label, and "%x" gets a box before its field is rejected. The build
// stops there, so "%u" is never reached and the panel keeps its caption.
TEST_F(EditConstraintTest, BuildOnPanelStopsAtTheFirstBadField) {
  auto& panel = *new TPanel(&form);
  panel.SetParent(&form);
  panel.SetCaption("kept");
  std::vector<TEdit*> edits;
  EXPECT_THROW(constraints.BuildOnPanel(panel, "a%x%u", &edits), KvError);
  // The label and the failing field's box stay; the box is not governed and not listed.
  ASSERT_EQ(panel.ControlCount(), 2);
  EXPECT_TRUE(panel.Controls(0)->Is<TLabel>());
  EXPECT_EQ(constraints.FindRecord(panel.Controls(1)), nullptr);
  EXPECT_TRUE(edits.empty());
  EXPECT_EQ(panel.Caption(), "kept");
}

// Once shortLived is destroyed, its handlers no longer filter: "1a" stays as typed, and OnExit can
// still be called without effect on the text.
TEST_F(EditConstraintTest, BoxesOutliveTheirConstraintObjectSafely) {
  TEdit& edit = NewEdit();
  {
    KvEditConstraint shortLived(&form, true);
    shortLived.Attach("%u", edit);
  }
  edit.SetText("1a");
  EXPECT_EQ(edit.Text(), "1a");
  edit.OnExit(&edit);
  SUCCEED();
}

}  // namespace
