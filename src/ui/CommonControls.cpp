// Progress bars, status bars, list views, image lists, timers, menu items and tab sheets.
#include <algorithm>

#include "ui/TApplication.h"
#include "ui/TImageList.h"
#include "ui/TListView.h"
#include "ui/TMenuItem.h"
#include "ui/TProgressBar.h"
#include "ui/TStatusBar.h"
#include "ui/TTabSheet.h"
#include "ui/TTimer.h"

// --- progress bar

TProgressBar::TProgressBar(TComponent* owner) : TWinControl(owner) {
  SetDefaultBounds(150, 16);
}

// A reversed range is collapsed onto min, so SetRange(10, 5) gives 10..10. The current position is
// clamped into the new range before the comparison, so one Progress notification covers a change
// to any of the three values. For example, position 80 followed by SetRange(0, 50) stores 50.
void TProgressBar::SetRange(int min, int max) {
  if (max < min) max = min;
  const int position = std::clamp(position_, min, max);
  if (min == min_ && max == max_ && position == position_) return;
  min_ = min;
  max_ = max;
  position_ = position;
  Notify(TProperty::Progress);
}

// Clamps against the stored range. On 0..100, SetPosition(200) stores 100, and a later
// SetPosition(150) notifies nothing because it also clamps to 100.
void TProgressBar::SetPosition(int position) {
  position = std::clamp(position, min_, max_);
  if (position == position_) return;
  position_ = position;
  Notify(TProperty::Progress);
}

void TProgressBar::SetSmooth(bool smooth) {
  if (smooth == smooth_) return;
  smooth_ = smooth;
  Notify(TProperty::Progress);
}

// --- status bar

TStatusBar::TStatusBar(TComponent* owner) : TWinControl(owner) {
  SetDefaultBounds(0, 19);
}

void TStatusBar::SetSimplePanel(bool simple) {
  if (simple == simplePanel_) return;
  simplePanel_ = simple;
  Notify(TProperty::Panels);
}

void TStatusBar::SetSimpleText(std::string text) {
  if (text == simpleText_) return;
  simpleText_ = std::move(text);
  Notify(TProperty::Panels);
}

// An index outside the panels returns one shared default panel instead of failing, so callers may
// read past the end without checking.
const TStatusPanel& TStatusBar::Panel(int index) const {
  static const TStatusPanel kNone;
  if (index < 0 || index >= PanelCount()) return kNone;
  return panels_[static_cast<std::size_t>(index)];
}

// Returns the new panel's 0-based index, which equals the count before the push.
int TStatusBar::AddPanel(std::string text, int width) {
  panels_.push_back({std::move(text), width});
  Notify(TProperty::Panels);
  return PanelCount() - 1;
}

// Out-of-range indices are ignored silently, and an unchanged text sends no notification.
void TStatusBar::SetPanelText(int index, std::string text) {
  if (index < 0 || index >= PanelCount()) return;
  auto& panel = panels_[static_cast<std::size_t>(index)];
  if (panel.Text == text) return;
  panel.Text = std::move(text);
  Notify(TProperty::Panels);
}

void TStatusBar::ClearPanels() {
  if (panels_.empty()) return;
  panels_.clear();
  Notify(TProperty::Panels);
}

// --- list view

TListView::TListView(TComponent* owner) : TWinControl(owner) {
  SetDefaultBounds(250, 150);
  SetDefaultColor(clWindow);
  SetDefaultTabStop(true);
}

const TListColumn& TListView::Column(int index) const {
  static const TListColumn kNone;
  if (index < 0 || index >= ColumnCount()) return kNone;
  return columns_[static_cast<std::size_t>(index)];
}

int TListView::AddColumn(std::string caption, int width) {
  columns_.push_back({std::move(caption), width});
  Notify(TProperty::Columns);
  return ColumnCount() - 1;
}

void TListView::SetColumnCaption(int index, std::string caption) {
  if (index < 0 || index >= ColumnCount()) return;
  auto& column = columns_[static_cast<std::size_t>(index)];
  if (column.Caption == caption) return;
  column.Caption = std::move(caption);
  Notify(TProperty::Columns);
}

void TListView::ClearColumns() {
  if (columns_.empty()) return;
  columns_.clear();
  Notify(TProperty::Columns);
}

const TListItem& TListView::Row(int index) const {
  static const TListItem kNone;
  if (index < 0 || index >= RowCount()) return kNone;
  return rows_[static_cast<std::size_t>(index)];
}

// A new row has no subitems; AddSubItem appends them afterwards, sending one notification per
// call.
int TListView::AddRow(std::string caption) {
  rows_.push_back({std::move(caption), {}});
  Notify(TProperty::Rows);
  return RowCount() - 1;
}

void TListView::AddSubItem(int row, std::string text) {
  if (row < 0 || row >= RowCount()) return;
  rows_[static_cast<std::size_t>(row)].SubItems.push_back(std::move(text));
  Notify(TProperty::Rows);
}

// The selection is kept only while its index still exists in the new rows. An index past the new
// end becomes -1, but only Rows is notified, not ItemIndex.
void TListView::SetRows(std::vector<TListItem> rows) {
  if (rows == rows_) return;
  rows_ = std::move(rows);
  if (itemIndex_ >= RowCount()) itemIndex_ = -1;
  Notify(TProperty::Rows);
}

// Going through SetRows means an already empty list notifies nothing. Any selection of 0 or more
// becomes -1, since every index is past the end of an empty list.
void TListView::ClearRows() {
  SetRows({});
}

// Any out-of-range value, negative or too large, is stored as -1; SetItemIndex(5) with three rows
// deselects.
void TListView::SetItemIndex(int index) {
  if (index < 0 || index >= RowCount()) index = -1;
  if (index == itemIndex_) return;
  itemIndex_ = index;
  Notify(TProperty::ItemIndex);
}

// The selection is set first, so whatever TControl::Click runs already reads the new ItemIndex.
// The click happens even when the selection did not change.
void TListView::UserSelect(int index) {
  SetItemIndex(index);
  TControl::Click();
}

// --- image list

const TPicture* TImageList::Image(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return images_[static_cast<std::size_t>(index)].get();
}

// Stores its own heap copy filled by Assign, so the caller's picture may change or be destroyed
// afterwards. Returns the new 0-based index.
int TImageList::Add(const TPicture& picture) {
  auto copy = std::make_unique<TPicture>();
  copy->Assign(picture);
  images_.push_back(std::move(copy));
  Notify(TProperty::Images);
  return Count() - 1;
}

// Assigns into the existing copy rather than swapping it, so pointers obtained from Image(index)
// remain valid.
bool TImageList::Replace(int index, const TPicture& picture) {
  if (index < 0 || index >= Count()) return false;
  images_[static_cast<std::size_t>(index)]->Assign(picture);
  Notify(TProperty::Images);
  return true;
}

// Later images shift down by one, so every index after `index` now names a different picture.
void TImageList::Delete(int index) {
  if (index < 0 || index >= Count()) return;
  images_.erase(images_.begin() + index);
  Notify(TProperty::Images);
}

void TImageList::Clear() {
  if (images_.empty()) return;
  images_.clear();
  Notify(TProperty::Images);
}

// --- timer

namespace {

// Reaches the event loop through the application at the root of the owner's tree. It yields null
// when there is no owner or the root is not a TApplication, and Update then never starts the
// timer.
platform::EventLoop* LoopOf(const TComponent* owner) {
  TApplication* app = owner ? owner->Application() : nullptr;
  return app ? &app->EventLoop() : nullptr;
}

}  // namespace

TTimer::TTimer(TComponent* owner) : TComponent(owner), loop_(LoopOf(owner)) {
  Update();
}

TTimer::TTimer(TComponent* owner, platform::EventLoop& loop) : TComponent(owner), loop_(&loop) {
  Update();
}

// The running callback captures this, so it must be stopped before the object goes away. running_
// is only true once a loop exists, so loop_ is non-null here.
TTimer::~TTimer() {
  if (running_) loop_->StopTimer(timer_);
}

void TTimer::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Update();
}

void TTimer::SetInterval(std::uint32_t intervalMs) {
  if (intervalMs == interval_) return;
  interval_ = intervalMs;
  Update();
}

// Always stops a running timer first, then restarts it from the current settings; this is how a
// changed interval takes effect. SetInterval(500) on a running 1000 ms timer stops it and starts a
// fresh 500 ms one. A missing loop, a disabled timer or a zero interval leaves it stopped.
void TTimer::Update() {
  if (running_) {
    loop_->StopTimer(timer_);
    running_ = false;
  }
  if (!loop_ || !enabled_ || interval_ == 0) return;
  timer_ = loop_->StartTimer(interval_, [this] {
    if (OnTimer) OnTimer(this);
  });
  running_ = true;
}

// --- menu items

TMenuItem::~TMenuItem() {
  // Children are detached, not destroyed, so they will not later call Remove on this dying item.
  // Then the item takes itself out of its own parent's list.
  for (TMenuItem* item : items_) item->parentItem_ = nullptr;
  if (parentItem_) parentItem_->Remove(*this);
}

void TMenuItem::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Notify(TProperty::Caption);
}

void TMenuItem::SetChecked(bool checked) {
  if (checked == checked_) return;
  checked_ = checked;
  Notify(TProperty::Checked);
}

void TMenuItem::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Notify(TProperty::Enabled);
}

void TMenuItem::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Notify(TProperty::Visible);
}

void TMenuItem::SetHint(std::string hint) {
  if (hint == hint_) return;
  hint_ = std::move(hint);
  Notify(TProperty::Hint);
}

TMenuItem* TMenuItem::Items(int index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return items_[static_cast<std::size_t>(index)];
}

// Adding an item to itself, or adding a current child again, is ignored. An item that has another
// parent is moved rather than shared, so each item sits in at most one list, appended at the end.
void TMenuItem::Add(TMenuItem& item) {
  if (&item == this || item.parentItem_ == this) return;
  if (item.parentItem_) item.parentItem_->Remove(item);
  item.parentItem_ = this;
  items_.push_back(&item);
  Notify(TProperty::Items);
}

void TMenuItem::Remove(TMenuItem& item) {
  // Only an own child is removed; its pointer is dropped from the list, not deleted.
  if (item.parentItem_ != this) return;
  items_.erase(std::remove(items_.begin(), items_.end(), &item), items_.end());
  item.parentItem_ = nullptr;
  Notify(TProperty::Items);
}

void TMenuItem::Click() {
  // A disabled item ignores the click entirely.
  if (enabled_ && OnClick) OnClick(this);
}

// --- tab sheets

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
  SetDefaultBounds(289, 193);
  SetDefaultTabStop(true);
}

void TTabSheet::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Notify(TProperty::Caption);
}

void TTabSheet::SetTabVisible(bool visible) {
  if (visible == tabVisible_) return;
  tabVisible_ = visible;
  Notify(TProperty::TabVisible);
}
