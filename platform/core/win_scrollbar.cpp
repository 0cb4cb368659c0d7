// Scroll bars: a range and a slider position, unsigned 16-bit values. The
// position always lies inside the range.

#include <algorithm>

#include "platform/core/pm_dlg.h"
#include "platform/core/pm_internal.h"
#include "platform/core/pm_registry.h"
#include "platform/core/pm_win.h"
#include "platform/core/win_controls.h"

namespace pm::internal {
namespace {

// The range may run backwards, and std::clamp needs low <= high, so the ends are sorted first:
// with first 100 and last 0, position 150 becomes 100. An unchanged position is not announced.
void PlaceSlider(HWND hwnd, ControlState& s, USHORT position) {
  const LONG low = std::min(s.first, s.last);
  const LONG high = std::max(s.first, s.last);
  const LONG clamped = std::clamp<LONG>(position, low, high);
  if (clamped == s.value) return;
  s.value = clamped;
  AnnounceControlChange(hwnd);
}

// mp1 = position, mp2 = MPFROM2SHORT(first, last).
MRESULT OnSetScrollBar(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  ControlState* s = ControlOf(hwnd);
  if (s == nullptr) return FALSE;
  const LONG first = SHORT1FROMMP(mp2);
  const LONG last = SHORT2FROMMP(mp2);
  // The new range must be stored before PlaceSlider runs, since that clamps to it. A call that
  // changes both range and position announces twice.
  if (s->first != first || s->last != last) {
    s->first = first;
    s->last = last;
    AnnounceControlChange(hwnd);
  }
  PlaceSlider(hwnd, *s, SHORT1FROMMP(mp1));
  return TRUE;
}

MRESULT OnSetPos(HWND hwnd, MPARAM mp1) {
  ControlState* s = ControlOf(hwnd);
  if (s == nullptr) return FALSE;
  PlaceSlider(hwnd, *s, SHORT1FROMMP(mp1));
  return TRUE;
}

// mp1 carries both numbers, visible part in the low half and total in the high half. Unlike a
// position, they are announced even when unchanged.
MRESULT OnSetThumbSize(HWND hwnd, MPARAM mp1) {
  ControlState* s = ControlOf(hwnd);
  if (s == nullptr) return FALSE;
  s->thumb_visible = SHORT1FROMMP(mp1);
  s->thumb_total = SHORT2FROMMP(mp1);
  AnnounceControlChange(hwnd);
  return TRUE;
}

}  // namespace

MRESULT ScrollBarWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case SBM_SETSCROLLBAR:
      return OnSetScrollBar(hwnd, mp1, mp2);
    case SBM_SETPOS:
      return OnSetPos(hwnd, mp1);
    case SBM_QUERYPOS:
      // The setters store only values taken from 16-bit halves, so the narrowing here and in the
      // range query loses nothing.
      return MRFROMSHORT(static_cast<USHORT>(ControlStateOf(hwnd).value));
    case SBM_QUERYRANGE: {
      const ControlState s = ControlStateOf(hwnd);
      return MRFROM2SHORT(static_cast<USHORT>(s.first), static_cast<USHORT>(s.last));
    }
    case SBM_SETTHUMBSIZE:
      return OnSetThumbSize(hwnd, mp1);
    default:
      return ControlDefProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm::internal
