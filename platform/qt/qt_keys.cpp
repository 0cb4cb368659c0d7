#include "platform/qt/qt_keys.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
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

bool IsDialogControl(const QtBackend& backend, HWND hwnd) {
  return backend.KindOf(hwnd) == MirrorKind::kControl;
}

bool IsEnter(int key) {
  return key == Qt::Key_Return || key == Qt::Key_Enter;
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
  auto* key_event = static_cast<QKeyEvent*>(event);
  const int key = key_event->key();
  if (IsDialogControl(*backend_, hwnd)) {
    // Typing belongs to the control; a list and a multi-line edit keep
    // Enter too (a list reports it as LN_ENTER). F1 is the help key everywhere.
    const bool keeps_enter = qobject_cast<QAbstractItemView*>(widget) != nullptr ||
                             qobject_cast<QPlainTextEdit*>(widget) != nullptr ||
                             qobject_cast<QAbstractItemView*>(widget->parentWidget()) != nullptr ||
                             qobject_cast<QPlainTextEdit*>(widget->parentWidget()) != nullptr;
    if (key != Qt::Key_Escape && key != Qt::Key_F1 && !(IsEnter(key) && !keeps_enter)) {
      return false;
    }
  }
  const std::optional<KeyInput> input = MapKey(key, key_event->modifiers(), key_event->text());
  if (!input) return false;
  InputKey(input->fs, input->ch, input->vk);
  return true;
}

}  // namespace pm::qt
