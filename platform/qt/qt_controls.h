// Dialog controls and scroll bars on screen: made from a core window's class
// and style, mirrored from pm::ControlStateOf and the window text, and
// reporting the user's changes through pm_input.h. The core decides every
// state; after each user change the widget is set from the core again.
#pragma once

#include <QWidget>
#include <string>

#include "platform/core/pm_types.h"

namespace pm::qt {

// The widget of a control of class `cls` (WC_BUTTON, WC_STATIC, ...) with
// its style; nullptr for a class that is no control.
QWidget* CreateControl(HWND hwnd, const std::string& cls, ULONG style, QWidget* parent);
// Sets the widget from the core's state and text, without feeding back.
void SyncControl(HWND hwnd, QWidget* widget);

}  // namespace pm::qt
