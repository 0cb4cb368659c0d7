#include "platform/qt/qt_keys.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QWidget>

#include "platform/core/pm_input.h"
#include "platform/core/pm_menu.h"
#include "platform/qt/qt_backend.h"

namespace pm::qt {
namespace {

struct VirtualKey {
  int key;
  USHORT vk;
  USHORT ch;  // the character the key also gives, 0 for none
};

constexpr VirtualKey kVirtualKeys[] = {
    {Qt::Key_Left, VK_LEFT, 0},
    {Qt::Key_Right, VK_RIGHT, 0},
    {Qt::Key_Up, VK_UP, 0},
    {Qt::Key_Down, VK_DOWN, 0},
    {Qt::Key_PageUp, VK_PAGEUP, 0},
    {Qt::Key_PageDown, VK_PAGEDOWN, 0},
    {Qt::Key_Home, VK_HOME, 0},
    {Qt::Key_End, VK_END, 0},
    {Qt::Key_Insert, VK_INSERT, 0},
    {Qt::Key_Delete, VK_DELETE, 0},
    {Qt::Key_F1, VK_F1, 0},
    {Qt::Key_F2, VK_F2, 0},
    {Qt::Key_F3, VK_F3, 0},
    {Qt::Key_Escape, VK_ESC, 0x1B},
    {Qt::Key_Return, VK_NEWLINE, '\r'},
    {Qt::Key_Enter, VK_ENTER, '\r'},
    {Qt::Key_Tab, VK_TAB, '\t'},
    {Qt::Key_Backtab, VK_TAB, '\t'},
    {Qt::Key_Backspace, VK_BACKSPACE, 0x08},
};

USHORT ModifierFlags(Qt::KeyboardModifiers modifiers) {
  USHORT fs = 0;
  if (modifiers & Qt::ShiftModifier) fs |= KC_SHIFT;
  if (modifiers & Qt::ControlModifier) fs |= KC_CTRL;
  if (modifiers & Qt::AltModifier) fs |= KC_ALT;
  return fs;
}

bool IsControl(const QtBackend& backend, HWND hwnd) {
  return backend.KindOf(hwnd) == MirrorKind::kControl;
}

bool IsEnter(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool IsTab(int key) {
  return key == Qt::Key_Tab || key == Qt::Key_Backtab;
}

// The widget, or the widget it is the inside of (a list's viewport, a
// field's line edit), as T; nullptr when neither is one.
template <typename T>
T* SelfOrParentAs(QWidget* widget) {
  if (auto* self = qobject_cast<T*>(widget)) return self;
  return widget->parentWidget() != nullptr ? qobject_cast<T*>(widget->parentWidget()) : nullptr;
}

// A list reports Enter as LN_ENTER, a multi-line edit breaks the line.
bool KeepsEnter(QWidget* widget) {
  return SelfOrParentAs<QAbstractItemView>(widget) != nullptr ||
         SelfOrParentAs<QPlainTextEdit>(widget) != nullptr;
}

bool IsWritableMle(QWidget* widget) {
  const auto* mle = SelfOrParentAs<QPlainTextEdit>(widget);
  return mle != nullptr && !mle->isReadOnly();
}

// A control the user types into: an entry field, a spin button, an
// editable combo box, a multi-line edit.
bool IsEditor(QWidget* widget) {
  if (auto* combo = SelfOrParentAs<QComboBox>(widget)) return combo->isEditable();
  return SelfOrParentAs<QLineEdit>(widget) != nullptr ||
         SelfOrParentAs<QAbstractSpinBox>(widget) != nullptr ||
         SelfOrParentAs<QPlainTextEdit>(widget) != nullptr;
}

// Whether an editor uses the key itself: Qt asks a widget so before any
// shortcut, and an editor claims its editing keys (typing, Backspace,
// Delete, the caret's moves, copy and paste), a read-only one fewer.
bool EditsWith(QWidget* widget, const QKeyEvent& event) {
  if (!IsEditor(widget)) return false;
  QKeyEvent probe(QEvent::ShortcutOverride, event.key(), event.modifiers(), event.text());
  probe.setAccepted(false);
  QCoreApplication::sendEvent(widget, &probe);
  return probe.isAccepted();
}

// Whether a key pressed on a control goes to the core. Esc and F1 always
// do; Enter unless the control keeps it; Tab and the arrows where the
// dialog moves the focus with them (a writable multi-line edit keeps Tab);
// and a key of a frame's accelerator table, from any control inside that
// frame, unless an editor edits with it. The rest is the control's.
bool CoreTakesControlKey(QWidget* widget, HWND hwnd, const QKeyEvent& event,
                         const KeyInput& input) {
  const int key = event.key();
  if (key == Qt::Key_Escape || key == Qt::Key_F1) return true;
  if (IsEnter(key)) return !KeepsEnter(widget);
  if (KeyMovesDialogFocus(hwnd, input.fs, input.vk)) return !(IsTab(key) && IsWritableMle(widget));
  return KeyIsAccelerator(hwnd, input.fs, input.ch, input.vk) && !EditsWith(widget, event);
}

}  // namespace

std::optional<KeyInput> MapKey(int key, Qt::KeyboardModifiers modifiers, const QString& text) {
  KeyInput input;
  input.fs = ModifierFlags(modifiers);
  for (const VirtualKey& entry : kVirtualKeys) {
    if (entry.key != key) continue;
    input.fs |= KC_VIRTUALKEY;
    input.vk = entry.vk;
    if (entry.ch != 0) {
      input.fs |= KC_CHAR;
      input.ch = entry.ch;
    }
    return input;
  }
  // With Ctrl or Alt the text is a control code or empty: the character is
  // the key's own letter or digit, as accelerator tables name them.
  const bool chord = (modifiers & (Qt::ControlModifier | Qt::AltModifier)) != 0;
  if (chord && ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))) {
    USHORT ch = static_cast<USHORT>(key);
    if (key >= Qt::Key_A && key <= Qt::Key_Z && (modifiers & Qt::ShiftModifier) == 0) {
      ch = static_cast<USHORT>(ch - 'A' + 'a');
    }
    input.fs |= KC_CHAR;
    input.ch = ch;
    return input;
  }
  if (!text.isEmpty()) {
    const char16_t unit = text.at(0).unicode();
    if (unit >= 0x20 && unit != 0x7F) {
      input.fs |= KC_CHAR;
      input.ch = static_cast<USHORT>(unit);
      if (unit == ' ') {
        input.fs |= KC_VIRTUALKEY;
        input.vk = VK_SPACE;
      }
      return input;
    }
  }
  return std::nullopt;
}

bool KeyFilter::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() != QEvent::KeyPress) return false;
  auto* widget = qobject_cast<QWidget*>(watched);
  if (widget == nullptr) return false;
  // Only where the key arrives first, not again as it travels to parents.
  QWidget* focus = QApplication::focusWidget();
  if (focus != nullptr ? widget != focus : !widget->isWindow()) return false;
  const HWND hwnd = backend_->HwndOf(widget);
  if (hwnd == NULLHANDLE) return false;
  const auto* key_event = static_cast<QKeyEvent*>(event);
  const std::optional<KeyInput> input =
      MapKey(key_event->key(), key_event->modifiers(), key_event->text());
  if (!input) return false;
  if (IsControl(*backend_, hwnd) && !CoreTakesControlKey(widget, hwnd, *key_event, *input)) {
    return false;
  }
  if (IsTab(key_event->key()) && KeyMovesDialogFocus(hwnd, input->fs, input->vk)) {
    backend_->KeyMovesFocus((input->fs & KC_SHIFT) != 0 ? Qt::BacktabFocusReason
                                                        : Qt::TabFocusReason);
  }
  InputKey(input->fs, input->ch, input->vk);
  return true;
}

}  // namespace pm::qt
