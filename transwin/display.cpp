// Showing a verse: caching its chapter and the next, laying the text out
// into display entries from that verse on, the two highlight tests, and
// the three ways of painting.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <utility>

#include "search/search.h"
#include "shell/shell.h"
#include "textstore/textstore.h"
#include "transwin/handlers.h"
#include "transwin/instep.h"
#include "transwin/transwin.h"

namespace {

using qv::transwin::ChapterText;
using qv::transwin::VersePlace;

constexpr char kModule[] = "DISPLAY";
constexpr int kLayoutLimit = kDisplayEntries - 1;

// Caches chapter index c and, when there is one, the chapter after it.
bool CacheWithNext(HWND hwnd, SHORT k, USHORT c) {
  if (fnLoadChapter(hwnd, c) != 0) return false;
  return qv::Slots().Tr[k].sNumChapters <= c + 1 ||
         fnLoadChapter(hwnd, static_cast<USHORT>(c + 1)) == 0;
}

// ---- the verse carried from UM_SHOWVERSE to the layout ----------------------------

// Finds verse v in slot k's chapter table; false when it is none of the
// translation's verses.
bool PlaceVerse(HWND hwnd, SHORT k, USHORT v, VersePlace* at) {
  CHAPTER_TABLE where{};
  if (fnCnvtVerseToBook(hwnd, v, &where) != 0) return false;
  // The conversion notes the chapter index as the window's current one.
  const USHORT index = qv::Slots().Wn[k].usCurrVerseChapter;
  if (index >= qv::Slots().Tr[k].sNumChapters) return false;
  *at = VersePlace{v, index, qv::Slots().Tr[k].Ch[index]};
  return true;
}

// The place kept in the window's record: its one writer.
void KeepPlace(TRANSWIN& wn, const VersePlace& at) {
  wn.usCurrVerse = at.verse;
  wn.usCurrVerseChapter = at.chapter_index;
  wn.CurrVerseInfo = at.chapter;
}

bool SameChapter(const CHAPTER_TABLE& a, const CHAPTER_TABLE& b) {
  return a.bBook == b.bBook && a.bChapter == b.bChapter;
}

// The place the window's record holds. The chapter is CurrVerseInfo's; its
// index is usCurrVerseChapter unless the record's two disagree.
VersePlace CarriedPlace(HWND hwnd, SHORT k) {
  const TRANSWIN& wn = qv::Slots().Wn[k];
  VersePlace at{wn.usCurrVerse, wn.usCurrVerseChapter, wn.CurrVerseInfo};
  if (at.chapter_index >= qv::Slots().Tr[k].sNumChapters ||
      !SameChapter(qv::Slots().Tr[k].Ch[at.chapter_index], at.chapter)) {
    at.chapter_index = BookChapToNumber(hwnd, at.chapter.bBook, at.chapter.bChapter);
  }
  return at;
}

// The cache slot of chapter-table entry `index` (`ch`), read into the
// cache when it is not there; -1 when it cannot be.
SHORT CacheSlotOf(HWND client, USHORT index, const CHAPTER_TABLE& ch) {
  const SHORT s = fnFindChapter(client, ch.bBook, ch.bChapter);
  if (s >= 0 || fnLoadChapter(client, index) != 0) return s;
  return fnFindChapter(client, ch.bBook, ch.bChapter);
}

// ---- the layout bound to a slot ----------------------------------------------------

// Whether absolute verse `verse` of slot k's translation is in the result
// list (which numbers the verses of the translation it was searched in).
bool VerseInResults(SHORT k, USHORT verse) {
  if (qv::Slots().Sr.paSearchList == nullptr) return false;
  if (!qv::SlotShowsSearched(k)) {
    const TRANSLATION* searched = qv::SearchedTranslation();
    verse = searched != nullptr ? qv::CarryVerse(qv::Slots().Tr[k], verse, *searched) : USHORT{0};
    if (verse == 0) return false;
  }
  for (USHORT i = 0; i < qv::Slots().Sr.usVersesInSearchList; ++i) {
    if (qv::Slots().Sr.paSearchList[i] == verse) return true;
  }
  return false;
}

// What slot k's layout reads: its chapter cache, its concordance index and
// the last search, through the text store's operations on its window.
class SlotText final : public qv::transwin::LayoutSource {
 public:
  explicit SlotText(SHORT k) : k_(k), client_(qv::Slots().Wn[k].hwndClient) {}

  // The chapter the layout starts in.
  void Enter(const ChapterText& text) { chapter_ = text; }

  bool NextChapter(USHORT index, ChapterText* text) override {
    const SHORT s = CacheSlotOf(client_, index, qv::Slots().Tr[k_].Ch[index]);
    if (s < 0 || !qv::transwin::TextOfCachedChapter(qv::Slots().Wn[k_].aChapters[s], text))
      return false;
    chapter_ = *text;
    return true;
  }

  bool WordText(USHORT value, WORDFLAGS* flags, CHAR* text) override {
    USHORT verse = 0;  // not changed: the marker flag is clear
    return fnConvertWordNum(client_, value, flags, &verse, text) == 0;
  }

  bool IsHit(USHORT value, USHORT verse) override {
    if (qv::Slots().Sr.usNumWordsToHighlight == 0 || qv::Slots().Sr.usVersesInSearchList == 0)
      return false;
    if (qv::Slots().Sr.usNumPhraseWords != 0) return IsPhraseHit(value, verse);
    return fnStrInHighlightList(client_, value) && VerseInResults(k_, verse);
  }

 private:
  // A phrase's words are hits only where the phrase stands: the marks of
  // each result verse, found in the chapter the layout reads when it enters
  // the verse (it asks for the words in reading order).
  bool IsPhraseHit(USHORT value, USHORT verse) {
    if (verse != phrase_verse_) {
      phrase_verse_ = verse;
      phrase_ = VerseInResults(k_, verse)
                    ? fnPhraseMarks(client_, qv::transwin::VerseValues(chapter_, verse))
                    : qv::PhraseMarks();
    }
    return phrase_.Next(value);
  }

  SHORT k_;
  HWND client_;
  ChapterText chapter_;
  USHORT phrase_verse_ = 0;
  qv::PhraseMarks phrase_;
};

// fnBuildDisplayArray's work for slot k from place `at`, whose chapter is
// in cache slot s: 0 done, 1 a chapter or a word failed, -1 the verse not
// found.
SHORT LayOutSlot(SHORT k, const VersePlace& at, SHORT s) {
  TRANSWIN& wn = qv::Slots().Wn[k];
  const std::span<DISPLAYED_WORD> out(wn.dwDisplay);
  ChapterText text;
  if (!qv::transwin::TextOfCachedChapter(wn.aChapters[s], &text)) {
    std::memset(out.data(), 0, out.size_bytes());
    return 1;
  }
  const int limit = std::min<int>(wn.usNumDispRows * wn.usAvgWordsPerRow * 2, kLayoutLimit);
  SlotText source(k);
  source.Enter(text);
  const qv::transwin::LayoutOutcome laid = qv::transwin::LayOutText(
      qv::Slots().Tr[k], text, at, source, static_cast<size_t>(limit), out);
  switch (laid.end) {
    case qv::transwin::LayoutEnd::kDone:
      wn.usWordsInArray = laid.entries;
      return 0;
    case qv::transwin::LayoutEnd::kVerseNotFound:
      WriteDebug("ABEND:Verse not found in chapter", kModule, __LINE__);
      return -1;
    case qv::transwin::LayoutEnd::kFailed:
      break;
  }
  return 1;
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
  qv::Transwin().fFirstTime = FALSE;
  WinShowWindow(WinQueryWindow(hwnd, QW_PARENT), TRUE);
  WinInvalidateRect(hwnd, nullptr, FALSE);
}

bool Selectable(USHORT i) {
  return i != kNoItem && i < kDisplayEntries;
}

void PartialPaint(HWND hwnd, SHORT k) {
  const TRANSWIN& wn = qv::Slots().Wn[k];
  const HPS hps = WinBeginPaint(hwnd, 0, nullptr);
  GpiSetBackMix(hps, BM_OVERPAINT);
  if (Selectable(qv::Transwin().usOldItemSelected)) {
    const DISPLAYED_WORD& old = wn.dwDisplay[qv::Transwin().usOldItemSelected];
    if (qv::transwin::IsLabel(old)) {
      qv::Transwin().fUpdateMarkers = TRUE;
    } else if (qv::transwin::HasBox(old)) {
      DrawNormal(hps, old);
    }
  }
  if (qv::Transwin().fUpdateMarkers) {
    qv::Transwin().fUpdateMarkers = FALSE;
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
  if (Selectable(qv::Transwin().usItemSelected) &&
      qv::transwin::HasBox(wn.dwDisplay[qv::Transwin().usItemSelected])) {
    DrawIn(hps, wn.dwDisplay[qv::Transwin().usItemSelected], SYSCLR_HILITEFOREGROUND,
           SYSCLR_HILITEBACKGROUND);
  }
  WinEndPaint(hps);
  qv::Transwin().fPartialPaint = FALSE;
}

void FullPaint(HWND hwnd, SHORT k) {
  using namespace qv::transwin;
  TRANSWIN& wn = qv::Slots().Wn[k];
  const HPS hps = WinBeginPaint(hwnd, 0, nullptr);
  GpiErase(hps);
  FONTMETRICS fm{};
  GpiQueryFontMetrics(hps, sizeof fm, &fm);
  qv::Transwin().cxCaps = static_cast<SHORT>(fm.lEmInc);
  qv::Transwin().cyChar = static_cast<SHORT>(fm.lMaxBaselineExt);
  RowGeometry rows{RECTL{}, qv::Transwin().cxCaps, qv::Transwin().cyChar};
  WinQueryWindowRect(hwnd, &rows.window);
  const std::span<DISPLAYED_WORD> entries(wn.dwDisplay, wn.usWordsInArray);
  const Placement placed = PlaceEntries(entries, rows, [hps](const char* text, RECTL* rcl) {
    WinDrawText(hps, -1, text, rcl, 0, 0, DT_BOTTOM | DT_QUERYEXTENT);
  });
  qv::Transwin().usVersesPainted = placed.verses_on_new_rows;
  for (const DISPLAYED_WORD& e : entries.first(placed.reached)) {
    if (strnlen(e.szText, sizeof e.szText) < 2) continue;  // takes no room, draws nothing
    if (e.bHighlight == 1) {
      DrawIn(hps, e, CLR_RED, CLR_BACKGROUND);
    } else {
      DrawNormal(hps, e);
    }
    if (IsLabel(e)) {
      const LONG color = MarkColor(wn, e);
      if (color != CLR_DEFAULT) DrawIn(hps, e, color, CLR_BACKGROUND);
    }
  }
  qv::Transwin().full_paint_due[k] = false;
  WinEndPaint(hps);
}

}  // namespace

namespace qv::transwin {

bool PlaceIsCurrent(SHORT k) {
  const TRANSWIN& wn = qv::Slots().Wn[k];
  const TRANSLATION& tr = qv::Slots().Tr[k];
  const int c = wn.usCurrVerseChapter;
  const USHORT v = wn.usCurrVerse;
  if (c >= tr.sNumChapters || v == 0 || static_cast<int>(v) > tr.sNumVersesInBible + 1) {
    return false;
  }
  if (std::memcmp(&tr.Ch[c], &wn.CurrVerseInfo, sizeof wn.CurrVerseInfo) != 0) return false;
  return tr.Ch[c].usFirstVerse <= v && (c + 1 >= tr.sNumChapters || v < tr.Ch[c + 1].usFirstVerse);
}

USHORT LastShownVerse(SHORT k) {
  return k >= 0 && k < kNumSlots ? qv::Transwin().last_shown[k] : 0;
}

void SetLastShownVerse(SHORT k, USHORT verse) {
  if (k >= 0 && k < kNumSlots) qv::Transwin().last_shown[k] = verse;
}

void RequestFullPaint(SHORT k) {
  if (k >= 0 && k < kNumSlots) qv::Transwin().full_paint_due[k] = true;
}

bool FullPaintDue(SHORT k) {
  return k >= 0 && k < kNumSlots && qv::Transwin().full_paint_due[k];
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
  TRANSWIN& wn = qv::Slots().Wn[k];
  VersePlace at;
  if (PlaceVerse(hwnd, k, previous, &at)) {
    KeepPlace(wn, at);
  } else {
    wn.usCurrVerse = previous;
  }
  WinSendMsg(wn.hwndVScroll, SBM_SETPOS, MPFROMSHORT(previous), 0);
  SendResetMsg(hwnd);
  return false;
}

// The verse is placed once here; UM_SETCURRVERSE and UM_BUILDDISPLAY take
// the place from the window's record. A move the user made leads the
// windows kept in step; a follow leads no one (how).
MRESULT OnShowVerse(HWND hwnd, USHORT verse, ULONG how) {
  const SHORT k = SlotOf(hwnd);
  if (k < 0) return 0;
  TRANSWIN& wn = qv::Slots().Wn[k];
  WindowsInStep().following[k] = how == kShowFollow;
  wn.usCurrVerse = verse;
  VersePlace at;
  if (!PlaceVerse(hwnd, k, wn.usCurrVerse, &at)) {
    ShowFailed(hwnd, k, "the verse is not in this translation.");
    return 0;
  }
  qv::Transwin().usChapterNumber = at.chapter_index;
  if (!CacheWithNext(hwnd, k, at.chapter_index)) {
    ShowFailed(hwnd, k, (std::string(wn.szBibleFilename) + " cannot be read.").c_str());
    return 0;
  }
  KeepPlace(wn, at);
  WinPostMsg(hwnd, UM_SETCURRVERSE, 0, 0);
  if (how == kShowMove) LeadOthers(k);
  SendResetMsg(hwnd);
  return 0;
}

MRESULT OnSetCurrVerse(HWND hwnd) {
  const SHORT k = SlotOf(hwnd);
  if (k < 0) return 0;
  TRANSWIN& wn = qv::Slots().Wn[k];
  VersePlace at = CarriedPlace(hwnd, k);
  // A verse set since UM_SHOWVERSE (without one) is placed anew.
  if (!PlaceIsCurrent(k)) {
    if (!PlaceVerse(hwnd, k, wn.usCurrVerse, &at)) {
      ShowFailed(hwnd, k, "the verse is not in this translation.");
      return 0;
    }
    KeepPlace(wn, at);
  }
  // Normally cached by UM_SHOWVERSE; so this loads nothing.
  if (fnIsChapterLoaded(hwnd, at.chapter.bBook, at.chapter.bChapter, 0) == 0) {
    qv::Transwin().usChapterNumber = at.chapter_index;
    if (!CacheWithNext(hwnd, k, at.chapter_index)) {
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
  TRANSWIN& wn = qv::Slots().Wn[k];
  qv::Transwin().fPartialPaint = FALSE;
  qv::Transwin().usItemSelected = qv::Transwin().usOldItemSelected = kNoItem;
  RequestFullPaint(k);
  const VersePlace at = CarriedPlace(hwnd, k);
  std::string fault;
  // The chapter UM_SHOWVERSE cached is read again when it has left the
  // cache since: a layout that runs across more chapters than the cache
  // holds empties it, and shows queued behind that one find theirs gone.
  if (const SHORT s = CacheSlotOf(hwnd, at.chapter_index, at.chapter); s < 0) {
    fault = std::string(wn.szBibleFilename) + " cannot be read.";
  } else {
    const USHORT kept = wn.usWordsInArray;
    // The layout before the rebuild, put back when the rebuild fails.
    DISPLAYED_WORD saved_entries[kDisplayEntries];
    std::memcpy(saved_entries, wn.dwDisplay, sizeof saved_entries);
    if (LayOutSlot(k, at, s) != 0) {
      std::memcpy(wn.dwDisplay, saved_entries, sizeof saved_entries);
      wn.usWordsInArray = kept;
      fault = std::string(wn.szBibleFilename) + " holds a chapter that cannot be laid out.";
    }
  }
  if (fault.empty()) {
    SetLastShownVerse(k, wn.usCurrVerse);
  } else if (ShowFailed(hwnd, k, fault.c_str())) {
    return 0;
  }
  // The place is the one laid out, or the one gone back to.
  qv::Transwin().usChapterNumber = CarriedPlace(hwnd, k).chapter_index;
  WinSendMsg(wn.hwndVScroll, SBM_SETSCROLLBAR, MPFROMSHORT(wn.usCurrVerse),
             MPFROM2SHORT(1, static_cast<USHORT>(qv::Slots().Tr[k].sNumVersesInBible + 1)));
  WinShowWindow(wn.hwndFrame, TRUE);
  // A window following another's move leaves the focus with the one moved.
  if (!std::exchange(WindowsInStep().following[k], false)) WinSetFocus(HWND_DESKTOP, wn.hwndFrame);
  WinInvalidateRect(hwnd, nullptr, FALSE);
  return 0;
}

MRESULT OnPaint(HWND hwnd) {
  const SHORT k = SlotOf(hwnd);
  if (qv::Transwin().fFirstTime) {
    FirstPaint(hwnd);
  } else if (k < 0) {
    WinEndPaint(WinBeginPaint(hwnd, 0, nullptr));
  } else if (qv::Transwin().fPartialPaint && !FullPaintDue(k)) {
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
  const HWND client = qv::Slots().Wn[k].hwndClient;
  const SHORT s = fnFindChapter(client, bBook, bChapter);
  if (s < 0) return 1;
  const USHORT first = qv::Slots().Wn[k].aChapters[s].usFirstVerse;
  const VersePlace at{static_cast<USHORT>(first + usVerse - 1),
                      BookChapToNumber(client, bBook, bChapter),
                      CHAPTER_TABLE{bBook, bChapter, first, 0}};
  return LayOutSlot(k, at, s);
}

BOOL fnVerseInSearchList(HWND hwnd, UCHAR bBook, UCHAR bChapter, USHORT usVerse) {
  const SHORT k = ResolveActiveLiveSlot(hwnd);
  if (k < 0) return 1;
  const USHORT index = fnFindChapIndex(qv::Slots().Wn[k].hwndClient, bBook, bChapter);
  if (index >= qv::Slots().Tr[k].sNumChapters) return FALSE;
  return VerseInResults(
      k, static_cast<USHORT>(usVerse + qv::Slots().Tr[k].Ch[index].usFirstVerse - 1));
}
