// Keys as the core receives them: a Qt key press becomes the KC_ flags,
// character and virtual key of WM_CHAR (pm::InputKey), and an application
// event filter sends presses on core windows there. On a control the keys
// stay Qt's widget's, except those the core acts on: Esc, F1 and Enter
// (which a list and a multi-line edit keep), the keys that move a dialog's
// focus (Tab, Shift+Tab, the arrows in a radio group), and the keys of an
// accelerator table of a frame the control is in, unless the control is an
// entry that edits with that key.
#pragma once

#include <QObject>
#include <QString>
#include <optional>

#include "platform/core/pm_types.h"

namespace pm::qt {

class QtBackend;

struct KeyInput {
  USHORT fs = 0;
  USHORT ch = 0;
  USHORT vk = 0;
  bool operator==(const KeyInput&) const = default;
};

// The WM_CHAR of a key press; nothing for a key the core has no use for
// (a modifier alone, a function key beyond F3 without text).
std::optional<KeyInput> MapKey(int key, Qt::KeyboardModifiers modifiers, const QString& text);

class KeyFilter : public QObject {
 public:
  explicit KeyFilter(QtBackend* backend) : backend_(backend) {}

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QtBackend* backend_;  // outlives the filter
};

}  // namespace pm::qt
