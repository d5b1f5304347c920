/*
 * Declares two caption controls. TLabel is drawn on its parent's surface, with auto-sizing and
 * word wrap. TStaticText is windowed and sits in its parent's tab list, but it does not override
 * AcceptsFocus, so it never takes the focus.
 */
#pragma once

#include <string>

#include "ui/TControl.h"

// A caption drawn on the parent; with AutoSize its width and height follow the caption.
class TLabel : public TGraphicControl {
  DSLSETUP_COMPONENT_KIND(TLabel, TGraphicControl)

 public:
  explicit TLabel(TComponent* owner);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool autoSize);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool wordWrap);

 private:
  void AdjustSize();

  std::string caption_;
  // On by default, so a new label takes its size from its caption.
  bool autoSize_ = true;
  bool transparent_ = false;
  TAlignment alignment_ = TAlignment::LeftJustify;
  bool wordWrap_ = false;
};

// A caption in a window of its own.
class TStaticText : public TWinControl {
  DSLSETUP_COMPONENT_KIND(TStaticText, TWinControl)

 public:
  explicit TStaticText(TComponent* owner);

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool transparent);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment alignment);

 private:
  std::string caption_;
  bool transparent_ = false;
  TAlignment alignment_ = TAlignment::LeftJustify;
};
