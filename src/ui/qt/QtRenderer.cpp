#include "ui/qt/QtRenderer.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "ui/Components.h"
#include "ui/qt/QtConvert.h"
#include "ui/qt/QtWidgets.h"

namespace {

class SyncGuard {
 public:
  explicit SyncGuard(int& counter) : counter_(counter) { ++counter_; }
  ~SyncGuard() { --counter_; }
  SyncGuard(const SyncGuard&) = delete;
  SyncGuard& operator=(const SyncGuard&) = delete;

 private:
  int& counter_;
};

// Kinds whose Qt widget reports clicks itself; the others are clicked through the filter.
bool HasOwnClick(const TControl& control) {
  return control.Is<TButton>() || control.Is<TCheckBox>() || control.Is<TRadioButton>() ||
         control.Is<TCustomEdit>() || control.Is<TComboBox>() || control.Is<TListBox>() ||
         control.Is<TRadioGroup>() || control.Is<TListView>() || control.Is<TSpeedButton>();
}

// Kinds the user types into or chooses with: only they show their hint as a tooltip (a
// picture's hint holds the words drawn into it, for screen readers).
bool IsInput(const TControl& control) {
  return control.Is<TCustomEdit>() || control.Is<TComboBox>() || control.Is<TListBox>() ||
         control.Is<TListView>() || control.Is<TCheckBox>() || control.Is<TRadioButton>() ||
         control.Is<TRadioGroup>();
}

// The model's code of a key; kKeyNone for keys forms are not offered.
TKeyCode KeyCodeOf(const QKeyEvent& key) {
  switch (key.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      return kKeyReturn;
    case Qt::Key_Escape:
      return kKeyEscape;
    case Qt::Key_Space:
      return kKeySpace;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
      return kKeyTab;
    default:
      break;
  }
  if ((key.key() >= Qt::Key_A && key.key() <= Qt::Key_Z) ||
      (key.key() >= Qt::Key_0 && key.key() <= Qt::Key_9)) {
    return key.key();  // Qt's codes of these are their capital ASCII codes too
  }
  return kKeyNone;
}

TShiftState ShiftOf(const QKeyEvent& key) {
  TShiftState shift = 0;
  if (key.modifiers() & Qt::ShiftModifier || key.key() == Qt::Key_Backtab) shift |= ssShift;
  if (key.modifiers() & Qt::AltModifier) shift |= ssAlt;
  if (key.modifiers() & Qt::ControlModifier) shift |= ssCtrl;
  return shift;
}

// Kinds whose default colour is the window colour: their Qt base follows Color.
bool HasBaseColor(const TControl& control) {
  return control.Is<TCustomEdit>() || control.Is<TComboBox>() || control.Is<TListBox>() ||
         control.Is<TListView>();
}

}  // namespace

// Mouse, focus and keys of the rendered widgets, passed to their controls and forms.
class QtRenderer::InputFilter : public QObject {
 public:
  explicit InputFilter(QtRenderer& renderer) : renderer_(renderer) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (renderer_.syncing_) return false;
    switch (event->type()) {
      case QEvent::KeyPress: {
        const auto& key = *static_cast<QKeyEvent*>(event);
        return FormKey(watched, key) || TabKey(watched, key);
      }
      case QEvent::FocusIn: {
        // The focus may land on an inner widget (the edit part of a combo box).
        TControl* control = renderer_.NearestControl(watched);
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        // Re-activation of the window keeps the model's focus as it is.
        if (control && reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason) {
          renderer_.UserFocus(*control);
        }
        return false;
      }
      case QEvent::MouseMove:
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonRelease:
        return Mouse(watched, *static_cast<QMouseEvent*>(event));
      default:
        return false;
    }
  }

 private:
  // Mouse events reach the application filter once per widget they are offered to, the one
  // under the mouse first; a widget with the no-propagation attribute keeps them from its parent.
  bool Mouse(QObject* watched, const QMouseEvent& mouse) {
    TControl* control = renderer_.ControlOf(watched);
    if (!control) return false;
    auto* widget = static_cast<QWidget*>(watched);
    // A disabled control passes the mouse on to its parent.
    if (!widget->isEnabled()) return false;
    const QPoint point = mouse.position().toPoint();
    switch (mouse.type()) {
      case QEvent::MouseMove:
        control->MouseMove(point.x(), point.y());
        return false;
      case QEvent::MouseButtonPress:
        if (HasOwnClick(*control)) return false;
        if (mouse.button() == Qt::LeftButton) pressed_ = widget;
        return true;  // the release comes back to this widget
      default:
        if (HasOwnClick(*control)) return false;
        if (mouse.button() == Qt::LeftButton && pressed_ == widget &&
            widget->rect().contains(point)) {
          pressed_ = nullptr;
          control->Click();
        }
        return true;
    }
  }

  // Tab and Shift+Tab walk the model's tab order, whichever inner widget has the key.
  bool TabKey(QObject* watched, const QKeyEvent& key) {
    if (key.key() != Qt::Key_Tab && key.key() != Qt::Key_Backtab) return false;
    if (key.modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    TControl* control = renderer_.NearestControl(watched);
    TForm* form = control ? control->ParentForm() : nullptr;
    if (!form) return false;
    const bool forward = key.key() == Qt::Key_Tab && !(key.modifiers() & Qt::ShiftModifier);
    TWinControl* from = form->ActiveControl();
    if (!from) from = dynamic_cast<TWinControl*>(control);
    const std::weak_ptr<void> alive = form->Lifetime();
    form->SelectNext(from, forward);
    if (!alive.expired()) renderer_.ScheduleFocusSync(*form);
    return true;
  }

  // Every other key is offered to the form first, wherever in its window the focus is; a key
  // the form leaves goes on to the focused widget. Popups (an open drop-down list) and message
  // boxes are windows of their own and keep their keys.
  bool FormKey(QObject* watched, const QKeyEvent& key) {
    const TKeyCode code = KeyCodeOf(key);
    if (code == kKeyNone || !watched->isWidgetType()) return false;
    // Holding Return down must not race through the pages; a held Tab walks on.
    if (key.isAutoRepeat() && code != kKeyTab) return false;
    TControl* control = renderer_.NearestControl(watched);
    TForm* form = control ? control->ParentForm() : nullptr;
    QWidget* window = form ? renderer_.WidgetOf(*form) : nullptr;
    if (!window || static_cast<QWidget*>(watched)->window() != window) return false;
    // A key the focused widget leaves travels up its parents: the form is asked once, when
    // the key arrives.
    QWidget* focus = window->focusWidget();
    if (watched != (focus ? focus : window)) return false;
    return form->KeyDown(code, ShiftOf(key));
  }

  QtRenderer& renderer_;
  QPointer<QWidget> pressed_;
};

QtRenderer::QtRenderer()
    : filter_(std::make_unique<InputFilter>(*this)), guard_(std::make_unique<QObject>()) {
  if (qApp) qApp->installEventFilter(filter_.get());
}

QtRenderer::~QtRenderer() {
  Detach();
  if (qApp) qApp->removeEventFilter(filter_.get());
}

void QtRenderer::Attach(TComponent& root) {
  Detach();
  root_ = &root;
  root_->SetObserver(this);
}

void QtRenderer::Detach() {
  if (root_) root_->SetObserver(nullptr);
  root_ = nullptr;
  std::vector<QWidget*> windows;
  for (const auto& [component, widget] : widgets_) {
    if (widget && !widget->parentWidget()) windows.push_back(widget.data());
  }
  widgets_.clear();
  controls_.clear();
  for (QWidget* window : windows) delete window;
}

QWidget* QtRenderer::WidgetOf(const TComponent& component) const {
  const auto it = widgets_.find(&component);
  return it == widgets_.end() ? nullptr : it->second.data();
}

TControl* QtRenderer::ControlOf(QObject* widget) const {
  const auto it = controls_.find(widget);
  return it == controls_.end() ? nullptr : it->second;
}

TControl* QtRenderer::NearestControl(QObject* object) const {
  for (; object; object = object->parent()) {
    if (TControl* control = ControlOf(object)) return control;
  }
  return nullptr;
}

QWidget* QtRenderer::Render(TControl& control) {
  if (QWidget* existing = WidgetOf(control)) return existing;
  QWidget* parentWidget = nullptr;
  auto* form = control.As<TForm>();
  if (!form) {
    if (!control.Parent()) return nullptr;
    parentWidget = Render(*control.Parent());
    if (!parentWidget) return nullptr;
    // Rendering the parent renders its children, this one included.
    if (QWidget* existing = WidgetOf(control)) return existing;
  }
  QWidget* widget = CreateWidget(control, parentWidget);
  SyncAll(control);
  if (auto* container = control.As<TWinControl>()) {
    for (int i = 0; i < container->ControlCount(); ++i) Render(*container->Controls(i));
  }
  if (control.Parent()) Restack(*control.Parent());
  if (form) SyncVisible(*form);  // shown once its children exist
  return widget;
}

QWidget* QtRenderer::CreateWidget(TControl& control, QWidget* parent) {
  QWidget* widget = nullptr;
  if (auto* form = control.As<TForm>()) {
    auto* window = new FormWidget();
    window->onCloseRequest = [form, alive = form->Lifetime()] {
      if (!alive.expired()) form->Close();
    };
    widget = window;
  } else if (control.Is<TImage>()) {
    widget = new PictureWidget(parent);
  } else if (control.Is<TLabel>() || control.Is<TStaticText>()) {
    widget = new QLabel(parent);
  } else if (control.Is<TMemo>()) {
    widget = new QPlainTextEdit(parent);
  } else if (control.Is<TCustomEdit>()) {
    widget = new QLineEdit(parent);
  } else if (control.Is<TComboBox>()) {
    widget = new QComboBox(parent);
  } else if (control.Is<TListBox>()) {
    widget = new QListWidget(parent);
  } else if (control.Is<TCheckBox>()) {
    widget = new QCheckBox(parent);
  } else if (control.Is<TRadioButton>()) {
    auto* radio = new QRadioButton(parent);
    radio->setAutoExclusive(false);  // the model unchecks the siblings
    widget = radio;
  } else if (control.Is<TRadioGroup>()) {
    auto* group = new QGroupBox(parent);
    new QGridLayout(group);
    widget = group;
  } else if (control.Is<TGroupBox>()) {
    widget = new QGroupBox(parent);
  } else if (control.Is<TButton>()) {
    widget = new QPushButton(parent);
  } else if (control.Is<TSpeedButton>()) {
    widget = new QToolButton(parent);
  } else if (control.Is<TPanel>()) {
    widget = new PanelWidget(parent);
  } else if (control.Is<TProgressBar>()) {
    auto* bar = new QProgressBar(parent);
    bar->setTextVisible(false);
    widget = bar;
  } else if (control.Is<TStatusBar>()) {
    widget = new QLabel(parent);
  } else if (control.Is<TListView>()) {
    auto* view = new QTreeWidget(parent);
    view->setRootIsDecorated(false);
    widget = view;
  } else {
    widget = new QWidget(parent);
  }
  widget->setObjectName(ToQString(control.Name()));
  widget->setMouseTracking(true);
  auto* windowed = control.As<TWinControl>();
  if (windowed && windowed->AcceptsFocus()) {
    widget->setFocusPolicy(windowed->TabStop() ? Qt::StrongFocus : Qt::ClickFocus);
  } else if (!control.Is<TForm>()) {
    widget->setFocusPolicy(Qt::NoFocus);
  }
  widgets_[&control] = widget;
  controls_[widget] = &control;
  ConnectInput(control, widget);
  return widget;
}

void QtRenderer::ConnectInput(TControl& control, QWidget* widget) {
  TControl* target = &control;
  QObject* context = guard_.get();
  if (auto* line = qobject_cast<QLineEdit*>(widget)) {
    QObject::connect(line, &QLineEdit::textEdited, context,
                     [this, target](const QString& text) { UserText(*target, text); });
  } else if (auto* memo = qobject_cast<QPlainTextEdit*>(widget)) {
    QObject::connect(memo, &QPlainTextEdit::textChanged, context,
                     [this, target, memo] { UserText(*target, memo->toPlainText()); });
  } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
    auto* model = static_cast<TComboBox*>(target);
    QObject::connect(combo, &QComboBox::activated, context, [this, model](int index) {
      if (syncing_) return;
      const std::weak_ptr<void> alive = model->Lifetime();
      model->UserSelect(index);
      if (!alive.expired()) Sync(*model, TProperty::ItemIndex);
    });
  } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
    auto* model = static_cast<TListBox*>(target);
    QObject::connect(list, &QListWidget::currentRowChanged, context, [this, model](int row) {
      if (!syncing_) model->UserSelect(row);
    });
  } else if (auto* view = qobject_cast<QTreeWidget*>(widget)) {
    auto* model = static_cast<TListView*>(target);
    QObject::connect(view, &QTreeWidget::currentItemChanged, context,
                     [this, model, view](QTreeWidgetItem* item) {
                       if (!syncing_) model->UserSelect(view->indexOfTopLevelItem(item));
                     });
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    QObject::connect(button, &QAbstractButton::clicked, context, [this, target] {
      if (syncing_) return;
      const std::weak_ptr<void> alive = target->Lifetime();
      target->Click();
      // The model decides the check mark (a checked radio button stays checked).
      if (!alive.expired()) Sync(*target, TProperty::Checked);
    });
  }
}

void QtRenderer::UserText(TControl& control, const QString& typed) {
  if (syncing_) return;
  const std::weak_ptr<void> alive = control.Lifetime();
  if (auto* edit = control.As<TCustomEdit>()) {
    QString text = typed;
    const QString old = ToQString(edit->Text());
    const int limit = std::max<int>(edit->MaxLength(), static_cast<int>(old.length()));
    if (edit->MaxLength() > 0 && text.length() > limit) {
      // Typing beyond the maximum length keeps only what fits, like the toolkit's limit.
      auto* line = qobject_cast<QLineEdit*>(WidgetOf(control));
      const int cursor = line ? line->cursorPosition() : static_cast<int>(text.length());
      const int excess = static_cast<int>(text.length()) - limit;
      const int start = std::max(0, cursor - excess);
      text.remove(start, cursor - start);
      text.truncate(limit);
    }
    edit->SetText(control.Is<TMemo>() ? MemoFromQt(text) : FromQString(text));
  } else if (auto* combo = control.As<TComboBox>()) {
    combo->UserSetText(FromQString(typed));
  }
  // Whatever the handlers made of it is what the box shows.
  if (!alive.expired()) Sync(control, TProperty::Text);
}

void QtRenderer::UserFocus(TControl& control) {
  if (syncing_ || focusing_) return;
  auto* windowed = control.As<TWinControl>();
  TForm* form = control.ParentForm();
  if (!windowed || !form || !windowed->AcceptsFocus()) return;
  const std::weak_ptr<void> alive = form->Lifetime();
  {
    // A validation message shown from an exit handler hands the focus around; those moves
    // are not the user's.
    SyncGuard guard(focusing_);
    form->FocusControl(windowed);
  }
  if (!alive.expired()) ScheduleFocusSync(*form);
}

void QtRenderer::ScheduleFocusSync(TForm& form) {
  QTimer::singleShot(0, guard_.get(), [this, &form, alive = form.Lifetime()] {
    if (!alive.expired()) ApplyFocus(form);
  });
}

void QtRenderer::ApplyFocus(TForm& form) {
  TControl* target = form.ActiveControl();
  // A picture button may have the keyboard instead: its widget takes the keys (and screen
  // readers read its name). Otherwise the window itself takes them, so no widget keeps typing
  // that the model gives nobody.
  if (!target && form.KeyTarget() && form.KeyTarget()->Showing()) target = form.KeyTarget();
  QWidget* widget = WidgetOf(target ? *target : form);
  if (!widget || widget->hasFocus()) return;
  SyncGuard guard(syncing_);
  widget->setFocus(Qt::OtherFocusReason);
}

void QtRenderer::SetModal(TForm& form, bool modal) {
  QWidget* widget = Render(form);
  if (!widget) return;
  const bool shown = widget->isVisible();
  SyncGuard guard(syncing_);
  if (shown) widget->hide();
  widget->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
  if (shown) widget->show();
}

void QtRenderer::PropertyChanged(TComponent& component, TProperty property) {
  if (auto* app = component.As<TApplication>()) {
    if (property == TProperty::Icon && qApp) {
      qApp->setWindowIcon(QIcon(DecodePicture(app->Icon())));
    }
    return;
  }
  auto* control = component.As<TControl>();
  if (!control) return;
  if (property == TProperty::Parent) {
    TWinControl* parent = control->Parent();
    QWidget* parentWidget = parent ? WidgetOf(*parent) : nullptr;
    QWidget* widget = WidgetOf(*control);
    if (!parentWidget) {
      if (widget && !control->Is<TForm>()) ReleaseSubtree(*control);
    } else if (!widget) {
      Render(*control);
    } else {
      {
        SyncGuard guard(syncing_);
        widget->setParent(parentWidget);
      }
      SyncGeometry(*control);
      SyncVisible(*control);
      Restack(*parent);
    }
    return;
  }
  if (!WidgetOf(*control)) {
    if (property == TProperty::Visible && control->Is<TForm>() && control->Visible()) {
      Render(*control);
    }
    return;
  }
  Sync(*control, property);
}

void QtRenderer::ComponentDestroying(TComponent& component) {
  if (&component == root_) {
    root_ = nullptr;
    Detach();
    return;
  }
  Release(component);
}

void QtRenderer::Release(TComponent& component) {
  const auto it = widgets_.find(&component);
  if (it == widgets_.end()) return;
  QPointer<QWidget> widget = it->second;
  widgets_.erase(it);
  if (!widget) return;
  // Children lose their widgets with this one: forget them so they are rendered afresh.
  for (QWidget* child : widget->findChildren<QWidget*>()) {
    if (TControl* owner = ControlOf(child)) widgets_.erase(owner);
    controls_.erase(child);
  }
  controls_.erase(widget.data());
  widget->hide();
  // Its own event may still be on the stack (a click that freed the control).
  widget->deleteLater();
}

void QtRenderer::ReleaseSubtree(TControl& control) {
  Release(control);
}

void QtRenderer::Restack(TWinControl& parent) {
  std::vector<QWidget*> order;
  for (const bool windowed : {false, true}) {
    for (int i = 0; i < parent.ControlCount(); ++i) {
      TControl* child = parent.Controls(i);
      if (child->Windowed() != windowed) continue;
      if (QWidget* widget = WidgetOf(*child)) order.push_back(widget);
    }
  }
  SyncGuard guard(syncing_);
  for (QWidget* widget : order) widget->raise();
}

void QtRenderer::SyncAll(TControl& control) {
  SyncGuard guard(syncing_);
  QWidget* widget = WidgetOf(control);
  SyncAppearance(control);
  SyncGeometry(control);
  widget->setEnabled(control.Enabled());
  widget->setAttribute(Qt::WA_NoMousePropagation, control.Enabled());
  SyncHint(control);
  if (control.Cursor() == crDefault) {
    widget->unsetCursor();
  } else {
    widget->setCursor(ToQCursorShape(control.Cursor()));
  }
  SyncContent(control, TProperty::Name);
  if (auto* form = control.As<TForm>()) {
    SyncFormWindow(*form);
  } else {
    SyncVisible(control);
  }
}

void QtRenderer::Sync(TControl& control, TProperty property) {
  QWidget* widget = WidgetOf(control);
  if (!widget) return;
  SyncGuard guard(syncing_);
  switch (property) {
    case TProperty::Name:
      widget->setObjectName(ToQString(control.Name()));
      break;
    case TProperty::Bounds:
      SyncGeometry(control);
      break;
    case TProperty::Visible:
      SyncVisible(control);
      break;
    case TProperty::Enabled:
      widget->setEnabled(control.Enabled());
      // A disabled control passes the mouse to its parent, as on the original toolkit.
      widget->setAttribute(Qt::WA_NoMousePropagation, control.Enabled());
      break;
    case TProperty::Hint:
      SyncHint(control);
      break;
    case TProperty::Cursor:
      if (control.Cursor() == crDefault) {
        widget->unsetCursor();
      } else {
        widget->setCursor(ToQCursorShape(control.Cursor()));
      }
      break;
    case TProperty::Color:
    case TProperty::Font:
      SyncAppearance(control);
      break;
    case TProperty::Focus:
      if (auto* form = control.As<TForm>()) ScheduleFocusSync(*form);
      break;
    case TProperty::BorderStyle:
    case TProperty::ClientSize:
    case TProperty::Icon:
      if (auto* form = control.As<TForm>()) SyncFormWindow(*form);
      break;
    case TProperty::Transparent:
      SyncAppearance(control);
      SyncContent(control, property);
      break;
    default:
      SyncContent(control, property);
      break;
  }
}

void QtRenderer::SyncHint(TControl& control) {
  QWidget* widget = WidgetOf(control);
  if (!widget) return;
  std::string words = control.Hint();
  // The fields of a box (the four parts of an address) are named by the box.
  if (words.empty() && IsInput(control) && control.Parent()) words = control.Parent()->Hint();
  const QString hint = ToQString(words);
  // Screen readers read the name; the description holds the same words for those that read it.
  widget->setAccessibleName(hint);
  widget->setAccessibleDescription(hint);
  widget->setToolTip(IsInput(control) ? hint : QString());
  if (auto* container = control.As<TWinControl>()) {
    for (int i = 0; i < container->ControlCount(); ++i) {
      TControl& child = *container->Controls(i);
      if (IsInput(child) && child.Hint().empty()) SyncHint(child);
    }
  }
}

void QtRenderer::SyncAppearance(TControl& control) {
  QWidget* widget = WidgetOf(control);
  const QColor background = ToQColor(control.Color());
  const QColor text = ToQColor(control.Font().Color);
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, background);
  if (HasBaseColor(control)) palette.setColor(QPalette::Base, background);
  palette.setColor(QPalette::WindowText, text);
  palette.setColor(QPalette::Text, text);
  palette.setColor(QPalette::ButtonText, text);
  widget->setPalette(palette);
  widget->setFont(ToQFont(control.Font()));
  bool fill = !control.Is<TImage>() && !control.Is<TSpeedButton>();
  if (auto* label = control.As<TLabel>()) fill = !label->Transparent();
  if (auto* text = control.As<TStaticText>()) fill = !text->Transparent();
  widget->setAutoFillBackground(fill);
}

void QtRenderer::SyncGeometry(TControl& control) {
  QWidget* widget = WidgetOf(control);
  if (auto* form = control.As<TForm>()) {
    SyncFormWindow(*form);
    return;
  }
  widget->setGeometry(control.Left(), control.Top(), std::max(0, control.Width()),
                      std::max(0, control.Height()));
}

void QtRenderer::SyncVisible(TControl& control) {
  QWidget* widget = WidgetOf(control);
  if (!widget) return;
  SyncGuard guard(syncing_);
  if (!control.Is<TForm>()) {
    widget->setVisible(control.Visible());
    return;
  }
  if (!control.Visible()) {
    widget->hide();
    return;
  }
  if (widget->isVisible()) return;
  if (QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect area = screen->availableGeometry();
    widget->move(area.center() - QPoint(widget->width() / 2, widget->height() / 2));
  }
  widget->show();
  widget->activateWindow();
  ScheduleFocusSync(*control.As<TForm>());
}

void QtRenderer::SyncFormWindow(TForm& form) {
  QWidget* widget = WidgetOf(form);
  SyncGuard guard(syncing_);
  widget->setWindowTitle(ToQString(form.Caption()));
  const int width = form.ClientWidth() > 0 ? form.ClientWidth() : form.Width();
  const int height = form.ClientHeight() > 0 ? form.ClientHeight() : form.Height();
  if (width > 0 && height > 0) widget->setFixedSize(width, height);
  // A framed window has a title bar with system menu, minimise and close, never maximise.
  const Qt::WindowFlags flags = form.BorderStyle() == TBorderStyle::None
                                    ? Qt::Window | Qt::FramelessWindowHint
                                    : Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                                          Qt::WindowCloseButtonHint;
  if (widget->windowFlags() != flags) {
    const bool shown = widget->isVisible();
    widget->setWindowFlags(flags);
    if (shown) widget->show();  // changing the flags hides a window
  }
  if (!form.Icon().Empty()) widget->setWindowIcon(QIcon(DecodePicture(form.Icon())));
}
