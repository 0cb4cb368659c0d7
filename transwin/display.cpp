// Showing a verse: caching its chapter and the next, laying the text out
// into display entries from that verse on, the two highlight tests, and
// the three ways of painting.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>

#include "search/search.h"
#include "shell/shell.h"
#include "textstore/textstore.h"
#include "transwin/handlers.h"
#include "transwin/transwin.h"

SHORT cxCaps = 0;
SHORT cyChar = 0;
BOOL fFirstTime = TRUE;
BOOL fPartialPaint = FALSE;
USHORT usItemSelected = kNoItem;
USHORT usOldItemSelected = kNoItem;
BOOL fUpdateMarkers = FALSE;
USHORT usVersesPainted = 0;
USHORT usChapterNumber = 0;

namespace {

constexpr char kModule[] = "DISPLAY";
constexpr int kLayoutLimit = kDisplayEntries - 1;
constexpr USHORT kEscape = 0xC000;
constexpr USHORT kLastWordValue = 0xBFFF;
constexpr USHORT kMarkerBits = 0xC001;

// Per slot: the verse of the last layout that succeeded (0: none yet).
USHORT last_shown[kNumSlots];
// Per slot: the window's picture is out of date as a whole (RequestFullPaint).
bool full_paint_due[kNumSlots] = {true, true, true};

// The layout before a rebuild, put back when the rebuild fails.
DISPLAYED_WORD saved_entries[kDisplayEntries];

bool IsMarker(USHORT value) {
  return value > kEscape && (value & kMarkerBits) == kMarkerBits;
}

// Caches chapter index c and, when there is one, the chapter after it.
bool CacheWithNext(HWND hwnd, SHORT k, USHORT c) {
  if (fnLoadChapter(hwnd, c) != 0) return false;
  return Tr[k].sNumChapters <= c + 1 || fnLoadChapter(hwnd, static_cast<USHORT>(c + 1)) == 0;
}

// Where a layout reads: one cached chapter's values.
struct Cursor {
  const USHORT* values = nullptr;
  ULONG count = 0;
  ULONG pos = 0;
  UCHAR book = 0;
  UCHAR chapter = 0;
  USHORT first_verse = 0;
  USHORT verse = 0;  // verse counter within the chapter
};

bool Enter(const CHAPTER& ch, Cursor* at) {
  if (ch.pusContents == nullptr) return false;
  at->values = ch.pusContents;
  at->count = ch.ulBytesInChp / 2;
  at->pos = 0;
  at->book = ch.bBook;
  at->chapter = ch.bChap;
  at->first_verse = ch.usFirstVerse;
  at->verse = 0;
  return true;
}

// Puts the cursor on the usVerse-th verse marker, the counter one below.
bool FindStart(USHORT usVerse, Cursor* at) {
  USHORT markers = 0;
  for (; at->pos < at->count; ++at->pos) {
    if (IsMarker(at->values[at->pos]) && ++markers == usVerse) {
      at->verse = static_cast<USHORT>(usVerse - 1);
      return true;
    }
  }
  return false;
}

// The chapter after the cursor's, cached if it is not; 1 when it cannot
// be, -1 when the translation has no more chapters.
SHORT NextChapter(HWND client, SHORT k, Cursor* at) {
  const USHORT index = static_cast<USHORT>(BookChapToNumber(client, at->book, at->chapter) + 1);
  if (index >= Tr[k].sNumChapters) return -1;
  const CHAPTER_TABLE& next = Tr[k].Ch[index];
  SHORT s = fnFindChapter(client, next.bBook, next.bChapter);
  if (s < 0) {
    if (fnLoadChapter(client, index) != 0) return 1;
    s = fnFindChapter(client, next.bBook, next.bChapter);
    if (s < 0) return 1;
  }
  return Enter(Wn[k].aChapters[s], at) ? 0 : 1;
}

void CopyText(const std::string& text, DISPLAYED_WORD* entry) {
  std::snprintf(entry->szText, sizeof entry->szText, "%s", text.c_str());
}

void EmitLabel(SHORT k, USHORT value, const Cursor& at, DISPLAYED_WORD* entry) {
  char label[sizeof entry->szText];
  std::snprintf(label, sizeof label, "%.*s %2d:%d ",
                static_cast<int>(sizeof Tr[k].Bk[0].szShortName), Tr[k].Bk[at.book - 1].szShortName,
                at.chapter, at.verse);
  CopyText(label, entry);
  entry->usWordNumber = value;
  entry->usVerseNumber = static_cast<USHORT>(at.verse + at.first_verse - 1);
  entry->fStartsVerse = 1;
}

bool IsSearchHit(HWND client, USHORT value, const Cursor& at) {
  if (Sr.usNumWordsToHighlight == 0 || Sr.usVersesInSearchList == 0) return false;
  return fnStrInHighlightList(client, value) &&
         fnVerseInSearchList(client, at.book, at.chapter, at.verse);
}

bool EmitWord(HWND client, USHORT value, WORDFLAGS* flags, const Cursor& at,
              DISPLAYED_WORD* entry) {
  CHAR word[kWordTextChars] = "";
  USHORT verse = at.verse;
  if (fnConvertWordNum(client, value, flags, &verse, word) != 0) return false;
  CopyText(WrapInSpecialMarks(word), entry);
  entry->usWordNumber = value;
  entry->usVerseNumber = static_cast<USHORT>(at.verse + at.first_verse - 1);
  entry->fStartsVerse = 0;
  entry->bHighlight = IsSearchHit(client, value, at) ? 1 : 0;
  return true;
}

// ---- painting ---------------------------------------------------------------------

void DrawNormal(HPS hps, const DISPLAYED_WORD& e) {
  RECTL rcl = e.rclPos;
  WinDrawText(hps, -1, e.szText, &rcl, 0, 0, DT_BOTTOM | DT_TEXTATTRS);
}

void DrawIn(HPS hps, const DISPLAYED_WORD& e, LONG fore, LONG back) {
  RECTL rcl = e.rclPos;
  WinDrawText(hps, -1, e.szText, &rcl, fore, back, DT_BOTTOM);
}

// The colour of a marked verse's label; CLR_DEFAULT for an unmarked one.
LONG MarkColor(const TRANSWIN& wn, const DISPLAYED_WORD& e) {
  if (e.usVerseNumber == wn.usFirstMarkedVerse) return CLR_BLUE;
  if (e.usVerseNumber == wn.usLastMarkedVerse) return CLR_DARKBLUE;
  return CLR_DEFAULT;
}

// The first paint of the run only clears the window. The window is asked to
// paint again at once: its text is laid out already, and nothing else would
// repaint a window whose frame was shown before this paint.
void FirstPaint(HWND hwnd) {
  const HPS hps = WinBeginPaint(hwnd, 0, nullptr);
  GpiErase(hps);
  WinEndPaint(hps);
  fFirstTime = FALSE;
  WinShowWindow(WinQueryWindow(hwnd, QW_PARENT), TRUE);
  WinInvalidateRect(hwnd, nullptr, FALSE);
}

bool Selectable(USHORT i) {
  return i != kNoItem && i < kDisplayEntries;
}

void PartialPaint(HWND hwnd, SHORT k) {
  const TRANSWIN& wn = Wn[k];
  const HPS hps = WinBeginPaint(hwnd, 0, nullptr);
  GpiSetBackMix(hps, BM_OVERPAINT);
  if (Selectable(usOldItemSelected)) {
    const DISPLAYED_WORD& old = wn.dwDisplay[usOldItemSelected];
    if (qv::transwin::IsLabel(old)) {
      fUpdateMarkers = TRUE;
    } else if (qv::transwin::HasBox(old)) {
      DrawNormal(hps, old);
    }
  }
  if (fUpdateMarkers) {
    fUpdateMarkers = FALSE;
    for (USHORT i = 0; i < wn.usWordsInArray; ++i) {
      const DISPLAYED_WORD& e = wn.dwDisplay[i];
      if (!qv::transwin::IsLabel(e) || !qv::transwin::HasBox(e)) continue;
      const LONG color = MarkColor(wn, e);
      if (color == CLR_DEFAULT) {
        DrawNormal(hps, e);
      } else {
        DrawIn(hps, e, color, CLR_BACKGROUND);
      }
    }
  }
  if (Selectable(usItemSelected) && qv::transwin::HasBox(wn.dwDisplay[usItemSelected])) {
    DrawIn(hps, wn.dwDisplay[usItemSelected], SYSCLR_HILITEFOREGROUND, SYSCLR_HILITEBACKGROUND);
  }
  WinEndPaint(hps);
  fPartialPaint = FALSE;
}

bool EmptyBox(const RECTL& r) {
  return r.xRight <= r.xLeft || r.yTop <= r.yBottom;
}

void FullPaint(HWND hwnd, SHORT k) {
  using namespace qv::transwin;
  TRANSWIN& wn = Wn[k];
  const HPS hps = WinBeginPaint(hwnd, 0, nullptr);
  GpiErase(hps);
  FONTMETRICS fm{};
  GpiQueryFontMetrics(hps, sizeof fm, &fm);
  cxCaps = static_cast<SHORT>(fm.lEmInc);
  cyChar = static_cast<SHORT>(fm.lMaxBaselineExt);
  usVersesPainted = 0;
  RECTL w{};
  WinQueryWindowRect(hwnd, &w);
  const LONG right = w.xRight - kRightMargin;
  LONG x = kLabelX;
  // The first row sits one em increment, not one row, below the top margin.
  LONG y = w.yTop - cxCaps - kTopMargin;
  // The entries from `unreached` on are below the last row; they keep no
  // box of an earlier paint.
  USHORT unreached = wn.usWordsInArray;
  for (USHORT i = 0; i < wn.usWordsInArray; ++i) {
    DISPLAYED_WORD& e = wn.dwDisplay[i];
    unreached = i;
    if (e.fStartsVerse == 1 && x != kLabelX) {
      y -= cyChar;
      if (y < kBottomMargin) break;
      x = kLabelX;
      ++usVersesPainted;
    }
    unreached = static_cast<USHORT>(i + 1);
    e.rclPos = RECTL{x, y, right, w.yTop};
    if (std::strlen(e.szText) < 2) continue;
    WinDrawText(hps, -1, e.szText, &e.rclPos, 0, 0, DT_BOTTOM | DT_QUERYEXTENT);
    if (EmptyBox(e.rclPos) || e.rclPos.xRight > right) {
      e.rclPos.xRight = right;
      e.rclPos.xLeft = kContinuationX;
      e.rclPos.yBottom -= cyChar;
      if (e.rclPos.yBottom < kBottomMargin) {
        unreached = i;
        break;
      }
      e.rclPos.yTop -= cyChar;
      WinDrawText(hps, -1, e.szText, &e.rclPos, 0, 0, DT_BOTTOM | DT_QUERYEXTENT);
    }
    if (e.bHighlight == 1) {
      DrawIn(hps, e, CLR_RED, CLR_BACKGROUND);
    } else {
      DrawNormal(hps, e);
    }
    x = e.rclPos.xRight;
    y = e.rclPos.yBottom;
    if (IsLabel(e)) {
      const LONG color = MarkColor(wn, e);
      if (color != CLR_DEFAULT) DrawIn(hps, e, color, CLR_BACKGROUND);
    }
  }
  for (USHORT i = unreached; i < wn.usWordsInArray; ++i) wn.dwDisplay[i].rclPos = RECTL{};
  full_paint_due[k] = false;
  WinEndPaint(hps);
}

}  // namespace

namespace qv::transwin {

bool IsLabel(const DISPLAYED_WORD& entry) {
  return (entry.usWordNumber & kMarkerBits) == kMarkerBits;
}

bool HasBox(const DISPLAYED_WORD& entry) {
  return !EmptyBox(entry.rclPos);
}

USHORT LastShownVerse(SHORT k) {
  return k >= 0 && k < kNumSlots ? last_shown[k] : 0;
}

void SetLastShownVerse(SHORT k, USHORT verse) {
  if (k >= 0 && k < kNumSlots) last_shown[k] = verse;
}

void RequestFullPaint(SHORT k) {
  if (k >= 0 && k < kNumSlots) full_paint_due[k] = true;
}

bool FullPaintDue(SHORT k) {
  return k >= 0 && k < kNumSlots && full_paint_due[k];
}

bool ShowFailed(HWND hwnd, SHORT k, const char* what) {
  const USHORT previous = LastShownVerse(k);
  std::string text = "The text cannot be shown: ";
  text += what;
  text += previous != 0 ? "\nThe window stays at the verse it showed." : "";
  WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text.c_str(), "Error", 0,
                MB_OK | MB_WARNING | MB_MOVEABLE);
  if (previous == 0) {
    WinPostMsg(hwnd, UM_INITFAILED, 0, 0);
    return true;
  }
  TRANSWIN& wn = Wn[k];
  wn.usCurrVerse = previous;
  CHAPTER_TABLE at{};
  if (fnCnvtVerseToBook(hwnd, previous, &at) == 0 && wn.usCurrVerseChapter < Tr[k].sNumChapters) {
    wn.CurrVerseInfo = Tr[k].Ch[wn.usCurrVerseChapter];
  }
  WinSendMsg(wn.hwndVScroll, SBM_SETPOS, MPFROMSHORT(previous), 0);
  SendResetMsg(hwnd);
  return false;
}

MRESULT OnShowVerse(HWND hwnd, MPARAM mp1) {
  const SHORT k = SlotOf(hwnd);
  if (k < 0) return 0;
  TRANSWIN& wn = Wn[k];
  wn.usCurrVerse = SHORT1FROMMP(mp1);
  CHAPTER_TABLE at{};
  if (fnCnvtVerseToBook(hwnd, wn.usCurrVerse, &at) != 0) {
    ShowFailed(hwnd, k, "the verse is not in this translation.");
    return 0;
  }
  usChapterNumber = fnFindChapIndex(hwnd, at.bBook, at.bChapter);
  if (!CacheWithNext(hwnd, k, usChapterNumber)) {
    ShowFailed(hwnd, k, (std::string(wn.szBibleFilename) + " cannot be read.").c_str());
    return 0;
  }
  WinPostMsg(hwnd, UM_SETCURRVERSE, 0, 0);
  SendResetMsg(hwnd);
  return 0;
}

MRESULT OnSetCurrVerse(HWND hwnd) {
  const SHORT k = SlotOf(hwnd);
  if (k < 0) return 0;
  TRANSWIN& wn = Wn[k];
  if (fnCnvtVerseToBook(hwnd, wn.usCurrVerse, &wn.CurrVerseInfo) != 0 ||
      wn.usCurrVerseChapter >= Tr[k].sNumChapters) {
    ShowFailed(hwnd, k, "the verse is not in this translation.");
    return 0;
  }
  wn.CurrVerseInfo = Tr[k].Ch[wn.usCurrVerseChapter];
  const UCHAR book = wn.CurrVerseInfo.bBook;
  const UCHAR chapter = wn.CurrVerseInfo.bChapter;
  if (fnIsChapterLoaded(hwnd, book, chapter, 0) == 0) {
    usChapterNumber = BookChapToNumber(hwnd, book, chapter);
    if (!CacheWithNext(hwnd, k, usChapterNumber)) {
      ShowFailed(hwnd, k, (std::string(wn.szBibleFilename) + " cannot be read.").c_str());
      return 0;
    }
  }
  WinPostMsg(hwnd, UM_BUILDDISPLAY, 0, 0);
  return 0;
}

MRESULT OnBuildDisplay(HWND hwnd) {
  const SHORT k = SlotOf(hwnd);
  if (k < 0) return 0;
  TRANSWIN& wn = Wn[k];
  fPartialPaint = FALSE;
  usItemSelected = usOldItemSelected = kNoItem;
  RequestFullPaint(k);
  const USHORT verse = static_cast<USHORT>(wn.usCurrVerse - wn.CurrVerseInfo.usFirstVerse + 1);
  const USHORT kept = wn.usWordsInArray;
  std::memcpy(saved_entries, wn.dwDisplay, sizeof saved_entries);
  if (fnBuildDisplayArray(hwnd, wn.CurrVerseInfo.bBook, wn.CurrVerseInfo.bChapter, verse) != 0) {
    std::memcpy(wn.dwDisplay, saved_entries, sizeof saved_entries);
    wn.usWordsInArray = kept;
    const std::string what =
        std::string(wn.szBibleFilename) + " holds a chapter that cannot be laid out.";
    if (ShowFailed(hwnd, k, what.c_str())) return 0;
  } else {
    SetLastShownVerse(k, wn.usCurrVerse);
  }
  usChapterNumber = BookChapToNumber(hwnd, wn.CurrVerseInfo.bBook, wn.CurrVerseInfo.bChapter);
  WinSendMsg(wn.hwndVScroll, SBM_SETSCROLLBAR, MPFROMSHORT(wn.usCurrVerse),
             MPFROM2SHORT(1, static_cast<USHORT>(Tr[k].sNumVersesInBible + 1)));
  WinShowWindow(wn.hwndFrame, TRUE);
  WinSetFocus(HWND_DESKTOP, wn.hwndFrame);
  WinInvalidateRect(hwnd, nullptr, FALSE);
  return 0;
}

MRESULT OnPaint(HWND hwnd) {
  const SHORT k = SlotOf(hwnd);
  if (fFirstTime) {
    FirstPaint(hwnd);
  } else if (k < 0) {
    WinEndPaint(WinBeginPaint(hwnd, 0, nullptr));
  } else if (fPartialPaint && !FullPaintDue(k)) {
    PartialPaint(hwnd, k);
  } else {
    FullPaint(hwnd, k);
  }
  return 0;
}

}  // namespace qv::transwin

SHORT fnBuildDisplayArray(HWND hwnd, UCHAR bBook, UCHAR bChapter, USHORT usVerse) {
  const SHORT k = ResolveActiveLiveSlot(hwnd);
  if (k < 0) return 1;
  TRANSWIN& wn = Wn[k];
  const HWND client = wn.hwndClient;
  const SHORT s = fnFindChapter(client, bBook, bChapter);
  if (s < 0) return 1;
  std::memset(wn.dwDisplay, 0, sizeof wn.dwDisplay);
  const int limit = std::min<int>(wn.usNumDispRows * wn.usAvgWordsPerRow * 2, kLayoutLimit);
  Cursor at;
  if (!Enter(wn.aChapters[s], &at)) return 1;
  if (!FindStart(usVerse, &at)) {
    WriteDebug("ABEND:Verse not found in chapter", kModule, __LINE__);
    return -1;
  }
  WORDFLAGS flags{};
  int n = 0;
  while (n < limit) {
    USHORT value = at.values[at.pos];
    if (value == kEscape) {
      // The buffer holds zero values past the chapter, so the code and the
      // value after it can always be read.
      fnCreateSpecialStrings(at.values[++at.pos]);
      value = at.values[++at.pos];
    }
    if (value >= kEscape) SetFlags(value, &flags);
    if (flags.fMarker) {
      ++at.verse;
      EmitLabel(k, value, at, &wn.dwDisplay[n]);
      if (++n == limit) break;
      flags.fMarker = FALSE;
    } else if (value >= 1 && value <= kLastWordValue) {
      if (!EmitWord(client, value, &flags, at, &wn.dwDisplay[n])) return 1;
      if (++n == limit) break;
      flags = WORDFLAGS{};
    }
    if (++at.pos >= at.count) {
      const SHORT next = NextChapter(client, k, &at);
      if (next < 0) break;
      if (next > 0) return 1;
    }
  }
  wn.usWordsInArray = static_cast<USHORT>(n);
  return 0;
}

BOOL fnVerseInSearchList(HWND hwnd, UCHAR bBook, UCHAR bChapter, USHORT usVerse) {
  const SHORT k = ResolveActiveLiveSlot(hwnd);
  if (k < 0) return 1;
  const USHORT index = fnFindChapIndex(Wn[k].hwndClient, bBook, bChapter);
  if (index >= Tr[k].sNumChapters || Sr.paSearchList == nullptr) return FALSE;
  USHORT verse = static_cast<USHORT>(usVerse + Tr[k].Ch[index].usFirstVerse - 1);
  // The list numbers the verses of the translation it was searched in.
  if (!qv::SlotShowsSearched(k)) {
    const TRANSLATION* searched = qv::SearchedTranslation();
    verse = searched != nullptr ? qv::CarryVerse(Tr[k], verse, *searched) : USHORT{0};
    if (verse == 0) return FALSE;
  }
  for (USHORT i = 0; i < Sr.usVersesInSearchList; ++i) {
    if (Sr.paSearchList[i] == verse) return TRUE;
  }
  return FALSE;
}
