#pragma once

#include "ui/Components.h"

// The administration password prompt, created for one use with the main window as owner and
// shown modally; the caller reads ED_Password after an OK result.
class TFM_PasswordDlg : public TForm {
  DSLSETUP_COMPONENT_KIND(TFM_PasswordDlg, TForm)

 public:
  static constexpr int kClientWidth = 410;
  static constexpr int kClientHeight = 99;

  explicit TFM_PasswordDlg(TComponent* owner);

  TLabel* LB_PasswordHelp = nullptr;
  TEdit* ED_Password = nullptr;
  TButton* BT_Ok = nullptr;
  TButton* BT_Cancel = nullptr;
};
