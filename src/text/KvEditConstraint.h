#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "text/EditFieldFormat.h"
#include "ui/TControl.h"

class TEdit;
class TForm;
class TPanel;

// The constraint of one governed edit box.
struct _EditConstraint_s {
  TEdit* control = nullptr;
  char type = 's';
  char delimiter = 0;
  double minimum = 0;
  double maximum = 0;
  std::int32_t minLength = 0;
  std::int32_t maxLength = 0;
  std::int16_t flags = 0;
  char advance = 0;
  std::string lastGoodText;
  bool checkOnExit = true;
  TNotifyEvent previousChange;
  TNotifyEvent previousExit;         // empty while checkOnExit is false
  std::weak_ptr<void> controlAlive;  // a destroyed box's address may be reused

  EditFieldFormat Rules() const;
};

// Attaches field formats to edit boxes, filters what is typed into them and validates
// their values. Owns one record per governed box.
class KvEditConstraint {
 public:
  // `owner` receives the requests to move the focus on and owns the message boxes.
  KvEditConstraint(TForm* owner, bool keepLastGood);
  ~KvEditConstraint();
  KvEditConstraint(const KvEditConstraint&) = delete;
  KvEditConstraint& operator=(const KvEditConstraint&) = delete;

  // Parses one field and governs the box with it; a box governed already keeps its last good
  // text and change handler chain. Raises the format error (-2) or a conversion error (0), and
  // then changes nothing.
  void Attach(const std::string& format, TEdit& edit);
  // Attaches the pieces of a composite format to the boxes in order (one box per field).
  void AttachToEdits(const std::string& format, const std::vector<TEdit*>& edits);
  // Creates the labels and boxes of a composite format on the panel, left to right, and
  // appends the boxes to `created`. Stops at the first field that fails to attach.
  void BuildOnPanel(TPanel& panel, const std::string& format,
                    std::vector<TEdit*>* created = nullptr);

  _EditConstraint_s* FindRecord(const TComponent* control) const;
  int RecordCount() const { return static_cast<int>(records_.size()); }

  // Filters the box's new text; installed as its change handler.
  void HandleChange(TComponent* sender);
  // Validates on focus loss; installed as the focus-loss handler unless the field has 'c'.
  void HandleExit(TComponent* sender);
  // False after a rejected value was reported (message box, last good text back, focus back).
  bool Validate(TComponent* control);
  void RememberText(TComponent* control);

  // Caption of the validation message boxes: the running program's file name.
  void SetMessageCaption(std::string caption) { messageCaption_ = std::move(caption); }
  const std::string& MessageCaption() const { return messageCaption_; }

 private:
  void ReportFailure(_EditConstraint_s& record, TEdit& edit, const std::string& message);
  void PostNextControl(TEdit& edit);
  void Beep();
  TNotifyEvent ChangeHandler();
  TNotifyEvent ExitHandler();

  TForm* owner_;
  bool keepLastGood_;
  std::string messageCaption_;
  std::vector<std::unique_ptr<_EditConstraint_s>> records_;
  // Handlers left on boxes outlive this object; they check this token before calling back.
  std::shared_ptr<KvEditConstraint*> self_;
};
