// The start-up restore of the last run's windows with the translation
// window itself, the clock ticked by hand.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/core/pm.h"
#include "platform/core/pm_backend.h"
#include "platform/core/pm_testing.h"
#include "shell/saveapp.h"
#include "shell/shell.h"
#include "shell/testing/reader_fixture.h"
#include "textstore/state.h"

namespace qv {
namespace {

using testing::ReaderTest;

class RestoreTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    pm::SetDesktopSize(1920, 1080, RECTL{0, 0, 1920, 1080});
    WriteTiny();
    WriteTinyAs("TWO", "Second Tiny Bible");
  }

  static SAVEAPP TwoWindows() {
    SAVEAPP s{};
    s.rclMain = RECTL{0, 0, 1200, 900};
    s.rclTrWindows[0] = RECTL{2, 2, 402, 302};
    s.rclTrWindows[1] = RECTL{50000, 50000, 50400, 50300};  // off the client
    std::snprintf(s.szTrFontname, sizeof s.szTrFontname, "12.Courier");
    std::snprintf(s.szTrPrefix[0], sizeof s.szTrPrefix[0], "TNY");
    std::snprintf(s.szTrPrefix[1], sizeof s.szTrPrefix[1], "TWO");
    s.usTrCurrVerse[0] = 5;
    s.usTrCurrVerse[1] = 3;
    std::snprintf(s.szSRString, sizeof s.szSRString, "wept");
    return s;
  }

  static bool Inside(HWND frame, HWND parent) {
    SWP f{};
    RECTL area{};
    WinQueryWindowPos(frame, &f);
    WinQueryWindowRect(parent, &area);
    return f.x >= 0 && f.y >= 0 && f.x + f.cx <= area.xRight && f.y + f.cy <= area.yTop &&
           f.cx > 0 && f.cy > 0;
  }
};

TEST_F(RestoreTest, TheSavedWindowsComeBackInOrderThenTheSearchIsRepeated) {
  testing::WriteStateFile(TwoWindows());
  ASSERT_EQ(StartMain(), 0);

  ASSERT_EQ(sNumActiveWindows, 2);
  EXPECT_STREQ(Tr[0].szAbbreviation, "TNY");
  EXPECT_STREQ(Tr[1].szAbbreviation, "TWO");
  EXPECT_EQ(Wn[0].usCurrVerse, 5);
  EXPECT_EQ(Wn[1].usCurrVerse, 3);
  EXPECT_EQ(Wn[2].fActive, 0);
  // Each saved entry is used once.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(+SaveApp.usTrCurrVerse[k], 0) << k;
    EXPECT_EQ(+SaveApp.szTrPrefix[k][0], '\0') << k;
    EXPECT_LE(+SaveApp.rclTrWindows[k].xRight, 0) << k;
  }
  SWP first{};
  WinQueryWindowPos(Wn[0].hwndFrame, &first);
  EXPECT_EQ(first.x, 2);
  EXPECT_EQ(first.cx, 400);
  EXPECT_TRUE(Inside(Wn[1].hwndFrame, hwndMainClient)) << "a rectangle off the client";
  EXPECT_EQ(pm::FontOf(Wn[0].hwndClient), "12.Courier");
  EXPECT_EQ(pm::FontOf(Wn[1].hwndClient), "12.Courier");

  // Timer 1 shows what is still hidden, one a tick, then hands over to
  // timer 3, which repeats the search a second later.
  int ticks = 0;
  while (Sr.szOriginalSearchPhrase[0] == '\0' && ticks < 6) {
    Tick(1000);
    ++ticks;
    if (Sr.szOriginalSearchPhrase[0] == '\0') continue;
    EXPECT_TRUE(WinIsWindowVisible(Wn[0].hwndFrame));
    EXPECT_TRUE(WinIsWindowVisible(Wn[1].hwndFrame));
  }
  EXPECT_STREQ(Sr.szOriginalSearchPhrase, "wept");
  EXPECT_GE(ticks, 2);
  EXPECT_LE(ticks, 4);
}

TEST_F(RestoreTest, ASavedPrefixThatIsNoPlainNameOpensNoFile) {
  SAVEAPP s = TwoWindows();
  std::snprintf(s.szTrPrefix[0], sizeof s.szTrPrefix[0], "../");
  testing::WriteStateFile(s);
  ASSERT_EQ(StartMain(), 0);
  for (int i = 0; i < 4; ++i) Tick(1000);
  EXPECT_EQ(sNumActiveWindows, 1);
  EXPECT_STREQ(Tr[0].szAbbreviation, "TWO");
}

TEST_F(RestoreTest, WhatExitSavesTheNextStartRestores) {
  testing::WriteStateFile(TwoWindows());
  ASSERT_EQ(StartMain(), 0);
  for (int i = 0; i < 4; ++i) Tick(1000);
  WinSendMsg(hwndMainClient, WM_COMMAND, MPFROMSHORT(28), MPFROM2SHORT(CMDSRC_MENU, FALSE));
  const SAVEAPP saved = testing::ReadStateFile();
  EXPECT_STREQ(saved.szTrPrefix[0], "TNY");
  EXPECT_STREQ(saved.szTrPrefix[1], "TWO");
  EXPECT_EQ(+saved.usTrCurrVerse[0], 5);
  EXPECT_EQ(+saved.usTrCurrVerse[1], 3);
  EXPECT_EQ(+saved.usTrCurrVerse[2], 0);
  EXPECT_STREQ(saved.szTrFontname, "12.Courier");
  EXPECT_STREQ(saved.szSRString, "") << "no results window";
  EXPECT_EQ(+saved.rclMain.xRight - saved.rclMain.xLeft, 1200);
}

}  // namespace
}  // namespace qv
