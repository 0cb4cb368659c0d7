// Hooks by which a GUI backend follows the core's windows. The core owns the
// window tree and all state (menus, controls, presentation parameters,
// dialogs, the clipboard); a backend mirrors it (real frames, menus,
// controls), paints through a pm::Surface and feeds input back through
// pm_input.h. Headless, no backend is set; tests may install a recording one
// (pm_testing.h).
#pragma once

#include <memory>
#include <string>

#include "platform/core/pm_surface.h"
#include "platform/core/pm_types.h"

namespace pm {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual void WindowCreated(HWND hwnd) {}
  virtual void WindowDestroyed(HWND hwnd) {}
  virtual void VisibilityChanged(HWND hwnd, bool visible) {}
  virtual void EnabledChanged(HWND hwnd, bool enabled) {}
  virtual void TextChanged(HWND hwnd) {}
  virtual void PositionChanged(HWND hwnd) {}
  virtual void ZOrderChanged(HWND hwnd) {}
  virtual void Invalidated(HWND hwnd, const RECTL* rcl) {}
  virtual void FocusChanged(HWND hwnd) {}
  virtual void ActiveChanged(HWND hwnd_frame) {}
  // A menu's items changed (texts, attributes, items added or removed).
  virtual void MenuChanged(HWND hwnd_menu) {}
  // A control's contents changed (pm::ControlStateOf has the new state).
  virtual void ControlChanged(HWND hwnd) {}
  virtual void PresParamChanged(HWND hwnd, ULONG id) {}
  virtual void IconChanged(HWND hwnd_frame) {}
  virtual void AccelTableChanged(HWND hwnd_frame) {}
  // A dialog is about to run its modal loop, or has ended it.
  virtual void DialogStarted(HWND hwnd_dlg, bool modal) {}
  virtual void DialogEnded(HWND hwnd_dlg) {}
  virtual void ClipboardChanged() {}
  virtual void SwitchTitleChanged(const std::string& title) {}

  // A screen backend paints in its own paint events (pm::PaintWindow) and
  // returns true; the core then never makes WM_PAINT from invalid windows.
  virtual bool PaintsItself() const { return false; }
  // Paint the window at once if it is invalid (WinUpdateWindow).
  virtual void UpdateNow(HWND hwnd) {}
  // A surface for painting outside a paint event (WinGetPS, or WM_PAINT
  // made by the core); nullptr gives the measuring surface.
  virtual std::unique_ptr<Surface> CreateSurface(HWND hwnd) { return nullptr; }

  // Asked by WinGetMsg when the queue is empty: wait for input or a timer and
  // post what arrives; return false when nothing can arrive any more.
  virtual bool WaitForEvents() { return false; }
};

// Borrowed; must outlive its use. nullptr detaches.
void SetBackend(Backend* backend);

// True for a window that is active: a frame holding the focus window (a
// child frame included) or the active top-level window. ActiveChanged names
// each window whose answer changed.
bool IsWindowActive(HWND hwnd);

// Sizes the core lays frames out with, in window units; a screen backend
// sets its real ones at start so that the core's layout and the screen's
// agree. A child frame (inside another window) has a title bar of its own;
// a top-level frame's title bar belongs to the desktop's window manager.
struct FrameMetrics {
  LONG title_cy_child = 20;
  LONG title_cy_top = 20;
  LONG border = 0;           // sizing border, each side
  LONG menu_cy = 20;         // a text menu bar
  LONG toolbar_cy = 40;      // a menu of picture buttons
  LONG scrollbar_extent = 16;
  LONG button_cx = 20;       // system menu / min / max buttons in the title row
};
void SetFrameMetrics(const FrameMetrics& metrics);
const FrameMetrics& CurrentFrameMetrics();

// The desktop's size and the part of it windows may use (the screen minus
// panels), in the old coordinates. Defaults: 1024 x 768, all available.
void SetDesktopSize(LONG cx, LONG cy, const RECTL& available);
RECTL DesktopAvailableRect();

// The core's clock follows real time: the backend calls this with the
// milliseconds since it started; due timers are queued.
void AdvanceClockTo(ULONG now_ms);
// Milliseconds until the next timer is due from the core's clock (0 if one
// is due now); false when no timer is waiting.
bool NextTimerDue(ULONG* ms_from_now);

}  // namespace pm
