// Standard frames: the frame class's default procedure, the layout of the
// frame controls, and WinCreateStdWindow. The layout goes through messages
// to the frame itself, as on the old platform: WM_QUERYFRAMECTLCOUNT sizes
// an SWP array, WM_FORMATFRAME fills it (the client last), and the frame
// applies what comes back, so a subclass can place a control of its own.

#include <algorithm>
#include <utility>
#include <vector>

#include "platform/core/pm_backend.h"
#include "platform/core/pm_internal.h"
#include "platform/core/pm_menu.h"
#include "platform/core/pm_registry.h"
#include "platform/core/pm_win.h"

namespace {

using pm::internal::FindWindow;
using pm::internal::Window;

// Where FCF_SHELLPOSITION places a new frame.
constexpr LONG kShellX = 40, kShellY = 40, kShellCx = 640, kShellCy = 480;
// More entries than a subclass could mean: its count is taken as garbage.
constexpr LONG kMaxFrameControls = 64;

// The frame controls in the order WM_FORMATFRAME lists them; the client
// follows. The frame's menu comes right before the client, so a subclass
// can place a control below it from the entry before the client's.
constexpr USHORT kFormatOrder[] = {FID_SYSMENU,    FID_TITLEBAR,   FID_MINMAX,
                                   FID_VERTSCROLL, FID_HORZSCROLL, FID_MENU};

pm::FrameMetrics& Metrics() {
  static pm::FrameMetrics metrics;
  return metrics;
}

LONG NonNegative(LONG v) {
  return std::max<LONG>(v, 0);
}

LONG DefaultControlCount(HWND frame) {
  LONG count = WinWindowFromID(frame, FID_CLIENT) != NULLHANDLE ? 1 : 0;
  for (USHORT id : kFormatOrder) {
    if (WinWindowFromID(frame, id) != NULLHANDLE) ++count;
  }
  return count;
}

// The rectangles of the frame controls inside area, by id.
struct Layout {
  RECTL sysmenu{}, titlebar{}, minmax{}, vert{}, horz{}, menu{}, client{};
};

RECTL Rect(LONG x, LONG y, LONG cx, LONG cy) {
  return RECTL{x, y, x + NonNegative(cx), y + NonNegative(cy)};
}

// The title row, then the menu under it, the scroll bars at the right and
// bottom, and the client in the rest; inside the sizing border if any.
Layout ComputeLayout(HWND frame, const RECTL& area) {
  const pm::FrameMetrics& m = Metrics();
  const Window* w = FindWindow(frame);
  const LONG border = (w != nullptr && (w->style & FS_SIZEBORDER) != 0) ? m.border : 0;
  const LONG left = area.xLeft + border, right = area.xRight - border;
  const LONG bottom = area.yBottom + border;
  LONG top = area.yTop - border;
  Layout out;
  const bool has_sysmenu = WinWindowFromID(frame, FID_SYSMENU) != NULLHANDLE;
  const bool has_minmax = WinWindowFromID(frame, FID_MINMAX) != NULLHANDLE;
  if (has_sysmenu || has_minmax || WinWindowFromID(frame, FID_TITLEBAR) != NULLHANDLE) {
    const bool top_level = w != nullptr && w->parent == HWND_DESKTOP;
    const LONG title_cy = top_level ? m.title_cy_top : m.title_cy_child;
    top -= title_cy;
    const LONG title_left = has_sysmenu ? left + m.button_cx : left;
    const LONG title_right = has_minmax ? right - 2 * m.button_cx : right;
    out.sysmenu = Rect(left, top, m.button_cx, title_cy);
    out.minmax = Rect(title_right, top, 2 * m.button_cx, title_cy);
    out.titlebar = Rect(title_left, top, title_right - title_left, title_cy);
  }
  if (HWND menu = WinWindowFromID(frame, FID_MENU)) {
    SWP swp{SWP_SIZE, 0, NonNegative(right - left), 0, 0, NULLHANDLE, menu};
    WinSendMsg(menu, WM_ADJUSTWINDOWPOS, MPFROMP(&swp), 0);
    top -= NonNegative(swp.cy);
    out.menu = Rect(left, top, right - left, swp.cy);
  }
  const LONG vert = WinWindowFromID(frame, FID_VERTSCROLL) != NULLHANDLE ? m.scrollbar_extent : 0;
  const LONG horz = WinWindowFromID(frame, FID_HORZSCROLL) != NULLHANDLE ? m.scrollbar_extent : 0;
  out.vert = Rect(right - vert, bottom + horz, vert, top - bottom - horz);
  out.horz = Rect(left, bottom, right - left - vert, horz);
  out.client = Rect(left, bottom + horz, right - left - vert, top - bottom - horz);
  return out;
}

const RECTL& RectFor(const Layout& layout, USHORT id) {
  switch (id) {
    case FID_SYSMENU:
      return layout.sysmenu;
    case FID_TITLEBAR:
      return layout.titlebar;
    case FID_MINMAX:
      return layout.minmax;
    case FID_VERTSCROLL:
      return layout.vert;
    case FID_HORZSCROLL:
      return layout.horz;
    case FID_MENU:
      return layout.menu;
    default:
      return layout.client;
  }
}

SWP EntryFor(HWND control, const RECTL& r) {
  return SWP{SWP_SIZE | SWP_MOVE,
             r.yTop - r.yBottom,
             r.xRight - r.xLeft,
             r.yBottom,
             r.xLeft,
             HWND_TOP,
             control};
}

// The default WM_FORMATFRAME: one entry per frame control, the client last.
LONG FillFormat(HWND frame, SWP* swps, const RECTL* area) {
  if (swps == nullptr) return 0;
  RECTL rcl;
  if (area != nullptr) {
    rcl = *area;
  } else if (!WinQueryWindowRect(frame, &rcl)) {
    return 0;
  }
  const Layout layout = ComputeLayout(frame, rcl);
  LONG n = 0;
  for (USHORT id : kFormatOrder) {
    if (HWND control = WinWindowFromID(frame, id))
      swps[n++] = EntryFor(control, RectFor(layout, id));
  }
  if (HWND client = WinWindowFromID(frame, FID_CLIENT)) swps[n++] = EntryFor(client, layout.client);
  return n;
}

// SC_CLOSE asks the client to close (WM_CLOSE through the frame), unless the
// system menu's Close item is disabled. The other system commands change
// nothing in the core: a backend moves and sizes frames through InputFramePos.
MRESULT OnSysCommand(HWND frame, USHORT command) {
  if (command != SC_CLOSE) return 0;
  if (HWND sysmenu = WinWindowFromID(frame, FID_SYSMENU)) {
    const MRESULT disabled =
        WinSendMsg(sysmenu, MM_QUERYITEMATTR, MPFROM2SHORT(SC_CLOSE, TRUE), MIA_DISABLED);
    if ((disabled & MIA_DISABLED) != 0) return 0;
  }
  return WinSendMsg(frame, WM_CLOSE, 0, 0);
}

MRESULT OnSetIcon(HWND frame, HPOINTER icon) {
  Window* w = FindWindow(frame);
  if (w == nullptr) return FALSE;
  w->icon = icon;
  if (w->announced) {
    if (pm::Backend* backend = pm::internal::CurrentBackend()) backend->IconChanged(frame);
  }
  return TRUE;
}

// What the frame loaded for itself goes with it; a frame made anew loads
// its own again, so nothing piles up over a run.
void ReleaseFrameResources(HWND frame) {
  Window* w = FindWindow(frame);
  if (w == nullptr) return;
  if (w->own_accel != 0) WinDestroyAccelTable(std::exchange(w->own_accel, 0));
  if (w->own_icon != 0) WinDestroyPointer(std::exchange(w->own_icon, 0));
}

MRESULT ToClient(HWND frame, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (HWND client = WinWindowFromID(frame, FID_CLIENT)) return WinSendMsg(client, msg, mp1, mp2);
  return WinDefWindowProc(frame, msg, mp1, mp2);
}

std::vector<pm::MenuItemState> SystemMenuItems() {
  auto item = [](USHORT id, const char* text) {
    return pm::MenuItemState{id, MIS_TEXT, 0, text, {}};
  };
  return {item(SC_RESTORE, "~Restore"),   item(SC_MOVE, "~Move"),
          item(SC_SIZE, "~Size"),         item(SC_MINIMIZE, "Mi~nimize"),
          item(SC_MAXIMIZE, "Ma~ximize"), item(SC_CLOSE, "~Close\tAlt+F4")};
}

std::vector<pm::MenuItemState> MinMaxItems() {
  return {pm::MenuItemState{SC_MINIMIZE, MIS_TEXT, 0, "Mi~nimize", {}},
          pm::MenuItemState{SC_MAXIMIZE, MIS_TEXT, 0, "Ma~ximize", {}}};
}

HWND CreateControl(HWND frame, PCSZ cls, PCSZ text, USHORT id) {
  return WinCreateWindow(frame, cls, text, WS_VISIBLE, 0, 0, 0, 0, frame, HWND_TOP, id, nullptr,
                         nullptr);
}

// The frame controls flags ask for; false when one cannot be created.
bool CreateFrameControls(HWND frame, ULONG flags, PCSZ title, ULONG id_resources) {
  using pm::internal::CreateMenuControl;
  if ((flags & FCF_SYSMENU) != 0 &&
      CreateMenuControl(frame, frame, FID_SYSMENU, SystemMenuItems()) == NULLHANDLE) {
    return false;
  }
  if ((flags & FCF_TITLEBAR) != 0 &&
      CreateControl(frame, WC_TITLEBAR, title, FID_TITLEBAR) == NULLHANDLE) {
    return false;
  }
  if ((flags & FCF_MINMAX) != 0 &&
      CreateMenuControl(frame, frame, FID_MINMAX, MinMaxItems()) == NULLHANDLE) {
    return false;
  }
  if ((flags & FCF_MENU) != 0) {
    std::vector<pm::MenuItemState> items;  // the menu resource, or an empty bar without one
    static_cast<void>(pm::internal::MenuTemplateItems(id_resources, &items));
    if (CreateMenuControl(frame, frame, FID_MENU, items) == NULLHANDLE) return false;
  }
  if ((flags & FCF_VERTSCROLL) != 0 &&
      CreateControl(frame, WC_SCROLLBAR, nullptr, FID_VERTSCROLL) == NULLHANDLE) {
    return false;
  }
  if ((flags & FCF_HORZSCROLL) != 0 &&
      CreateControl(frame, WC_SCROLLBAR, nullptr, FID_HORZSCROLL) == NULLHANDLE) {
    return false;
  }
  return true;
}

// The accelerator table and icon of the frame's resource id, where
// registered; the frame owns them (FrameWndProc releases them).
void LoadFrameResources(HWND frame, ULONG flags, ULONG id_resources) {
  Window* w = FindWindow(frame);
  if (w == nullptr) return;
  if ((flags & FCF_ACCELTABLE) != 0) {
    if (HACCEL haccel = WinLoadAccelTable(0, 0, id_resources)) {
      w->own_accel = haccel;
      WinSetAccelTable(0, haccel, frame);
    }
  }
  if ((flags & FCF_ICON) != 0) {
    if (HPOINTER icon = pm::internal::LoadPictureIcon(id_resources)) {
      w->own_icon = icon;
      WinSendMsg(frame, WM_SETICON, MPFROMLONG(icon), 0);
    }
  }
}

}  // namespace

namespace pm {

void SetFrameMetrics(const FrameMetrics& metrics) {
  Metrics() = metrics;
}

const FrameMetrics& CurrentFrameMetrics() {
  return Metrics();
}

}  // namespace pm

namespace pm::internal {

// The array has room for the larger of the two counts, so neither a
// subclass's own entry nor the default's entries run past it.
void FormatFrame(HWND frame) {
  if (FindWindow(frame) == nullptr) return;
  const LONG asked = static_cast<LONG>(LONGFROMMR(WinSendMsg(frame, WM_QUERYFRAMECTLCOUNT, 0, 0)));
  const LONG size =
      std::clamp<LONG>(std::max(asked, DefaultControlCount(frame)), 0, kMaxFrameControls);
  std::vector<SWP> swps(static_cast<size_t>(size) + 1);
  RECTL rcl;
  if (!WinQueryWindowRect(frame, &rcl)) return;
  const LONG filled = static_cast<LONG>(
      LONGFROMMR(WinSendMsg(frame, WM_FORMATFRAME, MPFROMP(swps.data()), MPFROMP(&rcl))));
  const LONG n = std::clamp<LONG>(filled, 0, size);
  for (LONG i = 0; i < n; ++i) {
    const SWP& s = swps[static_cast<size_t>(i)];
    if (FindWindow(frame) == nullptr) return;
    const Window* control = FindWindow(s.hwnd);
    if (control == nullptr || control->parent != frame) continue;
    WinSetWindowPos(s.hwnd, s.hwndInsertBehind, s.x, s.y, NonNegative(s.cx), NonNegative(s.cy),
                    s.fl);
  }
}

// Commands, scroll and control notices come to the frame from its controls
// (their owner) and belong to the client; closing the frame asks the client.
MRESULT FrameWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_SIZE:
      FormatFrame(hwnd);
      return 0;
    case WM_UPDATEFRAME:
      FormatFrame(hwnd);
      return TRUE;
    case WM_QUERYFRAMECTLCOUNT:
      return MRFROMLONG(static_cast<ULONG>(DefaultControlCount(hwnd)));
    case WM_FORMATFRAME:
      return MRFROMLONG(static_cast<ULONG>(FillFormat(
          hwnd, static_cast<SWP*>(PVOIDFROMMP(mp1)), static_cast<const RECTL*>(PVOIDFROMMP(mp2)))));
    case WM_SYSCOMMAND:
      return OnSysCommand(hwnd, SHORT1FROMMP(mp1));
    case WM_SETICON:
      return OnSetIcon(hwnd, static_cast<HPOINTER>(LONGFROMMP(mp1)));
    case WM_DESTROY:
      ReleaseFrameResources(hwnd);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    case WM_ACTIVATE:
    case WM_COMMAND:
    case WM_HELP:
    case WM_CONTROL:
    case WM_VSCROLL:
    case WM_HSCROLL:
    case WM_INITMENU:
    case WM_CLOSE:
      return ToClient(hwnd, msg, mp1, mp2);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm::internal

HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, ULONG* pflCreateFlags, PCSZ pszClientClass,
                        PCSZ pszTitle, ULONG flClientStyle, HMODULE, ULONG idResources,
                        HWND* phwndClient) {
  if (phwndClient != nullptr) *phwndClient = NULLHANDLE;
  const ULONG flags = pflCreateFlags != nullptr ? *pflCreateFlags : 0;
  const bool shell = (flags & FCF_SHELLPOSITION) != 0;
  ULONG style = flStyle & ~WS_VISIBLE;  // created hidden so that it is complete before it shows
  if ((flags & FCF_SIZEBORDER) != 0) style |= FS_SIZEBORDER;
  const HWND frame =
      WinCreateWindow(hwndParent, WC_FRAME, pszTitle, style, shell ? kShellX : 0,
                      shell ? kShellY : 0, shell ? kShellCx : 0, shell ? kShellCy : 0, NULLHANDLE,
                      HWND_TOP, idResources, nullptr, nullptr);
  if (frame == NULLHANDLE) return NULLHANDLE;
  if (!CreateFrameControls(frame, flags, pszTitle, idResources)) {
    WinDestroyWindow(frame);
    return NULLHANDLE;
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
  LoadFrameResources(frame, flags, idResources);
  pm::internal::FormatFrame(frame);
  if ((flStyle & WS_VISIBLE) != 0) WinShowWindow(frame, TRUE);
  if (phwndClient != nullptr) *phwndClient = client;
  return frame;
}
