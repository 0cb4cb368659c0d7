// Standard frames: the frame class's default procedure, the layout of the
// frame controls, and WinCreateStdWindow. Works the same with or without a
// GUI backend; a backend mirrors the frame and its controls as they appear.

#include <algorithm>

#include "platform/core/pm_internal.h"
#include "platform/core/pm_registry.h"
#include "platform/core/pm_win.h"

namespace {

// Sizes of the frame controls in the old coordinates, fixed here.
constexpr LONG kTitleBarCy = 20;
constexpr LONG kButtonCx = 20;
constexpr LONG kMenuCy = 20;
constexpr LONG kScrollBarExtent = 16;
// Where FCF_SHELLPOSITION places a new frame.
constexpr LONG kShellX = 40, kShellY = 40, kShellCx = 640, kShellCy = 480;

void Place(HWND frame, USHORT id, LONG x, LONG y, LONG cx, LONG cy) {
  if (HWND control = WinWindowFromID(frame, id)) {
    WinSetWindowPos(control, NULLHANDLE, x, y, std::max<LONG>(cx, 0), std::max<LONG>(cy, 0),
                    SWP_MOVE | SWP_SIZE);
  }
}

HWND CreateControl(HWND frame, PCSZ cls, PCSZ text, USHORT id) {
  return WinCreateWindow(frame, cls, text, WS_VISIBLE, 0, 0, 0, 0, frame, HWND_TOP, id, nullptr,
                         nullptr);
}

}  // namespace

namespace pm::internal {

void FormatFrame(HWND frame) {
  RECTL rcl;
  if (!WinQueryWindowRect(frame, &rcl)) return;
  const LONG cx = rcl.xRight;
  LONG top = rcl.yTop;
  const bool title_row = WinWindowFromID(frame, FID_TITLEBAR) != NULLHANDLE ||
                         WinWindowFromID(frame, FID_SYSMENU) != NULLHANDLE ||
                         WinWindowFromID(frame, FID_MINMAX) != NULLHANDLE;
  if (title_row) {
    top -= kTitleBarCy;
    LONG left = 0, right = cx;
    if (WinWindowFromID(frame, FID_SYSMENU) != NULLHANDLE) {
      Place(frame, FID_SYSMENU, 0, top, kButtonCx, kTitleBarCy);
      left = kButtonCx;
    }
    if (WinWindowFromID(frame, FID_MINMAX) != NULLHANDLE) {
      right = cx - 2 * kButtonCx;
      Place(frame, FID_MINMAX, right, top, 2 * kButtonCx, kTitleBarCy);
    }
    Place(frame, FID_TITLEBAR, left, top, right - left, kTitleBarCy);
  }
  if (WinWindowFromID(frame, FID_MENU) != NULLHANDLE) {
    top -= kMenuCy;
    Place(frame, FID_MENU, 0, top, cx, kMenuCy);
  }
  const LONG vert = WinWindowFromID(frame, FID_VERTSCROLL) != NULLHANDLE ? kScrollBarExtent : 0;
  const LONG horz = WinWindowFromID(frame, FID_HORZSCROLL) != NULLHANDLE ? kScrollBarExtent : 0;
  Place(frame, FID_VERTSCROLL, cx - vert, horz, vert, top - horz);
  Place(frame, FID_HORZSCROLL, 0, 0, cx - vert, horz);
  Place(frame, FID_CLIENT, 0, horz, cx - vert, top - horz);
}

// Commands, scroll and control notices come to the frame from its controls
// (their owner) and belong to the client; closing the frame asks the client.
MRESULT FrameWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_SIZE:
      FormatFrame(hwnd);
      return 0;
    case WM_COMMAND:
    case WM_HELP:
    case WM_CONTROL:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_INITMENU:
    case WM_CLOSE:
      if (HWND client = WinWindowFromID(hwnd, FID_CLIENT)) return WinSendMsg(client, msg, mp1, mp2);
      break;
    default:
      break;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

}  // namespace pm::internal

HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, ULONG* pflCreateFlags, PCSZ pszClientClass,
                        PCSZ pszTitle, ULONG flClientStyle, HMODULE, ULONG idResources,
                        HWND* phwndClient) {
  if (phwndClient != nullptr) *phwndClient = NULLHANDLE;
  const ULONG flags = pflCreateFlags != nullptr ? *pflCreateFlags : 0;
  const bool shell = (flags & FCF_SHELLPOSITION) != 0;
  // Created hidden so that it is complete before it shows.
  const HWND frame =
      WinCreateWindow(hwndParent, WC_FRAME, pszTitle, flStyle & ~WS_VISIBLE, shell ? kShellX : 0,
                      shell ? kShellY : 0, shell ? kShellCx : 0, shell ? kShellCy : 0, NULLHANDLE,
                      HWND_TOP, idResources, nullptr, nullptr);
  if (frame == NULLHANDLE) return NULLHANDLE;

  struct Control {
    ULONG flag;
    PCSZ cls;
    USHORT id;
  };
  const Control controls[] = {
      {FCF_SYSMENU, WC_MENU, FID_SYSMENU},
      {FCF_TITLEBAR, WC_TITLEBAR, FID_TITLEBAR},
      {FCF_MINMAX, WC_MENU, FID_MINMAX},
      {FCF_MENU, WC_MENU, FID_MENU},
      {FCF_VERTSCROLL, WC_SCROLLBAR, FID_VERTSCROLL},
      {FCF_HORZSCROLL, WC_SCROLLBAR, FID_HORZSCROLL},
  };
  for (const Control& control : controls) {
    if ((flags & control.flag) == 0) continue;
    PCSZ text = control.id == FID_TITLEBAR ? pszTitle : nullptr;
    if (CreateControl(frame, control.cls, text, control.id) == NULLHANDLE) {
      WinDestroyWindow(frame);
      return NULLHANDLE;
    }
  }

  HWND client = NULLHANDLE;
  if (pszClientClass != nullptr && *pszClientClass != '\0') {
    client = WinCreateWindow(frame, pszClientClass, nullptr, flClientStyle | WS_VISIBLE, 0, 0, 0, 0,
                             frame, HWND_BOTTOM, FID_CLIENT, nullptr, nullptr);
    if (client == NULLHANDLE) {
      WinDestroyWindow(frame);
      return NULLHANDLE;
    }
  }
  if (!WinIsWindow(0, frame)) return NULLHANDLE;
  pm::internal::FormatFrame(frame);
  if ((flStyle & WS_VISIBLE) != 0) WinShowWindow(frame, TRUE);
  if (phwndClient != nullptr) *phwndClient = client;
  return frame;
}
