#pragma once

#include <string>

#include "ui/TControl.h"
#include "ui/TPicture.h"

// A push button; a click gives its form the button's modal result, then fires OnClick.
class TButton : public TWinControl {
  DSLSETUP_COMPONENT_KIND(TButton, TWinControl)

 public:
  explicit TButton(TComponent* owner);

  bool AcceptsFocus() const override { return true; }

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  int ModalResult() const { return modalResult_; }
  void SetModalResult(int result) { modalResult_ = result; }
  bool Default() const { return default_; }
  void SetDefault(bool isDefault) { default_ = isDefault; }
  bool Cancel() const { return cancel_; }
  void SetCancel(bool cancel) { cancel_ = cancel; }
  void Click() override;

 private:
  std::string caption_;
  int modalResult_ = mrNone;
  bool default_ = false;
  bool cancel_ = false;
};

// A button with a picture (glyph) beside its caption.
class TBitBtn : public TButton {
  DSLSETUP_COMPONENT_KIND(TBitBtn, TButton)

 public:
  explicit TBitBtn(TComponent* owner);

  TPicture& Glyph() { return glyph_; }
  const TPicture& Glyph() const { return glyph_; }

 private:
  TPicture glyph_;
};

// A flat button drawn on its parent; never takes the focus.
class TSpeedButton : public TGraphicControl {
  DSLSETUP_COMPONENT_KIND(TSpeedButton, TGraphicControl)

 public:
  explicit TSpeedButton(TComponent* owner);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  TPicture& Glyph() { return glyph_; }
  const TPicture& Glyph() const { return glyph_; }
  bool Flat() const { return flat_; }
  void SetFlat(bool flat) { flat_ = flat; }

 private:
  std::string caption_;
  TPicture glyph_;
  bool flat_ = false;
};
