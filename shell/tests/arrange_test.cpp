// Cascade Windows and Tile Windows: where the translation frames and the
// results frame end up in main clients of several sizes.
#include <gtest/gtest.h>

#include <cstring>
#include <ostream>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "search/search.h"
#include "shell/arrange.h"
#include "shell/shell.h"
#include "shell/testing/reader_fixture.h"
#include "textstore/state.h"

namespace qv {
namespace {

using testing::ReaderTest;

// Client, translation frames and results frame share this one plain class, so the default window
// procedure alone answers for them.
constexpr PCSZ kFrameClass = "QV_TEST_ARRANGED";

// With kNone the results handle stays unset; with kHidden the window exists but must be left out
// of the arrangement.
enum class Results { kNone, kShown, kHidden };
enum class Command { kCascade, kTile };

// Origin and size as WinQueryWindowPos gives them: the origin is the bottom left corner, relative
// to the parent, so a lower window has a smaller y.
struct Place {
  LONG x, y, cx, cy;
  bool operator==(const Place&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Place& p) {
  return os << "(" << p.x << ", " << p.y << ") " << p.cx << " x " << p.cy;
}

// Where a frame starts: a place no arrangement gives.
constexpr Place kStart{5, 7, 41, 43};

// Entry i of translations belongs to the slot number in entry i of slots, and slot numbers may
// have gaps. The results place is not compared when the case has no results window.
struct ArrangeCase {
  std::string name;
  Command command;
  LONG client_cx, client_cy;
  std::vector<int> slots;  // open translation slots
  Results results;
  std::vector<Place> translations;  // expected, in slot order
  Place results_place;              // expected (kStart when left alone)
};

class ArrangeTest : public ReaderTest, public ::testing::WithParamInterface<ArrangeCase> {
 protected:
  HWND MakeFrame(HWND parent, bool shown) {
    const HWND frame =
        WinCreateWindow(parent, kFrameClass, "", shown ? WS_VISIBLE : 0, kStart.x, kStart.y,
                        kStart.cx, kStart.cy, NULLHANDLE, HWND_TOP, next_id_++, nullptr, nullptr);
    EXPECT_NE(frame, NULLHANDLE);
    return frame;
  }

  // Should the query fail, the place is all zero, which matches no expected place, since each of
  // those has a positive size.
  static Place PlaceOf(HWND frame) {
    SWP swp{};
    WinQueryWindowPos(frame, &swp);
    return Place{swp.x, swp.y, swp.cx, swp.cy};
  }

  ULONG next_id_ = 100;
};

TEST_P(ArrangeTest, MovesAndSizesTheWindowsInTheClient) {
  const ArrangeCase& c = GetParam();
  WinRegisterClass(0, kFrameClass, WinDefWindowProc, 0, 4);
  const HWND client = WinCreateWindow(HWND_DESKTOP, kFrameClass, "", WS_VISIBLE, 0, 0, c.client_cx,
                                      c.client_cy, NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
  ASSERT_NE(client, NULLHANDLE);
  // Slots the case does not name keep the empty state SetUp gave them, so they must not take up a
  // place.
  for (int k : c.slots) qv::Slots().Wn[k].hwndFrame = MakeFrame(client, true);
  if (c.results != Results::kNone) {
    qv::Slots().Sr.hwndListFrame = MakeFrame(client, c.results == Results::kShown);
  }

  if (c.command == Command::kCascade) {
    // Worked from the 900 x 600 case: a frame gets two thirds, 600 x 400, and the first lies 10
    // from the left and 10 below the top, so y = 600 - 10 - 400 = 190. Each next frame lies 21
    // further right and 23 lower: (31, 167), (52, 144), then the results window at (73, 121).
    EXPECT_EQ(CascadeWindows(client), 0);
  } else {
    // Worked from the 800 x 600 cases: a shown results window takes the lower half, 800 x 300, and
    // two translations share the upper half at 800 / 2 = 400 each. With the results window hidden,
    // three translations get the full height and 800 / 3 = 266 each, which leaves 2 unused at the
    // right.
    EXPECT_EQ(TileWindows(client), 0);
  }

  // This check ends the test on a mismatch, because the loop below indexes both lists with the
  // same i.
  ASSERT_EQ(c.slots.size(), c.translations.size());
  for (size_t i = 0; i < c.slots.size(); ++i) {
    EXPECT_EQ(PlaceOf(qv::Slots().Wn[c.slots[i]].hwndFrame), c.translations[i])
        << "slot " << c.slots[i];
  }
  if (c.results != Results::kNone) {
    EXPECT_EQ(PlaceOf(qv::Slots().Sr.hwndListFrame), c.results_place) << "results window";
    // Arranging must neither show a hidden results window nor hide a shown one.
    EXPECT_EQ(WinIsWindowVisible(qv::Slots().Sr.hwndListFrame) != FALSE,
              c.results == Results::kShown);
  }
}

// The cases cover the edges of both commands. In a 300 x 150 client two thirds would be 200 x 100,
// so the least size of 300 x 200 applies and y = 150 - 10 - 200 = -60: the frame keeps its top in
// view and reaches below the client. A lone results window still gets just the lower half when
// tiled, and a single translation without one fills the client.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArrangeTest,
    ::testing::Values(ArrangeCase{"CascadeTwoThirdsOfTheClientResultsLast",
                                  Command::kCascade,
                                  900,
                                  600,
                                  {0, 1, 2},
                                  Results::kShown,
                                  {{10, 190, 600, 400}, {31, 167, 600, 400}, {52, 144, 600, 400}},
                                  {73, 121, 600, 400}},
                      ArrangeCase{"CascadeInASmallClientKeepsTheLeastSizeAndReachesBelow",
                                  Command::kCascade,
                                  300,
                                  150,
                                  {1, 2},
                                  Results::kNone,
                                  {{10, -60, 300, 200}, {31, -83, 300, 200}},
                                  kStart},
                      ArrangeCase{"CascadeLeavesAHiddenResultsWindowAlone",
                                  Command::kCascade,
                                  900,
                                  600,
                                  {0},
                                  Results::kHidden,
                                  {{10, 190, 600, 400}},
                                  kStart},
                      ArrangeCase{"TileTwoAboveAShownResultsWindow",
                                  Command::kTile,
                                  800,
                                  600,
                                  {0, 2},
                                  Results::kShown,
                                  {{0, 300, 400, 300}, {400, 300, 400, 300}},
                                  {0, 0, 800, 300}},
                      ArrangeCase{"TileOnlyTheResultsWindowWhenNoTranslationIsOpen",
                                  Command::kTile,
                                  800,
                                  600,
                                  {},
                                  Results::kShown,
                                  {},
                                  {0, 0, 800, 300}},
                      ArrangeCase{"TileThreeInTheWholeClientBesideAHiddenResultsWindow",
                                  Command::kTile,
                                  800,
                                  600,
                                  {0, 1, 2},
                                  Results::kHidden,
                                  {{0, 0, 266, 600}, {266, 0, 266, 600}, {532, 0, 266, 600}},
                                  kStart},
                      ArrangeCase{"TileOneTakesTheWholeWidth",
                                  Command::kTile,
                                  640,
                                  480,
                                  {1},
                                  Results::kNone,
                                  {{0, 0, 640, 480}},
                                  kStart}),
    [](const ::testing::TestParamInfo<ArrangeCase>& info) { return info.param.name; });

using CountWindowTest = ReaderTest;

// All three windows are created without WS_VISIBLE: translation frames count even when hidden,
// while the results window counts only once it is shown.
TEST_F(CountWindowTest, ListsOpenFramesPackedAndOnlyAShownResultsWindow) {
  WinRegisterClass(0, kFrameClass, WinDefWindowProc, 0, 4);
  const HWND f0 = WinCreateWindow(HWND_DESKTOP, kFrameClass, "", 0, 0, 0, 30, 20, NULLHANDLE,
                                  HWND_TOP, 10, nullptr, nullptr);
  const HWND f2 = WinCreateWindow(HWND_DESKTOP, kFrameClass, "", 0, 9, 9, 70, 60, NULLHANDLE,
                                  HWND_TOP, 12, nullptr, nullptr);
  const HWND results = WinCreateWindow(HWND_DESKTOP, kFrameClass, "", 0, 0, 0, 80, 40, NULLHANDLE,
                                       HWND_TOP, 13, nullptr, nullptr);
  qv::Slots().Wn[0].hwndFrame = f0;
  // The value is not zero, so a test for a null handle alone would count this slot; it has to be
  // recognised as no window.
  qv::Slots().Wn[1].hwndFrame = 0x7777;  // a handle of no window
  qv::Slots().Wn[2].hwndFrame = f2;
  qv::Slots().Sr.hwndListFrame = results;

  WINDOWPOS wp;
  // The record starts out as garbage, so the zeros expected below for unused entries prove that
  // CountWindow writes them itself.
  std::memset(&wp, 0xAB, sizeof wp);
  EXPECT_EQ(CountWindow(&wp), 0);
  // The unary plus passes a copy of the value, so that EXPECT_EQ binds no reference to the
  // record's own field.
  EXPECT_EQ(+wp.sFound, 2);
  EXPECT_EQ(+wp.hwndTr[0], f0);
  // Slot 2 lands in entry 1, because the entries are packed and the index is not the slot number.
  EXPECT_EQ(+wp.hwndTr[1], f2);
  EXPECT_EQ(+wp.hwndTr[2], NULLHANDLE);
  EXPECT_EQ(+wp.hwndSR, NULLHANDLE) << "hidden";
  // The frame lies at (9, 9) and measures 70 x 60, so 70 and 60 rather than 79 and 69 show that
  // the rectangle holds the size and not the position on the parent.
  EXPECT_EQ(+wp.rclTr[1].xRight, 70);
  EXPECT_EQ(+wp.rclTr[1].yTop, 60);
  EXPECT_EQ(+wp.rclTr[2].xRight, 0);
  EXPECT_EQ(+wp.rclSR.xRight, 0);

  // Only the visibility changes before the second count, so the results handle and its 80 x 40
  // rectangle must come from that alone.
  WinShowWindow(results, TRUE);
  CountWindow(&wp);
  EXPECT_EQ(+wp.hwndSR, results);
  EXPECT_EQ(+wp.rclSR.xRight, 80);
  EXPECT_EQ(+wp.rclSR.yTop, 40);
}

}  // namespace
}  // namespace qv
