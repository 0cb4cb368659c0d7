// Cascade Windows (command 23) and Tile Windows (command 24): the open
// translation windows and a shown results window are moved and sized inside
// the main client; stacking order, focus and contents stay as they are.
#include "shell/arrange.h"

#include <algorithm>
#include <cstring>

#include "search/search.h"
#include "shell/program.h"
#include "shell/shell.h"
#include "textstore/state.h"

namespace {

constexpr LONG kCascadeMargin = 10;  // from the client's left and top edges
constexpr LONG kCascadeStepX = 21;
constexpr LONG kCascadeStepY = 23;
constexpr LONG kCascadeMinCx = 300;
constexpr LONG kCascadeMinCy = 200;
constexpr ULONG kMoveAndSize = SWP_MOVE | SWP_SIZE;

bool FrameExists(HWND frame) {
  return frame != NULLHANDLE && WinIsWindow(0, frame);
}

void Place(HWND frame, LONG x, LONG y, LONG cx, LONG cy) {
  WinSetWindowPos(frame, NULLHANDLE, x, y, cx, cy, kMoveAndSize);
}

RECTL ClientRect(HWND hwnd) {
  RECTL r{};
  WinQueryWindowRect(hwnd, &r);
  return r;
}

}  // namespace

SHORT CountWindow(WINDOWPOS* wp) {
  std::memset(wp, 0, sizeof *wp);
  SHORT n = 0;
  for (const TRANSWIN& wn : qv::Slots().Wn) {
    if (!FrameExists(wn.hwndFrame)) continue;
    wp->hwndTr[n] = wn.hwndFrame;
    RECTL rcl{};
    WinQueryWindowRect(wn.hwndFrame, &rcl);
    wp->rclTr[n] = rcl;
    ++n;
  }
  if (FrameExists(qv::Slots().Sr.hwndListFrame) &&
      WinIsWindowVisible(qv::Slots().Sr.hwndListFrame)) {
    wp->hwndSR = qv::Slots().Sr.hwndListFrame;
    RECTL rcl{};
    WinQueryWindowRect(qv::Slots().Sr.hwndListFrame, &rcl);
    wp->rclSR = rcl;
  }
  wp->sFound = n;
  return 0;
}

// Each window 21 units right of and 23 below the one before, all of one
// size: two thirds of the client, at least 300 by 200 (so a small client's
// cascade reaches past its edges).
SHORT CascadeWindows(HWND hwnd) {
  WINDOWPOS wp;
  CountWindow(&wp);
  const RECTL r = ClientRect(hwnd);
  LONG x = r.xLeft + kCascadeMargin;
  const LONG cx = std::max(r.xRight * 2 / 3, kCascadeMinCx);
  const LONG cy = std::max(r.yTop * 2 / 3, kCascadeMinCy);
  LONG y = r.yTop - kCascadeMargin - cy;
  for (int i = 0; i < kNumSlots; ++i) {
    const HWND frame = wp.hwndTr[i];  // read by value: the record is packed
    if (frame == NULLHANDLE) break;
    Place(frame, x, y, cx, cy);
    x += kCascadeStepX;
    y -= kCascadeStepY;
  }
  if (wp.hwndSR != NULLHANDLE) Place(wp.hwndSR, x, y, cx, cy);
  return 0;
}

// The translation windows side by side in equal widths; a shown results
// window takes the lower half and leaves them the upper half.
SHORT TileWindows(HWND hwnd) {
  WINDOWPOS wp;
  CountWindow(&wp);
  const RECTL r = ClientRect(hwnd);
  LONG bottom = r.yBottom;
  LONG cy = r.yTop;
  if (wp.hwndSR != NULLHANDLE) {
    Place(wp.hwndSR, 0, 0, r.xRight, r.yTop / 2);
    bottom = r.yTop / 2;
    cy = r.yTop / 2;
  }
  if (wp.sFound <= 0) return 0;
  const LONG cx = r.xRight / wp.sFound;
  for (SHORT i = 0; i < wp.sFound; ++i) Place(wp.hwndTr[i], cx * i, bottom, cx, cy);
  return 0;
}
