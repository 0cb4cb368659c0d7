// Hooks by which a GUI backend follows the core's windows. The core owns the
// window tree and all state; a backend mirrors it (real frames, menus,
// controls) and feeds input back as messages. Headless, no backend is set.
#pragma once

#include "platform/core/pm_types.h"

namespace pm {

class Backend {
 public:
  virtual ~Backend() = default;
  virtual void WindowCreated(HWND hwnd) {}
  virtual void WindowDestroyed(HWND hwnd) {}
  virtual void VisibilityChanged(HWND hwnd, bool visible) {}
  virtual void TextChanged(HWND hwnd) {}
  virtual void PositionChanged(HWND hwnd) {}
  virtual void Invalidated(HWND hwnd, const RECTL* rcl) {}
  virtual void FocusChanged(HWND hwnd) {}
  // Asked by WinGetMsg when the queue is empty: wait for input or a timer and
  // post what arrives; return false when nothing can arrive any more.
  virtual bool WaitForEvents() { return false; }
};

// Borrowed; must outlive its use. nullptr detaches.
void SetBackend(Backend* backend);

}  // namespace pm
