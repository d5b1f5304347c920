#pragma once

#include "ui/TControl.h"
#include "ui/TStrings.h"

// A list of items with one selected; the user selecting an item fires OnClick.
class TListBox : public TWinControl {
  DSLSETUP_COMPONENT_KIND(TListBox, TWinControl)

 public:
  explicit TListBox(TComponent* owner);

  bool AcceptsFocus() const override { return true; }

  TStrings& Items() { return items_; }
  const TStrings& Items() const { return items_; }
  int ItemIndex() const { return itemIndex_; }
  // An index outside the items selects nothing (-1).
  void SetItemIndex(int index);
  // The user picked item `index`: selects it and fires OnClick.
  void UserSelect(int index);

 private:
  void ItemsChanged();

  TStrings items_;
  int itemIndex_ = -1;
};
