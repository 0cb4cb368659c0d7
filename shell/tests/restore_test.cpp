// The start-up restore of the last run's windows with the translation
// window itself, the clock ticked by hand.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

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

  ASSERT_EQ(qv::Shell().sNumActiveWindows, 2);
  EXPECT_STREQ(qv::Slots().Tr[0].szAbbreviation, "TNY");
  EXPECT_STREQ(qv::Slots().Tr[1].szAbbreviation, "TWO");
  EXPECT_EQ(qv::Slots().Wn[0].usCurrVerse, 5);
  EXPECT_EQ(qv::Slots().Wn[1].usCurrVerse, 3);
  EXPECT_EQ(qv::Slots().Wn[2].fActive, 0);
  // Each saved entry is used once.
  for (int k = 0; k < 3; ++k) {
    EXPECT_EQ(+qv::Settings().SaveApp.usTrCurrVerse[k], 0) << k;
    EXPECT_EQ(+qv::Settings().SaveApp.szTrPrefix[k][0], '\0') << k;
    EXPECT_LE(+qv::Settings().SaveApp.rclTrWindows[k].xRight, 0) << k;
  }
  SWP first{};
  WinQueryWindowPos(qv::Slots().Wn[0].hwndFrame, &first);
  EXPECT_EQ(first.x, 2);
  EXPECT_EQ(first.cx, 400);
  EXPECT_TRUE(Inside(qv::Slots().Wn[1].hwndFrame, qv::Shell().hwndMainClient))
      << "a rectangle off the client";
  EXPECT_EQ(pm::FontOf(qv::Slots().Wn[0].hwndClient), "12.Courier");
  EXPECT_EQ(pm::FontOf(qv::Slots().Wn[1].hwndClient), "12.Courier");

  // Timer 1 shows what is still hidden, one a tick, then hands over to
  // timer 3, which repeats the search a second later.
  int ticks = 0;
  while (qv::Slots().Sr.szOriginalSearchPhrase[0] == '\0' && ticks < 6) {
    Tick(1000);
    ++ticks;
    if (qv::Slots().Sr.szOriginalSearchPhrase[0] == '\0') continue;
    EXPECT_TRUE(WinIsWindowVisible(qv::Slots().Wn[0].hwndFrame));
    EXPECT_TRUE(WinIsWindowVisible(qv::Slots().Wn[1].hwndFrame));
  }
  EXPECT_STREQ(qv::Slots().Sr.szOriginalSearchPhrase, "wept");
  EXPECT_GE(ticks, 2);
  EXPECT_LE(ticks, 4);
}

TEST_F(RestoreTest, ASavedPhraseIsSearchedAgainAtTheStart) {
  SAVEAPP saved = TwoWindows();
  std::snprintf(saved.szSRString, sizeof saved.szSRString, "%s", "\"of life\"");
  saved.usSRFirstVerse = 1;
  saved.usSRLastVerse = 13;
  testing::WriteStateFile(saved);
  StartAndRestore();
  Tick(1000);
  EXPECT_STREQ(qv::Slots().Sr.szOriginalSearchPhrase, "\"of life\"");
  ASSERT_EQ(qv::Slots().Sr.usVersesInSearchList, 2);
  EXPECT_EQ(qv::Slots().Sr.paSearchList[0], 10);
  EXPECT_EQ(qv::Slots().Sr.paSearchList[1], 11);
  EXPECT_TRUE(qv::Slots().Sr.fListWindow);
}

TEST_F(RestoreTest, ASavedPrefixThatIsNoPlainNameOpensNoFile) {
  SAVEAPP s = TwoWindows();
  std::snprintf(s.szTrPrefix[0], sizeof s.szTrPrefix[0], "../");
  testing::WriteStateFile(s);
  ASSERT_EQ(StartMain(), 0);
  for (int i = 0; i < 4; ++i) Tick(1000);
  EXPECT_EQ(qv::Shell().sNumActiveWindows, 1);
  EXPECT_STREQ(qv::Slots().Tr[0].szAbbreviation, "TWO");
}

TEST_F(RestoreTest, WhatExitSavesTheNextStartRestores) {
  testing::WriteStateFile(TwoWindows());
  ASSERT_EQ(StartMain(), 0);
  for (int i = 0; i < 4; ++i) Tick(1000);
  WinSendMsg(qv::Shell().hwndMainClient, WM_COMMAND, MPFROMSHORT(28),
             MPFROM2SHORT(CMDSRC_MENU, FALSE));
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
  WinSendMsg(qv::Shell().hwndMainClient, WM_COMMAND, MPFROMSHORT(kExitCommand),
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
  ASSERT_EQ(qv::Shell().sNumActiveWindows, 1);
  EXPECT_STREQ(qv::Slots().Tr[0].szAbbreviation, "TWO");
  EXPECT_EQ(qv::Slots().Wn[0].usCurrVerse, 3);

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
  ASSERT_EQ(qv::Shell().sNumActiveWindows, 2);
  EXPECT_STREQ(qv::Slots().Tr[0].szAbbreviation, "TWO");
  EXPECT_STREQ(qv::Slots().Tr[1].szAbbreviation, "MIS");
  EXPECT_EQ(qv::Slots().Wn[1].usCurrVerse, 5);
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
  WinSendMsg(qv::Shell().hwndMainClient, WM_COMMAND, MPFROMSHORT(IDM_OPENTRANS),
             MPFROM2SHORT(CMDSRC_MENU, FALSE));
  pm::DispatchPending();
  ASSERT_EQ(qv::Shell().sNumActiveWindows, 2);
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
    ASSERT_EQ(qv::Shell().sNumActiveWindows, 1);
    EXPECT_STREQ(qv::Slots().Tr[0].szAbbreviation, "TWO");
    EXPECT_EQ(qv::Slots().Wn[0].usCurrVerse, 3);
    // Nothing of the damaged entry is left to stand in for the user's choice.
    WinSendMsg(qv::Shell().hwndMainClient, WM_COMMAND, MPFROMSHORT(IDM_OPENTRANS),
               MPFROM2SHORT(CMDSRC_MENU, FALSE));
    pm::DispatchPending();
    EXPECT_EQ(pm::DialogsRun(), std::vector<ULONG>{IDD_SELECTTRANS});
    EXPECT_EQ(qv::Shell().sNumActiveWindows, 1);
  }
}

// ---- restored frames are usable -------------------------------------------------------

// The screen the frames come back on: 1600 x 1000 with a panel of 40 at the
// bottom (in the old coordinates the available part starts 40 up).
constexpr RECTL kAvailable{0, 40, 1600, 1000};

// A state file's frames: the main frame, two translation windows, the
// results window; the windows, verses and search are always ones that open.
struct Frames {
  const char* name;
  RECTL main, first, second, results;
  const char* font = "10.Helv";
  RECTL available = kAvailable;
};

SAVEAPP SessionWith(const Frames& f) {
  SAVEAPP s{};
  s.rclMain = f.main;
  s.rclTrWindows[0] = f.first;
  s.rclTrWindows[1] = f.second;
  s.rclSR = f.results;
  std::snprintf(s.szTrFontname, sizeof s.szTrFontname, "%s", f.font);
  std::snprintf(s.szTrPrefix[0], sizeof s.szTrPrefix[0], "TNY");
  std::snprintf(s.szTrPrefix[1], sizeof s.szTrPrefix[1], "TWO");
  s.usTrCurrVerse[0] = 1;
  s.usTrCurrVerse[1] = 1;
  s.usSRFirstVerse = 1;
  s.usSRLastVerse = 12;
  std::snprintf(s.szSRString, sizeof s.szSRString, "wept");
  return s;
}

// Rectangles a damaged file may hold: anything at all.
RECTL RandomRect(std::mt19937* gen) {
  std::uniform_int_distribution<int> pick(0, 2);
  std::uniform_int_distribution<LONG> any(INT32_MIN, INT32_MAX);
  std::uniform_int_distribution<LONG> near(-3000, 3000);
  RECTL r{};
  for (LONG* v : {&r.xLeft, &r.yBottom, &r.xRight, &r.yTop}) {
    const int kind = pick(*gen);
    *v = kind == 0 ? any(*gen) : kind == 1 ? near(*gen) : near(*gen) / 100;
  }
  r.xRight = r.xRight == 0 ? 1 : r.xRight;  // a saved entry: xRight not 0
  return r;
}

std::vector<Frames> UsabilityCases() {
  std::vector<Frames> cases = {
      {"sensible",
       {100, 100, 1300, 900},
       {2, 2, 502, 352},
       {520, 2, 1020, 352},
       {20, 360, 600, 700}},
      // Saved maximized on a larger screen: beyond every edge.
      {"maximized on a larger screen",
       {-4, -4, 2564, 1445},
       {0, 900, 1200, 1300},
       {1300, 0, 2500, 1300},
       {1200, 100, 2400, 800}},
      // Saved at the top of a 1600 x 1000 screen at scale 1 and restored at
      // scale 2, where the screen is 800 x 500: the frames are larger than it.
      {"a scale of 1 at a scale of 2",
       {0, 334, 1066, 1000},
       {10, 300, 530, 580},
       {540, 300, 1060, 580},
       {50, 20, 1000, 290},
       "10.Helv",
       {0, 0, 800, 500}},
      {"tiny frames", {500, 500, 510, 505}, {5, 5, 6, 6}, {7, 7, 9, 8}, {3, 3, 4, 4}},
      {"inside out",
       {900, 900, 100, 100},
       {400, 300, 10, 10},
       {1, 1, -50, -50},
       {700, 500, 100, 50}},
      {"a large font in small frames",
       {0, 40, 700, 500},
       {0, 0, 40, 30},
       {0, 0, 50, 40},
       {0, 0, 60, 50},
       "24.Helv"},
  };
  std::mt19937 gen(1309);
  for (int i = 0; i < 12; ++i) {
    cases.push_back(
        {"random", RandomRect(&gen), RandomRect(&gen), RandomRect(&gen), RandomRect(&gen)});
  }
  return cases;
}

void PrintTo(const Frames& f, std::ostream* os) {
  *os << f.name;
}

class UsableFramesTest : public RestoreTest, public ::testing::WithParamInterface<Frames> {};

SWP PosOf(HWND hwnd) {
  SWP swp{};
  WinQueryWindowPos(hwnd, &swp);
  return swp;
}

// The top left corner of a child frame (its title bar) lies in its parent.
void ExpectTitleInside(HWND frame, HWND parent, const char* what) {
  const SWP f = PosOf(frame);
  const SWP p = PosOf(parent);
  EXPECT_GE(f.x, 0) << what;
  EXPECT_LT(f.x, p.cx) << what;
  EXPECT_LE(f.y + f.cy, p.cy) << what;
  EXPECT_GT(f.y + f.cy, 0) << what;
}

// Whatever the file holds: the main frame lies on the available screen, and
// every frame inside it shows its title bar in the main client, its menu,
// and a line of its text (the translation windows paint their first label;
// the results list has room for a row).
TEST_P(UsableFramesTest, EveryRestoredFrameShowsItsTitleMenuAndALineOfText) {
  const RECTL available = GetParam().available;
  pm::SetDesktopSize(available.xRight, available.yTop, available);
  testing::WriteStateFile(SessionWith(GetParam()));
  ASSERT_EQ(StartMain(), 0);
  for (int i = 0; i < 6 && !WinIsWindowVisible(qv::Slots().Sr.hwndListFrame); ++i) Tick(1000);
  pm::PaintPending();

  const SWP main = PosOf(qv::Shell().hwndMainFrame);
  EXPECT_GE(main.x, available.xLeft);
  EXPECT_GE(main.y, available.yBottom);
  EXPECT_LE(main.x + main.cx, available.xRight);
  EXPECT_LE(main.y + main.cy, available.yTop);
  EXPECT_GE(main.cx, 320);
  EXPECT_GE(main.cy, 240);

  ASSERT_EQ(qv::Shell().sNumActiveWindows, 2);
  for (SHORT k = 0; k < 2; ++k) {
    SCOPED_TRACE(k);
    ExpectTitleInside(qv::Slots().Wn[k].hwndFrame, qv::Shell().hwndMainClient,
                      "translation window");
    EXPECT_GT(PosOf(qv::Slots().Wn[k].hwndMenu).cy, 0);
    const RECTL label = qv::Slots().Wn[k].dwDisplay[0].rclPos;
    EXPECT_GT(label.xRight, label.xLeft) << "no line of text painted";
    EXPECT_GE(label.yBottom, 16);
  }
  ASSERT_TRUE(WinIsWindowVisible(qv::Slots().Sr.hwndListFrame)) << "the search was not repeated";
  ExpectTitleInside(qv::Slots().Sr.hwndListFrame, qv::Shell().hwndMainClient, "results window");
  const HWND list = WinWindowFromID(qv::Slots().Sr.hwndListClient, 1703);
  EXPECT_GE(PosOf(list).cy, pm::MeasureListItem(list)) << "no row of the list shows";
}

INSTANTIATE_TEST_SUITE_P(StateFiles, UsableFramesTest, ::testing::ValuesIn(UsabilityCases()),
                         [](const ::testing::TestParamInfo<Frames>& info) {
                           std::string name = info.param.name;
                           for (char& c : name) c = std::isalnum(static_cast<UCHAR>(c)) ? c : '_';
                           return name + "_" + std::to_string(info.index);
                         });

// ---- the places of windows inside the main window ---------------------------------------

// A window opened without a saved place takes the old default's share of
// the main client: (20 k + 2, 20 k + 2) from its top left corner, 312 x 230
// on a 640 x 480 screen.
TEST_F(RestoreTest, ANewWindowTakesTheOldDefaultsShareOfTheMainClient) {
  pm::SetDesktopSize(1600, 1000, RECTL{0, 0, 1600, 1000});
  SAVEAPP s = SessionWith(Frames{"no places", {0, 0, 1280, 960}, {}, {}, {}});
  s.usTrCurrVerse[1] = 0;
  testing::WriteStateFile(s);
  ASSERT_EQ(StartMain(), 0);
  ASSERT_EQ(qv::Shell().sNumActiveWindows, 1);
  const SWP client = PosOf(qv::Shell().hwndMainClient);
  const SWP frame = PosOf(qv::Slots().Wn[0].hwndFrame);
  EXPECT_EQ(frame.x, 2 * client.cx / 640);
  EXPECT_EQ(client.cy - (frame.y + frame.cy), 2 * client.cy / 480);
  EXPECT_EQ(frame.cx, 312 * client.cx / 640);
  EXPECT_EQ(frame.cy, 230 * client.cy / 480);
  EXPECT_GT(frame.cx, 500) << "a useful amount of text on a screen of today";
}

// When the main frame grows or shrinks (resized, maximized), the windows in
// it keep their distance from its top left corner; so do the places kept
// for windows still to open, and a session saved with a smaller main frame
// comes back with its windows at the same distance from the top.
TEST_F(RestoreTest, WindowsInsideKeepTheirPlaceUnderTheTopLeftCorner) {
  pm::SetDesktopSize(1600, 1000, RECTL{0, 0, 1600, 1000});
  SAVEAPP s = SessionWith(
      Frames{"", {0, 0, 900, 700}, {10, 300, 410, 550}, {420, 100, 820, 350}, {30, 20, 500, 290}});
  s.szSRString[0] = '\0';  // no results window yet: its place waits in the state
  testing::WriteStateFile(s);
  ASSERT_EQ(StartMain(), 0);
  ASSERT_EQ(qv::Shell().sNumActiveWindows, 2);
  const auto from_top = [](HWND frame) {
    const SWP f = PosOf(frame);
    return PosOf(qv::Shell().hwndMainClient).cy - (f.y + f.cy);
  };
  const LONG first = from_top(qv::Slots().Wn[0].hwndFrame);
  const LONG second = from_top(qv::Slots().Wn[1].hwndFrame);
  const RECTL waiting = qv::Settings().SaveApp.rclSR;
  const LONG waiting_from_top = PosOf(qv::Shell().hwndMainClient).cy - waiting.yTop;
  for (const LONG cy : {1000, 500, 700}) {
    SCOPED_TRACE(cy);
    pm::InputFramePos(qv::Shell().hwndMainFrame, 0, 0, 1600, cy);
    pm::DispatchPending();
    EXPECT_EQ(from_top(qv::Slots().Wn[0].hwndFrame), first);
    EXPECT_EQ(from_top(qv::Slots().Wn[1].hwndFrame), second);
    EXPECT_EQ(PosOf(qv::Slots().Wn[0].hwndFrame).x, 10);
    const RECTL now = qv::Settings().SaveApp.rclSR;
    EXPECT_EQ(PosOf(qv::Shell().hwndMainClient).cy - now.yTop, waiting_from_top);
    EXPECT_EQ(now.xLeft, 30);
  }

  // Saved on a taller screen: the main frame 600 higher, the windows 600
  // higher in it (the same distance from its top). Here the frame comes back
  // as high as the screen; the windows keep their distance from its top.
  WinSendMsg(qv::Shell().hwndMainClient, WM_COMMAND, MPFROMSHORT(28),
             MPFROM2SHORT(CMDSRC_MENU, FALSE));
  SAVEAPP saved = testing::ReadStateFile();
  saved.rclMain.yTop += 600;
  for (int k = 0; k < 2; ++k) {
    saved.rclTrWindows[k].yBottom += 600;
    saved.rclTrWindows[k].yTop += 600;
  }
  testing::ResetReaderWindows();
  testing::WriteStateFile(saved);
  ASSERT_EQ(StartMain(), 0);
  ASSERT_EQ(qv::Shell().sNumActiveWindows, 2);
  EXPECT_EQ(PosOf(qv::Shell().hwndMainFrame).cy, 1000);
  EXPECT_EQ(from_top(qv::Slots().Wn[0].hwndFrame), first);
  EXPECT_EQ(from_top(qv::Slots().Wn[1].hwndFrame), second);
}

}  // namespace
}  // namespace qv
