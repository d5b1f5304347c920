/*
 * Holds a picture and three drawing flags as a graphic control, so the image never gets a window
 * or a place in the tab order.
 */
#pragma once

#include "ui/TControl.h"
#include "ui/TPicture.h"

// A picture drawn on the parent.
class TImage : public TGraphicControl {
  DSLSETUP_COMPONENT_KIND(TImage, TGraphicControl)

 public:
  explicit TImage(TComponent* owner);

  TPicture& Picture() { return picture_; }
  const TPicture& Picture() const { return picture_; }
  bool Stretch() const { return stretch_; }
  void SetStretch(bool stretch);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  bool Center() const { return center_; }
  void SetCenter(bool center);

 private:
  TPicture picture_;
  bool stretch_ = false;
  bool transparent_ = false;
  bool center_ = false;
};
