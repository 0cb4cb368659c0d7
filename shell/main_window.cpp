// The main window's procedure: the File, Exit and Help commands, the tool
// bar, the restore of the last run's windows and search, the font timer and
// the menu item states.
#include <cstdio>
#include <cstring>

#include "config/addtrans.h"
#include "config/config.h"
#include "config/filepick.h"
#include "folder/folder.h"
#include "resources/ids.h"
#include "search/search.h"
#include "shell/program.h"
#include "shell/saveapp.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "transwin/transwin.h"

namespace {

using qv::shell::kModule;

constexpr ULONG kClientRgb = 0x00C40000;  // red 196, green 0, blue 0
constexpr SHORT kMaxExportName = 99;
constexpr size_t kFontFaceChars = 39;  // Wn[k].szFontFacename less its terminator

bool FrameShown(HWND frame) {
  return frame != NULLHANDLE && WinIsWindow(0, frame) && WinIsWindowVisible(frame);
}

bool ResultsShown() {
  return FrameShown(qv::Slots().Sr.hwndListFrame);
}

bool SlotInRange(SHORT k) {
  return k >= 0 && k < kNumSlots;
}

MRESULT OnCreate(HWND hwnd) {
  ULONG rgb = kClientRgb;
  WinSetPresParam(hwnd, PP_BACKGROUNDCOLOR, sizeof rgb, &rgb);
  WinInvalidateRect(hwnd, nullptr, FALSE);
  // A damaged saved entry is skipped; the others are restored in order.
  qv::PackSavedWindows();
  WinPostMsg(hwnd, UM_RESTOREWINDOWS, 0, 0);
  // WM_CREATE comes while the frame is being made, before hwndMainFrame is
  // set: the instance is associated with the frame this client belongs to.
  HelpDestroy(1);
  HelpCreate(1, WinQueryWindow(hwnd, QW_PARENT), 0, 1, kHelpLibrary, kHelpWindowTitle);
  HelpAssociate(1, hwnd, 0, 1, kHelpWindowTitle);
  return 0;
}

MRESULT OnRestoreWindows(HWND hwnd) {
  for (int k = 0; k < kNumSlots; ++k) {
    if (qv::Settings().SaveApp.usTrCurrVerse[k] != 0) {
      WinPostMsg(hwnd, UM_CREATEWINDOW, 0, 0);
      break;
    }
  }
  return 0;
}

// Timer 1: shows the next hidden open window at its verse; when none is
// left, hands over to the search restore.
void OnRevealTick(HWND hwnd) {
  for (SHORT i = qv::Shell().sTimerCount; i < kNumSlots; ++i) {
    if (qv::Slots().Wn[i].fActive != 1 || WinIsWindowVisible(qv::Slots().Wn[i].hwndFrame)) continue;
    ++qv::Shell().sTimerCount;
    WinPostMsg(qv::Slots().Wn[i].hwndClient, UM_SHOWVERSE,
               MPFROMSHORT(qv::Slots().Wn[i].usCurrVerse), 0);
    WinShowWindow(qv::Slots().Wn[i].hwndFrame, TRUE);
    WinInvalidateRect(qv::Slots().Wn[i].hwndFrame, nullptr, TRUE);
    return;
  }
  WinStopTimer(qv::Shell().hab, hwnd, kTimerReveal);
  WinStartTimer(qv::Shell().hab, qv::Shell().hwndMainClient, kTimerSearchRestore, kSearchRestoreMs);
}

// Timer 2: the chosen font to the next slot.
void OnFontTick(HWND hwnd) {
  if (!SlotInRange(qv::Shell().sTemp)) {
    WinStopTimer(qv::Shell().hab, hwnd, kTimerFont);
    return;
  }
  TRANSWIN& wn = qv::Slots().Wn[qv::Shell().sTemp];
  if (wn.hwndFrame != NULLHANDLE && WinIsWindow(0, wn.hwndFrame)) {
    std::snprintf(wn.szFontFacename, sizeof wn.szFontFacename, "%.*s",
                  static_cast<int>(kFontFaceChars), qv::Settings().SaveApp.szTrFontname);
    SetFont(wn.hwndClient, qv::Settings().SaveApp.szTrFontname);
    WinInvalidateRect(wn.hwndFrame, nullptr, TRUE);
    WinPostMsg(wn.hwndClient, WM_PRESPARAMCHANGED, MPFROMLONG(PP_FONTNAMESIZE), 0);
  }
  if (++qv::Shell().sTemp >= kNumSlots) WinStopTimer(qv::Shell().hab, hwnd, kTimerFont);
}

// Timer 3 (one shot): the last run's search on slot 0, and its results.
MRESULT OnSearchRestoreTick(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  WinStopTimer(qv::Shell().hab, hwnd, kTimerSearchRestore);
  if (qv::Settings().SaveApp.szSRString[0] == '\0' || qv::Slots().Wn[0].hwndClient == NULLHANDLE)
    return 0;
  if (MakeSearchList(qv::Slots().Wn[0].hwndClient, qv::Settings().SaveApp.szSRString,
                     qv::Settings().SaveApp.usSRFirstVerse,
                     qv::Settings().SaveApp.usSRLastVerse) == 0) {
    qv::Slots().Sr.usFromVerse = 0;
    qv::Slots().Sr.usToVerse = 0;
    qv::Slots().Sr.usVersesInSearchList = 0;
  }
  std::snprintf(qv::Slots().Sr.szOriginalSearchPhrase, sizeof qv::Slots().Sr.szOriginalSearchPhrase,
                "%s", qv::Settings().SaveApp.szSRString);
  if (qv::Slots().Sr.usVersesInSearchList == 0) return WinDefWindowProc(hwnd, WM_TIMER, mp1, mp2);
  fnSelectFromList(qv::Slots().Wn[0].hwndClient);
  return 0;
}

MRESULT OnTimer(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  switch (SHORT1FROMMP(mp1)) {
    case kTimerReveal:
      OnRevealTick(hwnd);
      return 0;
    case kTimerFont:
      OnFontTick(hwnd);
      return 0;
    case kTimerSearchRestore:
      return OnSearchRestoreTick(hwnd, mp1, mp2);
    default:
      return 0;
  }
}

// Command 22: the active window goes, the lowest open one becomes active.
void CloseActiveTranslation(HWND hwnd) {
  if (qv::Shell().sNumActiveWindows == 0) return;
  if (qv::Shell().sNumActiveWindows == 1 && ResultsShown()) return;
  const SHORT k = qv::Slots().sActiveTransOffset;
  if (!SlotInRange(k) || qv::Slots().Wn[k].fActive != 1) return;
  const HWND frame = qv::Slots().Wn[k].hwndFrame;
  WinShowWindow(frame, FALSE);
  // Destroyed, not only told WM_DESTROY: a frame left behind would keep
  // naming slot k after the slot is reused.
  WinDestroyWindow(frame);
  fnFreeWin(k);
  for (SHORT j = 0; j < kNumSlots; ++j) {
    if (qv::Slots().Wn[j].fActive == 0) continue;
    WinSetFocus(HWND_DESKTOP, qv::Slots().Wn[j].hwndFrame);
    qv::Slots().sActiveTransOffset = j;
    break;
  }
  SendResetMsg(hwnd);
}

void CloseOutputFile() {
  if (qv::Folder().hfExport != 0) DosClose(qv::Folder().hfExport);
  qv::Folder().hfExport = 0;
  std::memset(qv::Folder().szExportFilename, 0, sizeof qv::Folder().szExportFilename);
}

// Commands 25 / 5002. The menu states follow whether a file was chosen or
// not: the file open before is closed either way.
void OpenOutputFile(HWND hwnd) {
  CloseOutputFile();
  fnFilePick(hwnd, "*.TXT", qv::Folder().szExportFilename, kMaxExportName);
  if (qv::Folder().szExportFilename[0] != '\0') OpenExportFile(hwnd);
  SendResetMsg(hwnd);
}

void Exit(HWND hwnd) {
  fnSaveApp(hwnd);
  fnSaveSettings();
  HelpDestroy(0);
  WinPostMsg(hwnd, WM_QUIT, 0, 0);
  WinPostMsg(hwnd, WM_CLOSE, 0, 0);
}

MRESULT OnHelpCommand(HWND hwnd, USHORT id, MPARAM mp1, MPARAM mp2) {
  switch (id) {
    case IDM_HELPUSING:
      HelpUsingHelp(0);
      break;
    case IDM_HELPGENERAL:
      HelpGeneral(0);
      break;
    case IDM_HELPKEYS:
      HelpKeys(0);
      break;
    default:
      HelpIndex(0);
      break;
  }
  return WinDefWindowProc(hwnd, WM_COMMAND, mp1, mp2);
}

MRESULT OnCommand(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  const USHORT id = SHORT1FROMMP(mp1);
  switch (id) {
    case IDM_OPENTRANS:
    case IDB_OPENTRANS:
      fnCreateWn(hwnd);
      SendResetMsg(hwnd);
      return 0;
    case IDM_CLOSETRANS:
      CloseActiveTranslation(hwnd);
      return 0;
    case IDM_ADDTRANS:
      fnAddTranslation(hwnd);
      return 0;
    case IDM_CASCADE:
      CascadeWindows(hwnd);
      return 0;
    case IDM_TILE:
      TileWindows(hwnd);
      return 0;
    case IDM_OPENOUTPUT:
    case IDB_OPENOUTPUT:
      OpenOutputFile(hwnd);
      return 0;
    case IDM_CLOSEOUTPUT:
      CloseOutputFile();
      SendResetMsg(hwnd);
      return 0;
    case IDM_PRODUCTINFO:
      fnProductInfo(hwnd);
      return 0;
    case IDM_EXIT:
      Exit(hwnd);
      return 0;
    case IDM_HELPUSING:
    case IDM_HELPGENERAL:
    case IDM_HELPKEYS:
    case IDM_HELPINDEX:
      return OnHelpCommand(hwnd, id, mp1, mp2);
    case IDB_HELP:
      HelpGeneralPage(0);
      return 0;
    default:
      break;
  }
  if (id >= IDB_WRITEVERSES && id <= IDB_FONT) {
    // Tool bar buttons of the active translation window, passed on unchanged.
    if (SlotInRange(qv::Slots().sActiveTransOffset)) {
      WinPostMsg(qv::Slots().Wn[qv::Slots().sActiveTransOffset].hwndClient, WM_COMMAND, mp1, mp2);
    }
    return 0;
  }
  return WinDefWindowProc(hwnd, WM_COMMAND, mp1, mp2);
}

MRESULT OnHelpError(MPARAM mp1, MPARAM mp2) {
  const ULONG code = LONGFROMMP(mp1);
  CHAR text[64];
  std::snprintf(text, sizeof text, "HM_ERROR %08lX %08lX", static_cast<unsigned long>(code),
                static_cast<unsigned long>(LONGFROMMP(mp2)));
  WriteDebug(text, kModule, __LINE__);
  if (code == HMERR_HELPITEM_NOT_FOUND) {
    std::snprintf(text, sizeof text, "HMERR_HELPITEM_NOT_FOUND");
  } else if (code == HMERR_PANEL_NOT_FOUND) {
    std::snprintf(text, sizeof text, "HMERR_PANEL_NOT_FOUND");
  } else {
    std::snprintf(text, sizeof text, "%s", HelpErrorText(code).c_str());
  }
  WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text, "Help Error", 1, MB_OK | MB_WARNING);
  WriteDebug(text, kModule, __LINE__);
  return 0;
}

void SetItemDisabled(USHORT id, bool disabled) {
  SetMenuItemDisabled(qv::Shell().hwndMenuBar, id, disabled);
}

MRESULT OnReset(HWND hwnd) {
  if (WinWindowFromID(WinQueryWindow(hwnd, QW_PARENT), FID_MENU) == NULLHANDLE) {
    pm::Beep(pm::kToneBroken);
    return 0;
  }
  const bool output_open = qv::Folder().szExportFilename[0] != '\0';
  SetItemDisabled(IDM_OPENOUTPUT, output_open);
  SetItemDisabled(IDM_CLOSEOUTPUT, !output_open);
  SetItemDisabled(IDM_CLOSETRANS, qv::Shell().sNumActiveWindows == 0 ||
                                      (qv::Shell().sNumActiveWindows == 1 && ResultsShown()));
  SetItemDisabled(IDM_OPENTRANS, qv::Shell().sNumActiveWindows >= kNumSlots);
  return 0;
}

MRESULT OnPaint(HWND hwnd) {
  RECTL rcl{};
  const HPS hps = WinBeginPaint(hwnd, 0, &rcl);
  WinQueryWindowRect(hwnd, &rcl);
  WinFillRect(hps, &rcl, SYSCLR_ENTRYFIELD);
  WinEndPaint(hps);
  return 0;
}

}  // namespace

MRESULT fnMainWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE:
      return OnCreate(hwnd);
    case WM_ACTIVATE:
      return HelpOnActivateMsg(1, hwnd, mp1, mp2);
    case UM_RESTOREWINDOWS:
      return OnRestoreWindows(hwnd);
    case UM_CREATEWINDOW:
      fnCreateWn(qv::Shell().hwndMainClient);
      return 0;
    case WM_TIMER:
      return OnTimer(hwnd, mp1, mp2);
    case WM_COMMAND:
      return OnCommand(hwnd, mp1, mp2);
    case HM_ERROR:
      return OnHelpError(mp1, mp2);
    case HM_HELPSUBITEM_NOT_FOUND:
      return 0;
    case UM_RESET:
      return OnReset(hwnd);
    case WM_PAINT:
      return OnPaint(hwnd);
    case WM_SIZE:
      // Windows inside keep their place under the top left corner, as on
      // today's desktops; the default procedure does nothing more.
      qv::KeepChildrenAtTop(hwnd, pm::SizeOf(mp1).cy, pm::SizeOf(mp2).cy);
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}
