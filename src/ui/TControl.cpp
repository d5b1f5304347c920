/*
 * Implements the control tree that every visible element shares. Each control keeps a parent
 * pointer, and each windowed parent keeps two lists: its children in the order they were attached,
 * and its windowed children in tab order. Setters change a field and call Notify only on a real
 * change, so an observer hears each change once. Focus is not stored here: windowed controls ask
 * their form through ParentForm, and reparenting or destroying one tells the form through
 * ControlLeaving before the lists change. The text metrics at the end are estimates that need no
 * renderer.
 */
#include "ui/TControl.h"

#include <algorithm>
#include <cmath>

#include "ui/TForm.h"

TControl::TControl(TComponent* owner) : TComponent(owner) {}

// Only the parent's children list is touched here. For windowed kinds, ~TWinControl has already
// run and removed the tab-list entry.
TControl::~TControl() {
  if (parent_) {
    auto& siblings = parent_->controls_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    parent_ = nullptr;
  }
}

void TControl::SetParent(TWinControl* parent) {
  if (parent == parent_) return;
  // A control cannot lie inside itself.
  for (const TControl* c = parent; c; c = c->parent_) {
    if (c == this) return;
  }
  // The old form is found through ParentForm while parent_ still points at the old parent, so a
  // focus held by this control or one of its children is dropped before the move.
  if (parent_) {
    auto& siblings = parent_->controls_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    if (auto* self = dynamic_cast<TWinControl*>(this)) {
      if (TForm* form = ParentForm()) form->ControlLeaving(self);
      auto& tabs = parent_->tabList_;
      tabs.erase(std::remove(tabs.begin(), tabs.end(), self), tabs.end());
    }
  }
  parent_ = parent;
  if (parent_) {
    // Appending puts the control last both among the children and in the tab order.
    parent_->controls_.push_back(this);
    if (auto* self = dynamic_cast<TWinControl*>(this)) parent_->tabList_.push_back(self);
  }
  Notify(TProperty::Parent);
}

TForm* TControl::ParentForm() const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (auto* form = dynamic_cast<const TForm*>(c)) return const_cast<TForm*>(form);
  }
  return nullptr;
}

void TControl::SetBounds(int left, int top, int width, int height) {
  if (left == left_ && top == top_ && width == width_ && height == height_) return;
  left_ = left;
  top_ = top;
  width_ = width;
  height_ = height;
  Notify(TProperty::Bounds);
}

// Unlike SetBounds, there is no unchanged check and no Notify, so no observer hears this size.
void TControl::SetDefaultBounds(int width, int height) {
  width_ = width;
  height_ = height;
}

void TControl::SetVisible(bool visible) {
  if (visible == visible_) return;
  visible_ = visible;
  Notify(TProperty::Visible);
}

// Walks every parent up to the root, not only to the form, so a hidden form makes all its controls
// not showing.
bool TControl::Showing() const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (!c->visible_) return false;
  }
  return true;
}

void TControl::SetEnabled(bool enabled) {
  if (enabled == enabled_) return;
  enabled_ = enabled;
  Notify(TProperty::Enabled);
}

bool TControl::EffectivelyEnabled() const {
  for (const TControl* c = this; c; c = c->parent_) {
    if (!c->enabled_) return false;
  }
  return true;
}

void TControl::SetHint(std::string hint) {
  if (hint == hint_) return;
  hint_ = std::move(hint);
  Notify(TProperty::Hint);
}

void TControl::SetCursor(TCursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  Notify(TProperty::Cursor);
}

void TControl::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Notify(TProperty::Color);
}

void TControl::SetFont(const TFont& font) {
  if (font == font_) return;
  font_ = font;
  Notify(TProperty::Font);
}

// Each font setter copies the whole font and goes through SetFont, so Notify(Font) fires only when
// the field really changed.
void TControl::SetFontCharset(int charset) {
  TFont font = font_;
  font.Charset = charset;
  SetFont(font);
}

void TControl::SetFontColor(TColor color) {
  TFont font = font_;
  font.Color = color;
  SetFont(font);
}

void TControl::SetFontName(std::string name) {
  TFont font = font_;
  font.Name = std::move(name);
  SetFont(font);
}

void TControl::SetFontSize(int size) {
  TFont font = font_;
  font.Size = size;
  SetFont(font);
}

void TControl::SetFontBold(bool bold) {
  TFont font = font_;
  font.Bold = bold;
  SetFont(font);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::MouseMove(int x, int y) {
  if (OnMouseMove) OnMouseMove(this, x, y);
}

TWinControl::TWinControl(TComponent* owner) : TControl(owner) {}

// This runs before ~TControl, so Parent() is still set here. Each child's parent_ is nulled so
// that its own later destruction does not reach this control's lists.
TWinControl::~TWinControl() {
  if (TForm* form = ParentForm()) form->ControlLeaving(this);
  // Children stay with their owner; they only lose this parent.
  for (TControl* child : controls_) child->parent_ = nullptr;
  controls_.clear();
  tabList_.clear();
  if (Parent()) {
    auto& tabs = Parent()->tabList_;
    tabs.erase(std::remove(tabs.begin(), tabs.end(), this), tabs.end());
  }
}

// An index out of range gives null rather than failing.
TControl* TWinControl::Controls(int index) const {
  if (index < 0 || index >= ControlCount()) return nullptr;
  return controls_[static_cast<std::size_t>(index)];
}

int TWinControl::TabOrder() const {
  if (!Parent()) return -1;
  const auto& tabs = Parent()->tabList_;
  const auto it = std::find(tabs.begin(), tabs.end(), this);
  return it == tabs.end() ? -1 : static_cast<int>(it - tabs.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (!Parent()) return;
  auto& tabs = Parent()->tabList_;
  tabs.erase(std::remove(tabs.begin(), tabs.end(), this), tabs.end());
  // Clamping happens after the removal. For example, with tabs [this, A, B], SetTabOrder(5) leaves
  // size 2, clamps to 2 and appends, so TabOrder() then returns 2.
  order = std::clamp(order, 0, static_cast<int>(tabs.size()));
  tabs.insert(tabs.begin() + order, this);
  Notify(TProperty::TabOrder);
}

bool TWinControl::CanFocus() const {
  if (!AcceptsFocus()) return false;
  for (const TControl* c = this; c; c = c->Parent()) {
    // The walk stops at the form without checking it, so a form that is still hidden does not
    // block focusing its controls. A control with no form needs every parent visible and enabled.
    if (dynamic_cast<const TForm*>(c)) break;
    if (!c->Visible() || !c->Enabled()) return false;
  }
  return true;
}

bool TWinControl::Focused() const {
  const TForm* form = ParentForm();
  return form && form->ActiveControl() == this;
}

void TWinControl::SetFocus() {
  TForm* form = ParentForm();
  if (!form || !CanFocus()) return;
  form->FocusControl(this);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

int TextHeight(const TFont& font) {
  // Points are converted to pixels at 96 per inch, with 1.2 for line spacing. Size 9 gives 12
  // pixels, then 14.4, rounded up to 15.
  const double pixels = font.Size * 96.0 / 72.0;
  return static_cast<int>(std::ceil(pixels * 1.2));
}

int TextWidth(const std::string& text, const TFont& font) {
  // Proportional font estimate: narrow punctuation, wide capitals, the rest average.
  const double em = font.Size * 96.0 / 72.0;
  double width = 0;
  // Each byte counts on its own, so a multi-byte character is measured as several average
  // characters.
  for (unsigned char c : text) {
    if (std::string_view(".,:;'!|il1 ").find(static_cast<char>(c)) != std::string_view::npos) {
      width += em * 0.25;
    } else if (std::string_view("MWmw@").find(static_cast<char>(c)) != std::string_view::npos) {
      width += em * 0.8;
    } else if (c >= 'A' && c <= 'Z') {
      width += em * 0.6;
    } else {
      width += em * 0.5;
    }
    // Bold adds one pixel per byte. For example, "Hi" at size 9 has em 12, giving 7.2 + 3 = 10.2,
    // which rounds up to 11, or 13 when bold.
    if (font.Bold) width += 1;
  }
  return static_cast<int>(std::ceil(width));
}
