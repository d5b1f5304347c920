/*
 * A menu command component: it stores a caption, a hint and checked, enabled and visible flags,
 * keeps its sub-items as an ordered list of pointers along with a pointer to its parent item, and
 * offers OnClick for the chosen command.
 */
#pragma once

#include <string>
#include <vector>

#include "ui/TComponent.h"
#include "ui/TControl.h"

// A menu command; items may hold sub-items.
class TMenuItem : public TComponent {
  DSLSETUP_COMPONENT_KIND(TMenuItem, TComponent)

 public:
  explicit TMenuItem(TComponent* owner) : TComponent(owner) {}
  ~TMenuItem() override;

  const std::string& Caption() const { return caption_; }
  void SetCaption(std::string caption);
  bool Checked() const { return checked_; }
  void SetChecked(bool checked);
  bool Enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool Visible() const { return visible_; }
  void SetVisible(bool visible);
  const std::string& Hint() const { return hint_; }
  void SetHint(std::string hint);

  TMenuItem* ParentItem() const { return parentItem_; }
  // Count reports the sub-item list size as an int, so positions run from 0 to Count() - 1.
  int Count() const { return static_cast<int>(items_.size()); }
  TMenuItem* Items(int index) const;
  void Add(TMenuItem& item);
  void Remove(TMenuItem& item);

  // The user chose the command.
  void Click();
  TNotifyEvent OnClick;

 private:
  std::string caption_;
  // A new item starts unchecked, enabled and visible.
  bool checked_ = false;
  bool enabled_ = true;
  bool visible_ = true;
  std::string hint_;
  TMenuItem* parentItem_ = nullptr;
  std::vector<TMenuItem*> items_;
};
