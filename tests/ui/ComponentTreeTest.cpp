/*
 * Tests the component tree: owners freeing the components they own, lookup by name, kind tests at
 * run time, parent links between controls, and observer notifications. Probe writes its name into
 * a shared log from its destructor, which makes the destruction order visible. RecordingObserver
 * keeps every property change and destruction it is told of. Components are made with
 * Create<T>(owner, name, ...).
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/fake/VirtualEventLoop.h"
#include "ui/Components.h"

namespace {

// Records the order in which components are destroyed.
class Probe : public TComponent {
 public:
  // The log must outlive the probe, because the destructor writes into it.
  Probe(TComponent* owner, std::vector<std::string>* log) : TComponent(owner), log_(log) {}
  ~Probe() override { log_->push_back(Name()); }

 private:
  std::vector<std::string>* log_;
};

class RecordingObserver : public TComponentObserver {
 public:
  void PropertyChanged(TComponent& component, TProperty property) override {
    changes.push_back({component.Name(), property});
  }
  void ComponentDestroying(TComponent& component) override { destroyed.push_back(&component); }

  std::vector<std::pair<std::string, TProperty>> changes;
  std::vector<TComponent*> destroyed;
};

// Deleting "b" first removes it from root's list. Root's destructor then frees a, c and d in
// creation order, so the log reads b, a, c, d.
TEST(ComponentTree, OwnerFreesInCreationOrderAndForgetsComponentsFreedEarlier) {
  std::vector<std::string> log;
  {
    TComponent root(nullptr);
    for (const char* name : {"a", "b", "c", "d"}) Create<Probe>(root, name, &log);
    delete root.FindComponent("b");
    EXPECT_EQ(root.ComponentCount(), 3);
    EXPECT_EQ(root.Components(1)->Name(), "c");
  }
  EXPECT_EQ(log, (std::vector<std::string>{"b", "a", "c", "d"}));
}

// FindComponent looks only at directly owned components and ignores case. FindComponentDeep and
// Find<T> search further down, and Find<T> also requires the kind to match.
TEST(ComponentTree, FindsByNameIgnoringCase) {
  TComponent root(nullptr);
  auto& panel = Create<TPanel>(root, "PL_MainMenuDlg");
  auto& image = Create<TImage>(panel, "IMG_CloseBT");
  EXPECT_EQ(root.FindComponent("pl_mainmenudlg"), &panel);
  EXPECT_EQ(root.FindComponent("IMG_CloseBT"), nullptr);  // owned one level deeper
  EXPECT_EQ(root.FindComponentDeep("img_closebt"), &image);
  EXPECT_EQ(root.Find<TImage>("IMG_CloseBT"), &image);
  EXPECT_EQ(root.Find<TEdit>("IMG_CloseBT"), nullptr);
  EXPECT_EQ(root.FindComponent(""), nullptr);
}

// Is<T> and InheritsFrom by class name must agree. TMaskEdit and TMemo are custom edits but not
// TEdit, TSpeedButton and TImage are controls without a window, and TTimer is not a control.
TEST(ComponentTree, KindTestsFollowTheClassHierarchy) {
  TComponent root(nullptr);
  struct Case {
    TComponent* component;
    const char* className;
    bool isControl, isWinControl, isEdit, isCustomEdit, isButton;
  };
  const std::vector<Case> cases = {
      {&Create<TEdit>(root, "e"), "TEdit", true, true, true, true, false},
      {&Create<TMaskEdit>(root, "m"), "TMaskEdit", true, true, false, true, false},
      {&Create<TMemo>(root, "mm"), "TMemo", true, true, false, true, false},
      {&Create<TBitBtn>(root, "bb"), "TBitBtn", true, true, false, false, true},
      {&Create<TSpeedButton>(root, "sb"), "TSpeedButton", true, false, false, false, false},
      {&Create<TImage>(root, "i"), "TImage", true, false, false, false, false},
      {&Create<TTimer>(root, "t"), "TTimer", false, false, false, false, false},
      {&Create<TTreeView>(root, "tv"), "TTreeView", true, true, false, false, false},
  };
  for (const auto& [component, className, isControl, isWin, isEdit, isCustomEdit, isButton] :
       cases) {
    SCOPED_TRACE(className);
    EXPECT_STREQ(component->ClassName(), className);
    EXPECT_TRUE(component->InheritsFrom(className));
    EXPECT_TRUE(component->InheritsFrom("TComponent"));
    EXPECT_EQ(component->Is<TControl>(), isControl);
    EXPECT_EQ(component->InheritsFrom("TControl"), isControl);
    EXPECT_EQ(component->Is<TWinControl>(), isWin);
    EXPECT_EQ(component->Is<TEdit>(), isEdit);
    EXPECT_EQ(component->InheritsFrom("TEdit"), isEdit);
    EXPECT_EQ(component->Is<TCustomEdit>(), isCustomEdit);
    EXPECT_EQ(component->Is<TButton>(), isButton);
  }
}

// Deleting the panel detaches its child edit and clears the form's active control, which pointed
// into the panel. It also removes the panel from the form's controls. The edit survives because
// root owns it.
TEST(ComponentTree, ParentDestroyedBeforeItsChildrenLeavesThemOrphaned) {
  TComponent root(nullptr);
  auto& form = Create<TForm>(root, "form");
  auto& panel = Create<TPanel>(root, "panel");
  panel.SetParent(&form);
  auto& edit = Create<TEdit>(root, "edit");
  edit.SetParent(&panel);
  edit.SetFocus();
  ASSERT_EQ(form.ActiveControl(), &edit);
  delete &panel;
  EXPECT_EQ(edit.Parent(), nullptr);
  EXPECT_EQ(form.ActiveControl(), nullptr);
  EXPECT_EQ(form.ControlCount(), 0);
}

// SetParent is refused when it would make a cycle or parent a control to itself, and the earlier
// links stay.
TEST(ComponentTree, ControlCannotBecomeItsOwnAncestor) {
  TComponent root(nullptr);
  auto& outer = Create<TPanel>(root, "outer");
  auto& inner = Create<TPanel>(root, "inner");
  inner.SetParent(&outer);
  outer.SetParent(&inner);
  outer.SetParent(&outer);
  EXPECT_EQ(outer.Parent(), nullptr);
  EXPECT_EQ(inner.Parent(), &outer);
}

// The repeated caption and a visibility that is already true add no entries. SetLeft reports
// Bounds, bold reports Font, and the application's title change arrives with an empty name. The
// observer is cleared before the app is destroyed, so no destruction is recorded.
TEST(ComponentTree, ObserverHearsEveryRealChangeOfItsTree) {
  platform::VirtualEventLoop loop;
  RecordingObserver observer;
  {
    TApplication app(loop);
    app.SetObserver(&observer);
    auto& form = Create<TForm>(app, "form");
    auto& label = Create<TLabel>(form, "LB_Percent");
    label.SetAutoSize(false);
    observer.changes.clear();

    label.SetParent(&form);
    label.SetCaption("(0%)");
    label.SetCaption("(0%)");
    label.SetVisible(true);  // already visible
    label.SetLeft(12);
    label.SetFontBold(true);
    app.SetTitle("Setup");
    const std::vector<std::pair<std::string, TProperty>> expected = {
        {"LB_Percent", TProperty::Parent},
        {"LB_Percent", TProperty::Caption},
        {"LB_Percent", TProperty::Bounds},
        {"LB_Percent", TProperty::Font},
        {"", TProperty::Title},
    };
    EXPECT_EQ(observer.changes, expected);
    app.SetObserver(nullptr);
  }
  EXPECT_TRUE(observer.destroyed.empty());
}

// The form is reported before the edit it owns, and the observer set on the form also hears of
// that owned edit.
TEST(ComponentTree, ObserverIsToldOfDestructionOwnerFirst) {
  RecordingObserver observer;
  TComponent* form = nullptr;
  TComponent* edit = nullptr;
  {
    TComponent root(nullptr);
    form = &Create<TForm>(root, "form");
    edit = &Create<TEdit>(*form, "edit");
    form->SetObserver(&observer);
  }
  EXPECT_EQ(observer.destroyed, (std::vector<TComponent*>{form, edit}));
}

}  // namespace
