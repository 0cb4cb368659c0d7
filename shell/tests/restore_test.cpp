// The start-up restore of the last run's windows with the translation
// window itself, the clock ticked by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>

#include "platform/core/pm.h"
#include "platform/core/pm_backend.h"
#include "platform/core/pm_testing.h"
#include "resources/ids.h"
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

  // The program's start and the restore of its saved windows (one a tick).
  void StartAndRestore() {
    ASSERT_EQ(StartMain(), 0);
    for (int i = 0; i < 4; ++i) Tick(1000);
  }

  // A new run of the program in the same directory.
  void Restart() {
    backend_.reset();
    services_.reset();
    testing::ResetReaderWindows();
    services_ = std::make_unique<pm::RecordingServices>();
    backend_ = std::make_unique<pm::RecordingBackend>();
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

// ---- saved windows that cannot be opened ----------------------------------------

constexpr USHORT kExitCommand = 28;

void Exit() {
  WinSendMsg(hwndMainClient, WM_COMMAND, MPFROMSHORT(kExitCommand),
             MPFROM2SHORT(CMDSRC_MENU, FALSE));
}

// The last run saved a window on "MIS" first, then one on TWO; MIS cannot
// be opened now, each way a translation can be gone or damaged.
struct Unopenable {
  const char* name;
  const char* prefix;
  std::function<void(const testing::TempDir&)> damage;
  const char* told;  // part of the box's text
};

void PrintTo(const Unopenable& u, std::ostream* os) {
  *os << u.name;
}

class UnopenableTest : public RestoreTest, public ::testing::WithParamInterface<Unopenable> {
 protected:
  static SAVEAPP WithMissing(const char* prefix) {
    SAVEAPP s = TwoWindows();
    std::memset(s.szTrPrefix[0], 0, sizeof s.szTrPrefix[0]);
    std::snprintf(s.szTrPrefix[0], sizeof s.szTrPrefix[0], "%s", prefix);
    return s;
  }
  void Run(ULONG answer) {
    WriteTinyAs("MIS", "Missing Bible");
    GetParam().damage(dir_);
    testing::WriteStateFile(WithMissing(GetParam().prefix));
    services_->QueueAnswer(answer);
    StartAndRestore();
  }
};

TEST_P(UnopenableTest, TheUserIsToldAndExitSavesTheWindowUnchanged) {
  Run(MBID_YES);
  const std::string prefix = GetParam().prefix;
  ASSERT_EQ(services_->boxes.size(), 1u);
  const pm::RecordedBox& box = services_->boxes[0];
  EXPECT_NE(box.text.find("The translation " + prefix + " cannot be opened"), std::string::npos)
      << box.text;
  EXPECT_NE(box.text.find(GetParam().told), std::string::npos) << box.text;
  EXPECT_EQ(box.style & 0x000F, MB_YESNO) << "keeping it is the user's choice";
  EXPECT_TRUE(pm::DialogsRun().empty()) << "no selection dialog at start";
  // The rest of the session comes back.
  ASSERT_EQ(sNumActiveWindows, 1);
  EXPECT_STREQ(Tr[0].szAbbreviation, "TWO");
  EXPECT_EQ(Wn[0].usCurrVerse, 3);

  Exit();
  const SAVEAPP saved = testing::ReadStateFile();
  const SAVEAPP before = WithMissing(GetParam().prefix);
  EXPECT_STREQ(saved.szTrPrefix[0], "TWO");
  EXPECT_EQ(+saved.usTrCurrVerse[0], 3);
  // The window that could not be opened, as the last run saved it.
  EXPECT_EQ(std::memcmp(saved.szTrPrefix[1], before.szTrPrefix[0], sizeof saved.szTrPrefix[1]), 0);
  EXPECT_EQ(+saved.usTrCurrVerse[1], +before.usTrCurrVerse[0]);
  EXPECT_EQ(std::memcmp(&saved.rclTrWindows[1], &before.rclTrWindows[0], sizeof(RECTL)), 0);
  EXPECT_EQ(+saved.usTrCurrVerse[2], 0);
}

TEST_P(UnopenableTest, AnsweringNoLetsTheWindowGo) {
  Run(MBID_NO);
  ASSERT_EQ(services_->boxes.size(), 1u);
  Exit();
  const SAVEAPP saved = testing::ReadStateFile();
  EXPECT_STREQ(saved.szTrPrefix[0], "TWO");
  EXPECT_EQ(+saved.usTrCurrVerse[1], 0);
}

INSTANTIATE_TEST_SUITE_P(EachWay, UnopenableTest,
                         ::testing::Values(Unopenable{"ConfigurationMissing", "MIS",
                                                      [](const testing::TempDir& d) {
                                                        std::filesystem::remove(d.File("MIS.CNF"));
                                                      },
                                                      "MIS.CNF is missing"},
                                           Unopenable{"PrefixNotAPlainName", "M/S",
                                                      [](const testing::TempDir&) {},
                                                      "is not one to three letters or digits"},
                                           Unopenable{"TextMissing", "MIS",
                                                      [](const testing::TempDir& d) {
                                                        std::filesystem::remove(d.File("MIS.DAT"));
                                                      },
                                                      "MIS.DAT"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Once the translation is back, the kept window comes back with the rest.
TEST_F(RestoreTest, AKeptWindowComesBackWhenItsTranslationIsThere) {
  SAVEAPP s = TwoWindows();
  std::snprintf(s.szTrPrefix[0], sizeof s.szTrPrefix[0], "MIS");
  testing::WriteStateFile(s);
  StartAndRestore();
  Exit();
  Restart();
  WriteTinyAs("MIS", "Missing Bible");
  StartAndRestore();
  EXPECT_TRUE(services_->boxes.empty());
  ASSERT_EQ(sNumActiveWindows, 2);
  EXPECT_STREQ(Tr[0].szAbbreviation, "TWO");
  EXPECT_STREQ(Tr[1].szAbbreviation, "MIS");
  EXPECT_EQ(Wn[1].usCurrVerse, 5);
}

// Opened again by hand in the same run, the translation's window is saved
// once, as it is now.
TEST_F(RestoreTest, AKeptWindowOpenedAgainIsSavedOnce) {
  SAVEAPP s = TwoWindows();
  std::snprintf(s.szTrPrefix[0], sizeof s.szTrPrefix[0], "MIS");
  testing::WriteStateFile(s);
  StartAndRestore();
  WriteTinyAs("MIS", "Missing Bible");
  pm::QueueDialogAction(IDD_SELECTTRANS, [](HWND dlg) {
    const HWND list = WinWindowFromID(dlg, IDC_SELECT_LIST);
    const auto& items = pm::ControlStateOf(list).items;
    for (size_t i = 0; i < items.size(); ++i) {
      if (items[i].text.rfind("MIS", 0) == 0)
        pm::InputListSelect(list, static_cast<SHORT>(i), true);
    }
    pm::InputButton(WinWindowFromID(dlg, DID_OK));
  });
  WinSendMsg(hwndMainClient, WM_COMMAND, MPFROMSHORT(IDM_OPENTRANS),
             MPFROM2SHORT(CMDSRC_MENU, FALSE));
  pm::DispatchPending();
  ASSERT_EQ(sNumActiveWindows, 2);
  Exit();
  const SAVEAPP saved = testing::ReadStateFile();
  EXPECT_STREQ(saved.szTrPrefix[0], "TWO");
  EXPECT_STREQ(saved.szTrPrefix[1], "MIS");
  EXPECT_EQ(+saved.usTrCurrVerse[1], 1) << "where the new window is";
  EXPECT_EQ(+saved.usTrCurrVerse[2], 0);
}

// ---- damaged saved entries -----------------------------------------------------

// A saved entry with a verse but no translation, or a translation but no
// verse, is skipped; the entries after it are restored, and no selection
// dialog opens at start.
TEST_F(RestoreTest, ADamagedSavedEntryIsSkippedAndTheRestRestored) {
  const struct {
    const char* name;
    std::function<void(SAVEAPP*)> damage;
  } cases[] = {
      {"verse without a prefix",
       [](SAVEAPP* s) { std::memset(s->szTrPrefix[0], 0, sizeof s->szTrPrefix[0]); }},
      {"prefix without a verse", [](SAVEAPP* s) { s->usTrCurrVerse[0] = 0; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    SAVEAPP s = TwoWindows();
    c.damage(&s);
    testing::WriteStateFile(s);
    StartAndRestore();
    EXPECT_TRUE(pm::DialogsRun().empty());
    EXPECT_TRUE(services_->boxes.empty());
    ASSERT_EQ(sNumActiveWindows, 1);
    EXPECT_STREQ(Tr[0].szAbbreviation, "TWO");
    EXPECT_EQ(Wn[0].usCurrVerse, 3);
    // Nothing of the damaged entry is left to stand in for the user's choice.
    WinSendMsg(hwndMainClient, WM_COMMAND, MPFROMSHORT(IDM_OPENTRANS),
               MPFROM2SHORT(CMDSRC_MENU, FALSE));
    pm::DispatchPending();
    EXPECT_EQ(pm::DialogsRun(), std::vector<ULONG>{IDD_SELECTTRANS});
    EXPECT_EQ(sNumActiveWindows, 1);
  }
}

}  // namespace
}  // namespace qv
