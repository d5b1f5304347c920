#pragma once

#include <string>

#include "ui/TControl.h"

// A set of pages shown one at a time under tabs; its pages are the TTabSheet children.
class TPageControl : public TWinControl {
  DSLSETUP_COMPONENT_KIND(TPageControl, TWinControl)

 public:
  explicit TPageControl(TComponent* owner);
  bool AcceptsFocus() const override { return true; }
};

// A page of a TPageControl.
class TTabSheet : public TWinControl {
  DSLSETUP_COMPONENT_KIND(TTabSheet, TWinControl)

 public:
  explicit TTabSheet(TComponent* owner) : TWinControl(owner) {}

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool visible);

 private:
  std::string caption_;
  bool tabVisible_ = true;
};
