// The Search Concordance dialog: the words, the method (AND / OR) and the
// verse range of a search, which it runs on the active slot's translation
// and records in the saved state.
#include <cstdio>
#include <cstring>
#include <string>

#include "resources/search_ids.h"
#include "search/dialog_slot.h"
#include "search/search.h"
#include "search/search_dialogs.h"
#include "shell/saveapp.h"
#include "shell/shell.h"
#include "textstore/state.h"
#include "textstore/textstore.h"

namespace {

constexpr PCSZ kModule = "SRCHDLG";
// Words holds one character more than a phrase may have, so that a longer
// phrase reaches the engine, which refuses it whole rather than searching
// what a cut left of it. From and To hold what a reference is read up to.
constexpr size_t kWordsChars = kMaxPhraseChars + 1;
constexpr PCSZ kAndPrefix = "& ";
constexpr PCSZ kOrPrefix = "| ";

// The range the quick check boxes stand for.
void QuickRange(USHORT old_test, USHORT new_test, PCSZ* from, PCSZ* to) {
  *from = (old_test == 0 && new_test != 0) ? "Matt" : "Gen";
  *to = (old_test != 0 && new_test == 0) ? "Mal" : "Rev";
}

void PutQuickRange(HWND hwnd) {
  PCSZ from = nullptr;
  PCSZ to = nullptr;
  QuickRange(qv::SearchWindows().usOldTest, qv::SearchWindows().usNewTest, &from, &to);
  std::snprintf(qv::SearchWindows().szFrom, sizeof qv::SearchWindows().szFrom, "%s", from);
  std::snprintf(qv::SearchWindows().szTo, sizeof qv::SearchWindows().szTo, "%s", to);
  WinSetDlgItemText(hwnd, IDC_SC_FROM, qv::SearchWindows().szFrom);
  WinSetDlgItemText(hwnd, IDC_SC_TO, qv::SearchWindows().szTo);
}

USHORT Checked(HWND hwnd, USHORT id) {
  return SHORT1FROMMR(WinSendDlgItemMsg(hwnd, id, BM_QUERYCHECK, 0, 0)) != 0 ? 1 : 0;
}

void ReadQuickChecks(HWND hwnd) {
  qv::SearchWindows().usOldTest = Checked(hwnd, IDC_SC_OLDTEST);
  qv::SearchWindows().usNewTest = Checked(hwnd, IDC_SC_NEWTEST);
}

// OK is enabled exactly while Words holds text.
void UpdateOk(HWND hwnd) {
  CHAR words[kWordsChars + 1] = {};
  WinQueryDlgItemText(hwnd, IDC_SC_WORDS, sizeof words, words);
  WinEnableControl(hwnd, DID_OK, words[0] != '\0' ? TRUE : FALSE);
}

// The focus moving into or out of From or To validates that field once
// the move is over.
MRESULT WatchFocus(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, USHORT id, PFNWP own) {
  if (msg == WM_SETFOCUS) {
    WinPostMsg(WinQueryWindow(hwnd, QW_OWNER), UM_VALIDATEFIELD, MPFROMSHORT(id), 0);
  }
  return own != nullptr ? own(hwnd, msg, mp1, mp2) : WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT FromFieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return WatchFocus(hwnd, msg, mp1, mp2, IDC_SC_FROM, qv::SearchWindows().pfnFromProc);
}

MRESULT ToFieldProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return WatchFocus(hwnd, msg, mp1, mp2, IDC_SC_TO, qv::SearchWindows().pfnToProc);
}

// The focus starts in Words, so the user can type at once.
MRESULT OnInitDlg(HWND hwnd) {
  HelpAssociate(0, hwnd, 0, 1, kHelpWindowTitle);
  qv::SearchWindows().hwndFrom = WinWindowFromID(hwnd, IDC_SC_FROM);
  qv::SearchWindows().hwndTo = WinWindowFromID(hwnd, IDC_SC_TO);
  qv::SearchWindows().pfnFromProc = WinSubclassWindow(qv::SearchWindows().hwndFrom, FromFieldProc);
  qv::SearchWindows().pfnToProc = WinSubclassWindow(qv::SearchWindows().hwndTo, ToFieldProc);
  WinSendDlgItemMsg(hwnd, IDC_SC_WORDS, EM_SETTEXTLIMIT, MPFROMSHORT(kWordsChars), 0);
  for (const USHORT id : {IDC_SC_FROM, IDC_SC_TO}) {
    WinSendDlgItemMsg(hwnd, id, EM_SETTEXTLIMIT, MPFROMSHORT(kReferenceChars), 0);
  }
  const SHORT k = qv::search::LiveActiveSlot(kModule, __LINE__);
  if (k < 0) return FALSE;
  if (qv::Slots().Wn[k].szItemSelected[0] != '\0') {
    CHAR words[sizeof qv::Slots().Wn[k].szItemSelected + 1] = {};
    std::memcpy(words, qv::Slots().Wn[k].szItemSelected,
                strnlen(qv::Slots().Wn[k].szItemSelected, sizeof qv::Slots().Wn[k].szItemSelected));
    WinSetDlgItemText(hwnd, IDC_SC_WORDS, words);
    WinEnableControl(hwnd, DID_OK, TRUE);
  }
  WinSendDlgItemMsg(hwnd, IDC_SC_OLDTEST, BM_SETCHECK,
                    MPFROMSHORT(qv::Settings().SaveApp.fSROT ? 1 : 0), 0);
  WinSendDlgItemMsg(hwnd, IDC_SC_NEWTEST, BM_SETCHECK,
                    MPFROMSHORT(qv::Settings().SaveApp.fSRNT ? 1 : 0), 0);
  ReadQuickChecks(hwnd);
  PutQuickRange(hwnd);
  WinSetFocus(HWND_DESKTOP, WinWindowFromID(hwnd, IDC_SC_WORDS));
  return MRFROMSHORT(TRUE);
}

MRESULT OnControl(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  const USHORT id = SHORT1FROMMP(mp1);
  if (id == IDC_SC_OLDTEST || id == IDC_SC_NEWTEST) {
    ReadQuickChecks(hwnd);
    PutQuickRange(hwnd);
    WinPostMsg(hwnd, UM_VALIDATEFIELD, MPFROMSHORT(IDC_SC_FROM), 0);
    WinPostMsg(hwnd, UM_VALIDATEFIELD, MPFROMSHORT(IDC_SC_TO), 0);
  } else if (id == IDC_SC_WORDS && SHORT2FROMMP(mp1) == EN_CHANGE) {
    UpdateOk(hwnd);  // an edit that arrived as a whole text, not as keys
  }
  return WinDefDlgProc(hwnd, WM_CONTROL, mp1, mp2);
}

// An invalid reference leaves the field as typed and its range end 0.
MRESULT OnValidateField(HWND hwnd, USHORT usFieldNum) {
  const SHORT k = qv::search::LiveActiveSlot(kModule, __LINE__);
  if (k < 0) return 0;
  const HWND hwndField = WinWindowFromID(hwnd, usFieldNum);
  if (ValidateRefField(qv::Slots().Wn[k].hwndClient, hwndField, usFieldNum) != 0) {
    WinAlarm(HWND_DESKTOP, WA_WARNING);
  }
  return 0;
}

// The words with the method's prefix, unless they carry it already. The
// phrase is kept in Sr only when it fits there, which is when the engine
// may take it; a longer one is refused by the engine, and nothing cut from
// it is kept to be searched again at the next start.
std::string TakePhrase(HWND hwnd) {
  std::memset(qv::Slots().Sr.szOriginalSearchPhrase, 0,
              sizeof qv::Slots().Sr.szOriginalSearchPhrase);
  CHAR words[kWordsChars + 1] = {};
  WinQueryDlgItemText(hwnd, IDC_SC_WORDS, sizeof words, words);
  std::string phrase;
  if (Checked(hwnd, IDC_SC_AND) != 0 && words[0] != '&') phrase = kAndPrefix;
  if (Checked(hwnd, IDC_SC_OR) != 0 && words[0] != '|') phrase = kOrPrefix;
  phrase += words;
  if (phrase.size() < sizeof qv::Slots().Sr.szOriginalSearchPhrase) {
    std::memcpy(qv::Slots().Sr.szOriginalSearchPhrase, phrase.data(), phrase.size());
  }
  return phrase;
}

MRESULT OnOk(HWND hwnd) {
  const SHORT k = qv::search::LiveActiveSlot(kModule, __LINE__);
  if (k < 0) return 0;
  WinSendMsg(hwnd, UM_VALIDATEFIELD, MPFROMSHORT(IDC_SC_TO), 0);
  WinSendMsg(hwnd, UM_VALIDATEFIELD, MPFROMSHORT(IDC_SC_FROM), 0);
  const std::string phrase = TakePhrase(hwnd);
  // Past the last verse: the end of the translation, as the engine takes it.
  const USHORT end = static_cast<USHORT>(qv::Slots().Tr[k].sNumVersesInBible + 1);
  if (qv::Slots().Sr.usFromVerse == 0) qv::Slots().Sr.usFromVerse = 1;
  if (qv::Slots().Sr.usToVerse == 0 || qv::Slots().Sr.usToVerse < qv::Slots().Sr.usFromVerse)
    qv::Slots().Sr.usToVerse = end;
  if (MakeSearchList(hwnd, phrase.c_str(), qv::Slots().Sr.usFromVerse, qv::Slots().Sr.usToVerse) ==
      0) {
    qv::Slots().Sr.usFromVerse = 0;
    qv::Slots().Sr.usToVerse = 0;
    qv::Slots().Sr.usVersesInSearchList = 0;
  }
  qv::Slots().Sr.usOldFromVerse = qv::Slots().Sr.usFromVerse;
  qv::Slots().Sr.usOldToVerse = qv::Slots().Sr.usToVerse;
  qv::Settings().SaveApp.usSRFirstVerse = qv::Slots().Sr.usFromVerse;
  qv::Settings().SaveApp.usSRLastVerse = qv::Slots().Sr.usToVerse;
  std::memcpy(qv::Settings().SaveApp.szSRString, qv::Slots().Sr.szOriginalSearchPhrase,
              sizeof qv::Settings().SaveApp.szSRString);
  qv::Settings().SaveApp.szSRString[sizeof qv::Settings().SaveApp.szSRString - 1] = '\0';
  qv::Slots().Sr.usFromVerse = 1;
  qv::Slots().Sr.usToVerse = end;
  ReadQuickChecks(hwnd);
  qv::Settings().SaveApp.fSROT = qv::SearchWindows().usOldTest;
  qv::Settings().SaveApp.fSRNT = qv::SearchWindows().usNewTest;
  WinDismissDlg(hwnd, 0);
  return 0;
}

MRESULT OnCommand(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  switch (SHORT1FROMMP(mp1)) {
    case DID_OK:
      return OnOk(hwnd);
    case DID_CANCEL:
      WinDismissDlg(hwnd, 0);
      return 0;
    default:
      return WinDefDlgProc(hwnd, WM_COMMAND, mp1, mp2);
  }
}

MRESULT OnChar(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  UpdateOk(hwnd);
  return WinDefDlgProc(hwnd, WM_CHAR, mp1, mp2);
}

MRESULT OnHelpError(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  LogHelpError(mp1, kModule, __LINE__);
  return WinDefDlgProc(hwnd, HM_ERROR, mp1, mp2);
}

}  // namespace

// A results window still open belongs to the search this one replaces.
SHORT fnSearchConc(HWND hwnd) {
  if (qv::Slots().Sr.hwndListFrame != NULLHANDLE && WinIsWindow(0, qv::Slots().Sr.hwndListFrame)) {
    WinDestroyWindow(qv::Slots().Sr.hwndListFrame);
  }
  qv::Slots().Sr.hwndListFrame = NULLHANDLE;
  qv::Slots().Sr.hwndListClient = NULLHANDLE;
  qv::Slots().Sr.fListWindow = FALSE;
  WinDlgBox(HWND_DESKTOP, hwnd, fnSearchConcDlgProc, 0, IDD_SEARCHCONC, nullptr);
  return 0;
}

MRESULT fnSearchConcDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_INITDLG:
      return OnInitDlg(hwnd);
    case WM_CHAR:
      return OnChar(hwnd, mp1, mp2);
    case WM_CONTROL:
      return OnControl(hwnd, mp1, mp2);
    case UM_VALIDATEFIELD:
      return OnValidateField(hwnd, qv::ValidateFieldOf(mp1));
    case WM_COMMAND:
      return OnCommand(hwnd, mp1, mp2);
    case HM_ERROR:
      return OnHelpError(hwnd, mp1, mp2);
    default:
      return WinDefDlgProc(hwnd, msg, mp1, mp2);
  }
}
