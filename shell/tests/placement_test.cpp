// Where the main frame opens, and where a saved child frame is kept.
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
      {"far right and up on vga", kVga, {500, 350, 1100, 750}, {400, 300, 240, 180}},
      {"left of the screen, narrow", kVga, {-20, 0, 80, 300}, {0, 0, 320, 300}},
      {"inside vga", kVga, {10, 20, 330, 300}, {10, 20, 320, 280}},
      // A saved size that fits today's screen is kept.
      {"large window on a wide screen", kWide, {100, 100, 1300, 900}, {100, 100, 1200, 800}},
      {"as wide as the screen", kWide, {0, 0, 1920, 1080}, {0, 0, 1920, 1080}},
      {"far right and up", kWide, {5000, 4000, 5600, 4400}, {1680, 900, 240, 180}},
      {"larger than the screen", kWide, {50, 60, 9050, 9060}, {50, 60, 1870, 1020}},
      {"negative", kWide, {-900, -700, -100, -100}, {0, 0, 800, 600}},
      {"negative and small", kWide, {-900, -700, -850, -650}, {0, 0, 320, 240}},
      {"extremes", kWide, {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 1920, 1080}},
      {"backwards", kWide, {INT_MAX, INT_MAX, INT_MIN, INT_MIN}, {1680, 900, 240, 180}},
      {"below a panel", kPanel, {100, 0, 500, 300}, {100, 40, 400, 300}},
      {"above a panel's screen", kPanel, {100, 2000, 500, 2300}, {100, 900, 400, 180}},
      // Nothing saved: two thirds of what is available, at its origin.
      {"first run on a wide screen", kWide, {0, 0, 0, 0}, {0, 0, 1280, 720}},
      {"first run on vga", kVga, {0, 0, 0, 0}, {0, 0, 426, 320}},
      {"first run above a panel", kPanel, {0, 0, 0, 0}, {0, 40, 1280, 693}},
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

TEST(ClampToArea, MovesAndShrinksARectangleIntoTheArea) {
  struct Case {
    const char* name;
    RECTL in;
    RECTL want;
  } cases[] = {
      {"inside stays", {10, 20, 110, 220}, {10, 20, 110, 220}},
      {"off to the right", {5000, 20, 5300, 220}, {500, 20, 800, 220}},
      {"below and left", {-400, -300, -100, -100}, {0, 0, 300, 200}},
      {"larger than the area", {-10, -10, 2000, 2000}, {0, 0, 800, 600}},
      {"extremes", {INT_MIN, INT_MIN, INT_MAX, INT_MAX}, {0, 0, 800, 600}},
      {"no width: as it is", {5, 5, 5, 100}, {5, 5, 5, 100}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const RECTL got = ClampToArea(c.in, 800, 600);
    EXPECT_EQ(got.xLeft, c.want.xLeft);
    EXPECT_EQ(got.yBottom, c.want.yBottom);
    EXPECT_EQ(got.xRight, c.want.xRight);
    EXPECT_EQ(got.yTop, c.want.yTop);
  }
}

}  // namespace
}  // namespace qv
