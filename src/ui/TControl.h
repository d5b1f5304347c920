#pragma once

#include <functional>
#include <string>
#include <vector>

#include "ui/TComponent.h"

class TWinControl;
class TForm;

using TNotifyEvent = std::function<void(TComponent* sender)>;
// (x, y) in the sending control's own coordinates.
using TMouseMoveEvent = std::function<void(TComponent* sender, int x, int y)>;
// A handler takes the key by setting it to kKeyNone; otherwise the control under the focus gets it.
using TKeyEvent = std::function<void(TComponent* sender, TKeyCode& key, TShiftState shift)>;

// A visible element: placed in a parent, with position, size, visibility, enabled state, hint,
// cursor, colour and font.
class TControl : public TComponent {
  DSLSETUP_COMPONENT_KIND(TControl, TComponent)

 public:
  explicit TControl(TComponent* owner);
  ~TControl() override;

  TWinControl* Parent() const { return parent_; }
  // Moves the control into `parent`'s children (last in order); null takes it out.
  void SetParent(TWinControl* parent);
  // The form this control lies on (itself for a form), or null.
  TForm* ParentForm() const;

  int Left() const { return left_; }
  int Top() const { return top_; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  void SetLeft(int value) { SetBounds(value, top_, width_, height_); }
  void SetTop(int value) { SetBounds(left_, value, width_, height_); }
  void SetWidth(int value) { SetBounds(left_, top_, value, height_); }
  void SetHeight(int value) { SetBounds(left_, top_, width_, value); }
  virtual void SetBounds(int left, int top, int width, int height);

  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and so is every parent up to the form.
  bool Showing() const;
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and so is every parent.
  bool EffectivelyEnabled() const;

  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint);
  TCursor Cursor() const { return cursor_; }
  void SetCursor(TCursor cursor);
  TColor Color() const { return color_; }
  void SetColor(TColor color);
  const TFont& Font() const { return font_; }
  void SetFont(const TFont& font);
  void SetFontCharset(int charset);
  void SetFontColor(TColor color);
  void SetFontName(std::string name);
  void SetFontSize(int size);
  void SetFontBold(bool bold);

  // Whether the toolkit draws this kind with its own window (edits, panels) rather than on
  // its parent's surface (labels, pictures); windowed controls lie above the others.
  virtual bool Windowed() const { return false; }

  // Input, called by the renderer or a test as the user acts.
  virtual void Click();
  virtual void MouseMove(int x, int y);

  TNotifyEvent OnClick;
  TMouseMoveEvent OnMouseMove;

 protected:
  void SetDefaultBounds(int width, int height);
  void SetDefaultColor(TColor color) { color_ = color; }

 private:
  friend class TWinControl;
  TWinControl* parent_ = nullptr;
  int left_ = 0;
  int top_ = 0;
  int width_ = 0;
  int height_ = 0;
  bool visible_ = true;
  bool enabled_ = true;
  std::string hint_;
  TCursor cursor_ = crDefault;
  TColor color_ = clBtnFace;
  TFont font_;
};

// Drawn on the parent's surface; never takes the focus.
class TGraphicControl : public TControl {
  DSLSETUP_COMPONENT_KIND(TGraphicControl, TControl)

 public:
  using TControl::TControl;
};

// A control with its own window: can hold child controls and take the input focus.
class TWinControl : public TControl {
  DSLSETUP_COMPONENT_KIND(TWinControl, TControl)

 public:
  explicit TWinControl(TComponent* owner);
  ~TWinControl() override;

  bool Windowed() const override { return true; }

  int ControlCount() const { return static_cast<int>(controls_.size()); }
  TControl* Controls(int index) const;

  // Position among the parent's windowed children in tab order.
  int TabOrder() const;
  // Moves the control to that place in the tab order (clamped to the list).
  void SetTabOrder(int order);
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool tabStop) { tabStop_ = tabStop; }
  // The windowed children in tab order.
  const std::vector<TWinControl*>& TabList() const { return tabList_; }

  // Whether this kind takes the keyboard focus at all (edits, lists, buttons).
  virtual bool AcceptsFocus() const { return false; }
  // A focusable kind, showing and enabled up to its form.
  bool CanFocus() const;
  bool Focused() const;
  // Makes this the active control of its form; ignored when it cannot take the focus.
  void SetFocus();

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;

 protected:
  void SetDefaultTabStop(bool tabStop) { tabStop_ = tabStop; }

 private:
  friend class TControl;
  friend class TForm;
  void DoEnter();
  void DoExit();

  std::vector<TControl*> controls_;
  std::vector<TWinControl*> tabList_;
  bool tabStop_ = false;
};

// Estimated size in pixels of a line of text in a font, used by auto-sizing labels so the
// layout is the same with and without a renderer.
int TextWidth(const std::string& text, const TFont& font);
int TextHeight(const TFont& font);
