/*
 * A progress bar control whose Min, Max and Position go through SetRange and SetPosition; StepIt
 * advances Position by Step.
 */
#pragma once

#include "ui/TControl.h"

// A progress bar; the position always lies between Min and Max.
class TProgressBar : public TWinControl {
  DSLSETUP_COMPONENT_KIND(TProgressBar, TWinControl)

 public:
  explicit TProgressBar(TComponent* owner);

  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  // SetMin raises Max along with it when needed: SetMin(150) with Max 100 calls SetRange(150,
  // 150).
  void SetMin(int min) { SetRange(min, max_ < min ? min : max_); }
  void SetMax(int max) { SetRange(min_ > max ? max : min_, max); }
  void SetRange(int min, int max);
  // Clamped into Min..Max.
  void SetPosition(int position);
  bool Smooth() const { return smooth_; }
  void SetSmooth(bool smooth);
  int Step() const { return step_; }
  void SetStep(int step) { step_ = step; }
  void StepIt() { SetPosition(position_ + step_); }

 private:
  int min_ = 0;
  int max_ = 100;
  int position_ = 0;
  bool smooth_ = false;
  int step_ = 10;
};
