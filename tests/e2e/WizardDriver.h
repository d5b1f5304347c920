#pragma once
// Drives the wizard through its component model the way a user does: hovering over and clicking
// picture buttons, typing into edit boxes and picking combo box items, each by control name.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/TFM_Main.h"
#include "platform/EventLoop.h"
#include "text/TextUtils.h"

// Thrown from a timer when a run outlives its bound of virtual time; no handler of the wizard
// catches it, so the run ends there.
struct VirtualTimeExceeded {};

// Records each page as it is shown, including the progress pages that stand in during work.
class PageRecorder : public TComponentObserver {
 public:
  explicit PageRecorder(TFM_Main& form) : form_(form) {
    for (int page = 0; page < TFM_Main::kPageCount; ++page) form.Page(page)->SetObserver(this);
    for (int page = 0; page < TFM_Main::kPageCount; ++page) {
      if (form.Page(page)->Visible()) pages.push_back(page);
    }
  }
  ~PageRecorder() override {
    for (int page = 0; page < TFM_Main::kPageCount; ++page) form_.Page(page)->SetObserver(nullptr);
  }
  void PropertyChanged(TComponent& component, TProperty property) override {
    if (property != TProperty::Visible) return;
    for (int page = 0; page < TFM_Main::kPageCount; ++page) {
      TPanel* panel = form_.Page(page);
      if (&component != panel || !panel->Visible()) continue;
      if (pages.empty() || pages.back() != page) pages.push_back(page);
    }
  }
  void ComponentDestroying(TComponent&) override {}

  std::vector<int> pages;

 private:
  TFM_Main& form_;
};

class WizardDriver {
 public:
  WizardDriver(TFM_Main& form, platform::EventLoop& loop) : form_(form), loop_(loop) {}

  // The one page on show, or -1.
  int Page() const {
    int shown = -1;
    for (int page = 0; page < TFM_Main::kPageCount; ++page) {
      if (form_.Page(page)->Visible()) shown = shown == -1 ? page : -2;
    }
    return shown;
  }
  // Whether `page` is on show; a strict driver reports it as a failure when not.
  bool On(int page) const {
    if (strict) {
      EXPECT_EQ(Page(), page);
    }
    return Page() == page;
  }

  // Moves the mouse over the button on its page's background, then clicks it.
  void Click(const std::string& name) {
    TControl* button = form_.Control(name);
    ASSERT_NE(button, nullptr) << name;
    TControl* background = form_.Control(BackgroundOf(*button));
    if (background) {
      background->MouseMove(button->Left() + button->Width() / 2,
                            button->Top() + button->Height() / 2);
    }
    ASSERT_TRUE(button->Enabled()) << name;
    ASSERT_TRUE(button->Visible()) << name << " stays hidden under the mouse";
    button->Click();
    Settle();
  }
  // Next on the page on show: the quick installation button on the main menu, OK on the last
  // page.
  void Next() {
    const int page = Page();
    ASSERT_GE(page, 0);
    if (page == 0) return Click("IMG_QuickInstallBT");
    if (page == 14) return Click("IMG_InstallCompleteDlgOKBT");
    Click("IMG_" + Stem(page) + "DlgNextBT");
  }
  void Back() { Click("IMG_" + Stem(Page()) + "DlgBackBT"); }

  // Off for runs whose path may end early (faults on the network).
  bool strict = true;

  // Types into an edit box, or into the four boxes of an address panel ("a.b.c.d").
  void Type(const std::string& name, const std::string& text) {
    TControl* control = form_.Control(name);
    ASSERT_NE(control, nullptr) << name;
    ASSERT_TRUE(control->Enabled()) << name;
    if (auto* edit = dynamic_cast<TCustomEdit*>(control)) {
      edit->SetText(text);
    } else if (auto* panel = dynamic_cast<TPanel*>(control)) {
      std::vector<std::string> parts;
      SplitTrimmed(text, parts, '.');
      std::vector<TCustomEdit*> boxes;
      for (int i = 0; i < panel->ControlCount(); ++i) {
        if (auto* box = dynamic_cast<TCustomEdit*>(panel->Controls(i))) boxes.push_back(box);
      }
      ASSERT_EQ(boxes.size(), parts.size()) << name;
      for (std::size_t i = 0; i < parts.size(); ++i) boxes[i]->SetText(parts[i]);
    } else {
      FAIL() << name << " takes no typing";
    }
    Settle();
  }
  // Picks the item of that text as a user does, which fires the box's change handler.
  void Select(const std::string& name, const std::string& item) {
    auto* box = dynamic_cast<TComboBox*>(form_.Control(name));
    ASSERT_NE(box, nullptr) << name;
    ASSERT_TRUE(box->Enabled()) << name;
    const std::vector<std::string>& items = box->Items().Items();
    const auto found = std::find(items.begin(), items.end(), item);
    ASSERT_NE(found, items.end()) << name << " has no item " << item;
    box->UserSelect(static_cast<int>(found - items.begin()));
    Settle();
  }

 private:
  static std::string Stem(int page) {
    std::string name = TFM_Main::PageName(page);
    name = RemovePrefix(name, "PL_");
    return name.substr(0, name.size() - 3);  // without "Dlg"
  }
  std::string BackgroundOf(const TControl& button) const {
    for (int page = 0; page < TFM_Main::kPageCount; ++page) {
      if (button.Parent() == form_.Page(page)) {
        return "IMG_" + Stem(page) + "DlgBG";
      }
    }
    return {};
  }
  // Lets posted messages (focus moves) run, as the message loop would after an event.
  void Settle() {
    for (int i = 0; i < 3; ++i) loop_.ProcessMessages();
  }

  TFM_Main& form_;
  platform::EventLoop& loop_;
};
