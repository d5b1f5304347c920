#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>
#include <memory>
#include <unordered_map>

#include "ui/TComponent.h"

class TControl;
class TForm;
class TWinControl;

// Mirrors a component tree into Qt widgets, one per control, named after the component, and
// feeds the user's clicks, mouse moves, typing, selections and focus changes back into the
// model; keys go to their form first (TForm::KeyDown). Forms are rendered when first shown (or
// by Render); controls follow their parents. Hints become accessible names.
class QtRenderer : public TComponentObserver {
 public:
  // Needs the QApplication: it filters the application's input events.
  QtRenderer();
  ~QtRenderer() override;
  QtRenderer(const QtRenderer&) = delete;
  QtRenderer& operator=(const QtRenderer&) = delete;

  // Observes `root` and everything it owns (usually the application). One root at a time.
  void Attach(TComponent& root);
  // Stops observing and frees every widget.
  void Detach();

  // The widget of `control`, creating it (and its parents and children) when it can be placed:
  // a form always, another control when its parent chain reaches a form. Null otherwise.
  QWidget* Render(TControl& control);
  // The widget of a component already rendered, or null.
  QWidget* WidgetOf(const TComponent& component) const;
  // Makes the next showing of `form` application-modal (or not).
  void SetModal(TForm& form, bool modal);

  void PropertyChanged(TComponent& component, TProperty property) override;
  void ComponentDestroying(TComponent& component) override;

 private:
  class InputFilter;
  friend class InputFilter;

  QWidget* CreateWidget(TControl& control, QWidget* parent);
  void ConnectInput(TControl& control, QWidget* widget);
  void Sync(TControl& control, TProperty property);
  void SyncAll(TControl& control);
  void SyncContent(TControl& control, TProperty property);
  // The hint is the accessible name and description; input controls also show it as tooltip.
  void SyncHint(TControl& control);
  void SyncAppearance(TControl& control);
  void SyncGeometry(TControl& control);
  void SyncVisible(TControl& control);
  void SyncFormWindow(TForm& form);
  void Restack(TWinControl& parent);
  void ScheduleFocusSync(TForm& form);
  void ApplyFocus(TForm& form);
  void Release(TComponent& component);
  void ReleaseSubtree(TControl& control);
  TControl* ControlOf(QObject* widget) const;
  TControl* NearestControl(QObject* object) const;

  // Qt-to-model calls: ignored while the renderer itself updates widgets.
  void UserText(TControl& control, const QString& text);
  void UserFocus(TControl& control);

  TComponent* root_ = nullptr;
  std::unordered_map<const TComponent*, QPointer<QWidget>> widgets_;
  std::unordered_map<const QObject*, TControl*> controls_;
  std::unique_ptr<InputFilter> filter_;
  std::unique_ptr<QObject> guard_;  // context of deferred work; dies with the renderer
  int syncing_ = 0;
  int focusing_ = 0;
};
