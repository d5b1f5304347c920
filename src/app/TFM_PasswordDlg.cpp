/*
 * Builds the password prompt in code: a help label, an edit that masks input with '*', and OK and
 * Cancel buttons whose modal results end the dialog with mrOk or mrCancel. OK is the default
 * button, Cancel is the cancel button, and focus starts in the password edit.
 */
#include "app/TFM_PasswordDlg.h"

TFM_PasswordDlg::TFM_PasswordDlg(TComponent* owner) : TForm(owner) {
  SetName("FM_PasswordDlg");
  SetBorderStyle(TBorderStyle::Dialog);
  SetClientSize(kClientWidth, kClientHeight);

  LB_PasswordHelp = &Create<TLabel>(*this, "LB_PasswordHelp");
  LB_PasswordHelp->SetParent(this);
  LB_PasswordHelp->SetAutoSize(false);
  LB_PasswordHelp->SetBounds(16, 8, 382, 13);
  LB_PasswordHelp->SetCaption("Please enter your administration password:");

  ED_Password = &Create<TEdit>(*this, "ED_Password");
  ED_Password->SetParent(this);
  ED_Password->SetBounds(40, 32, 329, 21);
  ED_Password->SetPasswordChar('*');

  BT_Ok = &Create<TButton>(*this, "BT_Ok");
  BT_Ok->SetParent(this);
  BT_Ok->SetBounds(226, 64, 75, 25);
  BT_Ok->SetCaption("OK");
  BT_Ok->SetModalResult(mrOk);
  BT_Ok->SetDefault(true);

  BT_Cancel = &Create<TButton>(*this, "BT_Cancel");
  BT_Cancel->SetParent(this);
  BT_Cancel->SetBounds(316, 64, 75, 25);
  BT_Cancel->SetCaption("Cancel");
  BT_Cancel->SetModalResult(mrCancel);
  BT_Cancel->SetCancel(true);

  SetActiveControl(ED_Password);
}
