// Where frames open: the main frame on the screen, a saved child frame in
// its parent's area.
#include <algorithm>

#include "shell/shell.h"

namespace qv {
namespace {

// The smallest main frame, and the part of it that stays on the screen
// however far right or up it was saved.
constexpr LONG kMinCx = 320;
constexpr LONG kMinCy = 240;
constexpr LONG kKeepCx = 240;
constexpr LONG kKeepCy = 180;

bool IsEmpty(const RECTL& rcl) {
  return rcl.xLeft == 0 && rcl.yBottom == 0 && rcl.xRight == 0 && rcl.yTop == 0;
}

}  // namespace

FramePlace PlaceMainFrame(RECTL saved, RECTL available) {
  // 64-bit: the saved values are whatever the file held.
  const long long avail_cx = std::max<long long>(0, 0LL + available.xRight - available.xLeft);
  const long long avail_cy = std::max<long long>(0, 0LL + available.yTop - available.yBottom);
  long long x = 0, y = 0, w = 0, h = 0;
  if (IsEmpty(saved)) {
    w = std::min(avail_cx, std::max<long long>(kMinCx, avail_cx * 2 / 3));
    h = std::min(avail_cy, std::max<long long>(kMinCy, avail_cy * 2 / 3));
  } else {
    x = std::clamp<long long>(0LL + saved.xLeft - available.xLeft, 0,
                              std::max<long long>(0, avail_cx - kKeepCx));
    y = std::clamp<long long>(0LL + saved.yBottom - available.yBottom, 0,
                              std::max<long long>(0, avail_cy - kKeepCy));
    w = std::min(std::max<long long>(0LL + saved.xRight - saved.xLeft, kMinCx), avail_cx - x);
    h = std::min(std::max<long long>(0LL + saved.yTop - saved.yBottom, kMinCy), avail_cy - y);
  }
  return FramePlace{static_cast<LONG>(available.xLeft + x),
                    static_cast<LONG>(available.yBottom + y), static_cast<LONG>(w),
                    static_cast<LONG>(h)};
}

RECTL ClampToArea(RECTL rcl, LONG cx, LONG cy) {
  const long long w = 0LL + rcl.xRight - rcl.xLeft;
  const long long h = 0LL + rcl.yTop - rcl.yBottom;
  if (w <= 0 || h <= 0 || cx <= 0 || cy <= 0) return rcl;
  const long long fit_w = std::min<long long>(w, cx);
  const long long fit_h = std::min<long long>(h, cy);
  const long long x = std::clamp<long long>(rcl.xLeft, 0, cx - fit_w);
  const long long y = std::clamp<long long>(rcl.yBottom, 0, cy - fit_h);
  return RECTL{static_cast<LONG>(x), static_cast<LONG>(y), static_cast<LONG>(x + fit_w),
               static_cast<LONG>(y + fit_h)};
}

}  // namespace qv
