// The user's input to controls (pm_input.h): each changes the control's
// state as the user's action would, then notifies the owner as the old
// platform did. Input to a window the user cannot reach (disabled or hidden,
// or inside a disabled or hidden window) is ignored.

#include <string>

#include "platform/core/pm_dlg.h"
#include "platform/core/pm_gpi.h"
#include "platform/core/pm_input.h"
#include "platform/core/pm_internal.h"
#include "platform/core/pm_menu.h"
#include "platform/core/pm_registry.h"
#include "platform/core/pm_win.h"
#include "platform/core/win_controls.h"

namespace {

using pm::internal::FindWindow;
using pm::internal::IsClass;
using pm::internal::Window;

bool IsList(const Window& w) {
  return IsClass(w, WC_LISTBOX) || IsClass(w, WC_COMBOBOX);
}

bool IsScrollBarVertical(const Window& w) {
  return (w.style & SBS_VERT) != 0 || w.id == FID_VERTSCROLL;
}

USHORT TextNotice(const Window& w) {
  if (IsClass(w, WC_COMBOBOX)) return CBN_EFCHANGE;
  if (IsClass(w, WC_MLE)) return MLN_CHANGE;
  return EN_CHANGE;
}

// A window of the given kind that the user can reach, else nullptr.
template <typename Kind>
Window* Reachable(HWND hwnd, Kind kind) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr || !kind(*w) || !pm::internal::TakesInput(hwnd)) return nullptr;
  return w;
}

}  // namespace

namespace pm {

void InputScroll(HWND hwndScrollBar, USHORT command, USHORT position) {
  Window* w = Reachable(hwndScrollBar, [](const Window& s) { return IsClass(s, WC_SCROLLBAR); });
  if (w == nullptr) return;
  if (command == SB_SLIDERTRACK || command == SB_SLIDERPOSITION) {
    WinSendMsg(hwndScrollBar, SBM_SETPOS, MPFROMSHORT(position), 0);
    w = FindWindow(hwndScrollBar);
    if (w == nullptr) return;
  }
  const HWND owner = w->owner;
  const ULONG msg = IsScrollBarVertical(*w) ? WM_VSCROLL : WM_HSCROLL;
  const USHORT id = static_cast<USHORT>(w->id);
  const USHORT now = static_cast<USHORT>(w->control.value);
  if (owner != NULLHANDLE) WinSendMsg(owner, msg, MPFROMSHORT(id), MPFROM2SHORT(now, command));
}

void InputButton(HWND hwndButton) {
  Window* w = Reachable(hwndButton, [](const Window& b) { return IsClass(b, WC_BUTTON); });
  if (w == nullptr) return;
  if (internal::IsPushButton(*w)) {
    const ULONG msg = (w->style & BS_HELP) != 0 ? WM_HELP : WM_COMMAND;
    if (w->owner != NULLHANDLE) {
      WinPostMsg(w->owner, msg, MPFROMSHORT(static_cast<USHORT>(w->id)),
                 MPFROM2SHORT(CMDSRC_PUSHBUTTON, TRUE));
    }
    return;
  }
  internal::ClickCheckState(hwndButton);
  internal::NotifyOwner(hwndButton, BN_CLICKED);
}

void InputListSelect(HWND hwndList, SHORT index, bool selected) {
  if (Reachable(hwndList, IsList) == nullptr) return;
  bool changed = false;
  if (!internal::SetListSelection(hwndList, index, selected, &changed)) return;
  if (changed) internal::AnnounceControlChange(hwndList);
  if (Window* w = FindWindow(hwndList)) internal::NotifyOwner(hwndList, internal::SelectNotice(*w));
}

void InputListEnter(HWND hwndList) {
  Window* w = Reachable(hwndList, IsList);
  if (w == nullptr) return;
  internal::NotifyOwner(hwndList, IsClass(*w, WC_COMBOBOX) ? CBN_ENTER : LN_ENTER);
}

// Read-only controls take no typing; the same text again is no edit. A spin
// button takes only a value it can hold.
void InputText(HWND hwndControl, const std::string& text) {
  Window* w = Reachable(hwndControl, [](const Window& c) {
    return IsClass(c, WC_ENTRYFIELD) || IsClass(c, WC_COMBOBOX) || IsClass(c, WC_MLE) ||
           IsClass(c, WC_SPINBUTTON);
  });
  if (w != nullptr && IsClass(*w, WC_SPINBUTTON)) {
    LONG value = 0;
    if ((w->style & SPBS_READONLY) != 0 ||
        !internal::SpinValueFromText(hwndControl, text, &value)) {
      return;
    }
    return InputSpin(hwndControl, value);
  }
  if (w == nullptr || w->control.read_only) return;
  std::string kept = text;
  internal::CutToTextLimit(hwndControl, &kept);
  if (kept == w->text) return;
  const USHORT notice = TextNotice(*w);
  w->control.changed = true;
  WinSetWindowText(hwndControl, kept.c_str());
  internal::NotifyOwner(hwndControl, notice);
}

void InputSpin(HWND hwndSpin, LONG value) {
  if (Reachable(hwndSpin, [](const Window& s) { return IsClass(s, WC_SPINBUTTON); }) == nullptr) {
    return;
  }
  WinSendMsg(hwndSpin, SPBM_SETCURRENTVALUE, MPFROMLONG(static_cast<ULONG>(value)), 0);
  internal::NotifyOwner(hwndSpin, SPBN_CHANGE);
}

// Owner-drawn items are offered to the owner first. The list adds no
// highlighting of its own to an item its owner drew.
void PaintListItem(HWND hwndList, SHORT index, Surface& surface, const RECTL& rcl, bool selected) {
  Window* w = FindWindow(hwndList);
  if (w == nullptr || !IsList(*w) || index < 0 ||
      static_cast<size_t>(index) >= w->control.items.size()) {
    return;
  }
  const HPS hps = internal::CreateSurfacePS(hwndList, &surface);
  if (hps == 0) return;
  if ((w->style & LS_OWNERDRAW) != 0 && w->owner != NULLHANDLE) {
    OWNERITEM item{hwndList, hps,   selected ? 1u : 0u,
                   0,        0,     0,
                   rcl,      index, w->control.items[static_cast<size_t>(index)].handle};
    const HWND owner = w->owner;
    const USHORT id = static_cast<USHORT>(w->id);
    const MRESULT drawn = WinSendMsg(owner, WM_DRAWITEM, MPFROMSHORT(id), MPFROMP(&item));
    w = FindWindow(hwndList);
    if (drawn != 0 || w == nullptr || static_cast<size_t>(index) >= w->control.items.size()) {
      internal::ReleaseSurfacePS(hps);
      return;
    }
  }
  const std::string text = w->control.items[static_cast<size_t>(index)].text;
  RECTL box = rcl;
  WinDrawText(hps, -1, text.c_str(), &box, selected ? SYSCLR_HILITEFOREGROUND : SYSCLR_WINDOWTEXT,
              selected ? SYSCLR_HILITEBACKGROUND : SYSCLR_WINDOW,
              DT_LEFT | DT_VCENTER | DT_ERASERECT);
  internal::ReleaseSurfacePS(hps);
}

// The owner's answer for an owner-drawn list, else the height LM_SETITEMHEIGHT set.
LONG MeasureListItem(HWND hwndList) {
  Window* w = FindWindow(hwndList);
  if (w == nullptr || !IsList(*w)) return 0;
  const LONG set_height = w->control.item_height;
  if ((w->style & LS_OWNERDRAW) != 0 && w->owner != NULLHANDLE) {
    const MRESULT answer = WinSendMsg(w->owner, WM_MEASUREITEM,
                                      MPFROMSHORT(static_cast<USHORT>(w->id)), MPFROMSHORT(0));
    if (SHORT1FROMMR(answer) != 0) return SHORT1FROMMR(answer);
  }
  return set_height;
}

}  // namespace pm
