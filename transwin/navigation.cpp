// What a translation window does with commands and input: moving by verse,
// page, chapter and book and through the search results, the scroll bar,
// marking verses and selecting words with the mouse, the commands handed to
// the search, folder and export windows, and the menu item states.
#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstring>
#include <string>

#include "folder/folder.h"
#include "resources/ids.h"
#include "search/search.h"
#include "shell/shell.h"
#include "textstore/textstore.h"
#include "transwin/font.h"
#include "transwin/handlers.h"
#include "transwin/instep.h"
#include "transwin/transwin.h"

namespace {

using qv::transwin::ShowVerse;

// SelectWord refuses a word by this limit, while its snprintf calls are bounded by sizeof the
// field itself. If szItemSelected changes size, this must change with it, or a long selection is
// cut short without the beep.
constexpr int kSelectionChars = 40;  // szItemSelected with its terminator

// The verse count N: movements stay within 1 .. N - 1.
LONG Count(SHORT k) {
  return qv::Slots().Tr[k].sNumVersesInBible;
}

USHORT Clamp(LONG v, SHORT k) {
  // The inner max keeps the upper limit at 1 or more, because std::clamp is undefined when its
  // limits cross. With N = 13, 14 becomes 12 and -4 becomes 1; with N = 0 the result is 1. The
  // value comes in signed so that a step back past the start is seen as below 1.
  return static_cast<USHORT>(std::clamp<LONG>(v, 1, std::max<LONG>(Count(k) - 1, 1)));
}

// The first chapter-table entry of a book, -1 when the book has none. A
// book need not begin with chapter 1; its first entry is where it starts.
int FirstEntryOfBook(SHORT k, int book) {
  // The index returned counts the same way as usCurrVerseChapter, from 0, which is why
  // PreviousBook can compare the two directly.
  for (int c = 0; c < qv::Slots().Tr[k].sNumChapters; ++c) {
    if (qv::Slots().Tr[k].Ch[c].bBook == book) return c;
  }
  return -1;
}

// The current verse's place; false when it is none of this translation's.
bool Where(HWND hwnd, SHORT k, CHAPTER_TABLE* at) {
  // Converts usCurrVerse afresh instead of reading the stored CurrVerseInfo, which may still
  // describe the verse before the last move.
  return fnCnvtVerseToBook(hwnd, qv::Slots().Wn[k].usCurrVerse, at) == 0;
}

void NextBook(HWND hwnd, SHORT k) {
  CHAPTER_TABLE at{};
  if (!Where(hwnd, k, &at) || at.bBook + 1 > qv::Slots().Tr[k].sNumBooks) return;
  // Only the very next book number is tried: when it has no chapter entry, c is -1 and the window
  // stays where it is.
  const int c = FirstEntryOfBook(k, at.bBook + 1);
  if (c >= 0) ShowVerse(hwnd, k, qv::Slots().Tr[k].Ch[c].usFirstVerse);
}

void PreviousBook(HWND hwnd, SHORT k) {
  if (qv::Slots().Wn[k].usCurrVerse <= 1) return;
  CHAPTER_TABLE at{};
  if (!Where(hwnd, k, &at)) return;
  // Nothing lies before book 1, so from anywhere in it the move goes to verse 1.
  if (at.bBook == 1) {
    ShowVerse(hwnd, k, 1);
    return;
  }
  int book = at.bBook;
  // From a later chapter the move goes to the start of the same book; from the book's first
  // chapter, whatever the verse, it goes to the book before. For a book whose entries are 10 to
  // 14, chapter index 12 leads to entry 10, and index 10 leads to the first entry of the previous
  // book.
  if (FirstEntryOfBook(k, book) == qv::Slots().Wn[k].usCurrVerseChapter) --book;
  const int c = FirstEntryOfBook(k, book);
  if (c >= 0) ShowVerse(hwnd, k, qv::Slots().Tr[k].Ch[c].usFirstVerse);
}

void NextChapter(HWND hwnd, SHORT k) {
  const int c = qv::Slots().Wn[k].usCurrVerseChapter + 1;
  if (c >= qv::Slots().Tr[k].sNumChapters) return;
  ShowVerse(hwnd, k, qv::Slots().Tr[k].Ch[c].usFirstVerse);
}

void PreviousChapter(HWND hwnd, SHORT k) {
  const int c = qv::Slots().Wn[k].usCurrVerseChapter;
  // Index 0 has no chapter before it. The upper test allows c equal to the chapter count, since
  // the entry read is c - 1, still the last one in the table.
  if (c == 0 || c > qv::Slots().Tr[k].sNumChapters) return;
  ShowVerse(hwnd, k, qv::Slots().Tr[k].Ch[c - 1].usFirstVerse);
}

void NextVerse(HWND hwnd, SHORT k) {
  // With N = 13 the last move is from 11 to 12; at 12 nothing is posted.
  if (qv::Slots().Wn[k].usCurrVerse < Count(k) - 1)
    ShowVerse(hwnd, k, qv::Slots().Wn[k].usCurrVerse + 1);
}

void PreviousVerse(HWND hwnd, SHORT k) {
  ShowVerse(hwnd, k, static_cast<USHORT>(std::max(qv::Slots().Wn[k].usCurrVerse - 1, 1)));
}

void NextResult(HWND hwnd, SHORT k) {
  const USHORT n = qv::Slots().Sr.usVersesInSearchList;
  for (USHORT i = 0; i < n; ++i) {
    // 0 where this window's translation lacks the result's verse.
    const USHORT verse = qv::ResultVerseInSlot(i, k);
    // The scan starts from the top of the list and compares with the verse shown, not with
    // usCurrIndexInList, so it is right after the reader has moved by other means. A missing
    // verse, 0, can never pass this test. With results 3, 0, 9 and verse 3 shown, index 2 is
    // taken.
    if (verse > qv::Slots().Wn[k].usCurrVerse) {
      qv::Slots().Sr.usCurrIndexInList = i;
      ShowVerse(hwnd, k, verse);
      return;
    }
  }
  WinAlarm(HWND_DESKTOP, WA_WARNING);
  // An empty list has no last index; 0 keeps the index inside the list.
  qv::Slots().Sr.usCurrIndexInList = n > 0 ? static_cast<USHORT>(n - 1) : 0;
}

void PreviousResult(HWND hwnd, SHORT k) {
  const USHORT n = qv::Slots().Sr.usVersesInSearchList;
  // The index is a signed int so that counting down ends at -1; for an empty list it starts there
  // and the loop is skipped.
  for (int i = n - 1; i >= 0; --i) {
    // 0 where this window's translation lacks the result's verse.
    const USHORT verse = qv::ResultVerseInSlot(static_cast<USHORT>(i), k);
    // Here the 0 of a missing verse must be ruled out by name, as it is less than every current
    // verse.
    if (verse != 0 && verse < qv::Slots().Wn[k].usCurrVerse) {
      qv::Slots().Sr.usCurrIndexInList = static_cast<USHORT>(i);
      ShowVerse(hwnd, k, verse);
      return;
    }
  }
  qv::Slots().Sr.usCurrIndexInList = 0;
  WinAlarm(HWND_DESKTOP, WA_WARNING);
}

// Nothing marked adds nothing: an entry without verses names no text to
// show or export, and a folder file holding one could not be loaded again.
// The entry holds the marked verses in reading order, however they were
// marked.
void AddToFolder(HWND hwnd, SHORT k) {
  if (qv::Folder().sNumFolderItems >= kMaxFolderItems || qv::Shell().pFolder == nullptr) return;
  if (qv::Slots().Wn[k].usFirstMarkedVerse == kNoMark ||
      qv::Slots().Wn[k].usLastMarkedVerse == kNoMark)
    return;
  FOLDER& entry = static_cast<FOLDER*>(qv::Shell().pFolder)[qv::Folder().sNumFolderItems];
  // Clearing the whole field first removes what an earlier entry left there, and copying at most
  // one byte less than its size keeps a terminator.
  std::memset(entry.szTransAbbrev, 0, sizeof entry.szTransAbbrev);
  std::memcpy(entry.szTransAbbrev, qv::Slots().Tr[k].szAbbreviation,
              strnlen(qv::Slots().Tr[k].szAbbreviation, sizeof entry.szTransAbbrev - 1));
  // The last mark can lie before the first, as MarkVerse leaves them in click order: marks 9 then
  // 5 are stored as 5 to 9.
  const qv::MarkedSpan span =
      qv::VersesBetween(qv::Slots().Wn[k].usFirstMarkedVerse, qv::Slots().Wn[k].usLastMarkedVerse);
  entry.usFirstVerse = span.first;
  entry.usLastVerse = span.last;
  entry.fFlag = FALSE;
  // The count goes up only once the entry is filled, so it never covers a half-written one.
  ++qv::Folder().sNumFolderItems;
  SendResetMsg(hwnd);
}

bool HaveResults() {
  return qv::Slots().Sr.usVersesInSearchList > 0;
}

// A forwarded tool bar button acts as the menu command it names.
USHORT CommandOf(USHORT id) {
  switch (id) {
    case IDB_WRITEVERSES:
      return IDM_WRITEVERSES;
    case IDB_COPYVERSES:
      return IDM_COPYVERSES;
    case IDB_ADDTOFOLDER:
      return IDM_ADDTOFOLDER;
    case IDB_OPENFOLDER:
      return IDM_OPENFOLDER;
    case IDB_VIEWFOLDER:
      return IDM_VIEWFOLDER;
    case IDB_SEARCH:
      return IDM_SEARCH;
    case IDB_PREVRESULT:
      return IDM_PREVRESULT;
    case IDB_NEXTRESULT:
      return IDM_NEXTRESULT;
    case IDB_JUMPTO:
      return IDM_JUMPTO;
    case IDB_FONT:
      return IDM_SELECTFONT;
    default:
      return id;
  }
}

// ---- clicks ---------------------------------------------------------------------

bool Contains(const RECTL& r, LONG x, LONG y) {
  // All four edges count as inside. Neighbours in a row share an edge, so a click exactly on it
  // fits both boxes, and OnClick takes the earlier entry.
  return r.xLeft <= x && x <= r.xRight && r.yBottom <= y && y <= r.yTop;
}

// A plain click marks one verse. An extending click keeps the first mark as the anchor and moves
// only the last, in either direction: 9, then 5 with Ctrl, gives first 9 and last 5. With no
// anchor yet, the clicked verse becomes both.
void MarkVerse(TRANSWIN& wn, USHORT verse, bool extend) {
  qv::Transwin().fUpdateMarkers = TRUE;
  if (!extend) {
    wn.usFirstMarkedVerse = wn.usLastMarkedVerse = verse;
    return;
  }
  wn.usLastMarkedVerse = verse;
  if (wn.usFirstMarkedVerse == kNoMark) wn.usFirstMarkedVerse = verse;
}

// The letters of a word entry: lower case, up to the first character
// outside a to z (punctuation, an apostrophe, a leading quote).
std::string WordLetters(const char* text) {
  std::string word;
  for (const char* p = text; *p != '\0'; ++p) {
    // The cast to unsigned char is needed because tolower is undefined for negative values other
    // than EOF. "God's " gives "god", while a word that opens with a quote gives an empty string.
    const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(*p)));
    if (c < 'a' || c > 'z') break;
    word += c;
  }
  return word;
}

void SelectWord(TRANSWIN& wn, const char* text, bool extend) {
  const std::string word = WordLetters(text);
  if (!extend) {
    std::snprintf(wn.szItemSelected, sizeof wn.szItemSelected, "%s", word.c_str());
    return;
  }
  const size_t have = std::strlen(wn.szItemSelected);
  // The 3 covers the joining space, the terminator and one spare byte. With 20 characters held, a
  // 16-letter word makes 39 and is added; a 17-letter word makes 40 and is refused with the old
  // selection kept.
  if (have + word.size() + 3 >= kSelectionChars) {
    pm::Beep(pm::kToneFull);
    return;
  }
  std::snprintf(wn.szItemSelected + have, sizeof wn.szItemSelected - have, " %s", word.c_str());
}

// ---- menu states -------------------------------------------------------------------

}  // namespace

namespace qv::transwin {

void ShowVerse(HWND hwnd, SHORT k, USHORT v) {
  // The verse number changes at once, though the display follows only when the posted message is
  // handled. Two next-verse commands queued at verse 1 therefore reach 3, the second counting on
  // from 2. Callers must pass a verse already within range, as nothing is checked here.
  qv::Slots().Wn[k].usCurrVerse = v;
  WinPostMsg(hwnd, UM_SHOWVERSE, MPFROMSHORT(v), MPFROMLONG(qv::kShowMove));
}

MRESULT OnCommand(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  const SHORT k = SlotOf(hwnd);
  if (k < 0) return WinDefWindowProc(hwnd, WM_COMMAND, mp1, mp2);
  TRANSWIN& wn = qv::Slots().Wn[k];
  // Cases that return 0 are finished here; those that break go on to the default procedure as
  // well.
  switch (CommandOf(SHORT1FROMMP(mp1))) {
    case IDM_COPYVERSES:
      CopyVersesToClipboard(hwnd, k, wn.usFirstMarkedVerse, wn.usLastMarkedVerse);
      return 0;
    case IDM_ADDTOFOLDER:
      AddToFolder(hwnd, k);
      return 0;
    case IDM_WRITEVERSES:
      WriteVersesToFile(hwnd, k, wn.usFirstMarkedVerse, wn.usLastMarkedVerse);
      return 0;
    case IDM_SELECTFONT:
      return OnSelectFont(hwnd);
    case IDM_JUMPTO:
      fnSearchRef(hwnd);
      break;
    case IDM_NEXTBOOK:
      NextBook(hwnd, k);
      return 0;
    case IDM_PREVBOOK:
      PreviousBook(hwnd, k);
      return 0;
    case IDM_NEXTCHAPTER:
      NextChapter(hwnd, k);
      return 0;
    case IDM_PREVCHAPTER:
      PreviousChapter(hwnd, k);
      return 0;
    case IDM_NEXTVERSE:
      NextVerse(hwnd, k);
      return 0;
    case IDM_PREVVERSE:
      PreviousVerse(hwnd, k);
      return 0;
    case IDM_PAGEDOWN:
      // Posted rather than moved here, so shows already in the queue are handled first and the
      // page counts from the verse they leave.
      WinPostMsg(hwnd, UM_PAGEDOWN, 0, 0);
      return 0;
    case IDM_PAGEUP:
      WinPostMsg(hwnd, UM_PAGEUP, 0, 0);
      return 0;
    case IDM_NEXTRESULT:
      NextResult(hwnd, k);
      return 0;
    case IDM_PREVRESULT:
      PreviousResult(hwnd, k);
      return 0;
    case IDM_KEEPINSTEP:
      ToggleWindowsInStep(hwnd);
      return 0;
    case IDM_SEARCH:
      fnSearchConc(qv::Shell().hwndMainClient);
      // The result count is read after the search call returns, so the list opens only if there is
      // something in it.
      if (HaveResults()) fnSelectFromList(hwnd);
      break;
    case IDM_SHOWRESULTS:
      if (!HaveResults()) break;
      WinPostMsg(hwnd, UM_SHOWRESULTS, 0, 0);
      return 0;
    case IDM_OPENFOLDER:
      fnLoadFolder(hwnd);
      fnViewFolder(hwnd);
      // Loading or viewing can change the folder data that OnReset reads, so the menu states are
      // asked for again afterwards.
      SendResetMsg(hwnd);
      return 0;
    case IDM_VIEWFOLDER:
      fnViewFolder(hwnd);
      SendResetMsg(hwnd);
      return 0;
    case IDM_COPYFOLDER:
      if (qv::Folder().sNumFolderItems > 0) CopyFolderToClipboard(hwnd, k);
      return 0;
    default:
      break;
  }
  return WinDefWindowProc(hwnd, WM_COMMAND, mp1, mp2);
}

MRESULT OnPageDown(HWND hwnd) {
  const SHORT k = SlotOf(hwnd);
  if (k < 0 || qv::Slots().Wn[k].usCurrVerse >= Count(k) - 1) return 0;
  // usVersesPainted leaves out the verse at the top, so the last verse begun on this page leads
  // the next: from verse 5 with 3 more begun, 8 is shown. Near the end Clamp stops at N - 1.
  ShowVerse(hwnd, k, Clamp(qv::Slots().Wn[k].usCurrVerse + qv::Transwin().usVersesPainted, k));
  return 0;
}

MRESULT OnPageUp(HWND hwnd) {
  const SHORT k = SlotOf(hwnd);
  if (k < 0 || qv::Slots().Wn[k].usCurrVerse <= 1) return 0;
  ShowVerse(hwnd, k, Clamp(qv::Slots().Wn[k].usCurrVerse - qv::Transwin().usVersesPainted, k));
  return 0;
}

MRESULT OnShowResults(HWND hwnd) {
  fnSelectFromList(qv::Shell().hwndMainClient);
  return 0;
}

MRESULT OnVScroll(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  const SHORT k = SlotOf(hwnd);
  if (k < 0) return WinDefWindowProc(hwnd, WM_VSCROLL, mp1, mp2);
  const LONG current = qv::Slots().Wn[k].usCurrVerse;
  LONG v = current;
  // The high half of mp2 holds the scroll command and the low half the slider position, which is
  // used only for SB_SLIDERPOSITION. Codes not listed, such as tracking while the slider is
  // dragged, get default handling.
  switch (SHORT2FROMMP(mp2)) {
    case SB_LINEUP:
      if (current <= 1) return 0;
      v = current - 1;
      break;
    case SB_LINEDOWN:
      if (current >= Count(k)) return 0;
      v = current + 1;
      break;
    case SB_PAGEUP:
      if (current <= 1) return 0;
      v = std::max<LONG>(current - qv::Transwin().usVersesPainted, 1);
      break;
    case SB_PAGEDOWN:
      if (current >= Count(k) - 1) return 0;
      v = current + qv::Transwin().usVersesPainted;
      break;
    case SB_SLIDERPOSITION:
      v = SHORT1FROMMP(mp2);
      break;
    default:
      return WinDefWindowProc(hwnd, WM_VSCROLL, mp1, mp2);
  }
  // One clamp serves all cases, including a slider position of 0, so the verse shown and the
  // slider set below agree.
  const USHORT shown = Clamp(v, k);
  ShowVerse(hwnd, k, shown);
  WinSendMsg(qv::Slots().Wn[k].hwndVScroll, SBM_SETPOS, MPFROMSHORT(shown), 0);
  SendResetMsg(hwnd);
  return 0;
}

MRESULT OnClick(HWND hwnd, MPARAM mp1, MPARAM mp2, bool button2) {
  const ULONG msg = button2 ? WM_BUTTON2CLICK : WM_BUTTON1CLICK;
  const SHORT k = SlotOf(hwnd);
  if (k < 0) return WinDefWindowProc(hwnd, msg, mp1, mp2);
  if (button2) qv::Transwin().fDblClick = TRUE;
  // Coordinates are signed 16-bit values; without the cast, -3 would read as 65533.
  const LONG x = static_cast<SHORT>(SHORT1FROMMP(mp1));
  const LONG y = static_cast<SHORT>(SHORT2FROMMP(mp1));
  // A click of button 2 works as a click with Ctrl held, for those without a free hand on the
  // keyboard. fDblClick is cleared right after, so it affects this click only.
  qv::Transwin().fCtrlMouse1 = (SHORT2FROMMP(mp2) & KC_CTRL) != 0 || qv::Transwin().fDblClick;
  qv::Transwin().fDblClick = FALSE;
  TRANSWIN& wn = qv::Slots().Wn[k];
  for (USHORT i = 0; i < wn.usWordsInArray; ++i) {
    DISPLAYED_WORD& e = wn.dwDisplay[i];
    // Entries that have no box have no place on the screen to hit, so they are passed over before
    // their rectangle is read.
    if (!HasBox(e) || !Contains(e.rclPos, x, y)) continue;
    // While the window waits for a full paint its picture is old: that
    // paint draws the new marks, and no partial paint goes before it.
    if (!FullPaintDue(k)) qv::Transwin().fPartialPaint = TRUE;
    // The old index must be saved before it is overwritten: the partial paint uses it to draw the
    // previous selection in normal colours again.
    qv::Transwin().usOldItemSelected = qv::Transwin().usItemSelected;
    qv::Transwin().usItemSelected = i;
    if (IsLabel(e)) {
      MarkVerse(wn, e.usVerseNumber, qv::Transwin().fCtrlMouse1);
    } else {
      SelectWord(wn, e.szText, qv::Transwin().fCtrlMouse1);
    }
    // The whole window is invalidated, but with fPartialPaint set the paint redraws just the
    // selections and, after a label click, the labels.
    WinInvalidateRect(hwnd, nullptr, FALSE);
    break;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

MRESULT OnInitMenu(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  // The move functions above ask for no reset themselves, so the states are brought up to date as
  // the menu is about to open.
  SendResetMsg(hwnd);
  return WinDefWindowProc(hwnd, WM_INITMENU, mp1, mp2);
}

MRESULT OnReset(HWND hwnd) {
  const SHORT k = SlotOf(hwnd);
  if (k < 0) return 0;
  // The menu belongs to the frame, which is the parent of this client window.
  const HWND menu = WinWindowFromID(WinQueryWindow(hwnd, QW_PARENT), FID_MENU);
  if (menu == NULLHANDLE) {
    pm::Beep(pm::kToneBroken);
    return 0;
  }
  const TRANSWIN& wn = qv::Slots().Wn[k];
  // The book of the verse shown; converted only when the verse moved since.
  CHAPTER_TABLE at = wn.CurrVerseInfo;
  // The conversion writes into the local copy, so CurrVerseInfo stays as it was.
  if (!PlaceIsCurrent(k)) (void)Where(hwnd, k, &at);
  const LONG v = wn.usCurrVerse;
  SetMenuItemDisabled(menu, IDM_WRITEVERSES, qv::Folder().szExportFilename[0] == '\0');
  SetMenuItemDisabled(menu, IDM_NEXTRESULT, !HaveResults());
  SetMenuItemDisabled(menu, IDM_PREVRESULT, !HaveResults());
  // From here on each test repeats the limit of the matching move function, so a change to one
  // needs the same change in the other. With 6 chapters, index 5 disables the next-chapter item
  // just where NextChapter would do nothing.
  SetMenuItemDisabled(menu, IDM_NEXTBOOK, at.bBook + 1 > qv::Slots().Tr[k].sNumBooks);
  SetMenuItemDisabled(menu, IDM_PREVBOOK, v <= 1);
  SetMenuItemDisabled(menu, IDM_NEXTCHAPTER,
                      wn.usCurrVerseChapter + 1 >= qv::Slots().Tr[k].sNumChapters);
  SetMenuItemDisabled(menu, IDM_PREVCHAPTER, wn.usCurrVerseChapter == 0);
  SetMenuItemDisabled(menu, IDM_NEXTVERSE, v >= Count(k) - 1);
  SetMenuItemDisabled(menu, IDM_PAGEDOWN, v >= Count(k) - 1);
  SetMenuItemDisabled(menu, IDM_PREVVERSE, v <= 1);
  SetMenuItemDisabled(menu, IDM_PAGEUP, v <= 1);
  ShowInStepCheck(menu);
  return 0;
}

}  // namespace qv::transwin
