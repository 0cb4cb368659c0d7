// Registered help libraries and help tables: the page markup, the requests
// an instance resolves to pages, and F1 finding the help of the window the
// focus is in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_help.h"
#include "platform/core/pm_testing.h"
#include "platform/tests/test_support.h"

namespace pm_test {
namespace {

using pm::HelpBlockKind;

// ---- markup ----

struct Block {
  HelpBlockKind kind;
  // Each pair is a piece of text and the panel it links to, with 0 for plain text.
  std::vector<std::pair<std::string, USHORT>> spans;
  bool operator==(const Block&) const = default;
};

// Copies the parser's result into a type with equality, so a whole page can be compared in one
// step.
std::vector<Block> Parsed(const std::string& text) {
  std::vector<Block> blocks;
  for (const pm::HelpBlock& b : pm::ParseHelpText(text)) {
    Block block{b.kind, {}};
    for (const pm::HelpSpan& s : b.spans) block.spans.emplace_back(s.text, s.link);
    blocks.push_back(block);
  }
  return blocks;
}

// Lines of a block are trimmed and joined with one space, so "one" and "  two  " become "one two",
// and an empty line ends the block. An item takes in the line that follows it until the next star.
TEST(HelpMarkupTest, BlocksAndLinks) {
  constexpr auto kP = HelpBlockKind::kParagraph;
  constexpr auto kH = HelpBlockKind::kHeading;
  constexpr auto kI = HelpBlockKind::kItem;
  const struct {
    const char* text;
    std::vector<Block> expected;
  } cases[] = {
      {"one\n  two  \n\nthree", {{kP, {{"one two", 0}}}, {kP, {{"three", 0}}}}},
      {"== Keys\nbody", {{kH, {{"Keys", 0}}}, {kP, {{"body", 0}}}}},
      {"* a\n  more\n* b", {{kI, {{"a more", 0}}}, {kI, {{"b", 0}}}}},
      {"see [[300|the main window]].", {{kP, {{"see ", 0}, {"the main window", 300}, {".", 0}}}}},
      {"[[1|a]][[65535|b]]", {{kP, {{"a", 1}, {"b", 65535}}}}},
      // Not links: they stay as they were written.
      {"[[x|y]] [[0|zero]] [[65536|big]] [[5|]] [[7 no end",
       {{kP, {{"[[x|y]] [[0|zero]] [[65536|big]] [[5|]] [[7 no end", 0}}}}},
      {"[[12]] then [[3|c]]", {{kP, {{"[[12]] then ", 0}, {"c", 3}}}}},
      {"\n\n\r\n", {}},
  };
  // A link needs a number from 1 to 65535, a label and a closing bracket pair. Zero already means
  // no link and 65536 does not fit a USHORT, so both stay text. Such text merges with its
  // neighbours into one span: "[[12]] then " is a single piece before the real link to 3.
  for (const auto& c : cases) EXPECT_EQ(Parsed(c.text), c.expected) << c.text;
}

// ---- a library, a help table and windows to look up ----

constexpr const char* kLibrary = "TEST.HLP";
constexpr USHORT kTable = 7;
constexpr USHORT kUsing = 10, kKeys = 20, kIndex = 30;
// Panel numbers and window ids share no value, so an id mistaken for a panel shows up as a wrong
// number.
constexpr USHORT kMainPanel = 100, kDialogPanel = 200, kFieldPanel = 210, kOtherPanel = 300;
// The button is deliberately in no subtable, and the shared id belongs to two frames that differ
// in their client class.
constexpr USHORT kMainId = 40, kDialogId = 50, kFieldId = 51, kButtonId = 52, kSharedId = 60;
constexpr PCSZ kOtherClass = "TEST_OTHER_CLIENT";

struct Shown {
  ULONG request;
  ULONG panel;
  HWND active;
  bool operator==(const Shown&) const = default;
};

// Opens whatever it is asked for and never reports an error, so an error code seen in these tests
// was decided before the services were called.
class Viewer : public pm::RecordingServices {
 public:
  bool OpenHelpLibrary(const std::string&, const std::string&) override { return true; }
  ULONG ShowHelp(ULONG request, ULONG panel, HWND active) override {
    shown.push_back(Shown{request, panel, active});
    return 0;
  }
  std::vector<Shown> shown;
};

class HelpLibraryTest : public WindowTest {
 protected:
  // Builds the windows and help data together: a main frame, two frames with one id inside its
  // client, and a dialog with a field and a button. The library and tables are registered before
  // the instance that names them is created.
  void SetUp() override {
    WindowTest::SetUp();
    viewer_ = std::make_unique<Viewer>();  // installed after the reset
    ASSERT_TRUE(WinRegisterClass(0, kOtherClass, RecordingProc, 0, 0));
    pm::HelpLibrary library;
    for (USHORT panel :
         {kUsing, kKeys, kIndex, kMainPanel, kDialogPanel, kFieldPanel, kOtherPanel}) {
      library.pages.push_back({panel, "Page " + std::to_string(panel), "text"});
    }
    // These three panels answer the requests that carry no panel number: help on help, the keys
    // and the index.
    library.using_help_panel = kUsing;
    library.keys_panel = kKeys;
    library.index_panel = kIndex;
    pm::RegisterHelpLibrary(kLibrary, library);
    // An entry holds a window id, a subtable number or 0 for none, the extended help panel and a
    // client class. Just the shared entry names a class, which tells the two frames with its id
    // apart.
    pm::RegisterHelpTable(kTable, {{kMainId, 0, kMainPanel, ""},
                                   {kDialogId, kDialogId, kDialogPanel, ""},
                                   {kSharedId, 0, kOtherPanel, kOtherClass}});
    // Lists the field and leaves out the button, so F1 in the button has to fall back to the
    // dialog's extended help.
    pm::RegisterHelpSubtable(kDialogId, {{kFieldId, kFieldPanel}});

    ULONG flags = FCF_TITLEBAR;
    main_ = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, kRecorderClass, "main", 0, 0,
                               kMainId, &main_client_);
    // Two frames with one id: only the one with the named client class matches.
    shared_plain_ = WinCreateStdWindow(main_client_, WS_VISIBLE, &flags, kRecorderClass, "plain", 0,
                                       0, kSharedId, &shared_plain_client_);
    shared_other_ = WinCreateStdWindow(main_client_, WS_VISIBLE, &flags, kOtherClass, "other", 0, 0,
                                       kSharedId, &shared_other_client_);
    // A dialog: a frame on the desktop owned by the main client.
    dialog_ = WinCreateWindow(HWND_DESKTOP, WC_FRAME, "dialog", WS_VISIBLE, 0, 0, 100, 100,
                              main_client_, HWND_TOP, kDialogId, nullptr, nullptr);
    field_ = MakeWindow(dialog_, kFieldId);
    button_ = MakeWindow(dialog_, kButtonId);
    ASSERT_NE(button_, NULLHANDLE);

    HELPINIT init{};
    init.cb = sizeof init;
    // Puts the table number in the low word: 0xFFFF0000 with 7 gives 0xFFFF0007.
    init.phtHelpTable = 0xFFFF0000u | kTable;
    init.pszHelpLibraryName = kLibrary;
    init.pszHelpWindowTitle = "Help";
    instance_ = WinCreateHelpInstance(0, &init);
    ASSERT_NE(instance_, NULLHANDLE);
    // Associated with the main frame alone. The dialog sits on the desktop, so its tie to this
    // instance is its owner, the main client.
    ASSERT_TRUE(WinAssociateHelpInstance(instance_, main_));
    SetActive(main_client_);
  }

  void SetActive(HWND hwnd) {
    ASSERT_EQ(WinSendMsg(instance_, HM_SET_ACTIVE_WINDOW, MPFROMHWND(hwnd), MPFROMHWND(hwnd)), 0u);
  }
  // Sends a request straight to the instance, without keys or focus, and returns the error code, 0
  // for success.
  ULONG Request(ULONG request, ULONG panel = 0) {
    return LONGFROMMR(WinSendMsg(instance_, request, MPFROMLONG(panel), 0));
  }
  // F1 with the focus in hwnd; the shown panels.
  std::vector<ULONG> F1In(HWND hwnd, USHORT fs = KC_VIRTUALKEY) {
    // Both logs are emptied first, so the panels returned and the events a test reads afterwards
    // belong to this key press. The focus must move before the key goes in, since the help is
    // looked up from the focus window.
    viewer_->shown.clear();
    Events().clear();
    WinSetFocus(HWND_DESKTOP, hwnd);
    pm::InputKey(fs, 0, VK_F1);
    std::vector<ULONG> panels;
    for (const Shown& s : viewer_->shown) panels.push_back(s.panel);
    return panels;
  }

  // The viewer was made after the base set-up and goes before the base tear-down. Left to the
  // fixture's destructor, it would outlive that tear-down.
  void TearDown() override {
    viewer_.reset();
    WindowTest::TearDown();
  }

  std::unique_ptr<Viewer> viewer_;
  HWND main_ = NULLHANDLE, main_client_ = NULLHANDLE;
  HWND shared_plain_ = NULLHANDLE, shared_plain_client_ = NULLHANDLE;
  HWND shared_other_ = NULLHANDLE, shared_other_client_ = NULLHANDLE;
  HWND dialog_ = NULLHANDLE, field_ = NULLHANDLE, button_ = NULLHANDLE;
  HWND instance_ = NULLHANDLE;
};

TEST_F(HelpLibraryTest, RequestsAreResolvedToPagesOfTheLibrary) {
  const struct {
    ULONG request;
    ULONG panel;
    ULONG rc;
    std::vector<Shown> shown;
  } cases[] = {
      {HM_DISPLAY_HELP, 0, 0, {{HM_DISPLAY_HELP, kUsing, main_client_}}},
      {HM_DISPLAY_HELP, kFieldPanel, 0, {{HM_DISPLAY_HELP, kFieldPanel, main_client_}}},
      {HM_DISPLAY_HELP, 999, HMERR_PANEL_NOT_FOUND, {}},
      {HM_EXT_HELP, 0, 0, {{HM_EXT_HELP, kMainPanel, main_client_}}},
      {HM_KEYS_HELP, 0, 0, {{HM_KEYS_HELP, kKeys, main_client_}}},
      {HM_HELP_INDEX, 0, 0, {{HM_HELP_INDEX, kIndex, main_client_}}},
  };
  // Requests without a panel arrive with the page's number filled in: display help with 0 becomes
  // panel 10, extended help becomes the active window's 100. Panel 999 has no page, so the error
  // returns and nothing is shown.
  for (const auto& c : cases) {
    viewer_->shown.clear();
    EXPECT_EQ(Request(c.request, c.panel), c.rc) << c.request << " " << c.panel;
    EXPECT_EQ(viewer_->shown, c.shown) << c.request << " " << c.panel;
  }
}

TEST_F(HelpLibraryTest, ExtendedHelpIsTheActiveWindowsEntry) {
  const struct {
    HWND active;
    ULONG rc;
    ULONG panel;
  } cases[] = {
      {main_client_, 0, kMainPanel},
      {shared_other_client_, 0, kOtherPanel},
      // The frame of this client shares the id but not the class: its
      // parents lead to the main frame.
      {shared_plain_client_, 0, kMainPanel},
      {field_, 0, kDialogPanel},
      {MakeWindow(), HMERR_HELPITEM_NOT_FOUND, 0},
  };
  for (const auto& c : cases) {
    // The field is a case of its own: extended help gives the dialog's panel 200, not the field's
    // 210, because the subtable plays no part here. The last window is in no entry, nor is a
    // parent of it, so the lookup ends in an error.
    SetActive(c.active);
    viewer_->shown.clear();
    EXPECT_EQ(Request(HM_EXT_HELP), c.rc);
    // No page shown is read as panel 0, which matches the error row.
    EXPECT_EQ(viewer_->shown.empty() ? 0u : viewer_->shown[0].panel, c.panel);
  }
}

TEST_F(HelpLibraryTest, F1ShowsTheHelpOfTheWindowTheFocusIsIn) {
  EXPECT_EQ(F1In(main_client_), (std::vector<ULONG>{kMainPanel}));
  EXPECT_EQ(F1In(shared_other_client_), (std::vector<ULONG>{kOtherPanel}));
  EXPECT_EQ(F1In(field_), (std::vector<ULONG>{kFieldPanel})) << "the subtable's item";
  EXPECT_EQ(F1In(button_), (std::vector<ULONG>{kDialogPanel})) << "not in the subtable";
  // The log was cleared by the last F1In, so this speaks of the button's key press. It is checked
  // again after dispatching, since the key could also have been posted.
  EXPECT_TRUE(EventsOf(WM_CHAR).empty()) << "the help key went no further";
  pm::DispatchPending();
  EXPECT_TRUE(EventsOf(WM_CHAR).empty());
}

TEST_F(HelpLibraryTest, F1WithoutAnEntryUsesTheActiveWindowElseReportsTheError) {
  const HWND stray = MakeWindow(main_client_);  // no frame of its own below the main frame
  // The active window has another entry than the frame around the stray window. Panel 100 instead
  // of 300 proves that the focus window's own chain is tried before the active window.
  SetActive(shared_other_client_);
  EXPECT_EQ(F1In(stray), (std::vector<ULONG>{kMainPanel})) << "its frame's entry comes first";

  const HWND unknown = MakeWindow();  // served by the instance, in no entry
  ASSERT_TRUE(WinAssociateHelpInstance(instance_, unknown));
  EXPECT_EQ(F1In(unknown), (std::vector<ULONG>{kOtherPanel})) << "the active window's help";

  // The window is now focused and active, so both lookups fail. It receives one HM_ERROR and no
  // page is shown.
  SetActive(unknown);
  EXPECT_TRUE(F1In(unknown).empty());
  const std::vector<Event> errors = EventsOf(HM_ERROR);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_EQ(errors[0].hwnd, unknown);
  EXPECT_EQ(LONGFROMMP(errors[0].mp1), HMERR_HELPITEM_NOT_FOUND);
}

TEST_F(HelpLibraryTest, OtherKeysAndUnservedWindowsKeepF1AsAKey) {
  EXPECT_TRUE(F1In(main_client_, KC_VIRTUALKEY | KC_SHIFT).empty());
  pm::DispatchPending();
  // The key is queued as input and reaches the window on dispatch. F1In clears the log each time,
  // so the counts of 1 in this test do not add up.
  EXPECT_EQ(EventsOf(WM_CHAR).size(), 1u) << "Shift+F1 is not the help key";

  EXPECT_TRUE(F1In(MakeWindow()).empty()) << "no instance serves it";
  pm::DispatchPending();
  EXPECT_EQ(EventsOf(WM_CHAR).size(), 1u);

  // A library the services open but the core does not have: theirs to show.
  HELPINIT init{};
  init.cb = sizeof init;
  init.pszHelpLibraryName = "UNREGISTERED.HLP";
  // Replaces the instance made in SetUp with one whose library the viewer agrees to open but which
  // was never registered. With no pages to look in, F1 stays an ordinary key.
  ASSERT_TRUE(WinDestroyHelpInstance(instance_));
  instance_ = WinCreateHelpInstance(0, &init);
  ASSERT_NE(instance_, NULLHANDLE);
  ASSERT_TRUE(WinAssociateHelpInstance(instance_, main_));
  EXPECT_TRUE(F1In(main_client_).empty());
  pm::DispatchPending();
  EXPECT_EQ(EventsOf(WM_CHAR).size(), 1u);
}

// Needs neither windows nor services, so it uses no fixture. Lookups ignore case but compare the
// whole name, extension included: "CASE" does not find "Case.Hlp".
TEST(HelpLibraryRegistryTest, NamesCompareWithoutCaseAndPagesByPanel) {
  pm::HelpLibrary library;
  library.pages = {{5, "Five", "x"}};
  library.standard_dialogs = {{"Select a Font", 5}};
  pm::RegisterHelpLibrary("Case.Hlp", library);
  EXPECT_TRUE(pm::HelpLibraryRegistered("CASE.HLP"));
  EXPECT_FALSE(pm::HelpLibraryRegistered("CASE"));
  // Stops the test on a null result, because the next line reads through the pointer.
  ASSERT_NE(pm::FindHelpPage("case.hlp", 5), nullptr);
  EXPECT_EQ(pm::FindHelpPage("case.hlp", 5)->title, "Five");
  EXPECT_EQ(pm::FindHelpPage("case.hlp", 6), nullptr);
  EXPECT_EQ(pm::FindHelpPage("nothing.hlp", 5), nullptr);
  EXPECT_EQ(pm::StandardDialogPanel("CASE.HLP", "Select a Font"), 5);
  // Panel 0 means that the library has no page for a dialog with this title.
  EXPECT_EQ(pm::StandardDialogPanel("CASE.HLP", "Open"), 0);
}

}  // namespace
}  // namespace pm_test
