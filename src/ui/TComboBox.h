#pragma once

#include <string>

#include "ui/TControl.h"
#include "ui/TStrings.h"

// A drop-down list. The program selecting an item fires nothing; the user selecting one fires
// OnChange.
class TComboBox : public TWinControl {
  DSLSETUP_COMPONENT_KIND(TComboBox, TWinControl)

 public:
  explicit TComboBox(TComponent* owner);

  bool AcceptsFocus() const override { return true; }

  TStrings& Items() { return items_; }
  const TStrings& Items() const { return items_; }
  int ItemIndex() const { return itemIndex_; }
  // An index outside the items selects nothing (-1).
  void SetItemIndex(int index);
  TComboBoxStyle Style() const { return style_; }
  void SetStyle(TComboBoxStyle style);
  // Drop-down list style: the selected item's text (empty when none); otherwise the edit text.
  std::string Text() const;
  // Drop-down list style selects the item of that text (ASCII case ignored; none when absent);
  // otherwise sets the edit text. Fires nothing.
  void SetText(std::string text);
  int DropDownCount() const { return dropDownCount_; }
  void SetDropDownCount(int count) { dropDownCount_ = count; }

  // The user picked item `index`: selects it and fires OnChange.
  void UserSelect(int index);
  // The user typed into the edit part (drop-down style): fires OnChange when it differs.
  void UserSetText(std::string text);

  TNotifyEvent OnChange;

 private:
  void ItemsChanged();

  TStrings items_;
  int itemIndex_ = -1;
  TComboBoxStyle style_ = TComboBoxStyle::DropDown;
  std::string text_;
  int dropDownCount_ = 8;
};
