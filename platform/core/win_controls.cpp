// The predefined controls: which procedure each class has, and what they
// share. Each control's contents live in its Window record (`control`); the
// backend is told of every change and renders from pm::ControlStateOf.

#include <string>

#include "platform/core/pm_dlg.h"
#include "platform/core/pm_internal.h"
#include "platform/core/pm_registry.h"
#include "platform/core/pm_win.h"
#include "platform/core/win_controls.h"

namespace pm::internal {

// Maps a class name to its window procedure and supplies the helpers those procedures share. A
// control procedure edits the ControlState in its window record, calls AnnounceControlChange so
// the backend hears of it, and reports user actions through NotifyOwner; keys it has no use for
// climb to the owner through ControlDefProc. WinEnableWindowUpdate can hold announcements back,
// using two flags on the same record.
PFNWP ControlClassProc(const std::string& class_name) {
  struct Entry {
    PCSZ cls;
    PFNWP proc;
  };
  static const Entry kProcs[] = {
      {WC_BUTTON, ButtonWndProc},         {WC_STATIC, StaticWndProc},
      {WC_ENTRYFIELD, EntryFieldWndProc}, {WC_LISTBOX, ListBoxWndProc},
      {WC_COMBOBOX, ComboBoxWndProc},     {WC_MLE, MleWndProc},
      {WC_SPINBUTTON, SpinButtonWndProc}, {WC_SCROLLBAR, ScrollBarWndProc},
      {WC_SLIDER, SliderWndProc},
  };
  for (const Entry& entry : kProcs) {
    if (class_name == entry.cls) return entry.proc;
  }
  // An unknown class still gets a working procedure, so the result is never null.
  return WinDefWindowProc;
}

MRESULT ControlDefProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CHAR) {
    const HWND owner = WinQueryWindow(hwnd, QW_OWNER);
    // Without an owner the key is dropped with 0; it does not reach WinDefWindowProc.
    return owner != NULLHANDLE ? WinSendMsg(owner, msg, mp1, mp2) : 0;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

ControlState* ControlOf(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  return w == nullptr ? nullptr : &w->control;
}

void AnnounceControlChange(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr || !w->announced) return;
  // Changes made while updates are off collapse into one flag: three of them later yield a single
  // ControlChanged.
  if (w->update_off) {
    w->change_held = true;
    return;
  }
  if (Backend* backend = CurrentBackend()) backend->ControlChanged(hwnd);
}

MRESULT NotifyOwner(HWND hwnd, USHORT code) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr || w->owner == NULLHANDLE) return 0;
  const HWND owner = w->owner;
  // The id shares mp1 with the code, so only its low 16 bits arrive: 65537 reads as 1.
  return WinSendMsg(owner, WM_CONTROL, MPFROM2SHORT(static_cast<USHORT>(w->id), code),
                    MPFROMHWND(hwnd));
}

bool IsClass(const Window& w, PCSZ cls) {
  return w.class_name == cls;
}

bool IsPushButton(const Window& w) {
  // The mask drops modifier bits, so a push button with BS_DEFAULT still matches.
  return IsClass(w, WC_BUTTON) && (w.style & BS_PRIMARYSTYLES) == BS_PUSHBUTTON;
}

bool IsRadioButton(const Window& w) {
  const ULONG kind = w.style & BS_PRIMARYSTYLES;
  return IsClass(w, WC_BUTTON) && (kind == BS_RADIOBUTTON || kind == BS_AUTORADIOBUTTON);
}

bool IsCheckBox(const Window& w) {
  const ULONG kind = w.style & BS_PRIMARYSTYLES;
  return IsClass(w, WC_BUTTON) && (kind == BS_CHECKBOX || kind == BS_AUTOCHECKBOX);
}

bool TakesInput(HWND hwnd) {
  if (hwnd == NULLHANDLE || hwnd == HWND_DESKTOP) return false;
  for (Window* w = FindWindow(hwnd); w != nullptr; w = FindWindow(w->parent)) {
    // Tested before the flags, so the desktop's own state never blocks input.
    if (w->hwnd == HWND_DESKTOP) return true;
    if (!w->enabled || !w->shown || w->destroying) return false;
  }
  return false;  // cut off from the desktop
}

// Statics (text, group boxes, icons) only show their window text.
MRESULT StaticWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return ControlDefProc(hwnd, msg, mp1, mp2);
}

}  // namespace pm::internal

BOOL WinEnableWindowUpdate(HWND hwnd, BOOL fEnable) {
  pm::internal::Window* w = pm::internal::FindWindow(hwnd);
  if (w == nullptr || hwnd == HWND_DESKTOP) return FALSE;
  if (fEnable == FALSE) {
    w->update_off = true;
    return TRUE;
  }
  const bool held = w->change_held;
  // Must be cleared before announcing, or AnnounceControlChange would only set change_held again.
  w->update_off = false;
  w->change_held = false;
  if (held) pm::internal::AnnounceControlChange(hwnd);
  WinInvalidateRect(hwnd, nullptr, TRUE);
  return TRUE;
}

namespace pm {

// Returns a copy, which stays usable after messages are sent, unlike the pointer from ControlOf; a
// missing window gives a default state.
ControlState ControlStateOf(HWND hwnd) {
  internal::Window* w = internal::FindWindow(hwnd);
  return w == nullptr ? ControlState{} : w->control;
}

ULONG WindowStyleOf(HWND hwnd) {
  internal::Window* w = internal::FindWindow(hwnd);
  return w == nullptr ? 0 : w->style;
}

}  // namespace pm
