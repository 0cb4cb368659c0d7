// Where top-level windows go: kept on the available screen with the window
// manager's decoration, title bar first.
#include <gtest/gtest.h>

#include <QMargins>
#include <QRect>

#include "platform/qt/qt_place.h"

namespace pm::qt {
namespace {

// A screen of 1600 x 1000 whose top 30 pixels are a panel; a title bar of
// 20 and a border of 2.
const QRect kAvailable(0, 30, 1600, 970);
const QMargins kDecoration(2, 20, 2, 2);

TEST(FitOnScreenTest, KeepsTheDecoratedWindowOnTheAvailableArea) {
  struct Case {
    const char* name;
    QRect rect;
    bool may_shrink;
    QRect want;
  } cases[] = {
      {"inside stays", {100, 100, 800, 600}, true, {100, 100, 800, 600}},
      {"its title bar under the panel", {100, 35, 800, 600}, true, {100, 50, 800, 600}},
      {"off the right and bottom", {1500, 900, 400, 300}, true, {1198, 698, 400, 300}},
      {"off the left", {-300, 200, 400, 300}, true, {2, 200, 400, 300}},
      {"larger than the screen", {-10, -10, 3000, 2000}, true, {2, 50, 1596, 948}},
      // A dialog keeps its size: it only moves, title bar first.
      {"a dialog larger than the screen", {500, 500, 1700, 1200}, false, {2, 50, 1700, 1200}},
      {"a dialog below the screen", {500, 1200, 300, 200}, false, {500, 798, 300, 200}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(FitOnScreen(c.rect, kDecoration, kAvailable, c.may_shrink), c.want);
  }
}

TEST(FitOnScreenTest, AWindowFillingTheScreenIsShownMaximized) {
  EXPECT_TRUE(FillsScreen({2, 50, 1596, 948}, kDecoration, kAvailable, 8));
  EXPECT_TRUE(FillsScreen({6, 54, 1588, 940}, kDecoration, kAvailable, 8)) << "but its border";
  EXPECT_FALSE(FillsScreen({2, 50, 1596, 600}, kDecoration, kAvailable, 8)) << "not as high";
  EXPECT_FALSE(FillsScreen({2, 50, 1200, 948}, kDecoration, kAvailable, 8)) << "not as wide";
}

}  // namespace
}  // namespace pm::qt
