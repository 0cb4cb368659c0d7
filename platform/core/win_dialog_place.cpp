// Where a dialog on the desktop opens: centred over the window that owns it
// (the nearest frame around its owner), or over the active window when the
// desktop owns it, else on the screen; always on the screen's available
// part, at its template's size.

#include <algorithm>

#include "platform/core/pm_backend.h"
#include "platform/core/pm_internal.h"
#include "platform/core/pm_registry.h"
#include "platform/core/pm_win.h"
#include "platform/core/win_controls.h"

namespace pm::internal {
namespace {

// The nearest frame around hwnd (hwnd itself included), else the top-level
// window it is in; NULLHANDLE for the desktop.
HWND WindowAround(HWND hwnd) {
  HWND top = NULLHANDLE;
  for (Window* w = FindWindow(hwnd); w != nullptr && w->hwnd != HWND_DESKTOP;
       w = FindWindow(w->parent)) {
    if (IsClass(*w, WC_FRAME)) return w->hwnd;
    top = w->hwnd;
  }
  return top;
}

// A window worth centring over: shown, with an area.
bool Usable(HWND hwnd) {
  const Window* w = FindWindow(hwnd);
  return w != nullptr && hwnd != HWND_DESKTOP && WinIsWindowVisible(hwnd) && w->cx > 0 && w->cy > 0;
}

// The window's rectangle on the desktop.
RECTL DesktopRectOf(HWND hwnd) {
  long long x = 0, y = 0;
  const Window* w = FindWindow(hwnd);
  const LONG cx = w->cx, cy = w->cy;
  for (; w != nullptr && w->hwnd != HWND_DESKTOP; w = FindWindow(w->parent)) {
    x += w->x;
    y += w->y;
  }
  return RECTL{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + cx),
               static_cast<LONG>(y + cy)};
}

// A start along one axis of [low, high): inside, or where it is longer, at
// the low end (x) or with its far end at the high end (y: the title bar).
long long OnAxis(long long start, long long length, long long low, long long high, bool keep_high) {
  if (length > high - low) return keep_high ? high - length : low;
  return std::clamp(start, low, high - length);
}

}  // namespace

void PlaceOverOwner(HWND dlg) {
  Window* w = FindWindow(dlg);
  if (w == nullptr || w->parent != HWND_DESKTOP) return;  // inside a window: as the template says
  HWND over = WindowAround(w->owner);
  if (!Usable(over)) over = WindowAround(WinQueryActiveWindow(HWND_DESKTOP));
  const RECTL area = DesktopAvailableRect();
  const RECTL target = Usable(over) ? DesktopRectOf(over) : area;
  const long long cx = w->cx, cy = w->cy;
  const long long x = (0LL + target.xLeft + target.xRight - cx) / 2;
  const long long y = (0LL + target.yBottom + target.yTop - cy) / 2;
  WinSetWindowPos(dlg, NULLHANDLE, static_cast<LONG>(OnAxis(x, cx, area.xLeft, area.xRight, false)),
                  static_cast<LONG>(OnAxis(y, cy, area.yBottom, area.yTop, true)), 0, 0, SWP_MOVE);
}

}  // namespace pm::internal
