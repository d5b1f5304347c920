/*
 * Implements the form's focus, modal and keyboard handling. The focus lives in active_ and changes
 * only through FocusControl, which bumps focusSerial_; ControlLeaving bumps it too. After running
 * a handler, a caller can therefore tell whether the handler moved the focus. Tab navigation
 * flattens the tree with CollectTabOrder and scans the result circularly. Handlers and the modal
 * dialogs may destroy the form, so ShowModal, FocusControl and the posted task check Lifetime()
 * before touching members.
 */
#include "ui/TForm.h"

#include <vector>

#include "platform/Dialogs.h"
#include "ui/TApplication.h"

namespace {

// The windowed controls below `container` in tab order, each followed by its own children.
void CollectTabOrder(const TWinControl& container, std::vector<TWinControl*>& out) {
  // Pre-order: a container comes before its children. For example, panel P holding edits E1 and
  // E2, followed by edit E3, gives [P, E1, E2, E3].
  for (TWinControl* child : container.TabList()) {
    out.push_back(child);
    CollectTabOrder(*child, out);
  }
}

// Also true when control is the container itself.
bool ContainsControl(const TWinControl& container, const TControl* control) {
  for (const TControl* c = control; c; c = c->Parent()) {
    if (c == &container) return true;
  }
  return false;
}

}  // namespace

// The icon calls back on each change so observers hear TProperty::Icon. Forms start hidden and
// with zero size.
TForm::TForm(TComponent* owner) : TWinControl(owner), icon_([this] { Notify(TProperty::Icon); }) {
  SetVisible(false);
  SetDefaultColor(clBtnFace);
  SetDefaultBounds(0, 0);
}

TForm::~TForm() {
  active_ = nullptr;
  if (TApplication* app = Application()) app->FormDestroyed(this);
}

void TForm::SetCaption(std::string caption) {
  if (caption == caption_) return;
  caption_ = std::move(caption);
  Notify(TProperty::Caption);
}

void TForm::SetBorderStyle(TBorderStyle style) {
  if (style == borderStyle_) return;
  borderStyle_ = style;
  Notify(TProperty::BorderStyle);
}

void TForm::SetClientSize(int width, int height) {
  if (width == clientWidth_ && height == clientHeight_) return;
  clientWidth_ = width;
  clientHeight_ = height;
  Notify(TProperty::ClientSize);
}

bool TForm::KeyDown(TKeyCode key, TShiftState shift) {
  if (!OnKeyDown || key == kKeyNone) return false;
  OnKeyDown(this, key, shift);
  return key == kKeyNone;
}

int TForm::ShowModal() {
  TApplication* app = Application();
  platform::Dialogs* dialogs = app ? app->Dialogs() : nullptr;
  modalResult_ = mrNone;
  closed_ = false;
  if (!dialogs) return mrCancel;
  // The dialogs may destroy the form during the run, so modal_ is reset only if the form still
  // exists.
  const std::weak_ptr<void> alive = Lifetime();
  modal_ = true;
  const int result = dialogs->ShowModal(*this);
  if (!alive.expired()) modal_ = false;
  return result;
}

void TForm::Close() {
  if (OnClose) OnClose(this);
  closed_ = true;
  if (modal_ && modalResult_ == mrNone) modalResult_ = mrCancel;
  SetVisible(false);
  TApplication* app = Application();
  if (app && app->MainForm() == this) app->Terminate();
}

void TForm::FocusControl(TWinControl* control) {
  // The serial is bumped before the same-control check. If OnExit destroyed the form, or changed
  // the serial by refocusing or via ControlLeaving, the function stops without setting active_ or
  // running OnEnter.
  const std::uint64_t serial = ++focusSerial_;
  if (control == active_) return;
  if (TWinControl* old = active_) {
    const std::weak_ptr<void> alive = Lifetime();
    old->DoExit();
    if (alive.expired() || focusSerial_ != serial) return;
  }
  active_ = control;
  Notify(TProperty::Focus);
  if (control) control->DoEnter();
}

TControl* TForm::KeyTarget() const {
  // Returns null while a control is active or once the target is destroyed, since keyTargetAlive_
  // has then expired.
  if (active_ || keyTargetAlive_.expired()) return nullptr;
  return keyTarget_;
}

void TForm::SetKeyTarget(TControl* control) {
  // The comparison is against the effective target, so setting a target again after it expired
  // stores it afresh and notifies.
  if (control == KeyTarget()) return;
  keyTarget_ = control;
  keyTargetAlive_ = control ? control->Lifetime() : std::weak_ptr<void>();
  Notify(TProperty::Focus);
}

TWinControl* TForm::FindNextControl(TWinControl* current, bool forward) const {
  std::vector<TWinControl*> order;
  CollectTabOrder(*this, order);
  if (order.empty()) return nullptr;
  const int count = static_cast<int>(order.size());
  int start = -1;
  for (int i = 0; i < count; ++i) {
    if (order[static_cast<std::size_t>(i)] == current) start = i;
  }
  // When current is not in the order, start sits just before the first entry (forward) or after
  // the last (backward). The double modulo keeps negative indexes in range: count 4, start 0,
  // backward step 1 gives ((-1 % 4) + 4) % 4 = 3.
  if (start < 0) start = forward ? -1 : count;
  for (int step = 1; step <= count; ++step) {
    const int i = ((forward ? start + step : start - step) % count + count) % count;
    TWinControl* candidate = order[static_cast<std::size_t>(i)];
    // Current itself is skipped, so a form with one focusable control yields null.
    if (candidate != current && candidate->TabStop() && candidate->CanFocus()) return candidate;
  }
  return nullptr;
}

void TForm::SelectNext(TWinControl* current, bool forward) {
  if (TWinControl* next = FindNextControl(current, forward)) FocusControl(next);
}

void TForm::PostNextControl() {
  TApplication* app = Application();
  if (!app) return;
  app->EventLoop().Post([this, alive = Lifetime()] {
    if (alive.expired()) return;
    // active_ is read when the task runs, not when it was posted.
    SelectNext(active_, true);
  });
}

void TForm::ControlLeaving(TWinControl* control) {
  // Bumping the serial makes a FocusControl whose OnExit led here stop before it sets the focus.
  if (active_ && ContainsControl(*control, active_)) {
    active_ = nullptr;
    ++focusSerial_;
  }
}
