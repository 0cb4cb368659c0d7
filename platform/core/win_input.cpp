// The user's menu choices, keys, clicks and frame handling, turned into the
// messages the old platform made of them. Input is posted, as it came
// through the queue there; what the platform sent at once (WM_INITMENU) is
// sent.

#include "platform/core/pm_input.h"
#include "platform/core/pm_internal.h"
#include "platform/core/pm_menu.h"
#include "platform/core/pm_registry.h"
#include "platform/core/pm_win.h"

namespace pm::internal {
namespace {

bool IsMenu(HWND hwnd) {
  const Window* w = FindWindow(hwnd);
  return w != nullptr && w->class_name == WC_MENU;
}

bool IsFrameWindow(HWND hwnd) {
  const Window* w = FindWindow(hwnd);
  return w != nullptr && w->class_name == WC_FRAME;
}

// A window the user can reach: it and every ancestor shown and enabled.
bool Reachable(HWND hwnd) {
  for (const Window* w = FindWindow(hwnd); w != nullptr; w = FindWindow(w->parent)) {
    if (!w->enabled || !w->shown) return false;
    if (w->hwnd == HWND_DESKTOP) return true;
  }
  return false;
}

// System menu and min/max items are system commands.
bool IsSystemMenu(HWND hwnd_menu) {
  const ULONG id = WinQueryWindowUShort(hwnd_menu, QWS_ID);
  return id == FID_SYSMENU || id == FID_MINMAX;
}

// The first frame from hwnd up whose accelerator table matches the key: the
// key becomes that frame's command.
bool TranslateThroughFrames(HWND hwnd, QMSG* q) {
  for (HWND w = hwnd; w != NULLHANDLE && w != HWND_DESKTOP; w = WinQueryWindow(w, QW_PARENT)) {
    if (IsFrameWindow(w) && WinTranslateAccel(0, w, 0, q)) return true;
  }
  return false;
}

// F1 alone, pressed: the help manager's key, unless a frame's table took it.
bool IsHelpKey(USHORT fs, USHORT vk) {
  constexpr USHORT kModifiers = KC_CTRL | KC_ALT | KC_SHIFT | KC_KEYUP;
  return (fs & KC_VIRTUALKEY) != 0 && vk == VK_F1 && (fs & kModifiers) == 0;
}

}  // namespace
}  // namespace pm::internal

namespace pm {

// A submenu opens rather than acting; an item that is disabled (itself or a
// submenu above it) does nothing.
void InputMenuCommand(HWND hwndMenu, USHORT id) {
  if (!internal::IsMenu(hwndMenu) || !internal::Reachable(hwndMenu)) return;
  MENUITEM item{};
  if (!WinSendMsg(hwndMenu, MM_QUERYITEM, MPFROM2SHORT(id, TRUE), MPFROMP(&item))) return;
  if ((item.afStyle & (MIS_SUBMENU | MIS_SEPARATOR)) != 0) return;
  if (!WinSendMsg(hwndMenu, MM_ISITEMVALID, MPFROM2SHORT(id, TRUE), 0)) return;
  const HWND owner = WinQueryWindow(hwndMenu, QW_OWNER);
  if (owner == NULLHANDLE) return;
  const ULONG msg = internal::IsSystemMenu(hwndMenu) ? WM_SYSCOMMAND : WM_COMMAND;
  WinPostMsg(owner, msg, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_MENU, FALSE));
}

void InputMenuOpening(HWND hwndMenu, USHORT id) {
  if (!internal::IsMenu(hwndMenu)) return;
  if (HWND owner = WinQueryWindow(hwndMenu, QW_OWNER)) {
    WinSendMsg(owner, WM_INITMENU, MPFROMSHORT(id), MPFROMHWND(hwndMenu));
  }
}

void InputKey(USHORT fs, USHORT ch, USHORT vk) {
  const HWND focus = WinQueryFocus(HWND_DESKTOP);
  if (focus == NULLHANDLE) return;
  QMSG q{focus, WM_CHAR, MPFROMSH2CH(fs, 1, 0), MPFROM2SHORT(ch, vk), 0, POINTL{0, 0}};
  if (internal::TranslateThroughFrames(focus, &q)) {
    WinPostMsg(q.hwnd, q.msg, q.mp1, q.mp2);
    return;
  }
  if (internal::IsHelpKey(fs, vk) && internal::HelpKey(focus)) return;
  WinPostMsg(focus, WM_CHAR, MPFROMSH2CH(fs, 1, 0), MPFROM2SHORT(ch, vk));
}

bool KeyIsAccelerator(HWND hwnd, USHORT fs, USHORT ch, USHORT vk) {
  if (!internal::WindowExists(hwnd)) return false;
  QMSG q{hwnd, WM_CHAR, MPFROMSH2CH(fs, 1, 0), MPFROM2SHORT(ch, vk), 0, POINTL{0, 0}};
  return internal::TranslateThroughFrames(hwnd, &q);
}

// A disabled or hidden window gets no mouse input.
void InputClick(HWND hwnd, LONG x, LONG y, int button, USHORT kc) {
  if (hwnd == HWND_DESKTOP || !internal::Reachable(hwnd)) return;
  if (button != 1 && button != 2) return;
  WinSetFocus(HWND_DESKTOP, hwnd);
  if (!internal::WindowExists(hwnd)) return;
  WinPostMsg(hwnd, button == 1 ? WM_BUTTON1CLICK : WM_BUTTON2CLICK,
             MPFROM2SHORT(static_cast<USHORT>(x), static_cast<USHORT>(y)), MPFROM2SHORT(0, kc));
}

// The frame comes to the top of its siblings and its client (or the frame
// itself) takes the focus, unless the focus is already inside it.
void InputActivate(HWND hwndFrame) {
  if (!internal::IsFrameWindow(hwndFrame)) return;
  WinSetWindowPos(hwndFrame, HWND_TOP, 0, 0, 0, 0, SWP_ZORDER);
  if (internal::IsSelfOrDescendant(WinQueryFocus(HWND_DESKTOP), hwndFrame)) return;
  HWND target = WinWindowFromID(hwndFrame, FID_CLIENT);
  if (target == NULLHANDLE) target = hwndFrame;
  WinSetFocus(HWND_DESKTOP, target);
}

void InputFramePos(HWND hwndFrame, LONG x, LONG y, LONG cx, LONG cy) {
  if (!internal::WindowExists(hwndFrame) || hwndFrame == HWND_DESKTOP) return;
  WinSetWindowPos(hwndFrame, NULLHANDLE, x, y, cx, cy, SWP_MOVE | SWP_SIZE);
}

void InputClose(HWND hwndFrame) {
  if (!internal::IsFrameWindow(hwndFrame)) return;
  WinPostMsg(hwndFrame, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
}

}  // namespace pm
