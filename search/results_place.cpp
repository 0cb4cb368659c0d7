// Where the results frame may be and how large: it lives in the main client,
// so its room is the main client's size, never more than the screen's
// available area. The old limits (320 x 200 to 640 x 480) and default place
// ((52, 52), 316 x 220) were made for a 640 x 480 screen; here the largest
// size is the room, and the default place is scaled from that screen to it.
#include <algorithm>

#include "platform/core/pm_backend.h"
#include "search/results_internal.h"
#include "shell/shell.h"

namespace qv::results {
namespace {

constexpr LONG kMinCx = 320;
constexpr LONG kMinCy = 200;
// The default place on the screen the old numbers were made for.
constexpr LONG kDesignCx = 640;
constexpr LONG kDesignCy = 480;
constexpr LONG kDefaultX = 52;
constexpr LONG kDefaultY = 52;
constexpr LONG kDefaultCx = 316;
constexpr LONG kDefaultCy = 220;

LONG Width(const RECTL& rcl) {
  return std::max<LONG>(rcl.xRight - rcl.xLeft, 0);
}

LONG Height(const RECTL& rcl) {
  return std::max<LONG>(rcl.yTop - rcl.yBottom, 0);
}

}  // namespace

Size Room() {
  const RECTL available = pm::DesktopAvailableRect();
  Size room{Width(available), Height(available)};
  RECTL client{};
  if (WinIsWindow(0, hwndMainClient) && WinQueryWindowRect(hwndMainClient, &client)) {
    room.cx = std::min(room.cx, Width(client));
    room.cy = std::min(room.cy, Height(client));
  }
  return room;
}

Limits TrackLimits() {
  const Size room = Room();
  return Limits{{std::min(kMinCx, room.cx), std::min(kMinCy, room.cy)}, room};
}

bool ClampToLimits(LONG* cx, LONG* cy) {
  const Limits limits = TrackLimits();
  const LONG new_cx = std::clamp(*cx, limits.min.cx, limits.max.cx);
  const LONG new_cy = std::clamp(*cy, limits.min.cy, limits.max.cy);
  const bool changed = new_cx != *cx || new_cy != *cy;
  *cx = new_cx;
  *cy = new_cy;
  return changed;
}

SWP FirstPlacement(RECTL saved) {
  const Size room = Room();
  SWP swp{};
  if (saved.xRight > 0 && Width(saved) > 0 && Height(saved) > 0) {
    swp.x = saved.xLeft;
    swp.y = saved.yBottom;
    swp.cx = Width(saved);
    swp.cy = Height(saved);
  } else {
    swp.x = kDefaultX * room.cx / kDesignCx;
    swp.y = kDefaultY * room.cy / kDesignCy;
    swp.cx = kDefaultCx * room.cx / kDesignCx;
    swp.cy = kDefaultCy * room.cy / kDesignCy;
  }
  ClampToLimits(&swp.cx, &swp.cy);
  // Inside the room: a place saved on a larger screen comes back into view.
  swp.x = std::clamp<LONG>(swp.x, 0, std::max<LONG>(room.cx - swp.cx, 0));
  swp.y = std::clamp<LONG>(swp.y, 0, std::max<LONG>(room.cy - swp.cy, 0));
  return swp;
}

}  // namespace qv::results
