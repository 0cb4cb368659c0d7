// The Jump To dialog: moves the active translation window to a typed
// reference or to a book, chapter and verse chosen from lists whose ranges
// follow the translation.
#include <algorithm>
#include <cstdio>
#include <cstring>

#include "resources/messages.h"
#include "resources/search_ids.h"
#include "search/dialog_slot.h"
#include "search/search.h"
#include "search/search_dialogs.h"
#include "shell/saveapp.h"
#include "shell/shell.h"
#include "textstore/state.h"
#include "textstore/textstore.h"

namespace {

constexpr PCSZ kModule = "JUMPDLG";
constexpr size_t kBookNameChars = 14;
// A combo box notice that only says its list scrolled.
constexpr USHORT kComboListScrolled = 5;
// The spin buttons' range until a book is chosen.
constexpr LONG kFirstRangeTop = 5;

bool Checked(HWND hwnd, USHORT id) {
  return SHORT1FROMMR(WinSendDlgItemMsg(hwnd, id, BM_QUERYCHECK, 0, 0)) != 0;
}

void EnableRange(HWND hwnd, USHORT first, USHORT last, BOOL enable) {
  for (USHORT id = first; id <= last; ++id) WinEnableControl(hwnd, id, enable);
}

void SetSpinRange(HWND hwnd, USHORT id, LONG top) {
  WinSendDlgItemMsg(hwnd, id, SPBM_SETLIMITS,
                    MPFROMLONG(static_cast<ULONG>(std::max<LONG>(top, 1))), MPFROMLONG(1));
}

LONG SpinValue(HWND hwnd, USHORT id) {
  LONG value = 0;
  WinSendDlgItemMsg(hwnd, id, SPBM_QUERYVALUE, MPFROMP(&value), 0);
  return value;
}

// The book shown in the book box (the chosen list entry, or what was typed
// there), cut to the characters a reference's book part holds. Empty when
// there is none.
void ChosenBook(HWND hwnd, CHAR (&book)[kBookNameChars + 1]) {
  std::memset(book, 0, sizeof book);
  CHAR text[64] = {};
  WinQueryDlgItemText(hwnd, IDC_JT_BOOK, sizeof text, text);
  std::memcpy(book, text, strnlen(text, kBookNameChars));
}

// Chapter 1, verse 1 of the chosen book, located; false when no book is
// chosen or it names no book of the translation.
bool LocateChosenBook(HWND hwnd, HWND client, CHAPTER_TABLE* at) {
  CHAR book[kBookNameChars + 1];
  ChosenBook(hwnd, book);
  if (book[0] == '\0') return false;
  CHAR ref[sizeof book + 8];
  std::snprintf(ref, sizeof ref, "%s 1:1", book);
  const USHORT verse = ConvertRefToVerse(client, ref);
  return verse != 0 && fnCnvtVerseToBook(client, verse, at) == 0;
}

MRESULT OnInitDlg(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  HelpDestroy(0);
  HelpCreate(0, hwnd, 0, 1, kHelpLibrary, kHelpWindowTitle);
  HelpAssociate(0, hwnd, 0, 1, kHelpWindowTitle);
  WinSendDlgItemMsg(hwnd, IDC_JT_BOOKORDER, BM_SETCHECK,
                    MPFROMSHORT(qv::Settings().SaveApp.fJTBookOrder ? 1 : 0), 0);
  // The reference field holds what a reference is read up to.
  WinSendDlgItemMsg(hwnd, IDC_JT_REFERENCE, EM_SETTEXTLIMIT, MPFROMSHORT(kReferenceChars), 0);
  return WinDefDlgProc(hwnd, WM_INITDLG, mp1, mp2);
}

MRESULT OnControl(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  const USHORT id = SHORT1FROMMP(mp1);
  const USHORT notice = SHORT2FROMMP(mp1);
  switch (id) {
    case IDC_JT_TYPEMODE:
      if (notice == BN_CLICKED) WinPostMsg(hwnd, UM_TYPEMODE, 0, 0);
      return 0;
    case IDC_JT_SELECTMODE:
      if (notice == BN_CLICKED) {
        WinPostMsg(hwnd, UM_SELECTMODE, 0, 0);
        WinPostMsg(hwnd, UM_FILLBOOKS, 0, 0);
      }
      return 0;
    case IDC_JT_BOOKORDER:
      WinPostMsg(hwnd, UM_FILLBOOKS, 0, 0);
      return 0;
    case IDC_JT_BOOK:
      if (notice == kComboListScrolled) return 0;
      WinPostMsg(hwnd, UM_SETCHAPTERS, 0, 0);
      WinPostMsg(hwnd, UM_SETVERSES, 0, 0);
      break;
    case IDC_JT_CHAPTER:
      WinPostMsg(hwnd, UM_SETVERSES, 0, 0);
      break;
    default:
      break;
  }
  return WinDefDlgProc(hwnd, WM_CONTROL, mp1, mp2);
}

MRESULT OnMode(HWND hwnd, bool typed) {
  EnableRange(hwnd, IDC_JT_TYPEGROUP, IDC_JT_REFERENCE, typed ? TRUE : FALSE);
  EnableRange(hwnd, IDC_JT_SELECTGROUP, IDC_JT_VERSE, typed ? FALSE : TRUE);
  return 0;
}

// The books in the translation's order, or sorted by name without "Book Order".
MRESULT OnFillBooks(HWND hwnd) {
  const SHORT k = qv::search::LiveActiveSlot(kModule, __LINE__);
  if (k < 0) return 0;
  const HWND list = WinWindowFromID(hwnd, IDC_JT_BOOK);
  WinSendMsg(list, LM_DELETEALL, 0, 0);
  const SHORT place = Checked(hwnd, IDC_JT_BOOKORDER) ? LIT_END : LIT_SORTASCENDING;
  const int books = std::clamp<int>(qv::Slots().Tr[k].sNumBooks, 0, kMaxBooks);
  for (int b = 0; b < books; ++b) {
    CHAR name[sizeof qv::Slots().Tr[k].Bk[b].szLongName + 1] = {};
    std::memcpy(
        name, qv::Slots().Tr[k].Bk[b].szLongName,
        strnlen(qv::Slots().Tr[k].Bk[b].szLongName, sizeof qv::Slots().Tr[k].Bk[b].szLongName));
    WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(place)), MPFROMP(name));
  }
  SetSpinRange(hwnd, IDC_JT_CHAPTER, kFirstRangeTop);
  SetSpinRange(hwnd, IDC_JT_VERSE, kFirstRangeTop);
  return 0;
}

// Works on a record of its own: the window's current verse stays as it is
// until the window moves.
MRESULT OnSetChapters(HWND hwnd) {
  const SHORT k = qv::search::LiveActiveSlot(kModule, __LINE__);
  if (k < 0) return 0;
  const HWND client = qv::Slots().Wn[k].hwndClient;
  CHAPTER_TABLE at{};
  if (!LocateChosenBook(hwnd, client, &at)) return 0;
  SetSpinRange(hwnd, IDC_JT_CHAPTER, fnNumberOfChaptersInBook(client, at.bBook));
  WinPostMsg(hwnd, UM_SETVERSES, 0, 0);
  return 0;
}

MRESULT OnSetVerses(HWND hwnd) {
  const SHORT k = qv::search::LiveActiveSlot(kModule, __LINE__);
  if (k < 0) return 0;
  const HWND client = qv::Slots().Wn[k].hwndClient;
  CHAPTER_TABLE at{};
  if (!LocateChosenBook(hwnd, client, &at)) return 0;
  const LONG chapter = SpinValue(hwnd, IDC_JT_CHAPTER);
  if (chapter < 1 || chapter > 0xFFFF) return 0;
  SetSpinRange(hwnd, IDC_JT_VERSE,
               fnNumberOfVersesInChapter(client, at.bBook, static_cast<USHORT>(chapter)));
  return 0;
}

void ShowVerse(HWND client, USHORT verse) {
  WinPostMsg(client, UM_SHOWVERSE, MPFROMSHORT(verse), MPFROMLONG(qv::kShowMove));
}

void JumpTyped(HWND hwnd, HWND client) {
  qv::Settings().SaveApp.fJTTypeSelect = TRUE;
  CHAR szRef[100] = {};
  WinQueryDlgItemText(hwnd, IDC_JT_REFERENCE, sizeof szRef, szRef);
  const USHORT verse = ConvertRefToVerse(client, szRef);
  if (verse >= 1) {
    ShowVerse(client, verse);
    return;
  }
  WinMessageBox(HWND_DESKTOP, hwnd, "Invalid Reference", "Error", 0, MB_OK | MB_WARNING);
}

void JumpSelected(HWND hwnd, HWND client) {
  qv::Settings().SaveApp.fJTTypeSelect = FALSE;
  CHAR book[kBookNameChars + 1];
  ChosenBook(hwnd, book);
  if (book[0] == '\0') return;
  CHAR ref[sizeof book + 48];
  std::snprintf(ref, sizeof ref, "%s %ld:%ld", book,
                static_cast<long>(SpinValue(hwnd, IDC_JT_CHAPTER)),
                static_cast<long>(SpinValue(hwnd, IDC_JT_VERSE)));
  const USHORT verse = ConvertRefToVerse(client, ref);
  if (verse >= 1) ShowVerse(client, verse);
}

// Closes with result 1 (DID_OK) whether or not the window moved.
MRESULT OnOk(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  HelpDestroy(0);
  const SHORT k = qv::search::LiveActiveSlot(kModule, __LINE__);
  if (k < 0) return 0;
  qv::Settings().SaveApp.fJTBookOrder = Checked(hwnd, IDC_JT_BOOKORDER) ? TRUE : FALSE;
  if (Checked(hwnd, IDC_JT_TYPEMODE)) {
    JumpTyped(hwnd, qv::Slots().Wn[k].hwndClient);
  } else {
    JumpSelected(hwnd, qv::Slots().Wn[k].hwndClient);
  }
  return WinDefDlgProc(hwnd, WM_COMMAND, mp1, mp2);
}

MRESULT OnCommand(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  if (SHORT1FROMMP(mp1) == DID_OK) return OnOk(hwnd, mp1, mp2);
  return WinDefDlgProc(hwnd, WM_COMMAND, mp1, mp2);
}

// Every control of the dialog has the one help panel.
MRESULT OnHelp(HWND hwnd) {
  if (qv::Shell().hwndHelpInstance != NULLHANDLE) {
    WinSendMsg(qv::Shell().hwndHelpInstance, HM_DISPLAY_HELP, MPFROMSHORT(kJumpToHelpPanel), 0);
  }
  (void)hwnd;
  return 0;
}

MRESULT OnActivate(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  HelpActivate(0, hwnd, SHORT1FROMMP(mp1));
  return WinDefDlgProc(hwnd, WM_ACTIVATE, mp1, mp2);
}

MRESULT OnHelpError(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  LogHelpError(mp1, kModule, __LINE__);
  return WinDefDlgProc(hwnd, HM_ERROR, mp1, mp2);
}

}  // namespace

SHORT fnSearchRef(HWND) {
  const ULONG result = WinDlgBox(HWND_DESKTOP, qv::Shell().hwndMainClient, fnSearchRefDlgProc, 0,
                                 IDD_JUMPTO, nullptr);
  HelpDestroy(0);
  return static_cast<SHORT>(result);
}

MRESULT fnSearchRefDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      return OnInitDlg(hwnd, mp1, mp2);
    case WM_CONTROL:
      return OnControl(hwnd, mp1, mp2);
    case UM_TYPEMODE:
      return OnMode(hwnd, true);
    case UM_SELECTMODE:
      return OnMode(hwnd, false);
    case UM_FILLBOOKS:
      return OnFillBooks(hwnd);
    case UM_SETCHAPTERS:
      return OnSetChapters(hwnd);
    case UM_SETVERSES:
      return OnSetVerses(hwnd);
    case WM_COMMAND:
      return OnCommand(hwnd, mp1, mp2);
    case WM_HELP:
      return OnHelp(hwnd);
    case WM_ACTIVATE:
      return OnActivate(hwnd, mp1, mp2);
    case HM_ERROR:
      return OnHelpError(hwnd, mp1, mp2);
    default:
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
  }
}
