// The results window's pages and rows: filling a page of at most 1000 rows
// around the active window's verse, Prev and More, drawing a row (the
// reference, then the excerpt with the searched words in red), and going to
// the chosen result.
//
// Each row's item handle is the index of its entry in the result list, so a
// row always names its own entry, also when a page passes over entries the
// active translation lacks (a list searched in another translation).
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "resources/results_ids.h"
#include "search/results_internal.h"
#include "search/search.h"
#include "shell/saveapp.h"
#include "shell/shell.h"
#include "textstore/textstore.h"

namespace qv::results {

HWND ActiveClient() {
  const SHORT a = qv::Slots().sActiveTransOffset;
  return a >= 0 && a < kNumSlots ? qv::Slots().Wn[a].hwndClient : NULLHANDLE;
}

namespace {

constexpr LONG kRowTextChars = 19;  // the row text read back for drawing

HWND ListOf(HWND hwnd) {
  return WinWindowFromID(hwnd, IDC_RESULTS_LIST);
}

USHORT ActiveVerse() {
  const SHORT a = qv::Slots().sActiveTransOffset;
  return a >= 0 && a < kNumSlots ? qv::Slots().Wn[a].usCurrVerse : 0;
}

void SetActiveVerse(USHORT v) {
  const SHORT a = qv::Slots().sActiveTransOffset;
  if (a >= 0 && a < kNumSlots) qv::Slots().Wn[a].usCurrVerse = v;
}

USHORT Count() {
  return qv::Slots().Sr.paSearchList != nullptr ? qv::Slots().Sr.usVersesInSearchList : 0;
}

// The number of leading entries at or before verse v (entries the active
// translation lacks are passed over).
SHORT EntriesUpTo(USHORT v) {
  const USHORT n = Count();
  for (USHORT i = 0; i < n; ++i) {
    const USHORT r = EntryVerse(i);
    if (r != 0 && r > v) return static_cast<SHORT>(i);
  }
  return static_cast<SHORT>(n);
}

SHORT PageStart(USHORT v) {
  if (Count() <= kPageRows) return 0;
  return static_cast<SHORT>(std::max(EntriesUpTo(v) - kHalfPage, 0));
}

void ShowButton(HWND hwnd, USHORT id, bool on) {
  const HWND button = WinWindowFromID(hwnd, id);
  WinShowWindow(button, on ? TRUE : FALSE);
  WinEnableWindow(button, on ? TRUE : FALSE);
}

// The result entry of row `row`; -1 for none.
LONG EntryOfRow(HWND list, SHORT row) {
  if (row < 0) return -1;
  const ULONG entry = LONGFROMMR(WinSendMsg(list, LM_QUERYITEMHANDLE, MPFROMSHORT(row), 0));
  return entry < Count() ? static_cast<LONG>(entry) : -1;
}

SHORT SelectedRow(HWND list) {
  return SHORT1FROMMR(WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0));
}

// Makes entry i the active window's current verse without moving the window,
// and builds the page around it.
void PageAround(HWND hwnd, LONG i) {
  qv::SearchWindows().usOldCurrVerse = ActiveVerse();
  const LONG n = Count();
  if (n == 0) return;
  const USHORT v = EntryVerse(static_cast<USHORT>(std::clamp<LONG>(i, 0, n - 1)));
  if (v != 0) SetActiveVerse(v);
  WinPostMsg(hwnd, UM_FILLLIST, 0, 0);
}

// The colours of a row: a selected row in the highlight colours. A searched
// word is red on the list's own background, also inside a selected row,
// where red on the highlight could not be read.
struct RowColours {
  LONG fore, back, hit_fore, hit_back;
};

RowColours ColoursOf(bool selected) {
  if (selected) {
    return {SYSCLR_HILITEFOREGROUND, SYSCLR_HILITEBACKGROUND, CLR_RED, SYSCLR_ENTRYFIELD};
  }
  return {SYSCLR_WINDOWTEXT, SYSCLR_ENTRYFIELD, CLR_RED, SYSCLR_ENTRYFIELD};
}

// Draws one word of the excerpt, with its blank, at *left; false when it
// does not fit.
bool DrawWord(HPS hps, PCSZ szWord, const RECTL& row, LONG* left, bool hit,
              const RowColours& colours) {
  RECTL box{*left, row.yBottom, kOpenRight, row.yTop};
  WinDrawText(hps, -1, szWord, &box, colours.fore, colours.back,
              DT_LEFT | DT_VCENTER | DT_QUERYEXTENT);
  if (box.xRight > row.xRight) return false;
  RECTL cell{*left, row.yBottom, box.xRight, row.yTop};
  WinDrawText(hps, -1, szWord, &cell, hit ? colours.hit_fore : colours.fore,
              hit ? colours.hit_back : colours.back, DT_LEFT | DT_VCENTER | DT_ERASERECT);
  *left = box.xRight;
  return true;
}

// The excerpt word by word from x = left: a word marked with "*" (a
// highlight word) is drawn in red without its marks.
void DrawExcerpt(HPS hps, PCSZ szText, const RECTL& row, LONG left, const RowColours& colours) {
  CHAR szWord[80];
  const char* p = szText;
  while (*p != '\0') {
    while (*p == ' ') ++p;
    if (*p == '\0') break;
    size_t length = 0;
    bool red = false;
    for (; *p != '\0' && *p != ' '; ++p) {
      if (*p == '*') {
        red = true;
      } else if (length + 2 < sizeof szWord) {
        szWord[length++] = *p;
      }
    }
    szWord[length++] = ' ';
    szWord[length] = '\0';
    if (!DrawWord(hps, szWord, row, &left, red, colours)) return;
  }
}

LONG TextWidth(HPS hps, const char* text, LONG length) {
  if (length <= 0) return 0;
  RECTL box{0, 0, kOpenRight, kOpenRight};
  WinDrawText(hps, length, text, &box, SYSCLR_WINDOWTEXT, SYSCLR_ENTRYFIELD,
              DT_LEFT | DT_QUERYEXTENT);
  return box.xRight - box.xLeft;
}

LONG ReferenceColumn(HPS hps, HWND list) {
  CHAR font[kFontChars + 1] = "";
  fnQueryFont(list, font);
  if (qv::SearchWindows().column.page == qv::SearchWindows().page_filled &&
      qv::SearchWindows().column.font == font)
    return qv::SearchWindows().column.width;
  const SHORT rows = SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0));
  LONG widest = 0;
  for (SHORT row = 0; row < rows; ++row) {
    CHAR text[kRowTextChars + 1] = "";
    WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(row), sizeof text),
               MPFROMP(text));
    LONG length = static_cast<LONG>(strnlen(text, kRowChars));
    while (length > 0 && text[length - 1] == ' ') --length;
    widest = std::max(widest, TextWidth(hps, text, length));
  }
  qv::SearchWindows().column = SearchWindowsState::Column{qv::SearchWindows().page_filled, font,
                                                          widest + TextWidth(hps, " ", 1)};
  return qv::SearchWindows().column.width;
}

}  // namespace

USHORT EntryVerse(USHORT i) {
  return qv::ResultVerseInSlot(i, qv::Slots().sActiveTransOffset);
}

void FormatVerseCount(USHORT verses, CHAR* text, size_t size) {
  std::snprintf(text, size, verses == 1 ? "%u verse found" : "%u verses found",
                static_cast<unsigned>(verses));
}

void FormatRowText(USHORT v, CHAR* text, size_t size) {
  const SHORT a = qv::Slots().sActiveTransOffset;
  if (a < 0 || a >= kNumSlots) {
    std::snprintf(text, size, "? %u ", static_cast<unsigned>(v));
    return;
  }
  const HWND client = ActiveClient();
  // Converting a verse notes its chapter as the window's current one; the
  // window's own value is kept.
  const USHORT kept_chapter = qv::Slots().Wn[a].usCurrVerseChapter;
  CHAPTER_TABLE TempChap{};
  const bool found = fnCnvtVerseToBook(client, v, &TempChap) == 0 && TempChap.bBook >= 1 &&
                     TempChap.bBook <= kMaxBooks;
  qv::Slots().Wn[a].usCurrVerseChapter = kept_chapter;
  if (!found) {
    std::snprintf(text, size, "? %u ", static_cast<unsigned>(v));
    return;
  }
  const BOOK_TABLE& book = qv::Slots().Tr[a].Bk[TempChap.bBook - 1];
  std::snprintf(text, size, "%.*s %2d:%d ", static_cast<int>(sizeof book.szShortName),
                book.szShortName, TempChap.bChapter, TempChap.usFirstVerse);
}

LONG ListRowHeight(HWND list) {
  const HPS hps = WinGetPS(list);
  FONTMETRICS fm{};
  GpiQueryFontMetrics(hps, sizeof fm, &fm);
  WinReleasePS(hps);
  return fm.lMaxBaselineExt > 0 ? fm.lMaxBaselineExt : qv::SearchWindows().cyChar;
}

void SelectCurrentRow(HWND hwnd) {
  const HWND list = ListOf(hwnd);
  const USHORT v = ActiveVerse();
  const SHORT rows = SHORT1FROMMR(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0));
  for (SHORT row = 0; row < rows; ++row) {
    const LONG entry = EntryOfRow(list, row);
    if (entry < 0 || EntryVerse(static_cast<USHORT>(entry)) < v) continue;
    WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(row), MPFROMSHORT(TRUE));
    qv::Slots().Sr.usCurrIndexInList = static_cast<USHORT>(row);
    return;
  }
  WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(LIT_NONE), MPFROMSHORT(FALSE));
}

MRESULT OnFillList(HWND hwnd) {
  const HWND list = ListOf(hwnd);
  ++qv::SearchWindows().page_filled;
  const SHORT a = qv::Slots().sActiveTransOffset;
  if (a >= 0 && a < kNumSlots) WinUpdateWindow(qv::Slots().Wn[a].hwndMenu);
  // The screen is told of the page once, when it is complete.
  WinEnableWindowUpdate(list, FALSE);
  WinSendMsg(list, LM_DELETEALL, 0, 0);
  const USHORT n = Count();
  qv::SearchWindows().sStartOffset = PageStart(ActiveVerse());
  const SHORT last =
      static_cast<SHORT>(std::min<LONG>(qv::SearchWindows().sStartOffset + kPageRows, n));
  SHORT i = qv::SearchWindows().sStartOffset;
  for (; i < last; ++i) {
    const USHORT v = EntryVerse(static_cast<USHORT>(i));
    if (v == 0) continue;
    CHAR szRef[80];
    FormatRowText(v, szRef, sizeof szRef);
    const SHORT row =
        SHORT1FROMMR(WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(LIT_END), MPFROMP(szRef)));
    if (row == LIT_MEMERROR || row == LIT_ERROR) break;
    WinSendMsg(list, LM_SETITEMHANDLE, MPFROMSHORT(row), MPFROMLONG(static_cast<ULONG>(i)));
  }
  qv::SearchWindows().sEndOffset = i;
  SelectCurrentRow(hwnd);
  WinSetDlgItemText(hwnd, IDC_RESULTS_PHRASE, qv::Slots().Sr.szOriginalSearchPhrase);
  CHAR count[32];
  FormatVerseCount(n, count, sizeof count);
  WinSetDlgItemText(hwnd, IDC_RESULTS_COUNT, count);
  ShowButton(hwnd, IDC_RESULTS_PREV, qv::SearchWindows().sStartOffset > 0);
  ShowButton(hwnd, IDC_RESULTS_MORE, qv::SearchWindows().sEndOffset < n);
  WinEnableWindowUpdate(list, TRUE);
  WinShowWindow(WinQueryWindow(hwnd, QW_PARENT), TRUE);
  return 0;
}

MRESULT OnMeasureItem(HWND hwnd) {
  // The rows are drawn in the list's font, so they are as high as its rows.
  const HWND list = ListOf(hwnd);
  return MRFROMSHORT(
      static_cast<SHORT>(list != NULLHANDLE ? ListRowHeight(list) : qv::SearchWindows().cyChar));
}

MRESULT OnDrawItem(HWND hwnd, OWNERITEM* item) {
  if (item == nullptr) return MRFROMLONG(FALSE);
  const RowColours colours = ColoursOf(item->fsState != 0);
  CHAR szDlgItem[20] = "";
  WinSendMsg(item->hwnd, LM_QUERYITEMTEXT,
             MPFROM2SHORT(static_cast<SHORT>(item->idItem), kRowTextChars + 1), MPFROMP(szDlgItem));
  CHAR label[kRowChars + 1];
  std::snprintf(label, sizeof label, "%-11.11s", szDlgItem);
  RECTL row = item->rclItem;
  WinDrawText(item->hps, -1, label, &row, colours.fore, colours.back,
              DT_LEFT | DT_VCENTER | DT_ERASERECT);
  const LONG left = row.xLeft + ReferenceColumn(item->hps, item->hwnd);
  CHAR szText[80] = "";
  const LONG entry = EntryOfRow(item->hwnd, static_cast<SHORT>(item->idItem));
  const USHORT v = entry >= 0 ? EntryVerse(static_cast<USHORT>(entry)) : 0;
  if (v != 0 && fnGetVerseText(ActiveClient(), v, szText) != 0) szText[0] = '\0';
  DrawExcerpt(item->hps, szText, row, left, colours);
  item->fsState = 0;
  item->fsStateOld = 0;
  return MRFROMLONG(TRUE);
}

MRESULT OnGotoSelection(HWND hwnd) {
  const HWND list = ListOf(hwnd);
  const LONG entry = EntryOfRow(list, SelectedRow(list));
  if (entry < 0) return 0;
  const USHORT r = EntryVerse(static_cast<USHORT>(entry));
  if (r == 0) return 0;
  const USHORT v = r > 1 ? static_cast<USHORT>(r - 1) : 1;
  SetActiveVerse(v);
  WinPostMsg(ActiveClient(), UM_SHOWVERSE, MPFROMSHORT(v), MPFROMLONG(qv::kShowMove));
  return 0;
}

// Prev and More name the page they want by its first entry: the page
// before this one, or the next 1000 entries (at the end, the last 1000). The
// fill starts a page kHalfPage entries before the first entry after the
// active verse, so the verse they make current is the entry before the
// half-page point: the new page then starts exactly there, and no entry is
// passed over between two pages.
namespace {
LONG EntryForPageAt(LONG start) {
  return start > 0 ? start + kHalfPage - 1 : 0;
}
}  // namespace

void OnPrev(HWND hwnd) {
  PageAround(hwnd, EntryForPageAt(qv::SearchWindows().sStartOffset < kPageRows
                                      ? 0
                                      : qv::SearchWindows().sStartOffset - kPageRows));
}

void OnMore(HWND hwnd) {
  const LONG n = Count();
  const LONG e = qv::SearchWindows().sEndOffset + kPageRows < n
                     ? qv::SearchWindows().sEndOffset + kPageRows
                     : n;
  PageAround(hwnd, EntryForPageAt(std::max<LONG>(e - kPageRows, 0)));
}

}  // namespace qv::results
