// Where frames open: the main frame on the screen, a child frame in its
// parent's area, the old screen's default places scaled to today's and
// measured from the top, and child frames that keep their distance from the
// main client's top.
#include <algorithm>
#include <iterator>

#include "platform/core/pm_backend.h"
#include "shell/saveapp.h"
#include "shell/shell.h"
#include "textstore/state.h"

namespace qv {
namespace {

// The smallest main frame.
constexpr LONG kMinCx = 320;
constexpr LONG kMinCy = 240;
// The screen the old default places were made for.
constexpr long long kOldScreenCx = 640;
constexpr long long kOldScreenCy = 480;

bool IsEmpty(const RECTL& rcl) {
  return rcl.xLeft == 0 && rcl.yBottom == 0 && rcl.xRight == 0 && rcl.yTop == 0;
}

// 64-bit: the saved values are whatever the file held.
long long Span(LONG low, LONG high) {
  return 0LL + high - low;
}

LONG ToLong(long long v) {
  return static_cast<LONG>(std::clamp<long long>(v, INT32_MIN, INT32_MAX));
}

// A length within minimum..room, the minimum winning where the room is smaller.
long long FitLength(long long length, long long room, long long minimum) {
  return std::max(std::min(length, room), minimum);
}

// A position along one axis of the area: inside it, or at the area's far
// edge minus the length (the near edge for x) when the length is larger.
long long FitPosition(long long at, long long length, long long room, bool keep_far_edge) {
  if (length > room) return keep_far_edge ? room - length : 0;
  return std::clamp<long long>(at, 0, room - length);
}

}  // namespace

FramePlace PlaceMainFrame(RECTL saved, RECTL available) {
  const long long avail_cx = std::max<long long>(0, Span(available.xLeft, available.xRight));
  const long long avail_cy = std::max<long long>(0, Span(available.yBottom, available.yTop));
  long long x = 0, y = 0, w = 0, h = 0;
  if (IsEmpty(saved)) {
    // A first run: centred, as a window of today opens.
    w = std::min(avail_cx, std::max<long long>(kMinCx, avail_cx * 2 / 3));
    h = std::min(avail_cy, std::max<long long>(kMinCy, avail_cy * 2 / 3));
    x = (avail_cx - w) / 2;
    y = (avail_cy - h) / 2;
  } else {
    // The main frame never goes beyond the available part: its minimum
    // gives way to a smaller screen.
    w = std::clamp(Span(saved.xLeft, saved.xRight), std::min<long long>(kMinCx, avail_cx),
                   avail_cx);
    h = std::clamp(Span(saved.yBottom, saved.yTop), std::min<long long>(kMinCy, avail_cy),
                   avail_cy);
    x = std::clamp<long long>(0LL + saved.xLeft - available.xLeft, 0, avail_cx - w);
    y = std::clamp<long long>(0LL + saved.yBottom - available.yBottom, 0, avail_cy - h);
  }
  return FramePlace{ToLong(available.xLeft + x), ToLong(available.yBottom + y), ToLong(w),
                    ToLong(h)};
}

FramePlace FitFrame(RECTL rcl, Extent area, Extent minimum) {
  const long long room_cx = std::max<LONG>(area.cx, 0);
  const long long room_cy = std::max<LONG>(area.cy, 0);
  const long long w = FitLength(Span(rcl.xLeft, rcl.xRight), room_cx, minimum.cx);
  const long long h = FitLength(Span(rcl.yBottom, rcl.yTop), room_cy, minimum.cy);
  const long long x = FitPosition(rcl.xLeft, w, room_cx, false);
  // y counts upwards: a frame taller than the area keeps its top edge.
  const long long y = FitPosition(rcl.yBottom, h, room_cy, true);
  return FramePlace{ToLong(x), ToLong(y), ToLong(w), ToLong(h)};
}

FramePlace ScaleFromOldScreen(FramePlace old, Extent area) {
  const long long cx = std::max<LONG>(area.cx, 0);
  const long long cy = std::max<LONG>(area.cy, 0);
  return FramePlace{ToLong(old.x * cx / kOldScreenCx), ToLong(old.y * cy / kOldScreenCy),
                    ToLong(old.cx * cx / kOldScreenCx), ToLong(old.cy * cy / kOldScreenCy)};
}

FramePlace DefaultPlaceUnderTop(FramePlace old, Extent area, Extent minimum) {
  FramePlace place = ScaleFromOldScreen(old, area);
  place.cx = std::max(place.cx, minimum.cx);
  place.cy = std::max(place.cy, minimum.cy);
  place.y = ToLong(0LL + std::max<LONG>(area.cy, 0) - place.y - place.cy);
  return place;
}

Extent ChildFrameAround(HWND frame, Extent client) {
  const pm::FrameMetrics& m = pm::CurrentFrameMetrics();
  const auto has = [frame](USHORT id) { return WinWindowFromID(frame, id) != NULLHANDLE; };
  LONG cx = client.cx + 2 * m.border;
  LONG cy = client.cy + 2 * m.border;
  if (has(FID_TITLEBAR)) cy += m.title_cy_child;
  if (has(FID_MENU)) cy += m.menu_cy;
  if (has(FID_VERTSCROLL)) cx += m.scrollbar_extent;
  return Extent{cx, cy};
}

void ShiftSavedPlaces(LONG change) {
  // SaveApp is packed: its rectangles are read and written whole, by value.
  const auto shifted = [change](RECTL r) {
    if (r.xRight <= 0) return r;  // no place kept
    r.yBottom = ToLong(0LL + r.yBottom + change);
    r.yTop = ToLong(0LL + r.yTop + change);
    return r;
  };
  for (size_t k = 0; k < std::size(qv::Settings().SaveApp.rclTrWindows); ++k) {
    qv::Settings().SaveApp.rclTrWindows[k] = shifted(qv::Settings().SaveApp.rclTrWindows[k]);
  }
  if (qv::Slots().Sr.hwndListFrame == NULLHANDLE || !WinIsWindow(0, qv::Slots().Sr.hwndListFrame)) {
    qv::Settings().SaveApp.rclSR = shifted(qv::Settings().SaveApp.rclSR);
  }
}

void KeepChildrenAtTop(HWND client, LONG old_cy, LONG new_cy) {
  const LONG change = new_cy - old_cy;
  if (change == 0 || old_cy <= 0) return;  // a first size: nothing was placed against it
  for (HWND child = WinQueryWindow(client, QW_TOP); child != NULLHANDLE;
       child = WinQueryWindow(child, QW_NEXT)) {
    SWP swp{};
    if (!WinQueryWindowPos(child, &swp)) continue;
    WinSetWindowPos(child, NULLHANDLE, swp.x, swp.y + change, 0, 0, SWP_MOVE);
  }
  ShiftSavedPlaces(change);
}

}  // namespace qv
