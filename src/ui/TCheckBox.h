#pragma once

#include <string>

#include "ui/TControl.h"

// A check box; any change of Checked, by the user or the program, fires OnClick.
class TCheckBox : public TWinControl {
  DSLSETUP_COMPONENT_KIND(TCheckBox, TWinControl)

 public:
  explicit TCheckBox(TComponent* owner);

  bool AcceptsFocus() const override { return true; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  // The user clicked: toggles the mark.
  void Click() override { SetChecked(!checked_); }

 private:
  std::string caption_;
  bool checked_ = false;
};

// A radio button: checking it unchecks the other radio buttons of its parent; becoming checked
// fires OnClick.
class TRadioButton : public TWinControl {
  DSLSETUP_COMPONENT_KIND(TRadioButton, TWinControl)

 public:
  explicit TRadioButton(TComponent* owner);

  bool AcceptsFocus() const override { return true; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  // The user clicked: checks it.
  void Click() override { SetChecked(true); }

 private:
  std::string caption_;
  bool checked_ = false;
};
