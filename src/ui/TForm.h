#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "ui/TControl.h"
#include "ui/TPicture.h"

// A top-level window. It keeps the focus of its controls (the active control) and the tab
// order walk, and ends a modal run when its modal result is set.
class TForm : public TWinControl {
  DSLSETUP_COMPONENT_KIND(TForm, TWinControl)

 public:
  explicit TForm(TComponent* owner);
  ~TForm() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle style);
  int ClientWidth() const { return clientWidth_; }
  int ClientHeight() const { return clientHeight_; }
  void SetClientWidth(int width) { SetClientSize(width, clientHeight_); }
  void SetClientHeight(int height) { SetClientSize(clientWidth_, height); }
  void SetClientSize(int width, int height);
  TPicture& Icon() { return icon_; }
  const TPicture& Icon() const { return icon_; }

  // Setting a non-zero result while the form runs modally ends the modal run.
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  // Shows the form modally through the application's dialogs and returns its modal result.
  // Without an application or dialogs there is nobody to answer: mrCancel.
  int ShowModal();
  bool Modal() const { return modal_; }
  // Marks the modal run; used by the dialogs implementation.
  void SetModal(bool modal) { modal_ = modal; }

  // Hides the form; a modal form gets mrCancel unless it has a result, and closing the main
  // form terminates the application.
  void Close();
  bool Closed() const { return closed_; }
  TNotifyEvent OnClose;

  // Input, called by the renderer or a test: the user pressed `key` anywhere in the form, before
  // the focused control sees it. True when OnKeyDown took it.
  bool KeyDown(TKeyCode key, TShiftState shift);
  TKeyEvent OnKeyDown;

  TWinControl* ActiveControl() const { return active_; }
  void SetActiveControl(TWinControl* control) { FocusControl(control); }
  // Moves the focus to `control` (null clears it): the old control's OnExit runs first; if that
  // handler moves the focus itself, its choice stands and OnEnter of `control` never runs.
  void FocusControl(TWinControl* control);
  // The next focusable control after `current` in tab order (forward or backward), wrapping
  // around; null when there is none.
  TWinControl* FindNextControl(TWinControl* current, bool forward = true) const;
  void SelectNext(TWinControl* current, bool forward = true);
  // Posts the request that moves the focus on from whatever control has it when the request
  // is handled, after the current notification has returned.
  void PostNextControl();

  // A control that cannot hold the focus (a picture button) may still have the keyboard while
  // no control is active: a renderer gives it the window's keys and tells screen readers.
  // Ignored while a control is active; gone when the control is.
  TControl* KeyTarget() const;
  void SetKeyTarget(TControl* control);

  // Bumped on every focus change; lets callers see whether a handler moved the focus.
  std::uint64_t FocusSerial() const { return focusSerial_; }

 private:
  friend class TControl;
  friend class TWinControl;
  // `control` leaves the form (reparented or destroyed): it can no longer hold the focus.
  void ControlLeaving(TWinControl* control);

  std::string caption_;
  TBorderStyle borderStyle_ = TBorderStyle::Sizeable;
  int clientWidth_ = 0;
  int clientHeight_ = 0;
  TPicture icon_;
  int modalResult_ = mrNone;
  bool modal_ = false;
  bool closed_ = false;
  TWinControl* active_ = nullptr;
  TControl* keyTarget_ = nullptr;
  std::weak_ptr<void> keyTargetAlive_;
  std::uint64_t focusSerial_ = 0;
};
