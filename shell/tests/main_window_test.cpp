// The main window: start-up, placement, commands, menu states, timers and
// help, driven headless.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>

#include "folder/folder.h"
#include "platform/core/pm.h"
#include "platform/core/pm_backend.h"
#include "platform/core/pm_testing.h"
#include "resources/ids.h"
#include "shell/saveapp.h"
#include "shell/shell.h"
#include "shell/testing/reader_fixture.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"

namespace qv {
namespace {

using testing::MenuItemDisabled;
using testing::ReaderTest;

// The position starts zeroed, so a failed query records a failure and returns zeros, and the test
// goes on.
SWP PosOf(HWND hwnd) {
  SWP swp{};
  EXPECT_TRUE(WinQueryWindowPos(hwnd, &swp)) << hwnd;
  return swp;
}

// Counts log lines equal to the whole message. A longer line that merely contains the text is not
// counted, which lets similar messages be told apart.
int CountLogged(const std::string& message) {
  const auto lines = testing::LogMessages();
  return static_cast<int>(std::count(lines.begin(), lines.end(), message));
}

// Sends straight to the client window, so a command arrives even when its menu item is disabled.
// Tests use this to reach the handler's own checks. Messages the handler posted are dispatched
// before returning.
void Command(USHORT id) {
  WinSendMsg(qv::Shell().hwndMainClient, WM_COMMAND, MPFROMSHORT(id),
             MPFROM2SHORT(CMDSRC_MENU, FALSE));
  pm::DispatchPending();
}

// Sets the desktop size but does not start the program, so a test can first write a state file or
// arrange a failed allocation and then call StartMain itself.
class MainWindowTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    pm::SetDesktopSize(1920, 1080, RECTL{0, 0, 1920, 1040});
  }
};

TEST_F(MainWindowTest, FirstStartShowsTheMainWindowAndNothingElse) {
  ASSERT_EQ(StartMain(), 0);
  ASSERT_EQ(services_->beeps.size(), 1u) << "no state file";
  EXPECT_EQ(services_->beeps[0].frequency, 400u);
  ASSERT_NE(qv::Shell().hwndMainFrame, NULLHANDLE);
  EXPECT_TRUE(WinIsWindowVisible(qv::Shell().hwndMainFrame));
  CHAR title[32];
  WinQueryWindowText(qv::Shell().hwndMainFrame, sizeof title, title);
  EXPECT_STREQ(title, "Quorvela");
  EXPECT_EQ(pm::SwitchTitle(), "Quorvela");
  EXPECT_EQ(WinWindowFromID(qv::Shell().hwndMainFrame, FID_CLIENT), qv::Shell().hwndMainClient);
  // The tool bar holds the frame's FID_MENU id. The text menu bar is a further child of the frame,
  // so it is checked through its stored handle and its parent.
  EXPECT_EQ(WinWindowFromID(qv::Shell().hwndMainFrame, FID_MENU), qv::Shell().hwndToolBar);
  EXPECT_EQ(WinQueryWindow(qv::Shell().hwndMenuBar, QW_PARENT), qv::Shell().hwndMainFrame);
  EXPECT_NE(qv::Shell().pFolder, nullptr);
  EXPECT_EQ(qv::Shell().lFolderSize, 18018);
  // Two thirds of the available area (1920 x 1040), centred on it.
  const SWP frame = PosOf(qv::Shell().hwndMainFrame);
  // Two thirds of 1920 is 1280, which leaves 640, or 320 on each side. Two thirds of 1040 is 693
  // after rounding down, which leaves 347, and half of that rounds down to 173.
  EXPECT_EQ(frame.x, 320);
  EXPECT_EQ(frame.y, 173);
  EXPECT_EQ(frame.cx, 1280);
  EXPECT_EQ(frame.cy, 693);
  EXPECT_EQ(qv::Shell().sNumActiveWindows, 0);
  EXPECT_EQ(qv::Slots().Wn[0].fActive, 0);
}

// The main frame a state file holds: an empty one opens as a first run
// does (centred), a saved one where it was, moved wholly onto the screen
// with its saved size.
TEST_F(MainWindowTest, TheMainFrameOpensWhereTheStateFileHadItOrCentred) {
  // The saved frame is given as corners and the expected one as position and size: {100, 100,
  // 1300, 900} must come back as 1200 by 800 at 100, 100.
  struct Case {
    const char* name;
    RECTL saved;
    LONG x, y, cx, cy;
  };
  // The last case is 1000 by 1000 and lies far to the right of and below the desktop. Its x is
  // pulled back to 1920 - 1000 = 920 and its y is raised to 0, where the height of 1000 still fits
  // within 1040.
  const Case cases[] = {
      {"empty", {0, 0, 0, 0}, 320, 173, 1280, 693},
      {"on a screen larger than vga", {100, 100, 1300, 900}, 100, 100, 1200, 800},
      {"off every screen", {90000, -90000, 91000, -89000}, 1920 - 1000, 0, 1000, 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs a fresh start. The framework has already run SetUp for the first one, so the
    // loop tears down before it sets up, and the framework's own TearDown ends the last case.
    TearDown();
    SetUp();
    SAVEAPP state{};
    state.rclMain = c.saved;
    std::snprintf(state.szTrFontname, sizeof state.szTrFontname, "12.Helv");
    // Written after SetUp and before StartMain, which reads the file while it places the frame.
    testing::WriteStateFile(state);
    ASSERT_EQ(StartMain(), 0);
    const SWP frame = PosOf(qv::Shell().hwndMainFrame);
    EXPECT_EQ(frame.x, c.x);
    EXPECT_EQ(frame.y, c.y);
    EXPECT_EQ(frame.cx, c.cx);
    EXPECT_EQ(frame.cy, c.cy);
  }
}

TEST_F(MainWindowTest, NoFolderBlockEndsTheStart) {
  // Makes the next allocation fail, so it has to come directly before StartMain.
  pm::FailAllocation(1);
  EXPECT_EQ(StartMain(), -1);
  ASSERT_FALSE(services_->beeps.empty());
  // A missing state file sounds the same 400 tone, so the beep alone does not identify this
  // failure. The log line below does.
  EXPECT_EQ(services_->beeps.back().frequency, 400u);
  EXPECT_EQ(CountLogged("Error 8 allocating folder"), 1);
}

TEST_F(MainWindowTest, TheTextMenuBarSitsBetweenToolBarAndClient) {
  ASSERT_EQ(StartMain(), 0);
  const SWP tools = PosOf(qv::Shell().hwndToolBar);
  const SWP menu = PosOf(qv::Shell().hwndMenuBar);
  const SWP client = PosOf(qv::Shell().hwndMainClient);
  EXPECT_GT(menu.cy, 0);
  // Window coordinates grow upwards, so y + cy is a window's top edge. The menu bar's top must
  // meet the tool bar's bottom, and further down the client's top must meet the menu bar's bottom,
  // with no gap or overlap.
  EXPECT_EQ(menu.y + menu.cy, tools.y);
  EXPECT_EQ(menu.x, client.x);
  EXPECT_EQ(menu.cx, client.cx);
  EXPECT_EQ(client.y + client.cy, menu.y);
}

TEST_F(MainWindowTest, TheClientPaintsTheEntryFieldColour) {
  ASSERT_EQ(StartMain(), 0);
  // Drops the drawing recorded during start-up, so only the repaint forced below can satisfy the
  // test.
  backend_->ClearOps();
  WinInvalidateRect(qv::Shell().hwndMainClient, nullptr, FALSE);
  pm::PaintPending();
  RECTL rcl{};
  WinQueryWindowRect(qv::Shell().hwndMainClient, &rcl);
  bool filled = false;
  // Other drawing is allowed. One fill is enough, but it must have the right colour and cover the
  // client exactly from corner to corner.
  for (const pm::DrawOp& op : backend_->OpsOf(qv::Shell().hwndMainClient)) {
    filled |= op.kind == pm::DrawOp::kFill && op.rgb == pm::ColorToRgb(SYSCLR_ENTRYFIELD) &&
              op.rcl.xLeft == 0 && op.rcl.yBottom == 0 && op.rcl.xRight == rcl.xRight &&
              op.rcl.yTop == rcl.yTop;
  }
  EXPECT_TRUE(filled);
}

// ---- menu item states --------------------------------------------------------

TEST_F(MainWindowTest, MenuItemStatesFollowWindowsResultsAndOutputFile) {
  ASSERT_EQ(StartMain(), 0);
  ULONG flags = FCF_TITLEBAR;
  // Created without WS_VISIBLE, so each case decides through WinShowWindow whether results count
  // as shown.
  const HWND results = WinCreateStdWindow(qv::Shell().hwndMainClient, 0, &flags, nullptr, "results",
                                          0, 0, 40, nullptr);
  // Open is disabled from three windows upwards. Close is disabled with no window, and also with a
  // single window while results are shown: {1, true} disables it, but {2, true} does not.
  struct Case {
    SHORT windows;
    bool results_shown;
    bool output_open;
    bool open_disabled, close_disabled;
  } cases[] = {
      {0, false, false, false, true}, {1, false, false, false, false},
      {1, true, false, false, true},  {2, true, true, false, false},
      {3, false, false, true, false}, {3, true, true, true, false},
      {4, false, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.windows << " windows, results " << c.results_shown
                                      << ", output " << c.output_open);
    // Only the count is set and no translation window is opened, so the items are checked against
    // the count alone.
    qv::Shell().sNumActiveWindows = c.windows;
    qv::Slots().Sr.hwndListFrame = results;
    WinShowWindow(results, c.results_shown);
    // A name that is not empty is what marks the output file as open here. No file handle is
    // involved.
    std::snprintf(qv::Folder().szExportFilename, sizeof qv::Folder().szExportFilename, "%s",
                  c.output_open ? "OUT.TXT" : "");
    // The items change only when the client handles UM_RESET, so it is sent after all the inputs
    // are in place.
    WinSendMsg(qv::Shell().hwndMainClient, UM_RESET, 0, 0);
    EXPECT_EQ(MenuItemDisabled(qv::Shell().hwndMenuBar, IDM_OPENTRANS), c.open_disabled);
    EXPECT_EQ(MenuItemDisabled(qv::Shell().hwndMenuBar, IDM_CLOSETRANS), c.close_disabled);
    EXPECT_EQ(MenuItemDisabled(qv::Shell().hwndMenuBar, IDM_OPENOUTPUT), c.output_open);
    EXPECT_EQ(MenuItemDisabled(qv::Shell().hwndMenuBar, IDM_CLOSEOUTPUT), !c.output_open);
  }
  // Brings the count back in step with the slots, none of which was opened.
  qv::Shell().sNumActiveWindows = 0;
}

TEST_F(MainWindowTest, AFrameWithoutItsMenuSoundsTheNoMenuTone) {
  ASSERT_EQ(StartMain(), 0);
  // Forgets the start-up beep, so the one counted below must come from UM_RESET.
  services_->Clear();
  // Removes the window the frame knows as FID_MENU.
  WinDestroyWindow(qv::Shell().hwndToolBar);
  WinSendMsg(qv::Shell().hwndMainClient, UM_RESET, 0, 0);
  ASSERT_EQ(services_->beeps.size(), 1u);
  EXPECT_EQ(services_->beeps[0].frequency, 800u);
  EXPECT_EQ(services_->beeps[0].duration_ms, 1000u);
}

// ---- commands ------------------------------------------------------------------

class CommandTest : public MainWindowTest {
 protected:
  // The tiny translation is written before the start, so these tests begin with the main window
  // running and a text ready to open.
  void SetUp() override {
    MainWindowTest::SetUp();
    WriteTiny();
    ASSERT_EQ(StartMain(), 0);
  }
};

TEST_F(CommandTest, CloseTranslationClosesTheActiveWindowAndKeepsASharedFileSet) {
  for (int k = 0; k < 3; ++k) ASSERT_NE(testing::OpenRecordingSlot(k, "TNY"), NULLHANDLE);
  ASSERT_EQ(fnLoadIndices(qv::Slots().Wn[0].hwndClient), 0);
  // Slots 0 and 1 now use one set of open files, while slot 2 stays outside it. The file count is
  // taken only after this, so it can show whether a close really closed files.
  ShareFileSet(0, 1);
  const size_t files = pm::OpenFileCount();
  const HWND frame1 = qv::Slots().Wn[1].hwndFrame;
  // The close command works on the slot named here, not on the one opened last.
  qv::Slots().sActiveTransOffset = 1;

  Command(IDM_CLOSETRANS);
  EXPECT_FALSE(WinIsWindow(0, frame1));
  EXPECT_EQ(qv::Slots().Wn[1].fActive, 0);
  EXPECT_EQ(qv::Slots().Wn[1].hwndFrame, NULLHANDLE);
  EXPECT_EQ(qv::Slots().Tr[1].szName[0], '\0');
  EXPECT_EQ(qv::Shell().sNumActiveWindows, 2);
  EXPECT_EQ(qv::Slots().sActiveTransOffset, 0);
  EXPECT_NE(qv::Slots().Wn[0].pBibleIndex, nullptr) << "slot 0 still shows the translation";
  // Slot 0 still uses the shared files, so closing slot 1 must leave the number of open files as
  // it was.
  EXPECT_EQ(pm::OpenFileCount(), files);
  EXPECT_FALSE(MenuItemDisabled(qv::Shell().hwndMenuBar, IDM_OPENTRANS));

  Command(IDM_CLOSETRANS);  // slot 0, the last user of the file set
  EXPECT_EQ(qv::Slots().Wn[0].fActive, 0);
  // With slot 0 gone nobody uses the shared set, so its files are closed. The active slot moves to
  // 2, the only one left.
  EXPECT_LT(pm::OpenFileCount(), files);
  EXPECT_EQ(qv::Slots().sActiveTransOffset, 2);
  EXPECT_EQ(qv::Shell().sNumActiveWindows, 1);
}

TEST_F(CommandTest, TheLastWindowStaysWhileResultsAreShown) {
  ASSERT_NE(testing::OpenRecordingSlot(0, "TNY"), NULLHANDLE);
  ULONG flags = FCF_TITLEBAR;
  // Created visible, because the rule depends on results being on screen. Hiding this window
  // further down is enough to let the last translation close.
  qv::Slots().Sr.hwndListFrame = WinCreateStdWindow(qv::Shell().hwndMainClient, WS_VISIBLE, &flags,
                                                    nullptr, "results", 0, 0, 40, nullptr);
  Command(IDM_CLOSETRANS);
  EXPECT_EQ(qv::Slots().Wn[0].fActive, 1);
  // The command was sent past the disabled menu item, so the handler itself must have refused it.
  EXPECT_EQ(qv::Shell().sNumActiveWindows, 1);
  WinShowWindow(qv::Slots().Sr.hwndListFrame, FALSE);
  Command(IDM_CLOSETRANS);
  EXPECT_EQ(qv::Slots().Wn[0].fActive, 0);
  EXPECT_EQ(qv::Shell().sNumActiveWindows, 0);
  Command(IDM_CLOSETRANS);  // none left: nothing happens
  EXPECT_EQ(qv::Shell().sNumActiveWindows, 0);
}

TEST_F(CommandTest, ToolBarButtonsOfTheTranslationWindowArePassedOnUnchanged) {
  testing::OpenRecordingSlot(0, "TNY");
  const HWND active = testing::OpenRecordingSlot(1, "TNY");
  // Opening the slots produced messages of its own, which must not be counted among the commands.
  testing::ReceivedMessages().clear();
  // Relies on the button ids being consecutive. The check below uses the same order, expecting
  // command i to carry IDB_WRITEVERSES + i.
  for (USHORT id = IDB_WRITEVERSES; id <= IDB_FONT; ++id) {
    WinSendMsg(qv::Shell().hwndMainClient, WM_COMMAND, MPFROMSHORT(id),
               MPFROM2SHORT(CMDSRC_MENU, FALSE));
  }
  WinSendMsg(qv::Shell().hwndMainClient, WM_COMMAND, MPFROMSHORT(IDB_HELP),
             MPFROM2SHORT(CMDSRC_MENU, FALSE));
  pm::DispatchPending();
  const auto commands = testing::ReceivedOf(WM_COMMAND);
  ASSERT_EQ(commands.size(), 10u);
  for (size_t i = 0; i < commands.size(); ++i) {
    // Slot 1 was opened last and is the active one. Slot 0 must receive none of the commands.
    EXPECT_EQ(commands[i].hwnd, active);
    EXPECT_EQ(SHORT1FROMMP(commands[i].mp1), IDB_WRITEVERSES + i);
    EXPECT_EQ(SHORT1FROMMP(commands[i].mp2), CMDSRC_MENU);
  }
}

TEST_F(CommandTest, ExitSavesTheStateAndEndsTheLoop) {
  // Makes sure that the file read later was written by the exit command and was not there before.
  ASSERT_FALSE(std::filesystem::exists(kStateFileName));
  WinSetWindowPos(qv::Shell().hwndMainFrame, NULLHANDLE, 30, 40, 900, 700, SWP_MOVE | SWP_SIZE);
  Command(IDM_EXIT);
  EXPECT_TRUE(pm::QuitPosted());
  const SAVEAPP saved = testing::ReadStateFile();
  EXPECT_EQ(+saved.rclMain.xLeft, 30);
  EXPECT_EQ(+saved.rclMain.yBottom, 40);
  // The window is set by position and size, but the state file stores corners: 30 + 900 = 930 for
  // the right edge and 40 + 700 = 740 for the top.
  EXPECT_EQ(+saved.rclMain.xRight, 930);
  EXPECT_EQ(+saved.rclMain.yTop, 740);
  // The quit message is already waiting, so the loop returns at once.
  EXPECT_EQ(RunMessageLoop(), 0);
}

TEST_F(CommandTest, ClosingTheFrameOtherwiseSavesNothing) {
  WinSendMsg(qv::Shell().hwndMainFrame, WM_CLOSE, 0, 0);
  pm::DispatchPending();
  EXPECT_FALSE(std::filesystem::exists(kStateFileName));
}

TEST_F(CommandTest, OutputFileCommands) {
  // A file chooser that is cancelled: no file, and the items say so.
  std::snprintf(qv::Folder().szExportFilename, sizeof qv::Folder().szExportFilename, "OLD.TXT");
  ASSERT_EQ(DosOpen("OLD.TXT", &qv::Folder().hfExport, nullptr, 0, FILE_NORMAL,
                    OPEN_ACTION_CREATE_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS, OPEN_ACCESS_WRITEONLY,
                    nullptr),
            NO_ERROR);
  // Counted while the output file is open, so one less means that it was closed.
  const size_t files = pm::OpenFileCount();
  WinSendMsg(qv::Shell().hwndMainClient, UM_RESET, 0, 0);
  ASSERT_TRUE(MenuItemDisabled(qv::Shell().hwndMenuBar, IDM_OPENOUTPUT));
  Command(IDB_OPENOUTPUT);  // the tool bar button works while a file is open
  // The command closes the old file before it asks for a new one. As the chooser is cancelled,
  // both the handle and the name must end up empty.
  EXPECT_EQ(qv::Folder().hfExport, 0u);
  EXPECT_STREQ(qv::Folder().szExportFilename, "");
  EXPECT_EQ(pm::OpenFileCount(), files - 1);
  EXPECT_FALSE(MenuItemDisabled(qv::Shell().hwndMenuBar, IDM_OPENOUTPUT));
  EXPECT_TRUE(MenuItemDisabled(qv::Shell().hwndMenuBar, IDM_CLOSEOUTPUT));

  std::snprintf(qv::Folder().szExportFilename, sizeof qv::Folder().szExportFilename, "OLD.TXT");
  // No create action is given this time, because OLD.TXT already exists from the first half of the
  // test.
  ASSERT_EQ(DosOpen("OLD.TXT", &qv::Folder().hfExport, nullptr, 0, FILE_NORMAL,
                    OPEN_ACTION_OPEN_IF_EXISTS, OPEN_ACCESS_WRITEONLY, nullptr),
            NO_ERROR);
  WinSendMsg(qv::Shell().hwndMainClient, UM_RESET, 0, 0);
  EXPECT_TRUE(MenuItemDisabled(qv::Shell().hwndMenuBar, IDM_OPENOUTPUT));
  Command(IDM_CLOSEOUTPUT);
  EXPECT_EQ(qv::Folder().hfExport, 0u);
  EXPECT_STREQ(qv::Folder().szExportFilename, "");
  EXPECT_EQ(pm::OpenFileCount(), files - 1);
  EXPECT_FALSE(MenuItemDisabled(qv::Shell().hwndMenuBar, IDM_OPENOUTPUT));
  EXPECT_TRUE(MenuItemDisabled(qv::Shell().hwndMenuBar, IDM_CLOSEOUTPUT));
}

TEST_F(CommandTest, ProductInfoRunsItsDialogUntilOk) {
  // The action has to be queued before the dialog runs, because fnProductInfo returns only after
  // the dialog has ended.
  pm::QueueDialogAction(IDD_PRODUCTINFO,
                        [](HWND dlg) { pm::InputButton(WinWindowFromID(dlg, DID_OK)); });
  EXPECT_EQ(fnProductInfo(qv::Shell().hwndMainClient), 0);
  Command(IDM_PRODUCTINFO);  // no action queued: cancelled at once
  const std::vector<ULONG> run = pm::DialogsRun();
  ASSERT_EQ(run.size(), 2u);
  EXPECT_EQ(run[0], IDD_PRODUCTINFO);
  EXPECT_EQ(run[1], IDD_PRODUCTINFO);
}

TEST_F(CommandTest, HelpManagerErrorsAreShownAndLogged) {
  // Two codes have names of their own. The third has none and must be shown as its hexadecimal
  // number.
  struct Case {
    ULONG code;
    const char* text;
  } cases[] = {{0x100B, "HMERR_HELPITEM_NOT_FOUND"},
               {0x2010, "HMERR_PANEL_NOT_FOUND"},
               {0x1234, "HM_ERROR = 1234"}};
  for (const Case& c : cases) {
    services_->Clear();
    // The second parameter is an arbitrary 7 that can be recognised in the raw log line checked at
    // the end.
    WinSendMsg(qv::Shell().hwndMainClient, HM_ERROR, MPFROMLONG(c.code), MPFROMLONG(7));
    ASSERT_EQ(services_->boxes.size(), 1u);
    EXPECT_EQ(services_->boxes[0].text, c.text);
    EXPECT_EQ(services_->boxes[0].caption, "Help Error");
    EXPECT_EQ(CountLogged(c.text), 1);
  }
  EXPECT_EQ(CountLogged("HM_ERROR 00001234 00000007"), 1);
}

// ---- timers --------------------------------------------------------------------

TEST_F(CommandTest, TimerOneShowsOneHiddenWindowATickThenTimerThreeRepeatsTheSearch) {
  // Two open windows, still hidden as restored windows are, and a search to repeat.
  testing::OpenRecordingSlot(0, "TNY");
  testing::OpenRecordingSlot(1, "TNY");
  // Different verses, so each UM_SHOWVERSE below can be traced back to its slot.
  qv::Slots().Wn[0].usCurrVerse = 4;
  qv::Slots().Wn[1].usCurrVerse = 9;
  std::snprintf(qv::Settings().SaveApp.szSRString, sizeof qv::Settings().SaveApp.szSRString,
                "wept");
  // A verse count above zero together with the phrase is the search that must be repeated. The
  // repeat sets the count to 0.
  qv::Slots().Sr.usVersesInSearchList = 5;
  testing::ReceivedMessages().clear();

  Tick(1000);
  EXPECT_TRUE(WinIsWindowVisible(qv::Slots().Wn[0].hwndFrame));
  // One tick shows one window, so slot 1 must still be hidden here.
  EXPECT_FALSE(WinIsWindowVisible(qv::Slots().Wn[1].hwndFrame));
  auto shows = testing::ReceivedOf(UM_SHOWVERSE);
  ASSERT_EQ(shows.size(), 1u);
  EXPECT_EQ(shows[0].hwnd, qv::Slots().Wn[0].hwndClient);
  EXPECT_EQ(SHORT1FROMMP(shows[0].mp1), 4);

  Tick(1000);
  EXPECT_TRUE(WinIsWindowVisible(qv::Slots().Wn[1].hwndFrame));
  shows = testing::ReceivedOf(UM_SHOWVERSE);
  ASSERT_EQ(shows.size(), 2u);
  EXPECT_EQ(SHORT1FROMMP(shows[1].mp1), 9);

  Tick(1000);  // none hidden: timer 1 ends, timer 3 starts
  // This tick only starts timer 3. The phrase stays empty until that timer fires on the next tick.
  EXPECT_STREQ(qv::Slots().Sr.szOriginalSearchPhrase, "");
  Tick(1000);  // the search finds nothing in this build
  EXPECT_STREQ(qv::Slots().Sr.szOriginalSearchPhrase, "wept");
  EXPECT_EQ(qv::Slots().Sr.usVersesInSearchList, 0);
  // Further ticks must add no UM_SHOWVERSE, which shows that timer 1 has really ended.
  for (int i = 0; i < 3; ++i) Tick(1000);
  EXPECT_EQ(testing::ReceivedOf(UM_SHOWVERSE).size(), 2u);
}

TEST_F(CommandTest, TimerTwoGivesTheChosenFontToOneSlotATick) {
  testing::OpenRecordingSlot(0, "TNY");
  // Slot 1 is left free on purpose: the timer must pass over a gap, and it spends a tick on it.
  testing::OpenRecordingSlot(2, "TNY");
  std::snprintf(qv::Settings().SaveApp.szTrFontname, sizeof qv::Settings().SaveApp.szTrFontname,
                "12.Courier");
  // sTemp is the next slot to receive the font. It must be 0 before the timer starts, or the first
  // slots would be passed over.
  qv::Shell().sTemp = 0;
  WinStartTimer(qv::Shell().hab, qv::Shell().hwndMainClient, kTimerFont, kFontPeriodMs);
  testing::ReceivedMessages().clear();
  Tick(500);
  EXPECT_EQ(pm::FontOf(qv::Slots().Wn[0].hwndClient), "12.Courier");
  EXPECT_STREQ(qv::Slots().Wn[0].szFontFacename, "12.Courier");
  EXPECT_NE(pm::FontOf(qv::Slots().Wn[2].hwndClient), "12.Courier");
  Tick(500);  // slot 1 is free
  Tick(500);
  EXPECT_EQ(pm::FontOf(qv::Slots().Wn[2].hwndClient), "12.Courier");
  // One past slot 2, the last slot handled.
  EXPECT_EQ(qv::Shell().sTemp, 3);
  const auto changed = testing::ReceivedOf(WM_PRESPARAMCHANGED);
  // WM_PRESPARAMCHANGED reports other attributes as well, so only the font ones are counted. There
  // must be one or more for each of the two open slots.
  const auto posted = std::count_if(changed.begin(), changed.end(), [](const auto& m) {
    return LONGFROMMP(m.mp1) == PP_FONTNAMESIZE;
  });
  EXPECT_GE(posted, 2);
  Tick(500);
  EXPECT_EQ(qv::Shell().sTemp, 3) << "timer 2 stopped";
}

// ---- help ------------------------------------------------------------------------

TEST_F(CommandTest, WithoutAHelpLibraryEachActivationLogsOneCreationError) {
  // Start-up has already logged this error, so the checks below compare with this count.
  const int before = CountLogged("WinCreateHelpInstance Error");
  EXPECT_GE(before, 1) << "the main window's creation";
  WinSendMsg(qv::Shell().hwndMainClient, WM_ACTIVATE, MPFROMSHORT(1),
             MPFROMHWND(qv::Shell().hwndMainFrame));
  EXPECT_EQ(CountLogged("WinCreateHelpInstance Error"), before + 1);
  // Losing activation, with a zero mp1, tries to create the help instance just as gaining it does,
  // hence the second error.
  WinSendMsg(qv::Shell().hwndMainClient, WM_ACTIVATE, MPFROMSHORT(0),
             MPFROMHWND(qv::Shell().hwndMainFrame));
  EXPECT_EQ(CountLogged("WinCreateHelpInstance Error"), before + 2);
  EXPECT_EQ(qv::Shell().fHelpEnabled, FALSE);
  services_->Clear();
  for (USHORT id = IDM_HELPUSING; id <= IDM_HELPINDEX; ++id) Command(id);
  EXPECT_TRUE(services_->boxes.empty()) << "the help commands do nothing";
  // The help commands must not try to create the instance themselves. Only activation changes
  // leave an entry.
  EXPECT_EQ(CountLogged("WinCreateHelpInstance Error"), before + 2);
}

TEST_F(CommandTest, TheUserMovingBetweenFramesReachesTheHelpWrapper) {
  ULONG flags = FCF_TITLEBAR;
  const HWND other =
      WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, nullptr, "other", 0, 0, 60, nullptr);
  const int before = CountLogged("WinCreateHelpInstance Error");
  // Here the messages come from simulated user input and are not sent by hand. Leaving the main
  // window and returning to it make one attempt each, so two errors are added.
  pm::InputActivate(other);  // the main window stops being active
  pm::InputActivate(qv::Shell().hwndMainFrame);
  pm::DispatchPending();
  EXPECT_EQ(CountLogged("WinCreateHelpInstance Error"), before + 2);
}

// A help library that opens and refuses every request.
class RefusingHelp : public pm::RecordingServices {
 public:
  bool OpenHelpLibrary(const std::string&, const std::string&) override { return true; }
  ULONG ShowHelp(ULONG request, ULONG, HWND) override {
    requests.push_back(request);
    return HMERR_PANEL_NOT_FOUND;
  }
  std::vector<ULONG> requests;
};

TEST_F(CommandTest, ARefusedHelpCommandNamesItself) {
  // The fixture's services object goes first, because RefusingHelp takes over the same role.
  services_.reset();
  RefusingHelp help;
  // The program started without a help library. This activation creates the help instance from the
  // one that now opens, which the next assertion confirms.
  WinSendMsg(qv::Shell().hwndMainClient, WM_ACTIVATE, MPFROMSHORT(1),
             MPFROMHWND(qv::Shell().hwndMainFrame));
  ASSERT_EQ(qv::Shell().fHelpEnabled, TRUE);
  const struct {
    USHORT id;
    ULONG request;
    const char* text;
  } cases[] = {{IDM_HELPUSING, HM_DISPLAY_HELP, "Help Using Help"},
               {IDM_HELPGENERAL, HM_EXT_HELP, "Help General"},
               {IDM_HELPKEYS, HM_KEYS_HELP, "Help Keys"},
               {IDM_HELPINDEX, HM_HELP_INDEX, "Help Index"}};
  for (const auto& c : cases) {
    // Clear empties what the base class recorded. The requests are this class's own list and are
    // emptied separately.
    help.Clear();
    help.requests.clear();
    Command(c.id);
    ASSERT_EQ(help.requests.size(), 1u) << c.text;
    EXPECT_EQ(help.requests[0], c.request);
    ASSERT_EQ(help.boxes.size(), 1u);
    // The error reply itself is not shown. The box names the command that was refused.
    EXPECT_EQ(help.boxes[0].text, c.text);
  }
  // Exit must also give up the help instance, leaving its handle null while the help object still
  // exists.
  Command(IDM_EXIT);
  EXPECT_EQ(qv::Shell().hwndHelpInstance, NULLHANDLE);
}

}  // namespace
}  // namespace qv
