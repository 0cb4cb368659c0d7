// Dialogs: the template registry, dialog units, loading a dialog from its
// template, the modal loop (real or driven headless by queued actions), the
// default dialog procedure and the dialog-item helpers.

#include <cstdio>
#include <cstdlib>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/pm_dlg.h"
#include "platform/core/pm_gpi.h"
#include "platform/core/pm_internal.h"
#include "platform/core/pm_menu.h"
#include "platform/core/pm_registry.h"
#include "platform/core/pm_testing.h"
#include "platform/core/pm_win.h"
#include "platform/core/win_controls.h"

namespace pm::internal {
namespace {

// The dialog font's metrics until the backend sets its own: a 10-point
// measuring font.
constexpr LONG kDefaultAveCharWidth = 6;
constexpr LONG kDefaultRowHeight = 16;
constexpr LONG kXUnitsPerChar = 4;
constexpr LONG kYUnitsPerRow = 8;
// A headless dialog whose messages keep reposting themselves ends after this many.
constexpr int kHeadlessMessageLimit = 100000;

struct DialogRegistry {
  std::map<ULONG, DialogTemplate> templates;
  LONG ave_char_width = kDefaultAveCharWidth;
  LONG row_height = kDefaultRowHeight;
  std::map<ULONG, std::deque<std::function<void(HWND)>>> actions;
  std::vector<ULONG> run;
};

DialogRegistry& Dialogs() {
  static auto* dialogs = new DialogRegistry();  // lives for the whole process
  return *dialogs;
}

Window* FindDialog(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  return (w != nullptr && w->is_dialog) ? w : nullptr;
}

Backend* BackendFor(HWND hwnd) {
  Window* w = FindWindow(hwnd);
  return (w != nullptr && w->announced) ? CurrentBackend() : nullptr;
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

void SetFont(HWND hwnd, const std::string& font) {
  if (font.empty()) return;
  std::string bytes = font;
  WinSetPresParam(hwnd, PP_FONTNAMESIZE, static_cast<ULONG>(bytes.size() + 1), bytes.data());
}

void FocusFirstControl(HWND dlg) {
  Window* w = FindWindow(dlg);
  if (w == nullptr) return;
  const std::vector<HWND> controls = w->children;
  for (HWND control : controls) {
    if (CanTakeFocus(control)) {
      WinSetFocus(HWND_DESKTOP, control);
      return;
    }
  }
}

// Creates the controls in template order, each below the one before; returns
// false when one cannot be created. *first is the first control made.
bool CreateControls(HWND dlg, const DialogTemplate& t, HWND* first) {
  *first = NULLHANDLE;
  for (const ControlTemplate& c : t.controls) {
    const HWND control = WinCreateWindow(
        dlg, c.cls.c_str(), c.text.c_str(), c.style, DialogUnitsToX(c.x), DialogUnitsToY(c.y),
        DialogUnitsToX(c.cx), DialogUnitsToY(c.cy), dlg, HWND_BOTTOM, c.id, nullptr, nullptr);
    if (control == NULLHANDLE) return false;
    SetFont(control, c.font);
    if (*first == NULLHANDLE) *first = control;
  }
  return true;
}

HWND LoadDialog(HWND parent, HWND owner, PFNWP proc, ULONG id, PVOID params) {
  const DialogTemplate* found = FindDialogTemplate(id);
  if (found == nullptr) return NULLHANDLE;
  const DialogTemplate t = *found;  // procedures may register templates meanwhile
  if (parent == NULLHANDLE) parent = HWND_DESKTOP;
  const HWND dlg = WinCreateWindow(parent, WC_FRAME, nullptr, FS_DLGBORDER, DialogUnitsToX(t.x),
                                   DialogUnitsToY(t.y), DialogUnitsToX(t.cx), DialogUnitsToY(t.cy),
                                   owner, HWND_TOP, id, nullptr, nullptr);
  if (dlg == NULLHANDLE) return NULLHANDLE;
  Window* w = FindWindow(dlg);
  w->is_dialog = true;
  w->dismissed = false;
  w->dialog_result = 0;
  PlaceOverOwner(dlg);
  WinSetWindowText(dlg, t.title.c_str());
  SetFont(dlg, t.font);
  HWND first = NULLHANDLE;
  if (!CreateControls(dlg, t, &first)) {
    WinDestroyWindow(dlg);
    return NULLHANDLE;
  }
  WinSubclassWindow(dlg, proc != nullptr ? proc : WinDefDlgProc);
  const MRESULT focus_set = WinSendMsg(dlg, WM_INITDLG, MPFROMHWND(first), MPFROMP(params));
  w = FindWindow(dlg);
  if (w == nullptr) return NULLHANDLE;
  if (focus_set == FALSE) FocusFirstControl(dlg);
  w = FindWindow(dlg);
  if (w == nullptr) return NULLHANDLE;
  if (t.visible && !w->dismissed) WinShowWindow(dlg, TRUE);
  return WinIsWindow(0, dlg) ? dlg : NULLHANDLE;
}

bool Dismissed(HWND dlg) {
  Window* w = FindDialog(dlg);
  return w == nullptr || w->dismissed;
}

// Ends the loop because WM_QUIT arrived: the quit stays for the loop outside.
void KeepQuit(HWND dlg) {
  WinPostMsg(NULLHANDLE, WM_QUIT, 0, 0);
  if (!Dismissed(dlg)) WinDismissDlg(dlg, DID_CANCEL);
}

// Dispatches what is queued (with WM_PAINT for invalid windows once the queue
// is empty, as WinPeekMsg gives it) until the dialog is dismissed or nothing
// is left. False when WM_QUIT ended it.
bool DispatchHeadless(HWND dlg) {
  for (int budget = kHeadlessMessageLimit; budget > 0 && !Dismissed(dlg); --budget) {
    QMSG qmsg;
    if (!WinPeekMsg(0, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) return true;
    if (qmsg.msg == WM_QUIT) {
      KeepQuit(dlg);
      return false;
    }
    WinDispatchMsg(0, &qmsg);
  }
  return true;
}

// Headless: the dialog settles (what WM_INITDLG posted is handled), the next
// action queued for its template drives it, and what that leaves queued is
// dispatched. Still open then, or with no action at all: DID_CANCEL.
void RunHeadless(HWND dlg, ULONG id) {
  auto& queue = Dialogs().actions[id];
  if (queue.empty()) {
    WinDismissDlg(dlg, DID_CANCEL);
    return;
  }
  std::function<void(HWND)> action = std::move(queue.front());
  queue.pop_front();
  if (!DispatchHeadless(dlg)) return;
  if (!Dismissed(dlg)) action(dlg);
  if (!DispatchHeadless(dlg)) return;
  if (!Dismissed(dlg)) WinDismissDlg(dlg, DID_CANCEL);
}

// On screen: the nested loop waits for real input until the dialog is dismissed.
void RunLoop(HWND dlg) {
  QMSG qmsg;
  while (!Dismissed(dlg)) {
    if (!WinGetMsg(0, &qmsg, NULLHANDLE, 0, 0)) {
      KeepQuit(dlg);
      return;
    }
    WinDispatchMsg(0, &qmsg);
  }
}

// The owner's top-level window is disabled while a dialog runs modally, unless
// the dialog lives inside it; returns the window disabled, or NULLHANDLE.
HWND DisableOwnerFrame(HWND dlg) {
  const HWND top = TopLevelOf(WinQueryWindow(dlg, QW_OWNER));
  if (top == NULLHANDLE || IsSelfOrDescendant(dlg, top) || !WinIsWindowEnabled(top)) {
    return NULLHANDLE;
  }
  WinEnableWindow(top, FALSE);
  return top;
}

// The focus leaves a dialog that has ended for the window that had it before
// (or the owner), if it still exists.
void RestoreFocus(HWND dlg, HWND before) {
  const HWND focus = WinQueryFocus(HWND_DESKTOP);
  if (focus != NULLHANDLE && !IsSelfOrDescendant(focus, dlg)) return;
  if (before == NULLHANDLE || IsSelfOrDescendant(before, dlg) || !WinIsWindow(0, before)) {
    before = WinQueryWindow(dlg, QW_OWNER);
  }
  if (before != NULLHANDLE && WinIsWindow(0, before)) WinSetFocus(HWND_DESKTOP, before);
}

ULONG ProcessDialog(HWND dlg, HWND focus_before) {
  Window* w = FindDialog(dlg);
  if (w == nullptr) return DID_ERROR;
  const ULONG id = w->id;
  Dialogs().run.push_back(id);
  if (!w->dismissed) WinShowWindow(dlg, TRUE);
  if (Backend* backend = BackendFor(dlg)) backend->DialogStarted(dlg, true);
  const HWND disabled = DisableOwnerFrame(dlg);
  // A dialog dismissed already (during WM_INITDLG) ends without its loop.
  if (!Dismissed(dlg)) {
    Backend* backend = CurrentBackend();
    if (backend != nullptr && backend->PaintsItself()) {
      RunLoop(dlg);
    } else {
      RunHeadless(dlg, id);
    }
  }
  if (disabled != NULLHANDLE) WinEnableWindow(disabled, TRUE);
  w = FindDialog(dlg);
  if (w == nullptr) return DID_ERROR;  // destroyed while it ran
  RestoreFocus(dlg, focus_before);
  if (Backend* b = BackendFor(dlg)) b->DialogEnded(dlg);
  w = FindDialog(dlg);
  return w == nullptr ? DID_ERROR : w->dialog_result;
}

// WM_COMMAND of a push button, OK or Cancel ends the dialog with its id.
MRESULT OnDlgCommand(HWND dlg, MPARAM mp1, MPARAM mp2) {
  const USHORT id = SHORT1FROMMP(mp1);
  if (SHORT1FROMMP(mp2) == CMDSRC_PUSHBUTTON || id == DID_OK || id == DID_CANCEL) {
    WinDismissDlg(dlg, id);
  }
  return 0;
}

// Esc cancels; Tab, Shift+Tab and the arrows in a radio group move the
// focus; Enter presses the default button.
MRESULT OnDlgChar(HWND dlg, MPARAM mp1, MPARAM mp2) {
  const USHORT fs = SHORT1FROMMP(mp1);
  const USHORT vk = SHORT2FROMMP(mp2);
  if ((fs & KC_KEYUP) != 0 || (fs & KC_VIRTUALKEY) == 0) {
    return FrameWndProc(dlg, WM_CHAR, mp1, mp2);
  }
  if (vk == VK_ESC) {
    WinSendMsg(dlg, WM_COMMAND, MPFROMSHORT(DID_CANCEL), MPFROM2SHORT(CMDSRC_OTHER, FALSE));
    return TRUE;
  }
  if (MoveDialogFocus(dlg, fs, vk)) return TRUE;
  if (vk == VK_ENTER || vk == VK_NEWLINE) {
    const HWND button = DefaultButtonOf(dlg);
    if (button == NULLHANDLE || !WinIsWindowEnabled(button)) return TRUE;
    const HWND owner = WinQueryWindow(button, QW_OWNER);
    const USHORT id = static_cast<USHORT>(WinQueryWindowUShort(button, QWS_ID));
    WinSendMsg(owner, WM_COMMAND, MPFROMSHORT(id), MPFROM2SHORT(CMDSRC_PUSHBUTTON, FALSE));
    return TRUE;
  }
  return FrameWndProc(dlg, WM_CHAR, mp1, mp2);
}

// The digits of a dialog item's text as a 16-bit value.
bool ParseShort(const std::string& text, bool is_signed, SHORT* out) {
  const char* start = text.c_str();
  while (*start == ' ') ++start;
  if (*start == '\0' || (!is_signed && *start == '-')) return false;
  char* end = nullptr;
  const long value = std::strtol(start, &end, 10);
  while (*end == ' ') ++end;
  if (end == start || *end != '\0') return false;
  const long low = is_signed ? -32768 : 0;
  const long high = is_signed ? 32767 : 65535;
  if (value < low || value > high) return false;
  *out = static_cast<SHORT>(static_cast<USHORT>(value));
  return true;
}

}  // namespace

HWND DialogOf(HWND hwnd) {
  for (Window* w = FindWindow(hwnd); w != nullptr; w = FindWindow(w->parent)) {
    if (w->is_dialog) return w->hwnd;
    if (w->hwnd == HWND_DESKTOP) break;
  }
  return NULLHANDLE;
}

HWND DefaultButtonOf(HWND hwnd_dlg) {
  Window* dlg = FindWindow(hwnd_dlg);
  if (dlg == nullptr) return NULLHANDLE;
  for (HWND child : dlg->children) {
    Window* c = FindWindow(child);
    if (c != nullptr && IsPushButton(*c) && c->control.is_default) return child;
  }
  return NULLHANDLE;
}

void ResetDialogs() {
  Dialogs().actions.clear();
  Dialogs().run.clear();
}

}  // namespace pm::internal

namespace pm {

void RegisterDialogTemplate(const DialogTemplate& dialog) {
  internal::Dialogs().templates[dialog.id] = dialog;
}

const DialogTemplate* FindDialogTemplate(ULONG id) {
  auto& templates = internal::Dialogs().templates;
  auto it = templates.find(id);
  return it == templates.end() ? nullptr : &it->second;
}

void SetDialogFontMetrics(LONG ave_char_width, LONG row_height) {
  if (ave_char_width <= 0 || row_height <= 0) return;
  internal::Dialogs().ave_char_width = ave_char_width;
  internal::Dialogs().row_height = row_height;
}

LONG DialogUnitsToX(LONG units) {
  return units * internal::Dialogs().ave_char_width / internal::kXUnitsPerChar;
}

LONG DialogUnitsToY(LONG units) {
  return units * internal::Dialogs().row_height / internal::kYUnitsPerRow;
}

bool IsDialogDismissed(HWND hwndDlg) {
  internal::Window* w = internal::FindDialog(hwndDlg);
  return w != nullptr && w->dismissed;
}

void QueueDialogAction(ULONG idDlg, std::function<void(HWND hwndDlg)> action) {
  internal::Dialogs().actions[idDlg].push_back(std::move(action));
}

void ClearDialogActions() {
  internal::ResetDialogs();
}

std::vector<ULONG> DialogsRun() {
  return internal::Dialogs().run;
}

}  // namespace pm

ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE, ULONG idDlg,
                PVOID pCreateParams) {
  const HWND focus_before = WinQueryFocus(HWND_DESKTOP);
  const HWND dlg =
      pm::internal::LoadDialog(hwndParent, hwndOwner, pfnDlgProc, idDlg, pCreateParams);
  if (dlg == NULLHANDLE) return DID_ERROR;
  const ULONG result = pm::internal::ProcessDialog(dlg, focus_before);
  WinDestroyWindow(dlg);
  return result;
}

HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE, ULONG idDlg,
                PVOID pCreateParams) {
  const HWND dlg =
      pm::internal::LoadDialog(hwndParent, hwndOwner, pfnDlgProc, idDlg, pCreateParams);
  if (dlg == NULLHANDLE) return NULLHANDLE;
  if (pm::Backend* backend = pm::internal::BackendFor(dlg)) backend->DialogStarted(dlg, false);
  return dlg;
}

ULONG WinProcessDlg(HWND hwndDlg) {
  return pm::internal::ProcessDialog(hwndDlg, WinQueryWindow(hwndDlg, QW_OWNER));
}

BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult) {
  pm::internal::Window* w = pm::internal::FindDialog(hwndDlg);
  if (w == nullptr) return FALSE;
  w->dismissed = true;
  w->dialog_result = usResult;
  WinShowWindow(hwndDlg, FALSE);
  return TRUE;
}

MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      return FALSE;
    case WM_COMMAND:
      return pm::internal::OnDlgCommand(hwndDlg, mp1, mp2);
    case WM_CHAR:
      return pm::internal::OnDlgChar(hwndDlg, mp1, mp2);
    case WM_CLOSE:
      WinDismissDlg(hwndDlg, DID_CANCEL);
      return 0;
    default:
      return pm::internal::FrameWndProc(hwndDlg, msg, mp1, mp2);
  }
}

MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return WinSendMsg(WinWindowFromID(hwndDlg, idItem), msg, mp1, mp2);
}

BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText) {
  const HWND item = WinWindowFromID(hwndDlg, idItem);
  if (item == NULLHANDLE) return FALSE;
  std::string text = pszText != nullptr ? pszText : "";
  pm::internal::CutToTextLimit(item, &text);
  return WinSetWindowText(item, text.c_str());
}

ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG lMaxText, PSZ pszText) {
  return static_cast<ULONG>(
      WinQueryWindowText(WinWindowFromID(hwndDlg, idItem), lMaxText, pszText));
}

BOOL WinSetDlgItemShort(HWND hwndDlg, ULONG idItem, USHORT usValue, BOOL fSigned) {
  char text[8];
  if (fSigned) {
    std::snprintf(text, sizeof text, "%d", static_cast<int>(static_cast<SHORT>(usValue)));
  } else {
    std::snprintf(text, sizeof text, "%u", static_cast<unsigned>(usValue));
  }
  return WinSetDlgItemText(hwndDlg, idItem, text);
}

// FALSE, leaving *pResult alone, when the text is not a number in range.
BOOL WinQueryDlgItemShort(HWND hwndDlg, ULONG idItem, SHORT* pResult, BOOL fSigned) {
  const HWND item = WinWindowFromID(hwndDlg, idItem);
  if (item == NULLHANDLE || pResult == nullptr) return FALSE;
  std::string text(static_cast<size_t>(WinQueryWindowTextLength(item)) + 1, '\0');
  text.resize(
      static_cast<size_t>(WinQueryWindowText(item, static_cast<LONG>(text.size()), text.data())));
  return pm::internal::ParseShort(text, fSigned != FALSE, pResult) ? TRUE : FALSE;
}
