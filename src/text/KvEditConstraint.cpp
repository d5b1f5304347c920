/*
 * Governs edit boxes with parsed field formats, keeping one record per box with its rules, last
 * good text and the handlers it displaced. Attach installs change and focus-loss handlers that
 * call back here. HandleChange strips advance and rejected characters as they are typed, then
 * chains on; Validate checks the whole value on exit and restores the last good text on rejection.
 * Records are found by box address only while the box's lifetime token lives.
 */
#include "text/KvEditConstraint.h"

#include "platform/Dialogs.h"
#include "text/EditValidation.h"
#include "ui/TApplication.h"
#include "ui/TEdit.h"
#include "ui/TForm.h"
#include "ui/TLabel.h"
#include "ui/TPanel.h"

namespace {

constexpr unsigned kBeepHz = 1000;
constexpr unsigned kBeepMs = 200;

// Copies only the rule fields, so re-attaching a box keeps its last good text and saved handlers.
void ApplyRules(_EditConstraint_s& record, const EditFieldFormat& format) {
  record.type = format.type;
  record.delimiter = format.delimiter;
  record.minimum = format.minimum;
  record.maximum = format.maximum;
  record.minLength = format.minLength;
  record.maxLength = format.maxLength;
  record.flags = format.flags;
  record.advance = format.advance;
  record.checkOnExit = format.checkOnExit;
}

// pos must lie inside text: "12a3" with pos 2 gives "123".
std::string WithoutCharAt(const std::string& text, std::size_t pos) {
  return text.substr(0, pos) + text.substr(pos + 1);
}

}  // namespace

EditFieldFormat _EditConstraint_s::Rules() const {
  EditFieldFormat format;
  format.type = type;
  format.delimiter = delimiter;
  format.minimum = minimum;
  format.maximum = maximum;
  format.minLength = minLength;
  format.maxLength = maxLength;
  format.flags = flags;
  format.advance = advance;
  format.checkOnExit = checkOnExit;
  return format;
}

// Handlers hold only weak references to self_, which dies with this object, so handlers left on
// boxes then do nothing.
KvEditConstraint::KvEditConstraint(TForm* owner, bool keepLastGood)
    : owner_(owner),
      keepLastGood_(keepLastGood),
      self_(std::make_shared<KvEditConstraint*>(this)) {}

KvEditConstraint::~KvEditConstraint() = default;

TNotifyEvent KvEditConstraint::ChangeHandler() {
  return [self = std::weak_ptr<KvEditConstraint*>(self_)](TComponent* sender) {
    if (const auto alive = self.lock()) (*alive)->HandleChange(sender);
  };
}

TNotifyEvent KvEditConstraint::ExitHandler() {
  return [self = std::weak_ptr<KvEditConstraint*>(self_)](TComponent* sender) {
    if (const auto alive = self.lock()) (*alive)->HandleExit(sender);
  };
}

void KvEditConstraint::Attach(const std::string& format, TEdit& edit) {
  const EditFieldFormat parsed = ParseEditFieldFormat(format);  // raises before anything changes
  // The saved focus-loss handler changes only when checkOnExit flips: turning it on saves the
  // box's current one, and turning it off restores it.
  if (_EditConstraint_s* record = FindRecord(&edit)) {
    const bool checkedBefore = record->checkOnExit;
    ApplyRules(*record, parsed);
    if (!checkedBefore && parsed.checkOnExit) {
      record->previousExit = edit.OnExit;
      edit.OnExit = ExitHandler();
    } else if (checkedBefore && !parsed.checkOnExit) {
      edit.OnExit = record->previousExit;
      record->previousExit = nullptr;
    }
  } else {
    auto created = std::make_unique<_EditConstraint_s>();
    created->control = &edit;
    created->controlAlive = edit.Lifetime();
    ApplyRules(*created, parsed);
    created->previousChange = edit.OnChange;
    if (parsed.checkOnExit) created->previousExit = edit.OnExit;
    edit.OnChange = ChangeHandler();
    if (parsed.checkOnExit) edit.OnExit = ExitHandler();
    records_.push_back(std::move(created));
  }
  if (parsed.width > 0) edit.SetWidth(parsed.width);
  edit.SetMaxLength(parsed.maxLength);
}

// Pairs by index up to the shorter list; a null box still uses up its piece, which keeps later
// fields aligned with their boxes.
void KvEditConstraint::AttachToEdits(const std::string& format, const std::vector<TEdit*>& edits) {
  const std::vector<std::string> pieces = SplitFieldPieces(format);
  for (std::size_t i = 0; i < pieces.size() && i < edits.size(); ++i) {
    if (edits[i]) Attach(pieces[i], *edits[i]);
  }
}

void KvEditConstraint::BuildOnPanel(TPanel& panel, const std::string& format,
                                    std::vector<TEdit*>* created) {
  // Controls are owned by the panel's owner, or by the panel when it has none, and are laid out in
  // one row, each starting one past the previous control's right edge.
  TComponent* owner = panel.Owner() ? panel.Owner() : &panel;
  int x = 0;
  int editCount = 0;
  for (const PanelPiece& piece : SplitPanelFormat(format)) {
    if (!piece.isField) {
      auto* label = new TLabel(owner);
      label->SetParent(&panel);
      label->SetCaption(piece.text);
      label->SetLeft(x);
      label->SetTop(0);
      label->SetAutoSize(true);
      label->SetVisible(true);
      x += label->Width() + 1;
      continue;
    }
    auto* edit = new TEdit(owner);
    edit->SetParent(&panel);
    edit->SetTabOrder(editCount);
    edit->SetLeft(x);
    edit->SetTop(0);
    edit->SetVisible(true);
    Attach(piece.text, *edit);  // a failing field leaves its box on the panel, unconstrained
    x += edit->Width() + 1;
    ++editCount;
    if (created) created->push_back(edit);
  }
  // Reached only when every field attached.
  panel.SetCaption("");
  panel.SetBevelInner(TBevelCut::None);
  panel.SetBevelOuter(TBevelCut::None);
}

// A record whose box was destroyed is skipped, so a new box at the same address is not mistaken
// for it.
_EditConstraint_s* KvEditConstraint::FindRecord(const TComponent* control) const {
  if (!control) return nullptr;
  for (const auto& record : records_) {
    if (record->control == control && !record->controlAlive.expired()) return record.get();
  }
  return nullptr;
}

void KvEditConstraint::HandleChange(TComponent* sender) {
  auto* edit = sender ? sender->As<TEdit>() : nullptr;
  if (!edit) return;
  const std::string text = edit->Text();
  if (IsPlaceholderText(text)) return;
  _EditConstraint_s* record = FindRecord(edit);
  if (!record || text.empty()) return;
  const std::size_t length = text.size();

  // The advance character (0 for none) is never kept: with '.', typing "192." leaves "192" and
  // moves the focus on.
  if (record->advance != 0) {
    const std::size_t pos = text.find(record->advance);
    if (pos != std::string::npos) {
      // Setting the text runs this handler again on the shortened text.
      edit->SetText(WithoutCharAt(text, pos));
      PostNextControl(*edit);
      return;
    }
  }
  // If the rules reject letters, pasting "1a2b" ends as "12" after two reruns and two beeps.
  if (const auto offending = FindOffendingCharacter(record->Rules(), text)) {
    edit->SetText(WithoutCharAt(text, *offending));  // the re-run removes the next one
    Beep();
    return;
  }
  if (record->previousChange) {
    const TNotifyEvent previous = record->previousChange;
    previous(edit);
    // A Tag of -1 after the chained handler skips the auto-advance.
    if (edit->Tag() == -1) return;
  }
  // With maxLength 4 the focus moves on after the fourth character; a maxLength of 0 never
  // advances.
  if ((record->flags & kEditAutoAdvance) && record->maxLength > 0 &&
      length == static_cast<std::size_t>(record->maxLength))
    PostNextControl(*edit);
}

void KvEditConstraint::HandleExit(TComponent* sender) {
  Validate(sender);
}

bool KvEditConstraint::Validate(TComponent* control) {
  auto* edit = control ? control->As<TEdit>() : nullptr;
  if (!edit) return true;
  const std::string text = edit->Text();
  if (IsPlaceholderText(text)) return true;
  _EditConstraint_s* record = FindRecord(edit);
  if (!record) return true;
  // An empty, optional box passes without chaining or remembering.
  if (text.empty() && !(record->flags & kEditRequired)) return true;

  if (const auto failure = CheckEditValue(record->Rules(), text)) {
    ReportFailure(*record, *edit, EditValidationMessage(*failure));
    return false;
  }
  if (record->previousExit) {
    // Called through a copy so the handler stays alive even if it re-attaches the box and clears
    // the saved handler.
    const TNotifyEvent previous = record->previousExit;
    previous(edit);
    // A veto restores the last good text yet still returns true, and nothing is remembered.
    if (edit->Tag() == -1) {
      edit->SetText(record->lastGoodText);
      return true;
    }
  }
  // Without keepLastGood the last good text stays empty unless RememberText is called, so a
  // rejection clears the box.
  if (keepLastGood_) RememberText(edit);
  return true;
}

void KvEditConstraint::RememberText(TComponent* control) {
  auto* edit = control ? control->As<TEdit>() : nullptr;
  if (_EditConstraint_s* record = edit ? FindRecord(edit) : nullptr)
    record->lastGoodText = edit->Text();
}

void KvEditConstraint::ReportFailure(_EditConstraint_s& record, TEdit& edit,
                                     const std::string& message) {
  // With no application or dialogs the message is skipped, but the text and focus are still
  // restored.
  TApplication* application = owner_ ? owner_->Application() : edit.Application();
  if (platform::Dialogs* dialogs = application ? application->Dialogs() : nullptr)
    dialogs->MessageBox(message, messageCaption_, platform::MessageButtons::Ok);
  edit.SetText(record.lastGoodText);
  edit.SetFocus();
}

void KvEditConstraint::PostNextControl(TEdit& edit) {
  TForm* form = owner_ ? owner_ : edit.ParentForm();
  if (form) form->PostNextControl();
}

void KvEditConstraint::Beep() {
  // Beeps only through the owner form, so an object without one filters silently.
  TApplication* application = owner_ ? owner_->Application() : nullptr;
  if (platform::Dialogs* dialogs = application ? application->Dialogs() : nullptr)
    dialogs->Beep(kBeepHz, kBeepMs);
}
