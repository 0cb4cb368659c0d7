// Where the results frame may be and how large: it lives in the main client,
// so its room is the main client's size, never more than the screen's
// available area. The old limits (320 x 200 to 640 x 480) and default place
// ((52, 52), 316 x 220) were made for a 640 x 480 screen; here the largest
// size is the room, the default place is scaled from that screen to it (its
// offsets from the top left corner of the main client), and the smallest
// size always shows a row of the list.
#include <algorithm>

#include "platform/core/pm_backend.h"
#include "resources/results_ids.h"
#include "search/results_internal.h"
#include "shell/shell.h"
#include "textstore/state.h"

namespace qv::results {
namespace {

constexpr LONG kMinCx = 320;
constexpr LONG kMinCy = 200;
// The client's layout around the list (fnResizeListDlg): the room under it
// for the buttons, the gap over it, and the label's rows from the top.
constexpr LONG kButtonRows = 38;
constexpr LONG kListGap = 8;
constexpr LONG kLabelRows = 2;
// The default place on the 640 x 480 screen the old numbers were made for.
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
  if (WinIsWindow(0, qv::Shell().hwndMainClient) &&
      WinQueryWindowRect(qv::Shell().hwndMainClient, &client)) {
    room.cx = std::min(room.cx, Width(client));
    room.cy = std::min(room.cy, Height(client));
  }
  return room;
}

// The smallest frame that shows its title, its menu, the phrase row, one
// row of the list in the list's font and the buttons (the layout keeps 38
// units under the list for the buttons and 8 over it, and puts the label
// two rows of the client's font below the top).
Size UsableMinimum() {
  const HWND client = qv::Slots().Sr.hwndListClient;
  const HWND frame = WinQueryWindow(client, QW_PARENT);
  if (!WinIsWindow(0, client) || !WinIsWindow(0, frame)) return Size{kMinCx, kMinCy};
  const HPS hps = WinGetPS(client);
  FONTMETRICS fm{};
  GpiQueryFontMetrics(hps, sizeof fm, &fm);
  WinReleasePS(hps);
  const LONG list_row = ListRowHeight(WinWindowFromID(client, IDC_RESULTS_LIST));
  const qv::Extent around = qv::ChildFrameAround(
      frame, qv::Extent{0, kButtonRows + kListGap + list_row + kLabelRows * fm.lMaxBaselineExt});
  return Size{kMinCx, around.cy};
}

Limits TrackLimits() {
  const Size room = Room();
  const Size usable = UsableMinimum();
  // The old smallest size as far as the room allows it, never less than usable.
  const Size min{std::max(std::min(kMinCx, room.cx), usable.cx),
                 std::max(std::min(kMinCy, room.cy), usable.cy)};
  return Limits{min, {std::max(room.cx, min.cx), std::max(room.cy, min.cy)}};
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
  const qv::Extent area{room.cx, room.cy};
  const Limits limits = TrackLimits();
  const qv::Extent minimum{limits.min.cx, limits.min.cy};
  RECTL rcl = saved;
  if (saved.xRight <= 0 || Width(saved) <= 0 || Height(saved) <= 0) {
    const qv::FramePlace place = qv::DefaultPlaceUnderTop(
        qv::FramePlace{kDefaultX, kDefaultY, kDefaultCx, kDefaultCy}, area, minimum);
    rcl = RECTL{place.x, place.y, place.x + place.cx, place.y + place.cy};
  }
  // Inside the room, at a usable size: a place saved on a larger screen, or
  // at another scale, comes back into view with its list.
  const qv::FramePlace place = qv::FitFrame(rcl, area, minimum);
  SWP swp{};
  swp.x = place.x;
  swp.y = place.y;
  swp.cx = place.cx;
  swp.cy = place.cy;
  return swp;
}

}  // namespace qv::results
