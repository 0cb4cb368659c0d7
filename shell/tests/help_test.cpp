// Help with the program's own library: the Help menu commands and F1 in
// every window and dialog reach the page the help tables assign, through
// the help instance the windows create on activation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "config/config.h"
#include "config/filepick.h"
#include "folder/folder.h"
#include "platform/core/pm.h"
#include "platform/core/pm_help.h"
#include "platform/core/pm_testing.h"
#include "resources/edit_ids.h"
#include "resources/filepick_ids.h"
#include "resources/folder_ids.h"
#include "resources/help_ids.h"
#include "resources/ids.h"
#include "resources/search_ids.h"
#include "search/search.h"
#include "shell/saveapp.h"
#include "shell/shell.h"
#include "shell/testing/reader_fixture.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "transwin/transwin.h"

namespace qv {
namespace {

using namespace qv::help;

// One ShowHelp call as the viewer received it. The calls are kept in order, so a test can check
// how many came as well as what each one asked for.
struct ShownHelp {
  ULONG request;
  ULONG panel;
  HWND active;
};

// A help viewer that has the registered libraries and records what it is
// asked to show.
class HelpViewer : public pm::RecordingServices {
 public:
  // The title is recorded before the library is looked up, so an attempt that fails leaves its
  // title here too.
  bool OpenHelpLibrary(const std::string& library, const std::string& title) override {
    titles.push_back(title);
    return pm::HelpLibraryRegistered(library);
  }
  // Zero accepts the request. The tests that use this viewer therefore expect no message box after
  // a help command.
  ULONG ShowHelp(ULONG request, ULONG panel, HWND active) override {
    shown.push_back(ShownHelp{request, panel, active});
    return 0;
  }
  // Reduces the calls to their page numbers. Comparing the result with a one-element vector checks
  // two things at once: the page, and that F1 or a command asked for help exactly once.
  std::vector<ULONG> Panels() const {
    std::vector<ULONG> panels;
    for (const ShownHelp& s : shown) panels.push_back(s.panel);
    return panels;
  }
  std::vector<std::string> titles;
  std::vector<ShownHelp> shown;
};

int CountLogged(const std::string& message) {
  const auto lines = testing::LogMessages();
  return static_cast<int>(std::count(lines.begin(), lines.end(), message));
}

// Climbs the parent chain starting at hwnd itself, so a window counts as inside itself. The climb
// stops before the desktop is compared: a null hwnd, or HWND_DESKTOP as the ancestor, gives false.
bool IsInside(HWND hwnd, HWND ancestor) {
  for (; hwnd != NULLHANDLE && hwnd != HWND_DESKTOP; hwnd = WinQueryWindow(hwnd, QW_PARENT)) {
    if (hwnd == ancestor) return true;
  }
  return false;
}

// The key names no target window, so a test must put the focus where it wants the key to land
// before calling this.
void PressF1() {
  pm::InputKey(KC_VIRTUALKEY, 0, VK_F1);
}

class HelpTest : public testing::ReaderTest {
 protected:
  // The base fixture's services object is released before the viewer, another RecordingServices,
  // takes its place. The viewer must exist before StartMain, because the first help instance is
  // made while the main frame is being created.
  void SetUp() override {
    ReaderTest::SetUp();
    services_.reset();
    viewer_ = std::make_unique<HelpViewer>();
    pm::SetDesktopSize(1920, 1080, RECTL{0, 0, 1920, 1040});
    WriteTiny();
    ASSERT_EQ(StartMain(), 0);
    Activate(qv::Shell().hwndMainClient);
    ASSERT_EQ(qv::Shell().fHelpEnabled, TRUE);
  }
  void TearDown() override {
    viewer_.reset();
    ReaderTest::TearDown();
  }

  // Both steps matter: WM_ACTIVATE with a nonzero mp1 tells the client it is now active, which is
  // when help is set up for it, and the focus decides where a following F1 goes.
  static void Activate(HWND client) {
    WinSendMsg(client, WM_ACTIVATE, MPFROMSHORT(1), 0);
    WinSetFocus(HWND_DESKTOP, client);
  }
  // Handling a message can cause painting and painting can post messages, so this repeats until
  // one round finds neither. Painting is tried only in a round that had no message to dispatch.
  // The limit of 100 rounds turns windows that keep each other busy into a test failure instead of
  // a hang.
  static void Settle() {
    for (int round = 0; round < 100; ++round) {
      if (pm::DispatchPending() == 0 && pm::PaintPending() == 0) return;
    }
    ADD_FAILURE() << "the windows did not settle";
  }
  // Sends the command as a menu choice would, then dispatches whatever its handler posted, so the
  // result can be checked on return.
  static void Command(USHORT id) {
    WinSendMsg(qv::Shell().hwndMainClient, WM_COMMAND, MPFROMSHORT(id),
               MPFROM2SHORT(CMDSRC_MENU, FALSE));
    pm::DispatchPending();
  }
  // A translation window on "TNY" in slot 0, shown, active and focused.
  void OpenTranslation() {
    // fnCreateWn is given only the parent window, so the translation to open has to be in the
    // settings before the call.
    std::strcpy(qv::Settings().SaveApp.szTrPrefix[0], "TNY");
    fnCreateWn(qv::Shell().hwndMainClient);
    Settle();
    ASSERT_TRUE(qv::Slots().Wn[0].fActive);
    WinShowWindow(qv::Slots().Wn[0].hwndFrame, TRUE);
    qv::Slots().sActiveTransOffset = 0;
    // The verse request is posted, so the Settle after it is what delivers it and finishes the
    // painting before the window is activated.
    WinPostMsg(qv::Slots().Wn[0].hwndClient, UM_SHOWVERSE, MPFROMSHORT(1), 0);
    Settle();
    Activate(qv::Slots().Wn[0].hwndClient);
  }

  std::unique_ptr<HelpViewer> viewer_;
};

// The main window's first help instance is made while its frame is being
// created: it is associated with that frame, so a clean start logs nothing.
TEST_F(HelpTest, ACleanStartLogsNothing) {
  EXPECT_EQ(testing::LogMessages(), std::vector<std::string>{});
  EXPECT_EQ(WinQueryHelpInstance(qv::Shell().hwndMainFrame), qv::Shell().hwndHelpInstance);
}

TEST_F(HelpTest, TheHelpMenuCommandsShowTheirPagesForTheActiveWindow) {
  EXPECT_EQ(viewer_->titles.back(), "Help for QUORVELA.EXE");
  const struct {
    USHORT command;
    ULONG request;
    USHORT panel;
  } cases[] = {{IDM_HELPUSING, HM_DISPLAY_HELP, kPanelUsingHelp},
               {IDM_HELPGENERAL, HM_EXT_HELP, kPanelMainWindow},
               {IDM_HELPKEYS, HM_KEYS_HELP, kPanelKeys},
               {IDM_HELPINDEX, HM_HELP_INDEX, kPanelIndex}};
  for (const auto& c : cases) {
    // Emptied for each command, so the size check below counts this command's requests alone.
    viewer_->shown.clear();
    Command(c.command);
    ASSERT_EQ(viewer_->shown.size(), 1u) << c.command;
    EXPECT_EQ(viewer_->shown[0].request, c.request) << c.command;
    EXPECT_EQ(viewer_->shown[0].panel, c.panel) << c.command;
    EXPECT_EQ(viewer_->shown[0].active, qv::Shell().hwndMainClient) << c.command;
    // Checks that the library really holds the page, since the viewer records any number it is
    // given.
    EXPECT_NE(pm::FindHelpPage(kLibraryName, c.panel), nullptr) << c.panel;
  }
  EXPECT_TRUE(viewer_->boxes.empty()) << "no request was refused";
}

// The tool bar's "?" shows the general page, whichever window is active.
TEST_F(HelpTest, TheToolBarQuestionMarkShowsTheGeneralPage) {
  // The order matters: the first round uses the main window that SetUp activated, and the second
  // opens a translation window, which stays active from then on.
  for (const bool translation : {false, true}) {
    if (translation) OpenTranslation();
    viewer_->shown.clear();
    Command(IDB_HELP);
    ASSERT_EQ(viewer_->shown.size(), 1u) << translation;
    EXPECT_EQ(viewer_->shown[0].request, HM_DISPLAY_HELP);
    EXPECT_EQ(viewer_->shown[0].panel, kPanelGeneral);
  }
  EXPECT_NE(pm::FindHelpPage(kLibraryName, kPanelGeneral), nullptr);
  EXPECT_TRUE(viewer_->boxes.empty());
}

TEST_F(HelpTest, GeneralHelpFollowsTheWindowThatBecameActive) {
  OpenTranslation();
  viewer_->shown.clear();
  Command(IDM_HELPGENERAL);
  EXPECT_EQ(viewer_->Panels(), (std::vector<ULONG>{kPanelTranslationWindow}));
  // Going back to the main window shows that the page follows each activation and does not stick
  // to the last window opened.
  Activate(qv::Shell().hwndMainClient);
  viewer_->shown.clear();
  Command(IDM_HELPGENERAL);
  EXPECT_EQ(viewer_->Panels(), (std::vector<ULONG>{kPanelMainWindow}));
}

TEST_F(HelpTest, F1InTheMainAndTranslationWindowsShowsTheirPages) {
  PressF1();
  EXPECT_EQ(viewer_->Panels(), (std::vector<ULONG>{kPanelMainWindow}));
  OpenTranslation();
  viewer_->shown.clear();
  PressF1();
  // Delivers anything the key press queued. Without this the WM_CHAR check below could pass only
  // because the message was still waiting.
  pm::DispatchPending();
  EXPECT_EQ(viewer_->Panels(), (std::vector<ULONG>{kPanelTranslationWindow}));
  EXPECT_TRUE(testing::ReceivedOf(WM_CHAR).empty()) << "the help key went no further";
}

TEST_F(HelpTest, F1InTheSearchResultsWindowShowsItsPage) {
  OpenTranslation();
  // Slot 1's frame has the results frame's id; the client class tells them apart.
  std::strcpy(qv::Settings().SaveApp.szTrPrefix[1], "TNY");
  // Slot 0 is already in use, so this second call fills slot 1, as the assertion after Settle
  // confirms.
  fnCreateWn(qv::Shell().hwndMainClient);
  Settle();
  ASSERT_TRUE(qv::Slots().Wn[1].fActive);
  ASSERT_EQ(WinQueryWindowUShort(qv::Slots().Wn[1].hwndFrame, QWS_ID), kWindowSearchResults);
  Activate(qv::Slots().Wn[1].hwndClient);
  viewer_->shown.clear();
  PressF1();
  EXPECT_EQ(viewer_->Panels(), (std::vector<ULONG>{kPanelTranslationWindow}));

  qv::Slots().sActiveTransOffset = 0;
  // The search must find something before fnSelectFromList is called, so both the return value and
  // the stored verse count are checked first.
  ASSERT_GT(MakeSearchList(qv::Slots().Wn[0].hwndClient, "jesus", 1, 12), 0);
  ASSERT_GT(qv::Slots().Sr.usVersesInSearchList, 0u);
  fnSelectFromList(qv::Slots().Wn[0].hwndClient);
  Settle();
  ASSERT_NE(qv::Slots().Sr.hwndListFrame, NULLHANDLE);
  Activate(WinWindowFromID(qv::Slots().Sr.hwndListFrame, FID_CLIENT));
  viewer_->shown.clear();
  PressF1();
  EXPECT_EQ(viewer_->Panels(), (std::vector<ULONG>{kPanelSearchResults}));
}

// Each dialog, opened as the program opens it, with F1 pressed inside.
TEST_F(HelpTest, F1InEveryDialogShowsTheDialogsPage) {
  OpenTranslation();
  // The File Open entry captures this buffer by reference, so it must outlive the table of cases.
  CHAR path[260] = {};
  const struct {
    const char* name;
    ULONG dialog;
    std::function<void()> open;
    USHORT panel;
  } cases[] = {
      {"Jump To", IDD_JUMPTO, [] { fnSearchRef(qv::Slots().Wn[0].hwndClient); }, kPanelJumpTo},
      {"Search Concordance", IDD_SEARCHCONC, [] { fnSearchConc(qv::Slots().Wn[0].hwndClient); },
       kPanelSearchConcordance},
      {"Folder", IDD_FOLDER, [] { fnViewFolder(qv::Slots().Wn[0].hwndClient); }, kPanelFolder},
      {"Select a Translation", IDD_SELECTTRANS,
       [] { fnSelectTranslation(qv::Shell().hwndMainClient); }, kPanelSelectTranslation},
      {"Edit Translation Configuration", IDD_EDITTRANS,
       [] { fnEditTranslation(qv::Shell().hwndMainClient, "TNY"); }, kPanelEditConfiguration},
      {"File Open", IDD_FILEPICK,
       [&path] { fnFilePick(qv::Shell().hwndMainClient, "*.TXT", path, sizeof path); },
       kPanelFileOpen},
      {"Product Information", IDD_PRODUCTINFO, [] { fnProductInfo(qv::Shell().hwndMainClient); },
       kPanelProductInfo},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    viewer_->shown.clear();
    bool ran = false;
    // Queued before the dialog is opened, because the open call returns only once the dialog has
    // ended. The action runs inside the dialog and may use ran by reference, as ran is still in
    // scope then.
    pm::QueueDialogAction(c.dialog, [&](HWND dlg) {
      ran = true;
      EXPECT_TRUE(IsInside(WinQueryFocus(HWND_DESKTOP), dlg)) << "the focus is in the dialog";
      PressF1();
    });
    c.open();
    Settle();
    // Separates a dialog that never came up from one that came up and showed the wrong page.
    EXPECT_TRUE(ran);
    EXPECT_EQ(viewer_->Panels(), (std::vector<ULONG>{c.panel}));
    EXPECT_NE(pm::FindHelpPage(kLibraryName, c.panel), nullptr);
  }
}

TEST_F(HelpTest, WithoutTheLibraryEachActivationStillLogsTheCreationError) {
  viewer_.reset();
  services_ = std::make_unique<pm::RecordingServices>();  // opens no library
  // Earlier activations may have logged the same error, so the test compares with a count taken
  // here and not with a fixed number.
  const int before = CountLogged("WinCreateHelpInstance Error");
  Activate(qv::Shell().hwndMainClient);
  EXPECT_EQ(CountLogged("WinCreateHelpInstance Error"), before + 1);
  EXPECT_EQ(qv::Shell().fHelpEnabled, FALSE);
  // Walks the help commands by number, which relies on the ids from IDM_HELPUSING to IDM_HELPINDEX
  // being consecutive.
  for (USHORT id = IDM_HELPUSING; id <= IDM_HELPINDEX; ++id) Command(id);
  PressF1();
  pm::DispatchPending();
  EXPECT_TRUE(services_->boxes.empty()) << "help does nothing";
}

}  // namespace
}  // namespace qv
