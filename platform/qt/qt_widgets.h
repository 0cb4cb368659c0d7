// The widgets that stand for core windows. Each knows its handle and hands
// what the user does to the backend or the core (pm_input.h); none lays out
// its children: the core's geometry places them.
#pragma once

#include <QDialog>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QWidget>

#include "platform/core/pm_types.h"

class QAction;

namespace pm::qt {

class QtBackend;

// The handle a widget shows, kept as a property so that any widget of a
// window can be traced to it.
inline constexpr const char* kHwndProperty = "pm_hwnd";
void SetHwnd(QWidget* widget, HWND hwnd);
HWND HwndProperty(const QWidget* widget);

// A frame on the desktop.
class TopFrameWidget : public QWidget {
 public:
  TopFrameWidget(QtBackend* backend, HWND hwnd);

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QtBackend* backend_;  // outlives every widget
  HWND hwnd_;
};

// A frame inside the main client, with title bar, system menu, sizing
// border and min/max buttons.
class CoreSubWindow : public QMdiSubWindow {
 public:
  CoreSubWindow(QtBackend* backend, HWND hwnd);
  // The frame's Close item (system menu and close button) follows the core's.
  void SetCloseEnabled(bool enabled);
  bool CloseEnabled() const;

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void changeEvent(QEvent* event) override;

 private:
  QtBackend* backend_;
  HWND hwnd_;
  QAction* close_ = nullptr;  // owned by the system menu
};

// A dialog frame. Esc, Enter and the close button go to the core, which
// dismisses it; Qt never closes it on its own.
class CoreDialog : public QDialog {
 public:
  CoreDialog(QtBackend* backend, HWND hwnd);
  void reject() override {}

 protected:
  void closeEvent(QCloseEvent* event) override;
  void moveEvent(QMoveEvent* event) override;

 private:
  QtBackend* backend_;
  HWND hwnd_;
};

// A window of a user class: painted by the core; clicks reach it as
// WM_BUTTONnCLICK in the old coordinates.
class ClientWidget : public QWidget {
 public:
  ClientWidget(QtBackend* backend, HWND hwnd, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;

 private:
  QtBackend* backend_;
  HWND hwnd_;
  int wheel_rest_ = 0;  // eighths of a degree not yet turned into lines
};

// The main client: the area of the child frames, its background painted by
// the core.
class CoreMdiArea : public QMdiArea {
 public:
  CoreMdiArea(QtBackend* backend, HWND hwnd, QWidget* parent);

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;

 private:
  QtBackend* backend_;
  HWND hwnd_;
};

// A click in old coordinates: button 1 or 2 and KC_ flags; false for other buttons.
bool ClickOf(const QMouseEvent& event, int height, LONG* x, LONG* y, int* button, USHORT* kc);

}  // namespace pm::qt
