// Labels, edits, lists, check boxes, buttons, panels and pictures.
#include "ui/TButton.h"
#include "ui/TCheckBox.h"
#include "ui/TComboBox.h"
#include "ui/TEdit.h"
#include "ui/TForm.h"
#include "ui/TImage.h"
#include "ui/TLabel.h"
#include "ui/TListBox.h"
#include "ui/TPanel.h"

namespace {

// Assigns `value` to `field` and tells the observer, when it differs.
template <class T>
bool Change(T& field, T value) {
  // Returns whether the field was updated. It notifies nobody itself; each caller picks which
  // property to notify, and only does so on a real change.
  if (field == value) return false;
  field = std::move(value);
  return true;
}

int ValidIndex(int index, int count) {
  // ValidIndex(2, 3) is 2; ValidIndex(3, 3) and ValidIndex(-5, 3) are both -1.
  return index >= 0 && index < count ? index : -1;
}

}  // namespace

// --- labels

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  // Width 0; height is one text line of the font current at construction.
  SetDefaultBounds(0, TextHeight(Font()));
}

void TLabel::SetCaption(std::string caption) {
  // The observer is told about the caption before AdjustSize may change the bounds to fit the new
  // text.
  if (!Change(caption_, std::move(caption))) return;
  Notify(TProperty::Caption);
  AdjustSize();
}

void TLabel::SetAutoSize(bool autoSize) {
  // Turning AutoSize on resizes at once. Turning it off keeps the current bounds, and no property
  // of its own is notified.
  if (!Change(autoSize_, autoSize)) return;
  AdjustSize();
}

void TLabel::AdjustSize() {
  // Only while autosizing and not wrapping. Left and top are kept, the width becomes the caption's
  // text width and the height becomes one line.
  if (!autoSize_ || wordWrap_) return;
  SetBounds(Left(), Top(), TextWidth(caption_, Font()), TextHeight(Font()));
}

void TLabel::SetTransparent(bool transparent) {
  if (Change(transparent_, transparent)) Notify(TProperty::Transparent);
}

void TLabel::SetAlignment(TAlignment alignment) {
  if (Change(alignment_, alignment)) Notify(TProperty::Alignment);
}

void TLabel::SetWordWrap(bool wordWrap) {
  // Notifies Caption because the caption's layout changes. It does not call AdjustSize, so
  // switching wrapping off leaves the bounds as they are until the caption or AutoSize changes.
  if (Change(wordWrap_, wordWrap)) Notify(TProperty::Caption);
}

TStaticText::TStaticText(TComponent* owner) : TWinControl(owner) {
  // One text line plus 4 pixels of height.
  SetDefaultBounds(0, TextHeight(Font()) + 4);
}

void TStaticText::SetCaption(std::string caption) {
  if (Change(caption_, std::move(caption))) Notify(TProperty::Caption);
}

void TStaticText::SetTransparent(bool transparent) {
  if (Change(transparent_, transparent)) Notify(TProperty::Transparent);
}

void TStaticText::SetAlignment(TAlignment alignment) {
  if (Change(alignment_, alignment)) Notify(TProperty::Alignment);
}

// --- edits

TCustomEdit::TCustomEdit(TComponent* owner) : TWinControl(owner) {
  SetDefaultBounds(121, 21);
  SetDefaultColor(clWindow);
  SetDefaultTabStop(true);
}

void TCustomEdit::SetText(std::string text) {
  // OnChange fires for program changes too, after the observer is told, and only when the text
  // really differs.
  if (!Change(text_, std::move(text))) return;
  Notify(TProperty::Text);
  if (OnChange) OnChange(this);
}

void TCustomEdit::SetMaxLength(int maxLength) {
  // Negative lengths are stored as 0.
  if (Change(maxLength_, maxLength < 0 ? 0 : maxLength)) Notify(TProperty::MaxLength);
}

void TCustomEdit::SetPasswordChar(char passwordChar) {
  if (Change(passwordChar_, passwordChar)) Notify(TProperty::PasswordChar);
}

void TCustomEdit::SetReadOnly(bool readOnly) {
  if (Change(readOnly_, readOnly)) Notify(TProperty::ReadOnly);
}

TMemo::TMemo(TComponent* owner) : TCustomEdit(owner) {
  SetDefaultBounds(185, 89);
}

// --- combo box

TComboBox::TComboBox(TComponent* owner) : TWinControl(owner), items_([this] { ItemsChanged(); }) {
  SetDefaultBounds(145, 21);
  SetDefaultColor(clWindow);
  SetDefaultTabStop(true);
}

void TComboBox::ItemsChanged() {
  // Any edit of the list notifies Items. A selection past the new end is reset to -1 with its own
  // notification; with item 4 selected, cutting the list to 3 items deselects. The edit text is
  // left as it was.
  Notify(TProperty::Items);
  if (itemIndex_ >= items_.Count()) {
    itemIndex_ = -1;
    Notify(TProperty::ItemIndex);
  }
}

void TComboBox::SetItemIndex(int index) {
  index = ValidIndex(index, items_.Count());
  // The chosen item's text, or empty text for none, is copied into the edit text. One ItemIndex
  // notification covers a change of either value; index 7 with 3 items selects none and clears the
  // text.
  const bool textChanged = Change(text_, index >= 0 ? items_[index] : std::string());
  if (Change(itemIndex_, index) || textChanged) Notify(TProperty::ItemIndex);
}

void TComboBox::SetStyle(TComboBoxStyle style) {
  if (Change(style_, style)) Notify(TProperty::Style);
}

std::string TComboBox::Text() const {
  if (style_ == TComboBoxStyle::DropDownList) return items_[itemIndex_];
  return text_;
}

void TComboBox::SetText(std::string text) {
  const int index = items_.IndexOf(text);
  if (style_ == TComboBoxStyle::DropDownList) {
    SetItemIndex(index);
    return;
  }
  // Outside drop-down list style the text and the matching item's index (-1 when no item matches)
  // are set together, with a single notification.
  const bool textChanged = Change(text_, std::move(text));
  const bool indexChanged = Change(itemIndex_, index);
  if (textChanged || indexChanged) Notify(TProperty::ItemIndex);
}

// OnChange fires even when the selection did not change.
void TComboBox::UserSelect(int index) {
  SetItemIndex(index);
  if (OnChange) OnChange(this);
}

void TComboBox::UserSetText(std::string text) {
  // Compares against Text(), which in drop-down list style is the selected item rather than the
  // stored edit text.
  if (Text() == text) return;
  SetText(std::move(text));
  if (OnChange) OnChange(this);
}

// --- list box

TListBox::TListBox(TComponent* owner) : TWinControl(owner), items_([this] { ItemsChanged(); }) {
  SetDefaultBounds(121, 97);
  SetDefaultColor(clWindow);
  SetDefaultTabStop(true);
}

void TListBox::ItemsChanged() {
  Notify(TProperty::Items);
  if (itemIndex_ >= items_.Count()) {
    itemIndex_ = -1;
    Notify(TProperty::ItemIndex);
  }
}

// Unlike the radio group, a program change of the selection fires no click.
void TListBox::SetItemIndex(int index) {
  if (Change(itemIndex_, ValidIndex(index, items_.Count()))) Notify(TProperty::ItemIndex);
}

// The click runs even when the selection is unchanged.
void TListBox::UserSelect(int index) {
  SetItemIndex(index);
  TControl::Click();
}

// --- check boxes and radio buttons

TCheckBox::TCheckBox(TComponent* owner) : TWinControl(owner) {
  SetDefaultBounds(97, 17);
  SetDefaultTabStop(true);
}

void TCheckBox::SetCaption(std::string caption) {
  if (Change(caption_, std::move(caption))) Notify(TProperty::Caption);
}

void TCheckBox::SetChecked(bool checked) {
  if (!Change(checked_, checked)) return;
  Notify(TProperty::Checked);
  // Calls TControl::Click rather than the virtual Click, because the override toggles Checked and
  // would re-enter SetChecked.
  TControl::Click();
}

TRadioButton::TRadioButton(TComponent* owner) : TWinControl(owner) {
  SetDefaultBounds(113, 17);
  SetDefaultTabStop(true);
}

void TRadioButton::SetCaption(std::string caption) {
  if (Change(caption_, std::move(caption))) Notify(TProperty::Caption);
}

void TRadioButton::SetChecked(bool checked) {
  if (!Change(checked_, checked)) return;
  Notify(TProperty::Checked);
  // Only becoming checked goes on; unchecking notifies but fires no click.
  if (!checked) return;
  if (TWinControl* parent = Parent()) {
    for (int i = 0; i < parent->ControlCount(); ++i) {
      auto* sibling = dynamic_cast<TRadioButton*>(parent->Controls(i));
      // A sibling's SetChecked(false) returns right after its notification, so clearing the group
      // neither recurses further nor fires the siblings' clicks.
      if (sibling && sibling != this) sibling->SetChecked(false);
    }
  }
  TControl::Click();
}

// --- buttons

TButton::TButton(TComponent* owner) : TWinControl(owner) {
  SetDefaultBounds(75, 25);
  SetDefaultTabStop(true);
}

void TButton::SetCaption(std::string caption) {
  if (Change(caption_, std::move(caption))) Notify(TProperty::Caption);
}

void TButton::Click() {
  // The modal result reaches the form before TControl::Click runs. mrNone, or a button outside any
  // form, leaves the form untouched.
  if (modalResult_ != mrNone) {
    if (TForm* form = ParentForm()) form->SetModalResult(modalResult_);
  }
  TControl::Click();
}

TBitBtn::TBitBtn(TComponent* owner)
    : TButton(owner), glyph_([this] { Notify(TProperty::Picture); }) {}

TSpeedButton::TSpeedButton(TComponent* owner)
    : TGraphicControl(owner), glyph_([this] { Notify(TProperty::Picture); }) {
  SetDefaultBounds(23, 22);
}

void TSpeedButton::SetCaption(std::string caption) {
  if (Change(caption_, std::move(caption))) Notify(TProperty::Caption);
}

// --- panels and groups

TPanel::TPanel(TComponent* owner) : TWinControl(owner) {
  SetDefaultBounds(185, 41);
}

void TPanel::SetCaption(std::string caption) {
  if (Change(caption_, std::move(caption))) Notify(TProperty::Caption);
}

void TPanel::SetBevelInner(TBevelCut bevel) {
  if (Change(bevelInner_, bevel)) Notify(TProperty::Bevel);
}

void TPanel::SetBevelOuter(TBevelCut bevel) {
  if (Change(bevelOuter_, bevel)) Notify(TProperty::Bevel);
}

void TPanel::SetAlignment(TAlignment alignment) {
  if (Change(alignment_, alignment)) Notify(TProperty::Alignment);
}

TGroupBox::TGroupBox(TComponent* owner) : TWinControl(owner) {
  SetDefaultBounds(185, 105);
}

void TGroupBox::SetCaption(std::string caption) {
  if (Change(caption_, std::move(caption))) Notify(TProperty::Caption);
}

TRadioGroup::TRadioGroup(TComponent* owner)
    : TWinControl(owner), items_([this] { ItemsChanged(); }) {
  SetDefaultBounds(185, 105);
  SetDefaultTabStop(true);
}

void TRadioGroup::SetCaption(std::string caption) {
  if (Change(caption_, std::move(caption))) Notify(TProperty::Caption);
}

void TRadioGroup::ItemsChanged() {
  Notify(TProperty::Items);
  if (itemIndex_ >= items_.Count()) {
    itemIndex_ = -1;
    Notify(TProperty::ItemIndex);
  }
}

void TRadioGroup::SetItemIndex(int index) {
  // A program change of the index also runs TControl::Click, but only when the index really
  // changes.
  if (!Change(itemIndex_, ValidIndex(index, items_.Count()))) return;
  Notify(TProperty::ItemIndex);
  TControl::Click();
}

void TRadioGroup::SetColumns(int columns) {
  // Values below 1 become 1; Items is notified because the item layout depends on the column
  // count.
  if (Change(columns_, columns < 1 ? 1 : columns)) Notify(TProperty::Items);
}

// --- pictures

TImage::TImage(TComponent* owner)
    : TGraphicControl(owner), picture_([this] { Notify(TProperty::Picture); }) {
  SetDefaultBounds(105, 105);
}

void TImage::SetStretch(bool stretch) {
  if (Change(stretch_, stretch)) Notify(TProperty::Stretch);
}

void TImage::SetTransparent(bool transparent) {
  if (Change(transparent_, transparent)) Notify(TProperty::Transparent);
}

void TImage::SetCenter(bool center) {
  // Notifies the Stretch property, which it shares with SetStretch.
  if (Change(center_, center)) Notify(TProperty::Stretch);
}
