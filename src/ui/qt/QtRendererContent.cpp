// Mirrors each kind's own properties (texts, items, pictures, progress) into its widget.
#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QTreeWidget>
#include <algorithm>

#include "ui/Components.h"
#include "ui/qt/QtConvert.h"
#include "ui/qt/QtRenderer.h"
#include "ui/qt/QtWidgets.h"

namespace {

QStringList ToQStringList(const std::vector<std::string>& items) {
  QStringList list;
  list.reserve(static_cast<qsizetype>(items.size()));
  for (const auto& item : items) list.append(ToQString(item));
  return list;
}

}  // namespace

// The first branch whose As<> succeeds handles the control, so an earlier kind wins over any later
// kind it also matches. TProperty::Name means a full pass: items, rows, radio buttons and pictures
// are rebuilt, while other properties rebuild those only when they are the property that changed.
void QtRenderer::SyncContent(TControl& control, TProperty property) {
  QWidget* widget = WidgetOf(control);
  const bool all = property == TProperty::Name;
  if (auto* form = control.As<TForm>()) {
    // Only a specific property change refreshes the form's window here; a full pass leaves it
    // alone.
    if (!all) SyncFormWindow(*form);
  } else if (auto* image = control.As<TImage>()) {
    auto* picture = static_cast<PictureWidget*>(widget);
    // The picture is decoded only on a full pass or when Picture or Transparent changed; otherwise
    // the current pixmap is reused, so a Stretch or Center change does not decode again.
    picture->SetPicture(all || property == TProperty::Picture || property == TProperty::Transparent
                            ? DecodePicture(image->Picture(), image->Transparent())
                            : picture->Pixmap(),
                        image->Stretch(), image->Center());
  } else if (auto* label = control.As<TLabel>()) {
    auto* qlabel = static_cast<QLabel*>(widget);
    qlabel->setText(ToQString(label->Caption()));
    qlabel->setTextFormat(Qt::PlainText);
    // Only the horizontal part of the label's alignment is kept, and the text is pinned to the
    // top.
    qlabel->setAlignment((ToQAlignment(label->Alignment()) & Qt::AlignHorizontal_Mask) |
                         Qt::AlignTop);
    qlabel->setWordWrap(label->WordWrap());
  } else if (auto* text = control.As<TStaticText>()) {
    auto* qlabel = static_cast<QLabel*>(widget);
    qlabel->setTextFormat(Qt::PlainText);
    qlabel->setText(ToQString(text->Caption()));
    qlabel->setAlignment(ToQAlignment(text->Alignment()));
  } else if (auto* memo = control.As<TMemo>()) {
    auto* edit = static_cast<QPlainTextEdit*>(widget);
    const QString value = MemoToQt(memo->Text());
    // Text is replaced only when it differs, because setPlainText resets the cursor and the undo
    // history while the user may be typing.
    if (edit->toPlainText() != value) edit->setPlainText(value);
    edit->setReadOnly(memo->ReadOnly());
  } else if (auto* edit = control.As<TCustomEdit>()) {
    auto* line = static_cast<QLineEdit*>(widget);
    const QString value = ToQString(edit->Text());
    if (line->text() != value) line->setText(value);
    // Any nonzero PasswordChar masks the input; the character itself is not shown.
    line->setEchoMode(edit->PasswordChar() ? QLineEdit::Password : QLineEdit::Normal);
    line->setReadOnly(edit->ReadOnly());
  } else if (auto* combo = control.As<TComboBox>()) {
    auto* box = static_cast<QComboBox*>(widget);
    const bool editable = combo->Style() == TComboBoxStyle::DropDown;
    // The line edit that setEditable(true) creates is connected once, when the style turns
    // editable; textEdited fires only for user edits, so setEditText below does not echo back into
    // the model.
    if (box->isEditable() != editable) {
      box->setEditable(editable);
      if (editable) {
        QObject::connect(box->lineEdit(), &QLineEdit::textEdited, guard_.get(),
                         [this, combo](const QString& text) { UserText(*combo, text); });
      }
    }
    // Clearing the items also drops Qt's selection, which setCurrentIndex below restores from
    // ItemIndex on every call.
    if (all || property == TProperty::Items) {
      box->clear();
      box->addItems(ToQStringList(combo->Items().Items()));
    }
    box->setCurrentIndex(combo->ItemIndex());
    if (editable && box->currentText() != ToQString(combo->Text())) {
      box->setEditText(ToQString(combo->Text()));
    }
  } else if (auto* list = control.As<TListBox>()) {
    auto* qlist = static_cast<QListWidget*>(widget);
    if (all || property == TProperty::Items) {
      qlist->clear();
      qlist->addItems(ToQStringList(list->Items().Items()));
    }
    qlist->setCurrentRow(list->ItemIndex());
  } else if (auto* check = control.As<TCheckBox>()) {
    auto* box = static_cast<QCheckBox*>(widget);
    box->setText(ToQString(check->Caption()));
    box->setChecked(check->Checked());
  } else if (auto* radio = control.As<TRadioButton>()) {
    auto* button = static_cast<QRadioButton*>(widget);
    button->setText(ToQString(radio->Caption()));
    button->setChecked(radio->Checked());
  } else if (auto* group = control.As<TRadioGroup>()) {
    auto* box = static_cast<QGroupBox*>(widget);
    box->setTitle(ToQString(group->Caption()));
    const auto buttons = box->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    // Buttons are rebuilt on a full pass, on an Items change, or whenever their count no longer
    // matches the items.
    if (all || property == TProperty::Items || buttons.size() != group->Items().Count()) {
      for (QRadioButton* old : buttons) delete old;
      auto* layout = static_cast<QGridLayout*>(box->layout());
      const int columns = group->Columns();
      // Items fill down the columns. Example: 5 items in 2 columns give rows = 3, so items 0–2 go
      // to column 0 and items 3–4 go to column 1.
      const int rows = (group->Items().Count() + columns - 1) / columns;
      for (int i = 0; i < group->Items().Count(); ++i) {
        auto* button = new QRadioButton(ToQString(group->Items()[i]), box);
        // Auto-exclusion is off, so a button's checked state comes only from ItemIndex in the loop
        // at the end.
        button->setAutoExclusive(false);
        layout->addWidget(button, rows ? i % rows : 0, rows ? i / rows : 0);
        // Clicks made while the renderer updates widgets are ignored. The Lifetime weak pointer
        // detects whether UserSelect destroyed the group, and in that case skips the re-sync.
        QObject::connect(button, &QRadioButton::clicked, guard_.get(), [this, group, i] {
          if (syncing_) return;
          const std::weak_ptr<void> alive = group->Lifetime();
          group->UserSelect(i);
          if (!alive.expired()) Sync(*group, TProperty::ItemIndex);
        });
      }
    }
    const auto current = box->findChildren<QRadioButton*>(Qt::FindDirectChildrenOnly);
    // Exactly the button at ItemIndex is checked; an index outside the buttons leaves all of them
    // unchecked.
    for (int i = 0; i < current.size(); ++i) current[i]->setChecked(i == group->ItemIndex());
  } else if (auto* frame = control.As<TGroupBox>()) {
    static_cast<QGroupBox*>(widget)->setTitle(ToQString(frame->Caption()));
  } else if (auto* button = control.As<TButton>()) {
    auto* push = static_cast<QPushButton*>(widget);
    push->setText(ToQString(button->Caption()));
    if (auto* bit = control.As<TBitBtn>()) push->setIcon(QIcon(DecodePicture(bit->Glyph())));
  } else if (auto* speed = control.As<TSpeedButton>()) {
    auto* tool = static_cast<QToolButton*>(widget);
    tool->setText(ToQString(speed->Caption()));
    tool->setIcon(QIcon(DecodePicture(speed->Glyph())));
    tool->setAutoRaise(speed->Flat());
  } else if (auto* panel = control.As<TPanel>()) {
    auto* qpanel = static_cast<PanelWidget*>(widget);
    qpanel->SetCaption(ToQString(panel->Caption()), ToQAlignment(panel->Alignment()));
    // A Lowered or Raised bevel maps to a sunken or raised panel frame; any other value gives no
    // frame.
    switch (panel->BevelOuter()) {
      case TBevelCut::Lowered:
        qpanel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        break;
      case TBevelCut::Raised:
        qpanel->setFrameStyle(QFrame::Panel | QFrame::Raised);
        break;
      default:
        qpanel->setFrameStyle(QFrame::NoFrame);
        break;
    }
  } else if (auto* progress = control.As<TProgressBar>()) {
    auto* bar = static_cast<QProgressBar*>(widget);
    // The range is set before the value because QProgressBar ignores a value outside its current
    // range.
    bar->setRange(progress->Min(), progress->Max());
    bar->setValue(progress->Position());
  } else if (auto* status = control.As<TStatusBar>()) {
    QString text;
    if (status->SimplePanel()) {
      text = ToQString(status->SimpleText());
    } else {
      for (const auto& panel : status->Panels()) {
        // Panel texts are joined with a separator. Example: "Ready" and "Ln 3" give "Ready  |  Ln
        // 3". No separator is added while the accumulated text is still empty.
        if (!text.isEmpty()) text += QStringLiteral("  |  ");
        text += ToQString(panel.Text);
      }
    }
    static_cast<QLabel*>(widget)->setText(text);
  } else if (auto* view = control.As<TListView>()) {
    auto* tree = static_cast<QTreeWidget*>(widget);
    QStringList headers;
    for (const auto& column : view->Columns()) headers.append(ToQString(column.Caption));
    // At least one column is kept even when the view defines no columns.
    tree->setColumnCount(std::max<int>(1, static_cast<int>(headers.size())));
    tree->setHeaderLabels(headers);
    if (all || property == TProperty::Rows) {
      tree->clear();
      for (const auto& row : view->Rows()) {
        QStringList cells{ToQString(row.Caption)};
        for (const auto& sub : row.SubItems) cells.append(ToQString(sub));
        tree->addTopLevelItem(new QTreeWidgetItem(cells));
      }
    }
    // topLevelItem returns null for an index with no row, which leaves the tree with no current
    // item.
    tree->setCurrentItem(tree->topLevelItem(view->ItemIndex()));
  }
}
