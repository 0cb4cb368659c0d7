// Sliders, the read-only kind that shows progress: a count of increments and
// the arm's position among them. The position always lies on the shaft.

#include <algorithm>

#include "platform/core/pm_dlg.h"
#include "platform/core/pm_internal.h"
#include "platform/core/pm_registry.h"
#include "platform/core/pm_win.h"
#include "platform/core/win_controls.h"

namespace pm::internal {
namespace {

// A new slider's state is all zero: one increment, the arm at 0.
MRESULT OnSetInfo(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  ControlState* s = ControlOf(hwnd);
  if (s == nullptr) return FALSE;
  const USHORT attribute = SHORT1FROMMP(mp1);
  const LONG value = SHORT1FROMMP(mp2);
  LONG last = s->last;
  LONG arm = s->value;
  if (attribute == SMA_SHAFTINCREMENTS) {
    if (value < 1) return FALSE;
    last = value - 1;
  } else if (attribute == SMA_SLIDERARMPOSITION && SHORT2FROMMP(mp1) == SMA_INCREMENTVALUE) {
    arm = value;
  } else {
    return FALSE;
  }
  arm = std::clamp<LONG>(arm, 0, last);
  if (last == s->last && arm == s->value) return TRUE;
  s->first = 0;
  s->last = last;
  s->value = arm;
  AnnounceControlChange(hwnd);
  return TRUE;
}

MRESULT OnQueryInfo(HWND hwnd, MPARAM mp1) {
  const ControlState s = ControlStateOf(hwnd);
  if (SHORT1FROMMP(mp1) == SMA_SHAFTINCREMENTS) return MRFROMSHORT(static_cast<USHORT>(s.last + 1));
  if (SHORT1FROMMP(mp1) == SMA_SLIDERARMPOSITION) return MRFROMSHORT(static_cast<USHORT>(s.value));
  return 0;
}

}  // namespace

MRESULT SliderWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case SLM_SETSLIDERINFO:
      return OnSetInfo(hwnd, mp1, mp2);
    case SLM_QUERYSLIDERINFO:
      return OnQueryInfo(hwnd, mp1);
    default:
      return ControlDefProc(hwnd, msg, mp1, mp2);
  }
}

}  // namespace pm::internal
