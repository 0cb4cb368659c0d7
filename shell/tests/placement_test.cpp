// Where the main frame opens, where a saved child frame is kept, and the
// old screen's places scaled to today's and measured from the top.
#include <gtest/gtest.h>

#include <climits>

#include "shell/shell.h"

namespace qv {
namespace {

struct PlaceCase {
  const char* name;
  RECTL available;
  RECTL saved;
  FramePlace want;
};

constexpr RECTL kVga{0, 0, 640, 480};
constexpr RECTL kWide{0, 0, 1920, 1080};
// A panel along the bottom: windows start 40 up.
constexpr RECTL kPanel{0, 40, 1920, 1080};

TEST(PlaceMainFrame, KeepsTheFrameOnTheAvailableScreen) {
  const PlaceCase cases[] = {
      // The rules on a 640 x 480 screen.
      // A saved size that fits the screen is kept; the frame moves onto it.
      {"far right and up on vga", kVga, {500, 350, 1100, 750}, {40, 80, 600, 400}},
      {"left of the screen, narrow", kVga, {-20, 0, 80, 300}, {0, 0, 320, 300}},
      {"inside vga", kVga, {10, 20, 330, 300}, {10, 20, 320, 280}},
      {"large window on a wide screen", kWide, {100, 100, 1300, 900}, {100, 100, 1200, 800}},
      {"as wide as the screen", kWide, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
      {"far right and up", kWide, {5000, 4000, 5600, 4400}, {1320, 680, 600, 400}},
      {"larger than the screen", kWide, {50, 60, 9050, 9060}, {0, 0, 1920, 1080}},
      {"negative", kWide, {-900, -700, -100, -100}, {0, 0, 800, 600}},
      {"negative and small", kWide, {-900, -700, -850, -650}, {0, 0, 320, 240}},
      {"extremes", kWide, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 1920, 1080}},
      {"backwards", kWide, {INT_MAX, INT_MAX, INT_MIN, INT_MIN}, {1600, 840, 320, 240}},
      {"below a panel", kPanel, {100, 0, 500, 300}, {100, 40, 400, 300}},
      {"above a panel's screen", kPanel, {100, 2000, 500, 2300}, {100, 780, 400, 300}},
      // At the top of a 1600 x 1000 screen, back on one of 800 x 500 (the
      // same screen at scale 2): as large as the screen, not squeezed.
      {"saved at the top of a larger screen",
       {0, 0, 800, 500},
       {0, 334, 1066, 1000},
       {0, 0, 800, 500}},
      {"larger than a tiny screen", {0, 0, 300, 200}, {0, 0, 1000, 1000}, {0, 0, 300, 200}},
      // Nothing saved: two thirds of what is available, centred on it.
      {"first run on a wide screen", kWide, {0, 0, 0, 0}, {320, 180, 1280, 720}},
      {"first run on vga", kVga, {0, 0, 0, 0}, {107, 80, 426, 320}},
      {"first run above a panel", kPanel, {0, 0, 0, 0}, {320, 213, 1280, 693}},
      {"first run on 1600 x 1000", {0, 0, 1600, 1000}, {0, 0, 0, 0}, {267, 167, 1066, 666}},
      {"first run beside a panel on the left",
       {64, 0, 1664, 1000},
       {0, 0, 0, 0},
       {331, 167, 1066, 666}},
      {"first run on a tiny screen", {0, 0, 300, 200}, {0, 0, 0, 0}, {0, 0, 300, 200}},
  };
  for (const PlaceCase& c : cases) {
    SCOPED_TRACE(c.name);
    const FramePlace got = PlaceMainFrame(c.saved, c.available);
    EXPECT_EQ(got.x, c.want.x);
    EXPECT_EQ(got.y, c.want.y);
    EXPECT_EQ(got.cx, c.want.cx);
    EXPECT_EQ(got.cy, c.want.cy);
    // Whatever was saved, the frame lies on the available area.
    EXPECT_GE(got.x, c.available.xLeft);
    EXPECT_GE(got.y, c.available.yBottom);
    EXPECT_LE(got.x + got.cx, c.available.xRight);
    EXPECT_LE(got.y + got.cy, c.available.yTop);
  }
}

// A child frame in its parent's area of 800 x 600, at least 200 x 150.
TEST(FitFrame, MovesAFrameIntoTheAreaAtAUsableSize) {
  struct Case {
    const char* name;
    RECTL in;
    Extent area;
    FramePlace want;
  } cases[] = {
      {"inside stays", {10, 20, 310, 220}, {800, 600}, {10, 20, 300, 200}},
      {"off to the right", {5000, 20, 5300, 220}, {800, 600}, {500, 20, 300, 200}},
      {"below and left", {-400, -300, -100, -100}, {800, 600}, {0, 0, 300, 200}},
      {"larger than the area", {-10, -10, 2000, 2000}, {800, 600}, {0, 0, 800, 600}},
      {"extremes", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {800, 600}, {0, 0, 800, 600}},
      {"too small to use", {5, 5, 15, 25}, {800, 600}, {5, 5, 200, 150}},
      {"inside out", {400, 300, 100, 100}, {800, 600}, {400, 300, 200, 150}},
      {"backwards extremes",
       {INT_MAX, INT_MAX, INT_MIN, INT_MIN},
       {800, 600},
       {600, 450, 200, 150}},
      // An area smaller than the smallest usable frame: the frame keeps the
      // area's top left corner, so its title bar is in view.
      {"area too small", {10, 10, 300, 300}, {100, 80}, {0, -70, 200, 150}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FramePlace got = FitFrame(c.in, c.area, Extent{200, 150});
    EXPECT_EQ(got.x, c.want.x);
    EXPECT_EQ(got.y, c.want.y);
    EXPECT_EQ(got.cx, c.want.cx);
    EXPECT_EQ(got.cy, c.want.cy);
  }
}

// The old screen's default places, in today's proportions.
TEST(ScaleFromOldScreen, KeepsTheShareOfA640By480Screen) {
  struct Case {
    FramePlace old;
    Extent area;
    FramePlace want;
  } cases[] = {
      {{2, 2, 312, 230}, {640, 480}, {2, 2, 312, 230}},
      {{2, 2, 312, 230}, {1280, 960}, {4, 4, 624, 460}},
      {{42, 42, 312, 230}, {1066, 590}, {69, 51, 519, 282}},
      {{2, 2, 312, 230}, {0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    const FramePlace got = ScaleFromOldScreen(c.old, c.area);
    EXPECT_EQ(got.x, c.want.x);
    EXPECT_EQ(got.y, c.want.y);
    EXPECT_EQ(got.cx, c.want.cx);
    EXPECT_EQ(got.cy, c.want.cy);
  }
}

// A new frame's default place: the old screen's offsets and size in today's
// proportions, the offsets from the top left corner of the area (old
// coordinates: y is the bottom edge's height above the area's bottom).
TEST(DefaultPlaceUnderTop, KeepsTheOldOffsetsFromTheTopLeftCorner) {
  struct Case {
    const char* name;
    FramePlace old;
    Extent area, minimum;
    FramePlace want;
  } cases[] = {
      {"slot 0 on vga", {2, 2, 312, 230}, {640, 480}, {0, 0}, {2, 248, 312, 230}},
      {"slot 2 on vga", {42, 42, 312, 230}, {640, 480}, {0, 0}, {42, 208, 312, 230}},
      {"slot 0 twice as large", {2, 2, 312, 230}, {1280, 960}, {0, 0}, {4, 496, 624, 460}},
      {"slot 2 in a wide client", {42, 42, 312, 230}, {1066, 590}, {0, 0}, {69, 257, 519, 282}},
      {"results in a tall client", {52, 52, 316, 220}, {1600, 900}, {0, 0}, {130, 391, 790, 412}},
      // The size grows to the minimum downwards: the top stays where the
      // offsets put it.
      {"smaller than the minimum", {2, 2, 312, 230}, {640, 240}, {320, 200}, {2, 39, 320, 200}},
      {"no area", {2, 2, 312, 230}, {0, 0}, {0, 0}, {0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const FramePlace got = DefaultPlaceUnderTop(c.old, c.area, c.minimum);
    EXPECT_EQ(got.x, c.want.x);
    EXPECT_EQ(got.y, c.want.y);
    EXPECT_EQ(got.cx, c.want.cx);
    EXPECT_EQ(got.cy, c.want.cy);
  }
}

}  // namespace
}  // namespace qv
