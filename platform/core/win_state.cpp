// Per-window state that the window procedures see change: text, visibility,
// enable state, position and size, focus and the active frame. Each change is
// told to the window by message (where the old platform did) and to the backend.

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/pm_internal.h"
#include "platform/core/pm_registry.h"
#include "platform/core/pm_win.h"

namespace {

using pm::internal::FindWindow;
using pm::internal::Window;

pm::Backend* BackendFor(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  return (w != nullptr && w->announced) ? pm::internal::CurrentBackend() : nullptr;
}

// The top-level window (a child of the desktop) that hwnd belongs to.
HWND TopLevelOf(HWND hwnd) {
  HWND top = NULLHANDLE;
  for (Window* w = FindWindow(hwnd); w != nullptr && w->hwnd != HWND_DESKTOP;
       w = FindWindow(w->parent)) {
    top = w->hwnd;
  }
  return top;
}

bool IsFrame(const Window& w) {
  return w.class_name == WC_FRAME;
}

// The windows that are active, innermost first: every frame holding the
// focus window and the top-level window above it (a frame or not).
std::vector<HWND>& ActiveChain() {
  static auto* chain = new std::vector<HWND>();  // lives for the whole process
  return *chain;
}

std::vector<HWND> ChainOf(HWND focus) {
  std::vector<HWND> chain;
  const HWND top = TopLevelOf(focus);
  for (Window* w = FindWindow(focus); w != nullptr && w->hwnd != HWND_DESKTOP;
       w = FindWindow(w->parent)) {
    if (IsFrame(*w) || w->hwnd == top) chain.push_back(w->hwnd);
  }
  return chain;
}

bool Contains(const std::vector<HWND>& chain, HWND hwnd) {
  return std::find(chain.begin(), chain.end(), hwnd) != chain.end();
}

// Moves activation to the chain of the new focus window: windows leaving the
// chain hear WM_ACTIVATE(FALSE) innermost first, then windows joining it
// WM_ACTIVATE(TRUE) outermost first. The chain is current before the first
// message, so a handler that moves the focus again starts from it.
void MoveActivation(HWND new_focus) {
  std::vector<HWND> old_chain = ActiveChain();
  std::erase_if(old_chain, [](HWND hwnd) { return FindWindow(hwnd) == nullptr; });
  const std::vector<HWND> new_chain = ChainOf(new_focus);
  ActiveChain() = new_chain;
  pm::internal::ActiveHandle() = TopLevelOf(new_focus);
  std::vector<HWND> changed;
  for (HWND hwnd : old_chain) {
    if (Contains(new_chain, hwnd) || FindWindow(hwnd) == nullptr) continue;
    WinSendMsg(hwnd, WM_ACTIVATE, FALSE, MPFROMHWND(hwnd));
    changed.push_back(hwnd);
  }
  for (auto it = new_chain.rbegin(); it != new_chain.rend(); ++it) {
    if (Contains(old_chain, *it) || FindWindow(*it) == nullptr) continue;
    WinSendMsg(*it, WM_ACTIVATE, TRUE, MPFROMHWND(*it));
    changed.push_back(*it);
  }
  for (HWND hwnd : changed) {
    if (pm::Backend* backend = BackendFor(hwnd)) backend->ActiveChanged(hwnd);
  }
}

struct DesktopSize {
  LONG cx = 1024;
  LONG cy = 768;
  RECTL available{0, 0, 1024, 768};
};

DesktopSize& Desktop() {
  static DesktopSize desktop;
  return desktop;
}

}  // namespace

namespace pm {

bool IsWindowActive(HWND hwnd) {
  return FindWindow(hwnd) != nullptr && Contains(ActiveChain(), hwnd);
}

void SetDesktopSize(LONG cx, LONG cy, const RECTL& available) {
  Desktop() = DesktopSize{cx, cy, available};
  internal::RestoreDesktopSize();
}

RECTL DesktopAvailableRect() {
  return Desktop().available;
}

}  // namespace pm

namespace pm::internal {

void RestoreDesktopSize() {
  if (Window* desktop = FindWindow(HWND_DESKTOP)) {
    desktop->cx = Desktop().cx;
    desktop->cy = Desktop().cy;
  }
}

}  // namespace pm::internal

BOOL WinSetWindowText(HWND hwnd, PCSZ pszText) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr || hwnd == HWND_DESKTOP) return FALSE;
  std::string text = pszText != nullptr ? pszText : "";
  pm::internal::CutToTextLimit(hwnd, &text);
  w = FindWindow(hwnd);
  if (w == nullptr) return FALSE;
  w->text = std::move(text);
  const bool frame = IsFrame(*w);
  if (pm::Backend* backend = BackendFor(hwnd)) backend->TextChanged(hwnd);
  if (frame) {
    // A frame's text is its title: the title bar shows it.
    if (HWND title = WinWindowFromID(hwnd, FID_TITLEBAR)) WinSetWindowText(title, pszText);
  }
  return TRUE;
}

LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PSZ pchBuffer) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr) {
    pm::internal::CopyText("", cchBufferMax, pchBuffer);
    return 0;
  }
  return pm::internal::CopyText(w->text, cchBufferMax, pchBuffer);
}

LONG WinQueryWindowTextLength(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  return w == nullptr ? 0 : static_cast<LONG>(w->text.size());
}

BOOL WinShowWindow(HWND hwnd, BOOL fShow) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr || hwnd == HWND_DESKTOP) return FALSE;
  const bool show = fShow != FALSE;
  if (w->shown == show) return TRUE;
  w->shown = show;
  if (show) {
    w->style |= WS_VISIBLE;
  } else {
    w->style &= ~WS_VISIBLE;
  }
  // A window coming into view (with what it holds) needs painting.
  if (show) pm::internal::InvalidateTree(hwnd, true);
  WinSendMsg(hwnd, WM_SHOW, show ? TRUE : FALSE, 0);
  if (pm::Backend* backend = BackendFor(hwnd)) backend->VisibilityChanged(hwnd, show);
  return TRUE;
}

BOOL WinIsWindowVisible(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr) return FALSE;
  for (; w != nullptr; w = FindWindow(w->parent)) {
    if (!w->shown) return FALSE;
    if (w->hwnd == HWND_DESKTOP) return TRUE;
  }
  return FALSE;  // cut off from the desktop
}

BOOL WinEnableWindow(HWND hwnd, BOOL fEnable) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr || hwnd == HWND_DESKTOP) return FALSE;
  const bool enable = fEnable != FALSE;
  if (w->enabled == enable) return TRUE;
  w->enabled = enable;
  if (enable) {
    w->style &= ~WS_DISABLED;
  } else {
    w->style |= WS_DISABLED;
  }
  WinSendMsg(hwnd, WM_ENABLE, enable ? TRUE : FALSE, 0);
  if (pm::Backend* backend = BackendFor(hwnd)) backend->EnabledChanged(hwnd, enable);
  return TRUE;
}

BOOL WinIsWindowEnabled(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  return (w != nullptr && w->enabled) ? TRUE : FALSE;
}

BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr || hwnd == HWND_DESKTOP) return FALSE;
  bool changed = false;
  if ((fl & SWP_ZORDER) != 0) {
    if (Window* parent = FindWindow(w->parent)) {
      auto& kids = parent->children;
      if (hwndInsertBehind != hwnd) {
        kids.erase(std::remove(kids.begin(), kids.end(), hwnd), kids.end());
        auto it = std::find(kids.begin(), kids.end(), hwndInsertBehind);
        if (hwndInsertBehind == HWND_BOTTOM) {
          kids.push_back(hwnd);
        } else if (hwndInsertBehind != HWND_TOP && it != kids.end()) {
          kids.insert(it + 1, hwnd);
        } else {
          kids.insert(kids.begin(), hwnd);
        }
        changed = true;
      }
    }
  }
  if ((fl & SWP_SIZE) != 0 && (w->cx != cx || w->cy != cy)) {
    const MPARAM old_size = MPFROM2SHORT(static_cast<USHORT>(w->cx), static_cast<USHORT>(w->cy));
    w->cx = cx;
    w->cy = cy;
    changed = true;
    WinSendMsg(hwnd, WM_SIZE, old_size,
               MPFROM2SHORT(static_cast<USHORT>(cx), static_cast<USHORT>(cy)));
    w = FindWindow(hwnd);
    if (w == nullptr) return TRUE;
  }
  if ((fl & SWP_MOVE) != 0 && (w->x != x || w->y != y)) {
    w->x = x;
    w->y = y;
    changed = true;
    WinSendMsg(hwnd, WM_MOVE, 0, 0);
  }
  if (changed) {
    if (pm::Backend* backend = BackendFor(hwnd)) backend->PositionChanged(hwnd);
  }
  if ((fl & SWP_SHOW) != 0) WinShowWindow(hwnd, TRUE);
  if ((fl & SWP_HIDE) != 0) WinShowWindow(hwnd, FALSE);
  if ((fl & SWP_ACTIVATE) != 0) WinSetActiveWindow(HWND_DESKTOP, hwnd);
  return TRUE;
}

BOOL WinQueryWindowPos(HWND hwnd, SWP* pswp) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr || pswp == nullptr) return FALSE;
  HWND above = WinQueryWindow(hwnd, QW_PREV);
  *pswp = SWP{w->shown ? SWP_SHOW : SWP_HIDE,         w->cy, w->cx, w->y, w->x,
              above != NULLHANDLE ? above : HWND_TOP, hwnd};
  return TRUE;
}

BOOL WinQueryWindowRect(HWND hwnd, RECTL* prcl) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr || prcl == nullptr) return FALSE;
  *prcl = RECTL{0, 0, w->cx, w->cy};
  return TRUE;
}

// Focus moves in this order: the loser hears WM_SETFOCUS(FALSE), then the
// windows that stop being active (frames around the old focus, child frames
// included, and the top-level window if it changes) WM_ACTIVATE(FALSE),
// innermost first, then those that become active WM_ACTIVATE(TRUE),
// outermost first, then the gainer WM_SETFOCUS(TRUE). Clearing the focus
// leaves the activation as it is.
BOOL WinSetFocus(HWND, HWND hwndNewFocus) {
  if (hwndNewFocus == HWND_DESKTOP) hwndNewFocus = NULLHANDLE;
  if (hwndNewFocus != NULLHANDLE && FindWindow(hwndNewFocus) == nullptr) return FALSE;
  HWND& focus = pm::internal::FocusHandle();
  const HWND old_focus = focus;
  if (old_focus == hwndNewFocus) return TRUE;
  focus = hwndNewFocus;
  if (FindWindow(old_focus) != nullptr) {
    WinSendMsg(old_focus, WM_SETFOCUS, MPFROMHWND(hwndNewFocus), FALSE);
  }
  if (hwndNewFocus != NULLHANDLE && FindWindow(hwndNewFocus) != nullptr) {
    MoveActivation(hwndNewFocus);
  }
  if (hwndNewFocus != NULLHANDLE && FindWindow(hwndNewFocus) != nullptr && focus == hwndNewFocus) {
    WinSendMsg(hwndNewFocus, WM_SETFOCUS, MPFROMHWND(old_focus), TRUE);
  }
  if (pm::Backend* backend = pm::internal::CurrentBackend()) backend->FocusChanged(focus);
  return TRUE;
}

HWND WinQueryFocus(HWND) {
  return pm::internal::FocusHandle();
}

HWND WinQueryActiveWindow(HWND) {
  return pm::internal::ActiveHandle();
}

// Activating a window gives the focus to its top-level window's client, or to
// the top-level window itself when it has none.
BOOL WinSetActiveWindow(HWND, HWND hwnd) {
  const HWND top = TopLevelOf(hwnd);
  if (top == NULLHANDLE) return FALSE;
  HWND target = WinWindowFromID(top, FID_CLIENT);
  if (target == NULLHANDLE) target = top;
  if (pm::internal::IsSelfOrDescendant(WinQueryFocus(HWND_DESKTOP), top)) return TRUE;
  return WinSetFocus(HWND_DESKTOP, target);
}

BOOL WinInvalidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeChildren) {
  if (hwnd == NULLHANDLE) hwnd = HWND_DESKTOP;
  if (FindWindow(hwnd) == nullptr) return FALSE;
  pm::internal::InvalidateTree(hwnd, fIncludeChildren != FALSE);
  if (pm::Backend* backend = BackendFor(hwnd)) backend->Invalidated(hwnd, prcl);
  return TRUE;
}

// Paints the window and its invalid descendants now: a backend that paints
// itself does it in its paint events, otherwise WM_PAINT is sent here.
BOOL WinUpdateWindow(HWND hwnd) {
  if (FindWindow(hwnd) == nullptr) return FALSE;
  pm::Backend* backend = pm::internal::CurrentBackend();
  if (backend != nullptr && backend->PaintsItself()) {
    if (pm::internal::HasInvalid(hwnd)) backend->UpdateNow(hwnd);
    return TRUE;
  }
  pm::internal::PaintAllInvalid(hwnd);
  return TRUE;
}
