/*
 * Builds the Qt widget for a core control window and keeps it showing the core's state. Data runs
 * in two directions. The signal handlers wired up at creation pass the user's changes to the core
 * through the Input functions, and SyncControl reads the core's state and text back into the
 * widget. Most handlers end with such a sync, at once or from a zero timer, so that what the core
 * decided replaces what Qt did by itself. Where a program's change would raise the same signal as
 * a user's, the sync blocks signals, or the change would return to the core as input. Handlers
 * check WinIsWindow before they go on, because handling input can destroy the window.
 */
#include "platform/qt/qt_controls.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyledItemDelegate>
#include <QTimer>
#include <algorithm>
#include <vector>

#include "platform/core/pm_dlg.h"
#include "platform/core/pm_input.h"
#include "platform/qt/qt_icons.h"
#include "platform/qt/qt_surface.h"
#include "platform/qt/qt_widgets.h"

namespace pm::qt {
namespace {

// Stands in when the core gives no positive text limit; it equals QLineEdit's own default
// maxLength.
constexpr int kDefaultEntryLimit = 32767;
// Upper bound for an icon's side; a smaller label shrinks the icon further.
constexpr int kIconSize = 32;

// The buffer has one byte more than the length for the terminating zero, and is then cut to what
// was really copied. For "OK" the length is 2, the buffer 3 bytes and the result 2 bytes; a
// negative count gives an empty string.
std::string WindowText(HWND hwnd) {
  const LONG length = WinQueryWindowTextLength(hwnd);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const LONG copied = WinQueryWindowText(hwnd, length + 1, text.data());
  text.resize(static_cast<size_t>(std::max<LONG>(copied, 0)));
  return text;
}

// A button or group text: "~" marks the mnemonic.
QString MnemonicText(const std::string& text) {
  QString out = ToQString(text);
  // Ampersands are doubled before the tildes are turned into ampersands, otherwise the mnemonic
  // mark would be doubled too. "~Save & exit" becomes "~Save && exit" and then "&Save && exit".
  out.replace(QLatin1Char('&'), QLatin1String("&&"));
  out.replace(QLatin1Char('~'), QLatin1Char('&'));
  return out;
}

// For labels, which show no mnemonic. Ampersands can stay as they are, since a QLabel without a
// buddy does not interpret them.
QString PlainText(const std::string& text) {
  QString out = ToQString(text);
  out.remove(QLatin1Char('~'));
  return out;
}

// Runs after the core has handled what the user's change posted.
void ResyncLater(HWND hwnd, QWidget* widget) {
  QPointer<QWidget> guarded(widget);
  // The widget is the timer's context, so the call is dropped if the widget dies first. The core
  // window is checked separately, because it can be gone while its widget still exists.
  QTimer::singleShot(0, widget, [hwnd, guarded] {
    if (guarded != nullptr && WinIsWindow(0, hwnd)) SyncControl(hwnd, guarded);
  });
}

// ---- owner-drawn list items -----------------------------------------------------
class OwnerDrawDelegate : public QStyledItemDelegate {
 public:
  // The list becomes the delegate's parent and so deletes it; setItemDelegate does not take
  // ownership.
  OwnerDrawDelegate(HWND hwnd, QListWidget* list)
      : QStyledItemDelegate(list), hwnd_(hwnd), list_(list) {}

  // Turns the row's rectangle from Qt's top-left origin into the core's bottom-left one, measured
  // in the viewport. In a viewport 100 high, a row at top 20 with height 16 gets bottom 64 and top
  // 80. The right edge is left plus width, because QRect::right() is one less than that.
  void paint(QPainter* painter, const QStyleOptionViewItem& option,
             const QModelIndex& index) const override {
    const int height = list_->viewport()->height();
    QtSurface surface(painter, height);
    const QRect r = option.rect;
    const RECTL rcl{r.left(), height - (r.top() + r.height()), r.left() + r.width(),
                    height - r.top()};
    // The list paints its rows with this same painter, so pen, font or clip changes made for one
    // row must not reach the next.
    painter->save();
    PaintListItem(hwnd_, static_cast<SHORT>(index.row()), surface, rcl,
                  (option.state & QStyle::State_Selected) != 0);
    painter->restore();
  }

  // The core's row height wins when it is positive; otherwise Qt's own height stays. The width is
  // Qt's in both cases.
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    const LONG height = MeasureListItem(hwnd_);
    if (height > 0) size.setHeight(height);
    return size;
  }

 private:
  HWND hwnd_;
  QListWidget* list_;  // the delegate's parent
};

// A list box on screen. It keeps the row texts as the core last gave them,
// so that a sync compares bytes and rebuilds the rows only when they
// changed, all in one step.
class CoreList : public QListWidget {
 public:
  using QListWidget::QListWidget;

  // Lists of different length compare as unequal. Selection flags are left out on purpose of the
  // comparison, so a mere change of selection does not rebuild the rows.
  bool SameRows(const std::vector<ListItemState>& items) const {
    return std::equal(texts_.begin(), texts_.end(), items.begin(), items.end(),
                      [](const std::string& a, const ListItemState& b) { return a == b.text; });
  }

  // Keeps texts_ in step with the rows, in the core's bytes, so that SameRows needs no conversion.
  // Clearing also loses the selection and the scroll position, which SyncList puts back
  // afterwards.
  void SetRows(const std::vector<ListItemState>& items) {
    QStringList rows;
    rows.reserve(static_cast<qsizetype>(items.size()));
    texts_.clear();
    texts_.reserve(items.size());
    for (const ListItemState& item : items) {
      rows << ToQString(item.text);
      texts_.push_back(item.text);
    }
    clear();
    addItems(rows);
  }

 private:
  std::vector<std::string> texts_;
};

// A spin button of numbers, or over texts, where the value is the index
// into them. Numbers are QSpinBox's own: what is typed within the range is
// the value, and a keystroke that leaves the range is refused.
class TextSpinBox : public QSpinBox {
 public:
  using QSpinBox::QSpinBox;
  // The range follows the number of texts: three texts give 0 to 2. No texts give 0 to 0, after
  // which the caller must set the numeric range. The texts are stored first, since setRange can
  // make Qt ask textFromValue for a new text.
  void SetTexts(std::vector<std::string> texts) {
    texts_ = std::move(texts);
    setRange(0, std::max<int>(0, static_cast<int>(texts_.size()) - 1));
  }
  bool HasTexts() const { return !texts_.empty(); }
  const std::vector<std::string>& Texts() const { return texts_; }

 protected:
  QString textFromValue(int value) const override {
    if (value < 0 || value >= static_cast<int>(texts_.size())) {
      return QSpinBox::textFromValue(value);
    }
    return ToQString(texts_[static_cast<size_t>(value)]);
  }
  // The inverse of textFromValue. The first equal text wins, and a text that matches none leaves
  // the value as it is.
  int valueFromText(const QString& text) const override {
    if (texts_.empty()) return QSpinBox::valueFromText(text);
    for (size_t i = 0; i < texts_.size(); ++i) {
      if (ToQString(texts_[i]) == text) return static_cast<int>(i);
    }
    return value();
  }
  // A beginning of one of the texts counts as Intermediate so that it can be typed letter by
  // letter. With "April" in the list, "Ap" may stand while "Apx" is Invalid and the keystroke is
  // refused.
  QValidator::State validate(QString& text, int& pos) const override {
    if (texts_.empty()) return QSpinBox::validate(text, pos);
    for (const std::string& entry : texts_) {
      if (ToQString(entry) == text) return QValidator::Acceptable;
      if (ToQString(entry).startsWith(text)) return QValidator::Intermediate;
    }
    return QValidator::Invalid;
  }

 private:
  std::vector<std::string> texts_;
};

// ---- creation per class -----------------------------------------------------------
QWidget* CreateButton(HWND hwnd, ULONG style, QWidget* parent) {
  QAbstractButton* button = nullptr;
  switch (style & BS_PRIMARYSTYLES) {
    case BS_CHECKBOX:
    case BS_AUTOCHECKBOX:
      button = new QCheckBox(parent);
      break;
    case BS_RADIOBUTTON:
    case BS_AUTORADIOBUTTON: {
      auto* radio = new QRadioButton(parent);
      radio->setAutoExclusive(false);  // the core sets the group's states
      button = radio;
      break;
    }
    // A primary style that is not listed above becomes a push button as well.
    default: {
      auto* push = new QPushButton(parent);
      // With autoDefault on, Qt would make a push button in a dialog the default when it gets the
      // focus. Here only the style and the core's is_default decide that.
      push->setAutoDefault(false);
      push->setDefault((style & BS_DEFAULT) != 0);
      button = push;
      break;
    }
  }
  // When clicked arrives, Qt has already toggled a check box or radio button. The sync directly
  // after InputButton replaces that with the check state the core holds.
  QObject::connect(button, &QAbstractButton::clicked, button, [hwnd, button] {
    InputButton(hwnd);
    if (WinIsWindow(0, hwnd)) SyncControl(hwnd, button);
  });
  return button;
}

QWidget* CreateStatic(HWND hwnd, ULONG style, QWidget* parent) {
  const ULONG kind = style & 0x000F;
  if (kind == SS_GROUPBOX) {
    auto* group = new QGroupBox(parent);
    group->setFocusPolicy(Qt::NoFocus);
    // A group box only frames its neighbours: templates may list it after
    // the controls it holds, which puts it on top of them, so clicks pass
    // through it to what lies below.
    group->setAttribute(Qt::WA_TransparentForMouseEvents);
    return group;
  }
  auto* label = new QLabel(parent);
  // Without this, Qt guesses the format and would render a text that looks like markup as rich
  // text.
  label->setTextFormat(Qt::PlainText);
  if (kind == SS_ICON) {
    label->setAlignment(Qt::AlignCenter);
    return label;
  }
  // Left and top are the defaults. If both DT_CENTER and DT_RIGHT are set, right wins because it
  // is tested last.
  Qt::Alignment alignment = Qt::AlignLeft;
  if ((style & DT_CENTER) != 0) alignment = Qt::AlignHCenter;
  if ((style & DT_RIGHT) != 0) alignment = Qt::AlignRight;
  alignment |= (style & DT_VCENTER) != 0 ? Qt::AlignVCenter : Qt::AlignTop;
  label->setAlignment(alignment);
  label->setWordWrap((style & DT_WORDBREAK) != 0);
  return label;
}

QWidget* CreateEntry(HWND hwnd, ULONG style, QWidget* parent) {
  auto* edit = new QLineEdit(parent);
  edit->setReadOnly((style & ES_READONLY) != 0);
  // textEdited comes only from the user's editing, not from setText, so the sync in this handler
  // cannot call it again.
  QObject::connect(edit, &QLineEdit::textEdited, edit, [hwnd, edit](const QString& text) {
    InputText(hwnd, FromQString(text));
    if (WinIsWindow(0, hwnd)) SyncControl(hwnd, edit);
  });
  return edit;
}

QWidget* CreateList(HWND hwnd, ULONG style, QWidget* parent) {
  auto* list = new CoreList(parent);
  const bool multiple = (style & (LS_MULTIPLESEL | LS_EXTENDEDSEL)) != 0;
  list->setSelectionMode(multiple ? QAbstractItemView::MultiSelection
                                  : QAbstractItemView::SingleSelection);
  // Lets Qt measure one row and use its size for the others, so owner-drawn rows share one height
  // too.
  list->setUniformItemSizes(true);
  if ((style & LS_OWNERDRAW) != 0) list->setItemDelegate(new OwnerDrawDelegate(hwnd, list));
  if ((style & LS_HORZSCROLL) == 0) list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // Reports the newly selected rows first. Deselected rows are reported only for multiple
  // selection: moving from row 2 to row 5 in a single-selection list sends just row 5. The window
  // is checked after each call, since any of them may destroy it. The sync waits for the event
  // loop, as it could otherwise change the selection while Qt is still delivering this change.
  QObject::connect(
      list->selectionModel(), &QItemSelectionModel::selectionChanged, list,
      [hwnd, list, multiple](const QItemSelection& selected, const QItemSelection& deselected) {
        for (const QModelIndex& index : selected.indexes()) {
          InputListSelect(hwnd, static_cast<SHORT>(index.row()), true);
          if (!WinIsWindow(0, hwnd)) return;
        }
        if (multiple) {
          for (const QModelIndex& index : deselected.indexes()) {
            InputListSelect(hwnd, static_cast<SHORT>(index.row()), false);
            if (!WinIsWindow(0, hwnd)) return;
          }
        }
        ResyncLater(hwnd, list);
      });
  QObject::connect(list, &QListWidget::itemActivated, list, [hwnd] { InputListEnter(hwnd); });
  return list;
}

QWidget* CreateCombo(HWND hwnd, ULONG style, QWidget* parent) {
  auto* combo = new QComboBox(parent);
  combo->setEditable((style & CBS_DROPDOWNLIST) == 0);
  // Otherwise Enter in the editable field would add the typed text as a row that the core's list
  // does not have.
  combo->setInsertPolicy(QComboBox::NoInsert);
  // activated is raised by the user's choice only, also when the same row is picked again, and not
  // by setCurrentIndex.
  QObject::connect(combo, &QComboBox::activated, combo, [hwnd, combo](int index) {
    InputListSelect(hwnd, static_cast<SHORT>(index), true);
    if (WinIsWindow(0, hwnd)) SyncControl(hwnd, combo);
  });
  // Only an editable combo box has a line edit; for a pure drop-down list it is null.
  if (combo->lineEdit() != nullptr) {
    QObject::connect(combo->lineEdit(), &QLineEdit::textEdited, combo,
                     [hwnd](const QString& text) { InputText(hwnd, FromQString(text)); });
  }
  return combo;
}

QWidget* CreateSpin(HWND hwnd, ULONG style, QWidget* parent) {
  auto* spin = new TextSpinBox(parent);
  spin->setReadOnly((style & SPBS_READONLY) != 0);
  // valueChanged is raised by setValue and setRange as well, so SyncSpin has to block signals. The
  // sync is deferred because this handler runs while the spin box is still changing its value.
  QObject::connect(spin, &QSpinBox::valueChanged, spin, [hwnd, spin](int value) {
    InputSpin(hwnd, value);
    ResyncLater(hwnd, spin);
  });
  return spin;
}

QWidget* CreateMle(HWND hwnd, ULONG style, QWidget* parent) {
  auto* edit = new QPlainTextEdit(parent);
  edit->setReadOnly((style & MLS_READONLY) != 0);
  edit->setLineWrapMode((style & MLS_WORDWRAP) != 0 ? QPlainTextEdit::WidgetWidth
                                                    : QPlainTextEdit::NoWrap);
  // Each change sends the whole text. textChanged also follows setPlainText, which is why
  // SyncControl blocks signals around it.
  QObject::connect(edit, &QPlainTextEdit::textChanged, edit,
                   [hwnd, edit] { InputText(hwnd, FromQString(edit->toPlainText())); });
  return edit;
}

// A read-only slider is the progress indicator; it takes no input.
QWidget* CreateSlider(QWidget* parent) {
  auto* bar = new QProgressBar(parent);
  bar->setFocusPolicy(Qt::NoFocus);
  bar->setTextVisible(false);  // the dialog says in words how far it is
  bar->setRange(0, 1);         // empty until it has a length (0 to 0 is Qt's busy bar)
  bar->setValue(0);
  return bar;
}

void SyncSlider(QProgressBar* bar, const ControlState& state) {
  // A shaft of no increments is an empty bar, never Qt's busy indicator.
  const int last = std::max(1, static_cast<int>(static_cast<USHORT>(state.last)));
  // The range is set before the value, because QProgressBar ignores a value outside its range. The
  // length is taken as unsigned 16-bit, so -1 reads as 65535.
  if (bar->maximum() != last) bar->setRange(0, last);
  if (bar->value() != state.value) bar->setValue(static_cast<int>(state.value));
}

QWidget* CreateScrollBar(HWND hwnd, ULONG style, QWidget* parent) {
  // A bar without the vertical style bit still counts as vertical when its window id is
  // FID_VERTSCROLL.
  const bool vertical =
      (style & SBS_VERT) != 0 || WinQueryWindowUShort(hwnd, QWS_ID) == FID_VERTSCROLL;
  auto* bar = new QScrollBar(vertical ? Qt::Vertical : Qt::Horizontal, parent);
  // Scrolling with the mouse must not take the keyboard focus from another window.
  bar->setFocusPolicy(Qt::NoFocus);
  bar->setTracking(true);
  // Qt raises this signal when sliderPosition has already moved but value() has not. For a line or
  // page step the position is therefore set back to value(), which cancels Qt's move. At value 10
  // with a step of 1, Qt proposes 11, the bar returns to 10 and the core gets SB_LINEDOWN with 10.
  QObject::connect(bar, &QAbstractSlider::actionTriggered, bar, [hwnd, bar](int action) {
    USHORT command = 0;
    switch (action) {
      case QAbstractSlider::SliderSingleStepAdd:
        command = SB_LINEDOWN;
        break;
      case QAbstractSlider::SliderSingleStepSub:
        command = SB_LINEUP;
        break;
      case QAbstractSlider::SliderPageStepAdd:
        command = SB_PAGEDOWN;
        break;
      case QAbstractSlider::SliderPageStepSub:
        command = SB_PAGEUP;
        break;
      // While the thumb is dragged, the new place is in sliderPosition, as value() still lags
      // behind. Qt's move is kept here and no sync is queued; that happens on release.
      case QAbstractSlider::SliderMove:
        InputScroll(hwnd, SB_SLIDERTRACK, static_cast<USHORT>(bar->sliderPosition()));
        return;
      default:
        return;
    }
    // The owner moves the bar (SBM_SETPOS) if it moves at all.
    bar->setSliderPosition(bar->value());
    InputScroll(hwnd, command, static_cast<USHORT>(bar->value()));
    ResyncLater(hwnd, bar);
  });
  // SyncScrollBar leaves the value alone while the thumb is held, so this sync is the one that
  // puts the thumb where the core wants it after a drag.
  QObject::connect(bar, &QAbstractSlider::sliderReleased, bar, [hwnd, bar] {
    InputScroll(hwnd, SB_SLIDERPOSITION, static_cast<USHORT>(bar->sliderPosition()));
    ResyncLater(hwnd, bar);
  });
  return bar;
}

// ---- mirroring ------------------------------------------------------------------------
// The rows when they changed, then the selection in one step (the rows'
// own flags each move the selection model once); a selection the program
// changed is scrolled into view.
void SyncList(QListWidget* list, const ControlState& state) {
  const QSignalBlocker block_list(list);
  // The selection handler listens to the selection model, not to the list, so blocking the list
  // alone would send the program's selection back as input.
  const QSignalBlocker block_selection(list->selectionModel());
  auto* rows = dynamic_cast<CoreList*>(list);
  const bool same = rows != nullptr && rows->SameRows(state.items);
  if (!same && rows != nullptr) rows->SetRows(state.items);
  QItemSelection wanted;
  int first_selected = -1;
  // The rows now match state.items in number, whether they were kept or rebuilt, so one index
  // serves both.
  for (int i = 0; i < list->count(); ++i) {
    if (!state.items[static_cast<size_t>(i)].selected) continue;
    const QModelIndex index = list->model()->index(i, 0);
    wanted.select(index, index);
    if (first_selected < 0) first_selected = i;
  }
  QItemSelectionModel* model = list->selectionModel();
  QModelIndexList had = model->selectedIndexes();
  QModelIndexList want = wanted.indexes();
  // The model promises no order for its selected indexes, so both lists are sorted before they are
  // compared.
  std::sort(had.begin(), had.end());
  std::sort(want.begin(), want.end());
  const bool selection_changed = had != want;
  if (selection_changed) model->select(wanted, QItemSelectionModel::ClearAndSelect);
  // Moves the keyboard position to the first selected row, so that arrow keys start from there.
  // NoUpdate keeps this from altering the selection just set.
  if (first_selected >= 0 && model->currentIndex().row() != first_selected) {
    model->setCurrentIndex(list->model()->index(first_selected, 0), QItemSelectionModel::NoUpdate);
  }
  // The core's top row is applied only after a rebuild, which lost the scroll position; at other
  // times the user's own scrolling stays. The scroll to a changed selection comes after it and so
  // has the last word.
  if (!same && state.top_index >= 0 && state.top_index < list->count()) {
    list->scrollToItem(list->item(state.top_index), QAbstractItemView::PositionAtTop);
  }
  if (selection_changed && first_selected >= 0) {
    list->scrollToItem(list->item(first_selected), QAbstractItemView::EnsureVisible);
  }
  // The view learns of selection changes through the model's signals, which are blocked here, so
  // the repaint has to be asked for.
  list->viewport()->update();
}

void SyncCombo(HWND hwnd, QComboBox* combo, const ControlState& state) {
  const QSignalBlocker block(combo);
  // The rows are rebuilt only if their number or a text differs.
  bool same = combo->count() == static_cast<int>(state.items.size());
  for (int i = 0; same && i < combo->count(); ++i) {
    same = combo->itemText(i) == ToQString(state.items[static_cast<size_t>(i)].text);
  }
  if (!same) {
    combo->clear();
    for (const ListItemState& item : state.items) combo->addItem(ToQString(item.text));
  }
  // The first selected item counts; -1 shows none.
  int current = -1;
  for (size_t i = 0; i < state.items.size(); ++i) {
    if (state.items[i].selected) {
      current = static_cast<int>(i);
      break;
    }
  }
  combo->setCurrentIndex(current);
  // Choosing a row also writes its text into the edit field, so the window's own text, which need
  // not match a row, is put in after that.
  if (combo->isEditable()) {
    const QString text = ToQString(WindowText(hwnd));
    if (combo->currentText() != text) combo->setEditText(text);
  }
}

// Only what changed is set: setting a spin box rewrites its text, which
// would lose what the user has selected or is typing.
void SyncSpin(TextSpinBox* spin, const ControlState& state) {
  const QSignalBlocker block(spin);
  if (!state.spin_array.empty()) {
    if (spin->Texts() != state.spin_array) spin->SetTexts(state.spin_array);
  } else {
    // When the core goes from texts back to numbers, the old texts must go first, or small values
    // would still show as texts. This leaves the range at 0 to 0, and the lines below then set the
    // real one.
    if (spin->HasTexts()) spin->SetTexts({});
    // The core's first and last may come in either order, while Qt needs the lower bound first.
    const int low = std::min(state.first, state.last);
    const int high = std::max(state.first, state.last);
    if (spin->minimum() != low || spin->maximum() != high) spin->setRange(low, high);
  }
  // The value comes last because QSpinBox clamps it: 50 set while the range still ended at 10
  // would become 10.
  if (spin->value() != state.value) spin->setValue(state.value);
}

void SyncScrollBar(QScrollBar* bar, const ControlState& state) {
  const QSignalBlocker block(bar);
  // Positions are unsigned 16-bit.
  const int first = static_cast<USHORT>(state.first);
  const int last = static_cast<USHORT>(state.last);
  bar->setRange(std::min(first, last), std::max(first, last));
  // The thumb shows the visible part of the whole (SBM_SETTHUMBSIZE); Qt's
  // thumb is pageStep / (range + pageStep) of the groove.
  const int range = bar->maximum() - bar->minimum();
  // Without usable thumb sizes a page is a twentieth of the range: 10 for a range of 200, and 1
  // for a range of 10.
  int page = std::max(1, range / 20);
  // Solves page / (range + page) = visible / total for the page. With range 900, 10 visible of 100
  // give 900 * 10 / 90 = 100, and the thumb takes 100 / 1000, a tenth of the groove. The condition
  // rules out a division by zero, and the wider type keeps the product from overflowing.
  if (state.thumb_total > state.thumb_visible && state.thumb_visible > 0) {
    page = static_cast<int>(static_cast<long long>(range) * state.thumb_visible /
                            (state.thumb_total - state.thumb_visible));
  }
  bar->setPageStep(std::max(1, page));
  // Setting the value during a drag would pull the thumb away from the mouse.
  if (!bar->isSliderDown()) bar->setValue(static_cast<USHORT>(state.value));
}

}  // namespace

// Returns nullptr for a class not listed here. The new widget does not show the core's text or
// state until SyncControl has run for it.
QWidget* CreateControl(HWND hwnd, const std::string& cls, ULONG style, QWidget* parent) {
  QWidget* widget = nullptr;
  if (cls == WC_BUTTON) {
    widget = CreateButton(hwnd, style, parent);
  } else if (cls == WC_STATIC) {
    widget = CreateStatic(hwnd, style, parent);
  } else if (cls == WC_ENTRYFIELD) {
    widget = CreateEntry(hwnd, style, parent);
  } else if (cls == WC_LISTBOX) {
    widget = CreateList(hwnd, style, parent);
  } else if (cls == WC_COMBOBOX) {
    widget = CreateCombo(hwnd, style, parent);
  } else if (cls == WC_SPINBUTTON) {
    widget = CreateSpin(hwnd, style, parent);
  } else if (cls == WC_MLE) {
    widget = CreateMle(hwnd, style, parent);
  } else if (cls == WC_SCROLLBAR) {
    widget = CreateScrollBar(hwnd, style, parent);
  } else if (cls == WC_SLIDER) {
    widget = CreateSlider(parent);
  }
  if (widget != nullptr) {
    SetHwnd(widget, hwnd);
    // Keeps the style bits from creation for SyncControl, which is not given the style and reads
    // this property instead.
    widget->setProperty("pm_style", QVariant::fromValue<qulonglong>(style));
  }
  return widget;
}

// Each kind of widget is handled by the first branch whose cast succeeds, which then returns; a
// widget of another kind is left unchanged.
void SyncControl(HWND hwnd, QWidget* widget) {
  const ControlState state = ControlStateOf(hwnd);
  const std::string text = WindowText(hwnd);
  if (auto* bar = qobject_cast<QScrollBar*>(widget)) return SyncScrollBar(bar, state);
  if (auto* bar = qobject_cast<QProgressBar*>(widget)) return SyncSlider(bar, state);
  if (auto* list = qobject_cast<QListWidget*>(widget)) return SyncList(list, state);
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return SyncCombo(hwnd, combo, state);
  // TextSpinBox has no Q_OBJECT macro, so qobject_cast cannot tell it from other types;
  // dynamic_cast can.
  if (auto* spin = dynamic_cast<TextSpinBox*>(widget)) return SyncSpin(spin, state);
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    const QSignalBlocker block(button);
    button->setText(MnemonicText(text));
    if (auto* push = qobject_cast<QPushButton*>(button)) {
      const ULONG style = widget->property("pm_style").toULongLong();
      // Either source is enough: the core's current default or the style given at creation.
      push->setDefault(state.is_default || (style & BS_DEFAULT) != 0);
    } else {
      button->setCheckable(true);
      // Any non-zero check state shows as checked.
      button->setChecked(state.check != 0);
    }
    return;
  }
  if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(MnemonicText(text));
    return;
  }
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    const ULONG style = widget->property("pm_style").toULongLong();
    if ((style & 0x000F) == SS_ICON) {
      // A text such as "#12" names picture 12; anything else, a lone "#" included, is taken as a
      // file name.
      const QIcon icon = text.size() > 1 && text[0] == '#'
                             ? PictureIcon(static_cast<ULONG>(std::atoi(text.c_str() + 1)))
                             : IconFromFile(text);
      // The icon is square and fits the label: a label of 20 by 40 gives 20, a larger one at most
      // 32. The lower bound of 1 covers a label that has no size yet.
      const int side =
          std::min({kIconSize, std::max(label->width(), 1), std::max(label->height(), 1)});
      label->setPixmap(icon.pixmap(QSize(side, side), label->devicePixelRatioF()));
    } else {
      label->setText(PlainText(text));
    }
    return;
  }
  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    const QSignalBlocker block(edit);
    // Setting the limit sets the text again, which moves the caret to the
    // end and drops the selection: only a new limit is set.
    const int limit = state.text_limit > 0 ? state.text_limit : kDefaultEntryLimit;
    // The limit is set before the text below, since QLineEdit cuts a text to its maxLength.
    if (edit->maxLength() != limit) edit->setMaxLength(limit);
    const ULONG style = widget->property("pm_style").toULongLong();
    // The style bit given at creation keeps the field read-only even when the core's state does
    // not say so.
    edit->setReadOnly(state.read_only || (style & ES_READONLY) != 0);
    // A field the user selected whole (as Tab does) stays selected whole
    // when the program rewrites its text, so that typing still replaces it.
    const QString qtext = ToQString(text);
    if (edit->text() != qtext) {
      // Has to be read before setText, which drops the selection. An empty field never counts as
      // selected whole.
      const bool whole = edit->hasSelectedText() && edit->selectedText() == edit->text();
      edit->setText(qtext);
      if (whole) edit->selectAll();
    }
    return;
  }
  if (auto* mle = qobject_cast<QPlainTextEdit*>(widget)) {
    const QSignalBlocker block(mle);
    const ULONG style = widget->property("pm_style").toULongLong();
    mle->setReadOnly(state.read_only || (style & MLS_READONLY) != 0);
    const QString qtext = ToQString(text);
    // setPlainText resets the caret, the selection and the undo history, so an equal text is not
    // set again. After the user's own typing this leaves the editor alone.
    if (mle->toPlainText() != qtext) mle->setPlainText(qtext);
    return;
  }
}

}  // namespace pm::qt
