// The translation window's slots and lifecycle: creating a window in the
// lowest free slot, its start-up messages, closing a half-made window, the
// frame subclass, help, focus and font notices, and the one window
// procedure of the class.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <string_view>
#include <utility>

#include "config/config.h"
#include "resources/ids.h"
#include "shell/saveapp.h"
#include "shell/shell.h"
#include "textstore/encoder.h"
#include "textstore/textstore.h"
#include "transwin/handlers.h"
#include "transwin/instep.h"
#include "transwin/transwin.h"

namespace {

constexpr char kModule[] = "TRANSWIN";
constexpr ULONG kBoxStyle = MB_OK | MB_WARNING | MB_MOVEABLE;
constexpr ULONG kFrameFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_SIZEBORDER | FCF_MINBUTTON |
                              FCF_MAXBUTTON | FCF_VERTSCROLL | FCF_NOBYTEALIGN | FCF_SCREENALIGN;
constexpr int kTrFontChars = 49;  // SaveApp.szTrFontname less its terminator
constexpr int kWnFontChars = 39;  // TRANSWIN.szFontFacename less its terminator
constexpr size_t kPrefixChars = 3;
// The text a usable window shows beside a verse label, in average characters.
constexpr LONG kMinTextChars = 24;

void Box(const char* text, const char* caption) {
  WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text, caption, 0, kBoxStyle);
}

void ReleaseClaim(SHORT k) {
  qv::Slots().Wn[k].fActive = 0;
  --qv::Shell().sNumActiveWindows;
  qv::Transwin().sWindowOffset = -1;
}

// The smallest frame that shows its title, its menu and a row of its text
// in the shared font (a row sits below the top margin, one em increment
// down, and above the bottom margin), with a label and a few words beside.
qv::Extent UsableMinimum(HWND frame, HWND client) {
  if (qv::Settings().SaveApp.szTrFontname[0] != '\0')
    SetFont(client, qv::Settings().SaveApp.szTrFontname);
  const HPS hps = WinGetPS(client);
  FONTMETRICS fm{};
  GpiQueryFontMetrics(hps, sizeof fm, &fm);
  WinReleasePS(hps);
  const LONG cx =
      qv::transwin::kLabelX + kMinTextChars * fm.lAveCharWidth + qv::transwin::kRightMargin;
  const LONG cy = qv::transwin::kTopMargin + fm.lEmInc + qv::transwin::kBottomMargin;
  return qv::ChildFrameAround(frame, qv::Extent{cx, cy});
}

// A saved rectangle (main-client coordinates) that no run writes (off the
// client, larger than it, too small to use) is brought onto the client at a
// usable size. Without one: the old screen's place for slot k, in its
// proportions of the main client and measured from its top left corner.
void PlaceFrame(HWND parent, HWND frame, SHORT k) {
  using namespace qv::transwin;
  RECTL area{};
  WinQueryWindowRect(parent, &area);
  const qv::Extent room{area.xRight, area.yTop};
  const qv::Extent minimum = UsableMinimum(frame, WinWindowFromID(frame, FID_CLIENT));
  // The record is packed: copied, never referred to.
  RECTL rcl = qv::Settings().SaveApp.rclTrWindows[k];
  if (rcl.xRight > 0) {
    qv::Settings().SaveApp.rclTrWindows[k].xRight = 0;
  } else {
    const LONG at = kDefaultStep * k + kDefaultOrigin;
    const qv::FramePlace place =
        qv::DefaultPlaceUnderTop(qv::FramePlace{at, at, kDefaultCx, kDefaultCy}, room, minimum);
    rcl = RECTL{place.x, place.y, place.x + place.cx, place.y + place.cy};
  }
  const qv::FramePlace place = qv::FitFrame(rcl, room, minimum);
  WinSetWindowPos(frame, NULLHANDLE, place.x, place.y, place.cx, place.cy, SWP_MOVE | SWP_SIZE);
}

// Menu 12, the icon of the prefix and accelerator table 12 (step 7 of the
// creation), all before the posted start-up messages run.
void DressFrame(HWND frame, SHORT k) {
  WinSetWindowULong(frame, QWL_USER, static_cast<ULONG>(k));
  WinLoadMenu(frame, 0, IDM_TRANSLATION);
  std::snprintf(qv::Slots().Tr[k].szIconFilename, sizeof qv::Slots().Tr[k].szIconFilename, "%s.ICO",
                qv::Config().szSelectedPrefix);
  qv::Transwin().hptrIcon = WinLoadFileIcon(qv::Slots().Tr[k].szIconFilename, FALSE);
  WinPostMsg(frame, WM_SETICON, MPFROMLONG(qv::Transwin().hptrIcon), 0);
  WinPostMsg(frame, WM_UPDATEFRAME, MPFROMLONG(FCF_MENU | FCF_ACCELTABLE), 0);
  const HACCEL accel = WinLoadAccelTable(0, 0, IDA_TRANSLATION);
  WinSetAccelTable(0, accel, frame);
}

// Takes the saved prefix of slot k when the last run left one; a prefix
// that is not a plain name stays, to be refused as a missing file.
bool TakeSavedPrefix(SHORT k) {
  CHAR* saved = qv::Settings().SaveApp.szTrPrefix[k];
  if (saved[0] == '\0') return false;
  std::snprintf(qv::Config().szSelectedPrefix, sizeof qv::Config().szSelectedPrefix, "%.3s", saved);
  std::memset(saved, 0, sizeof qv::Settings().SaveApp.szTrPrefix[k]);
  return true;
}

// A failed restored window gives its place in the saved state to the
// windows saved after it, so that the next window made (in this same, lowest
// free slot) takes the next saved one.
void HandOnSavedEntry(SHORT k) {
  for (int j = k; j + 1 < kNumSlots; ++j) {
    qv::Settings().SaveApp.rclTrWindows[j] = qv::Settings().SaveApp.rclTrWindows[j + 1];
    std::memcpy(qv::Settings().SaveApp.szTrPrefix[j], qv::Settings().SaveApp.szTrPrefix[j + 1],
                sizeof qv::Settings().SaveApp.szTrPrefix[j]);
    qv::Settings().SaveApp.usTrCurrVerse[j] = qv::Settings().SaveApp.usTrCurrVerse[j + 1];
  }
  qv::Settings().SaveApp.rclTrWindows[kNumSlots - 1] = RECTL{};
  std::memset(qv::Settings().SaveApp.szTrPrefix[kNumSlots - 1], 0,
              sizeof qv::Settings().SaveApp.szTrPrefix[0]);
  qv::Settings().SaveApp.usTrCurrVerse[kNumSlots - 1] = 0;
}

// Another slot showing the same translation (equal szName, free slots
// included as the count always has): the last such slot other than k.
SHORT SharingSlot(SHORT k) {
  int count = 0;
  SHORT other = -1;
  for (SHORT j = 0; j < kNumSlots; ++j) {
    if (std::strncmp(qv::Slots().Tr[j].szName, qv::Slots().Tr[k].szName,
                     sizeof qv::Slots().Tr[j].szName) != 0)
      continue;
    ++count;
    if (j != k) other = j;
  }
  return count > 1 ? other : -1;
}

void MeasureDefaultFont(HWND hwnd, SHORT k) {
  const HPS hps = WinGetPS(hwnd);
  FONTMETRICS fm{};
  GpiQueryFontMetrics(hps, sizeof fm, &fm);
  WinReleasePS(hps);
  qv::Transwin().cxCaps = static_cast<SHORT>(fm.lEmInc);
  qv::Transwin().cyChar = static_cast<SHORT>(fm.lMaxBaselineExt);
  qv::Slots().Wn[k].cyCharHeight = qv::Transwin().cyChar;
}

void SetTitle(SHORT k) {
  char number[8] = "";
  if (k > 0) std::snprintf(number, sizeof number, "%d:", k + 1);
  char title[128];
  std::snprintf(title, sizeof title, "%s%.*s - %.*s", number,
                static_cast<int>(sizeof qv::Slots().Tr[k].szAbbreviation),
                qv::Slots().Tr[k].szAbbreviation, static_cast<int>(sizeof qv::Slots().Tr[k].szName),
                qv::Slots().Tr[k].szName);
  WinSetWindowText(WinWindowFromID(qv::Slots().Wn[k].hwndFrame, FID_TITLEBAR), title);
}

// The message part of the lines the text store appended to the error log
// from byte `from` on ("SOURCE[line]message"), one per line.
std::string LoggedSince(ULONG from) {
  HFILE hf = 0;
  ULONG action = 0;
  if (DosOpen("ERROR.LOG", &hf, &action, 0, FILE_NORMAL, OPEN_ACTION_OPEN_IF_EXISTS,
              OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, nullptr) != NO_ERROR) {
    return "";
  }
  std::string text;
  ULONG pos = 0;
  if (DosSetFilePtr(hf, static_cast<LONG>(from), FILE_BEGIN, &pos) == NO_ERROR) {
    char buf[512];
    ULONG got = 0;
    while (text.size() < 2000 && DosRead(hf, buf, sizeof buf, &got) == NO_ERROR && got > 0) {
      text.append(buf, got);
    }
  }
  (void)DosClose(hf);
  std::string out;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(start, end - start);
    const size_t bracket = line.find(']');
    if (!out.empty()) out += '\n';
    out += bracket == std::string::npos ? line : line.substr(bracket + 1);
    start = end + 1;
  }
  return out;
}

ULONG LogSize() {
  HFILE hf = 0;
  ULONG action = 0;
  if (DosOpen("ERROR.LOG", &hf, &action, 0, FILE_NORMAL, OPEN_ACTION_OPEN_IF_EXISTS,
              OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, nullptr) != NO_ERROR) {
    return 0;
  }
  ULONG size = 0;
  if (DosSetFilePtr(hf, 0, FILE_END, &size) != NO_ERROR) size = 0;
  (void)DosClose(hf);
  return size;
}

std::string CannotOpen(std::string_view name) {
  return "The translation " + std::string(name) + " cannot be opened:\n";
}

// The file set of slot k was refused: which file and why (the text store's
// own words, as logged).
std::string FileSetFault(SHORT k, const std::string& fault) {
  return CannotOpen(std::string_view(
             qv::Slots().Tr[k].szAbbreviation,
             strnlen(qv::Slots().Tr[k].szAbbreviation, sizeof qv::Slots().Tr[k].szAbbreviation))) +
         (fault.empty()
              ? std::string(qv::Slots().Wn[k].szBibleFilename) + ": the files cannot be read."
              : fault);
}

// The prefix names no readable configuration file: why, for the user.
std::string ConfigurationFault(const char* prefix, bool chosen) {
  const std::string name(prefix, strnlen(prefix, kPrefixChars));
  if (!qv::IsPlainPrefix(name)) {
    return CannotOpen(name) + "its prefix \"" + name +
           "\" is not one to three letters or digits, so no file of it can be found.";
  }
  const std::string cnf = name + ".CNF";
  HDIR hdir = HDIR_CREATE;
  FILEFINDBUF3 found{};
  ULONG count = 1;
  const bool exists = DosFindFirst(cnf.c_str(), &hdir, FILE_NORMAL, &found, sizeof found, &count,
                                   FIL_STANDARD) == NO_ERROR &&
                      count > 0;
  if (exists) DosFindClose(hdir);
  if (exists) return CannotOpen(name) + cnf + " cannot be read.";
  // A listed translation whose file is named otherwise than its prefix.
  return CannotOpen(name) + cnf + " is missing." +
         (chosen ? " A translation's configuration file must be named by the first three "
                   "characters of its abbreviation."
                 : "");
}

// Tells why slot k's window could not be opened. A window of the last run
// that could not be restored is kept for the next start unless the user
// lets it go.
void TellOpenFault(SHORT k, const std::string& fault) {
  if (!qv::Transwin().restored_slot[k] || qv::Transwin().restored_entry[k].usVerse == 0) {
    Box(fault.c_str(), "Error");
    return;
  }
  const std::string text =
      fault + "\n\nIts window from the last session was not restored. Keep it for the next start?";
  if (WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text.c_str(), "Error", 0,
                    MB_YESNO | MB_WARNING | MB_MOVEABLE) != MBID_NO) {
    qv::KeepUnrestoredWindow(qv::Transwin().restored_entry[k]);
  }
}

}  // namespace

namespace qv::transwin {

SHORT SlotOf(HWND hwnd) {
  return SlotOfWindow(hwnd);
}

MRESULT OnCreate(HWND hwnd) {
  const SHORT k = qv::Transwin().sWindowOffset;
  if (k < 0 || k >= kNumSlots) return 0;
  fnInitializeWn(hwnd, &qv::Slots().Wn[k]);
  if (!qv::IsPlainPrefix(qv::Config().szSelectedPrefix) ||
      fnInitializeTr(hwnd, &qv::Slots().Tr[k], &qv::Slots().Wn[k], qv::Config().szSelectedPrefix) !=
          0) {
    qv::Transwin().open_fault[k] =
        ConfigurationFault(qv::Config().szSelectedPrefix, !qv::Transwin().restored_slot[k]);
    WinPostMsg(hwnd, UM_INITFAILED, 0, 0);
    return 0;
  }
  MeasureDefaultFont(hwnd, k);
  const HWND frame = WinQueryWindow(hwnd, QW_PARENT);
  qv::Slots().Wn[k].hwndVScroll = WinWindowFromID(frame, FID_VERTSCROLL);
  if (const SHORT j = SharingSlot(k); j >= 0) ShareFileSet(j, k);
  WinSetWindowULong(frame, QWL_USER, static_cast<ULONG>(k));
  qv::transwin::WindowsInStep().opening[k] = qv::transwin::OpeningVerse(k);
  qv::Slots().sActiveTransOffset = k;
  WinPostMsg(hwnd, WM_STARTUP, 0, 0);
  SendResetMsg(hwnd);
  WinPostMsg(hwnd, UM_RESET, 0, 0);
  return 0;
}

MRESULT OnStartup(HWND hwnd) {
  const SHORT k = SlotOf(hwnd);
  if (k < 0) return 0;
  const HWND frame = qv::Slots().Wn[k].hwndFrame;
  SetTitle(k);
  // One class procedure for every frame: a failure here leaves the one
  // kept for the other frames as it was.
  if (const PFNWP old = WinSubclassWindow(frame, TransFrameProc); old != nullptr) {
    qv::Transwin().oldTransFrameProc = old;
  } else {
    WriteDebug("Error subclassing frame", kModule, __LINE__);
  }
  DisableSystemClose(frame);
  WinShowWindow(frame, FALSE);
  // A refused file set closes the window (UM_INITFAILED is posted); it
  // never reaches the first show.
  if (WinSendMsg(hwnd, UM_LOADINDICES, 0, 0) != 0) return 0;
  // Open again: a kept window of this translation is now this one.
  qv::ForgetUnrestoredWindow(qv::TranslationPrefix(std::string_view(
      qv::Slots().Tr[k].szAbbreviation, strnlen(qv::Slots().Tr[k].szAbbreviation, kPrefixChars))));
  qv::Slots().Wn[k].hwndMenu = WinWindowFromID(frame, FID_MENU);
  qv::Slots().Wn[k].usCurrVerse = 1;
  if (const USHORT saved = qv::Settings().SaveApp.usTrCurrVerse[k]; saved != 0) {
    // A verse this translation does not have opens it at its first verse.
    const USHORT count = static_cast<USHORT>(qv::Slots().Tr[k].sNumVersesInBible);
    qv::Slots().Wn[k].usCurrVerse = saved < count ? saved : 1;
    qv::Settings().SaveApp.usTrCurrVerse[k] = 0;
    SetFont(hwnd, qv::Settings().SaveApp.szTrFontname);
    WinPostMsg(qv::Shell().hwndMainClient, UM_RESTOREWINDOWS, 0, 0);
  } else if (const USHORT v = qv::transwin::WindowsInStep().opening[k]; v != 0) {
    // Opened by the user while the windows are kept in step: where the others are.
    qv::Slots().Wn[k].usCurrVerse = v;
  }
  qv::transwin::WindowsInStep().opening[k] = 0;
  WinSendMsg(hwnd, UM_SHOWVERSE, MPFROMSHORT(qv::Slots().Wn[k].usCurrVerse), 0);
  return 0;
}

// Returns 1 when the file set was refused (the window is then closed).
MRESULT OnLoadIndices(HWND hwnd) {
  const SHORT k = SlotOf(hwnd);
  if (k < 0) return 0;
  const ULONG log_from = LogSize();
  const SHORT rc = fnLoadIndices(hwnd);
  WinInvalidateRect(qv::Slots().Wn[k].hwndFrame, nullptr, TRUE);
  if (rc == 0) return 0;
  qv::Transwin().open_fault[k] = FileSetFault(k, LoggedSince(log_from));
  WinPostMsg(hwnd, UM_INITFAILED, 0, 0);
  return 1;
}

MRESULT OnInitFailed(HWND hwnd) {
  const SHORT k = SlotOf(hwnd);
  if (k < 0) return 0;
  const HWND frame = WinQueryWindow(hwnd, QW_PARENT);
  const bool restore_pending =
      qv::Transwin().restored_slot[k] && qv::Settings().SaveApp.usTrCurrVerse[k] != 0;
  const std::string fault = std::exchange(qv::Transwin().open_fault[k], std::string());
  WinShowWindow(frame, FALSE);
  // Destroyed, not just told WM_DESTROY: a frame left behind would keep
  // naming slot k after the slot is reused.
  WinDestroyWindow(frame);
  fnFreeWin(k);
  SetLastShownVerse(k, 0);
  if (!fault.empty()) TellOpenFault(k, fault);
  if (qv::Transwin().restored_slot[k]) HandOnSavedEntry(k);
  qv::Transwin().restored_slot[k] = false;
  for (SHORT j = 0; j < kNumSlots; ++j) {
    if (!qv::Slots().Wn[j].fActive) continue;
    WinSetFocus(HWND_DESKTOP, qv::Slots().Wn[j].hwndFrame);
    qv::Slots().sActiveTransOffset = j;
    break;
  }
  if (restore_pending) WinPostMsg(qv::Shell().hwndMainClient, UM_RESTOREWINDOWS, 0, 0);
  SendResetMsg(hwnd);
  return 0;
}

MRESULT OnHelpError(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  LogHelpError(mp1, kModule, __LINE__);
  return WinDefWindowProc(hwnd, HM_ERROR, mp1, mp2);
}

MRESULT OnSetFocus(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  const SHORT k = SlotOf(hwnd);
  if (k >= 0 && SHORT1FROMMP(mp2) != 0 && HWNDFROMMP(mp1) != NULLHANDLE)
    qv::Slots().sActiveTransOffset = k;
  return WinDefWindowProc(hwnd, WM_SETFOCUS, mp1, mp2);
}

// A resize or a font change ends in a full paint, even when a click comes
// before it: the text is wrapped anew, and only a full paint draws it.
MRESULT OnSize(HWND hwnd) {
  RequestFullPaint(SlotOf(hwnd));
  WinInvalidateRect(WinQueryWindow(hwnd, QW_PARENT), nullptr, FALSE);
  SetFont(hwnd, qv::Settings().SaveApp.szTrFontname);
  return 0;
}

MRESULT OnPresParamChanged(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  CHAR font[50] = "";
  fnQueryFont(hwnd, font);
  std::snprintf(qv::Settings().SaveApp.szTrFontname, sizeof qv::Settings().SaveApp.szTrFontname,
                "%.*s", kTrFontChars, font);
  for (TRANSWIN& wn : qv::Slots().Wn) {
    std::snprintf(wn.szFontFacename, sizeof wn.szFontFacename, "%.*s", kWnFontChars,
                  qv::Settings().SaveApp.szTrFontname);
  }
  ResetFontsMsg(hwnd);
  RequestFullPaint(SlotOf(hwnd));
  WinInvalidateRect(hwnd, nullptr, TRUE);
  return WinDefWindowProc(hwnd, WM_PRESPARAMCHANGED, mp1, mp2);
}

MRESULT OnResetFont(HWND hwnd) {
  RequestFullPaint(SlotOf(hwnd));
  const HWND frame = WinQueryWindow(hwnd, QW_PARENT);
  WinInvalidateRect(frame, nullptr, TRUE);
  WinUpdateWindow(frame);
  return 0;
}

}  // namespace qv::transwin

SHORT fnCreateWn(HWND hwnd) {
  qv::Transwin().sWindowOffset = -1;
  SHORT k = -1;
  for (SHORT j = 0; j < kNumSlots; ++j) {
    if (!qv::Slots().Wn[j].fActive) {
      k = j;
      break;
    }
  }
  if (k < 0) {
    Box("Maximum Translations exceeded.", "Warning");
    return 0;
  }
  std::memset(&qv::Slots().Wn[k], 0, sizeof qv::Slots().Wn[k]);
  qv::Slots().Wn[k].fActive = 1;
  qv::Transwin().sWindowOffset = k;
  ++qv::Shell().sNumActiveWindows;
  qv::transwin::SetLastShownVerse(k, 0);

  qv::Transwin().restored_entry[k] = qv::SavedWindowAt(k);
  qv::Transwin().restored_slot[k] = TakeSavedPrefix(k);
  if (!qv::Transwin().restored_slot[k]) fnSelectTranslation(hwnd);
  if (qv::Config().szSelectedPrefix[0] == '\0') {
    Box("Translation not selected.", "Info");
    ReleaseClaim(k);
    return 0;
  }

  ULONG flags = kFrameFlags;
  HWND client = NULLHANDLE;
  const HWND frame = WinCreateStdWindow(hwnd, FS_TASKLIST, &flags, kTranslationClass, "Quorvela", 0,
                                        0, ID_TRANSFRAME_BASE + k, &client);
  if (frame == NULLHANDLE) {
    Box("Error opening window.", "Error");
    ReleaseClaim(k);
    qv::Transwin().restored_slot[k] = false;
    return -1;
  }
  qv::Slots().Wn[k].hwndClient = client;
  qv::Slots().Wn[k].hwndFrame = frame;
  DressFrame(frame, k);
  PlaceFrame(hwnd, frame, k);
  return 0;
}

MRESULT TransFrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_ACTIVATE) {
    const ULONG k = WinQueryWindowULong(hwnd, QWL_USER);
    if (k < static_cast<ULONG>(kNumSlots)) qv::Slots().Wn[k].fFrameActive = SHORT1FROMMP(mp1) != 0;
    qv::Transwin().fTransActive = FALSE;
    for (const TRANSWIN& wn : qv::Slots().Wn) {
      if (wn.fFrameActive == 1 && WinIsWindow(0, wn.hwndFrame)) qv::Transwin().fTransActive = TRUE;
    }
  }
  if (qv::Transwin().oldTransFrameProc == nullptr) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  return qv::Transwin().oldTransFrameProc(hwnd, msg, mp1, mp2);
}

MRESULT fnSliderWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT fnTranslationWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  using namespace qv::transwin;
  switch (msg) {
    case WM_CREATE:
      return OnCreate(hwnd);
    case WM_STARTUP:
      return OnStartup(hwnd);
    case UM_LOADINDICES:
      return OnLoadIndices(hwnd);
    case UM_INITFAILED:
      return OnInitFailed(hwnd);
    case WM_ACTIVATE:
      return HelpOnActivateMsg(2, hwnd, mp1, mp2);
    case HM_ERROR:
      return OnHelpError(hwnd, mp1, mp2);
    case WM_SETFOCUS:
      return OnSetFocus(hwnd, mp1, mp2);
    case WM_SIZE:
      return OnSize(hwnd);
    case WM_PRESPARAMCHANGED:
      return OnPresParamChanged(hwnd, mp1, mp2);
    case UM_RESETFONT:
      return OnResetFont(hwnd);
    case UM_SHOWVERSE:
      return OnShowVerse(hwnd, qv::ShowVerseOf(mp1), qv::ShowVerseHowOf(mp2));
    case UM_SETCURRVERSE:
      return OnSetCurrVerse(hwnd);
    case UM_BUILDDISPLAY:
      return OnBuildDisplay(hwnd);
    case WM_PAINT:
      return OnPaint(hwnd);
    case WM_COMMAND:
      return OnCommand(hwnd, mp1, mp2);
    case UM_PAGEDOWN:
      return OnPageDown(hwnd);
    case UM_PAGEUP:
      return OnPageUp(hwnd);
    case UM_SHOWRESULTS:
      return OnShowResults(hwnd);
    case WM_VSCROLL:
      return OnVScroll(hwnd, mp1, mp2);
    case WM_BUTTON1CLICK:
      return OnClick(hwnd, mp1, mp2, false);
    case WM_BUTTON2CLICK:
      return OnClick(hwnd, mp1, mp2, true);
    case WM_INITMENU:
      return OnInitMenu(hwnd, mp1, mp2);
    case UM_RESET:
      return OnReset(hwnd);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}
