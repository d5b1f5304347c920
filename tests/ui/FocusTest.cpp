#include <gtest/gtest.h>

#include <string>

#include "platform/fake/VirtualEventLoop.h"
#include "ui/Components.h"

namespace {

// A form with a panel of four address boxes, a hidden edit, a disabled edit and a button.
class FocusTest : public ::testing::Test {
 protected:
  FocusTest() : app(loop) {
    form = &Create<TForm>(app, "form");
    panel = &Create<TPanel>(*form, "PL_WANIPAddressEdit");
    panel->SetParent(form);
    for (int i = 0; i < 4; ++i) {
      boxes[i] = &Create<TEdit>(*form, "box" + std::to_string(i));
      boxes[i]->SetParent(panel);
      boxes[i]->OnEnter = [this](TComponent* c) { log += "enter " + c->Name() + ";"; };
      boxes[i]->OnExit = [this](TComponent* c) { log += "exit " + c->Name() + ";"; };
    }
    hidden = &Create<TEdit>(*form, "hidden");
    hidden->SetParent(form);
    hidden->SetVisible(false);
    disabled = &Create<TEdit>(*form, "disabled");
    disabled->SetParent(form);
    disabled->SetEnabled(false);
    label = &Create<TLabel>(*form, "label");
    label->SetParent(form);
    button = &Create<TButton>(*form, "button");
    button->SetParent(form);
  }

  platform::VirtualEventLoop loop;
  TApplication app;
  TForm* form;
  TPanel* panel;
  TEdit* boxes[4];
  TEdit* hidden;
  TEdit* disabled;
  TLabel* label;
  TButton* button;
  std::string log;
};

TEST_F(FocusTest, SetFocusRunsExitOfTheOldControlThenEnterOfTheNew) {
  boxes[0]->SetFocus();
  boxes[1]->SetFocus();
  boxes[1]->SetFocus();
  EXPECT_EQ(log, "enter box0;exit box0;enter box1;");
  EXPECT_TRUE(boxes[1]->Focused());
  EXPECT_EQ(form->ActiveControl(), boxes[1]);
}

TEST_F(FocusTest, ControlsThatCannotTakeTheFocusIgnoreSetFocus) {
  boxes[0]->SetFocus();
  hidden->SetFocus();
  disabled->SetFocus();
  panel->SetFocus();
  EXPECT_EQ(form->ActiveControl(), boxes[0]);
  panel->SetEnabled(false);
  EXPECT_FALSE(boxes[1]->CanFocus());
}

TEST_F(FocusTest, ExitHandlerThatTakesTheFocusBackKeepsIt) {
  boxes[0]->SetFocus();
  boxes[0]->OnExit = [this](TComponent*) {
    log += "refuse;";
    boxes[0]->SetFocus();
  };
  boxes[1]->SetFocus();
  EXPECT_EQ(form->ActiveControl(), boxes[0]);
  EXPECT_EQ(log, "enter box0;refuse;");
}

TEST_F(FocusTest, TabOrderSkipsWhatCannotTakeTheFocusAndWrapsAround) {
  boxes[3]->SetTabOrder(0);  // as a panel builder numbering its boxes would
  EXPECT_EQ(boxes[3]->TabOrder(), 0);
  EXPECT_EQ(form->FindNextControl(boxes[3]), boxes[0]);
  EXPECT_EQ(form->FindNextControl(boxes[2]), button);
  EXPECT_EQ(form->FindNextControl(button), boxes[3]);
  EXPECT_EQ(form->FindNextControl(boxes[3], false), button);
  EXPECT_EQ(form->FindNextControl(nullptr), boxes[3]);
}

TEST_F(FocusTest, PostedNextControlRequestMovesOnOnlyWhenHandled) {
  boxes[0]->SetFocus();
  form->PostNextControl();
  EXPECT_EQ(form->ActiveControl(), boxes[0]);
  boxes[2]->SetFocus();  // the request moves on from wherever the focus is when it runs
  loop.ProcessMessages();
  EXPECT_EQ(form->ActiveControl(), boxes[3]);
}

TEST_F(FocusTest, PostedRequestOfADestroyedFormDoesNothing) {
  form->PostNextControl();
  delete form;
  loop.ProcessMessages();
  EXPECT_EQ(app.ComponentCount(), 0);
}

TEST_F(FocusTest, DestroyingTheFocusedControlClearsTheActiveControl) {
  boxes[1]->SetFocus();
  delete boxes[1];
  EXPECT_EQ(form->ActiveControl(), nullptr);
  EXPECT_EQ(panel->ControlCount(), 3);
}

TEST_F(FocusTest, ClosingTheMainFormTerminatesTheApplication) {
  app.SetMainForm(form);
  form->Show();
  form->Close();
  EXPECT_FALSE(form->Visible());
  EXPECT_TRUE(app.Terminated());
}

TEST_F(FocusTest, ShowModalWithoutDialogsIsCancelled) {
  EXPECT_EQ(form->ShowModal(), mrCancel);
}

// A key is the form's when its handler clears it; without a handler, or with one that leaves
// it, the focused control gets it.
TEST_F(FocusTest, KeyDownIsTakenOnlyWhenTheHandlerClearsTheKey) {
  EXPECT_FALSE(form->KeyDown(kKeyReturn, 0));
  std::string seen;
  form->OnKeyDown = [&](TComponent* sender, TKeyCode& key, TShiftState shift) {
    EXPECT_EQ(sender, form);
    seen += std::to_string(key) + "/" + std::to_string(shift) + ";";
    if (key == kKeyEscape) key = kKeyNone;
  };
  EXPECT_FALSE(form->KeyDown(kKeyReturn, ssShift));
  EXPECT_TRUE(form->KeyDown(kKeyEscape, 0));
  EXPECT_FALSE(form->KeyDown(kKeyNone, 0));  // nothing to offer
  EXPECT_EQ(seen, "13/1;27/0;");
}

// A control that cannot take the focus may have the keyboard only while no control is active,
// and never after it is gone.
TEST_F(FocusTest, KeyTargetStandsOnlyWhileNoControlIsActiveAndTheTargetLives) {
  form->SetKeyTarget(label);
  EXPECT_EQ(form->KeyTarget(), label);
  boxes[0]->SetFocus();
  EXPECT_EQ(form->KeyTarget(), nullptr);
  form->FocusControl(nullptr);
  EXPECT_EQ(form->KeyTarget(), label);
  delete label;
  EXPECT_EQ(form->KeyTarget(), nullptr);
  form->SetKeyTarget(button);
  form->SetKeyTarget(nullptr);
  EXPECT_EQ(form->KeyTarget(), nullptr);
}

}  // namespace
