// Translation windows kept in step: the follow rule over two translations'
// tables, the lead of a moved window, and the Navigate menu's check item.
#include "transwin/instep.h"

#include <algorithm>

#include "resources/ids.h"
#include "search/search.h"
#include "shell/shell.h"
#include "transwin/transwin.h"

namespace qv::transwin {
namespace {

bool Shown(HWND frame) {
  return frame != NULLHANDLE && WinIsWindow(0, frame) && WinIsWindowVisible(frame);
}

// The first verse of the chapter of `from` that holds `verse`; 0 when
// the verse lies before the first chapter.
USHORT ChapterStart(const TRANSLATION& from, USHORT verse) {
  const CHAPTER_TABLE* first = from.Ch;
  const CHAPTER_TABLE* last = from.Ch + std::clamp<int>(from.sNumChapters, 0, kMaxChapters);
  const CHAPTER_TABLE* at = std::upper_bound(
      first, last, verse, [](USHORT v, const CHAPTER_TABLE& c) { return v < c.usFirstVerse; });
  return at == first ? USHORT{0} : std::prev(at)->usFirstVerse;
}

}  // namespace

InStep& WindowsInStep() {
  return qv::Transwin().in_step;
}

USHORT FollowVerse(const TRANSLATION& from, USHORT verse, const TRANSLATION& to) {
  if (verse == 0 || verse >= from.sNumVersesInBible) return 0;
  // Back verse by verse while `to` has the chapter (it is shorter there),
  // back a whole chapter where it lacks the chapter's first verse too.
  for (USHORT v = verse; v != 0;) {
    if (const USHORT carried = CarryVerse(from, v, to); carried != 0) return carried;
    const USHORT start = ChapterStart(from, v);
    if (start == 0 || start > v) return 0;
    if (v != start && CarryVerse(from, start, to) != 0) {
      --v;
    } else {
      v = static_cast<USHORT>(start - 1);
    }
  }
  return 0;
}

void LeadOthers(SHORT k) {
  if (!WindowsInStep().on || k < 0 || k >= kNumSlots || qv::Slots().Wn[k].fActive != 1) return;
  qv::Slots().sActiveTransOffset = k;
  const USHORT verse = qv::Slots().Wn[k].usCurrVerse;
  for (SHORT j = 0; j < kNumSlots; ++j) {
    if (j == k || qv::Slots().Wn[j].fActive != 1 || !Shown(qv::Slots().Wn[j].hwndFrame)) continue;
    const USHORT v = FollowVerse(qv::Slots().Tr[k], verse, qv::Slots().Tr[j]);
    if (v == 0) continue;
    qv::Slots().Wn[j].usCurrVerse = v;
    WinPostMsg(qv::Slots().Wn[j].hwndClient, UM_SHOWVERSE, MPFROMSHORT(v),
               MPFROMLONG(qv::kShowFollow));
  }
}

USHORT OpeningVerse(SHORT k) {
  const SHORT lead = qv::Slots().sActiveTransOffset;
  if (!WindowsInStep().on || lead == k || lead < 0 || lead >= kNumSlots ||
      qv::Slots().Wn[lead].fActive != 1) {
    return 0;
  }
  return FollowVerse(qv::Slots().Tr[lead], qv::Slots().Wn[lead].usCurrVerse, qv::Slots().Tr[k]);
}

void ToggleWindowsInStep(HWND hwnd) {
  WindowsInStep().on = !WindowsInStep().on;
  SendResetMsg(hwnd);
}

void ShowInStepCheck(HWND menu) {
  WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(IDM_KEEPINSTEP, TRUE),
             MPFROM2SHORT(MIA_CHECKED, WindowsInStep().on ? MIA_CHECKED : 0));
}

}  // namespace qv::transwin
