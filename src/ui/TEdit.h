#pragma once

#include <string>

#include "ui/TControl.h"

// The text-box behaviour the edit kinds share: setting the text to a different value fires
// OnChange, whether the user typed it or the program set it; the same text does not.
class TCustomEdit : public TWinControl {
  DSLSETUP_COMPONENT_KIND(TCustomEdit, TWinControl)

 public:
  explicit TCustomEdit(TComponent* owner);

  bool AcceptsFocus() const override { return true; }

  const std::string& Text() const { return text_; }
  void SetText(std::string text);
  // Limits what the user can type (0: no limit); text set by the program is kept whole.
  int MaxLength() const { return maxLength_; }
  void SetMaxLength(int maxLength);
  // Shown instead of each character when not 0.
  char PasswordChar() const { return passwordChar_; }
  void SetPasswordChar(char passwordChar);
  bool ReadOnly() const { return readOnly_; }
  void SetReadOnly(bool readOnly);

  TNotifyEvent OnChange;

 private:
  std::string text_;
  int maxLength_ = 0;
  char passwordChar_ = 0;
  bool readOnly_ = false;
};

class TEdit : public TCustomEdit {
  DSLSETUP_COMPONENT_KIND(TEdit, TCustomEdit)

 public:
  using TCustomEdit::TCustomEdit;
};

class TMaskEdit : public TCustomEdit {
  DSLSETUP_COMPONENT_KIND(TMaskEdit, TCustomEdit)

 public:
  using TCustomEdit::TCustomEdit;

  const std::string& EditMask() const { return editMask_; }
  void SetEditMask(std::string mask) { editMask_ = std::move(mask); }

 private:
  std::string editMask_;
};

// Multi-line text; lines are separated by CR LF in Text().
class TMemo : public TCustomEdit {
  DSLSETUP_COMPONENT_KIND(TMemo, TCustomEdit)

 public:
  explicit TMemo(TComponent* owner);
};
