#pragma once

#include <string>

#include "ui/TControl.h"
#include "ui/TStrings.h"

// A container with an optional caption and bevels.
class TPanel : public TWinControl {
  DSLSETUP_COMPONENT_KIND(TPanel, TWinControl)

 public:
  explicit TPanel(TComponent* owner);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  TBevelCut BevelInner() const { return bevelInner_; }
  void SetBevelInner(TBevelCut bevel);
  TBevelCut BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TBevelCut bevel);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);

 private:
  std::string caption_;
  TBevelCut bevelInner_ = TBevelCut::None;
  TBevelCut bevelOuter_ = TBevelCut::Raised;
  TAlignment alignment_ = TAlignment::Center;
};

// A captioned frame around other controls.
class TGroupBox : public TWinControl {
  DSLSETUP_COMPONENT_KIND(TGroupBox, TWinControl)

 public:
  explicit TGroupBox(TComponent* owner);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);

 private:
  std::string caption_;
};

// A captioned frame of radio choices, one per item; any change of ItemIndex, by the user or the
// program, fires OnClick.
class TRadioGroup : public TWinControl {
  DSLSETUP_COMPONENT_KIND(TRadioGroup, TWinControl)

 public:
  explicit TRadioGroup(TComponent* owner);

  bool AcceptsFocus() const override { return true; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  TStrings& Items() { return items_; }
  const TStrings& Items() const { return items_; }
  int ItemIndex() const { return itemIndex_; }
  // An index outside the items selects nothing (-1).
  void SetItemIndex(int index);
  int Columns() const { return columns_; }
  void SetColumns(int columns);
  // The user picked choice `index`.
  void UserSelect(int index) { SetItemIndex(index); }

 private:
  void ItemsChanged();

  std::string caption_;
  TStrings items_;
  int itemIndex_ = -1;
  int columns_ = 1;
};
