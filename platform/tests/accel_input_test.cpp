// Accelerator tables and the user's input: keys through the frames' tables
// (innermost first, letter case, exact modifiers) or on to the focus window,
// menu choices (disabled items ignored, system items as system commands),
// menus opening, and clicks.

#include <optional>
#include <string>
#include <vector>

#include "platform/tests/test_support.h"

namespace pm_test {
namespace {

// Feeds keys, menu choices and clicks into the core and checks which window receives which
// message. Keys, choices and clicks are posted, so a test clears the event log, makes the input,
// runs DispatchPending and then reads the log; a menu opening is reported without that step. The
// fixture nests a child frame in the main frame's client, each with its own accelerator table, so
// a key can be answered by the inner table, by the outer one, or reach the focus window as
// WM_CHAR. Commands are looked for at the clients, to which the frames pass them on.
constexpr ULONG kMainId = 1;
// The child's accelerator table and its menu are registered under this same number, and each is
// loaded by its own function.
constexpr ULONG kChildId = 12;
constexpr USHORT kFile = 20, kOpen = 21, kClose = 22, kExitMenu = 27, kExit = 28;

// Ctrl+T stands in both tables with different commands, 99 in the child's and 21 (kOpen) in the
// main frame's, so the command that arrives tells which table answered. A later test counts the
// entries, three and four, so a new entry changes its numbers too.
void RegisterResources() {
  pm::RegisterAccelTable(kMainId, {{AF_CHAR | AF_CONTROL, 'T', kOpen},
                                   {AF_VIRTUALKEY, VK_F3, kExit},
                                   {AF_CHAR, '+', 50},
                                   {AF_VIRTUALKEY | AF_SHIFT, VK_DOWN, 40}});
  pm::RegisterAccelTable(kChildId, {{AF_CHAR, 'a', 32},
                                    {AF_CHAR | AF_CONTROL, 'T', 99},
                                    {AF_VIRTUALKEY | AF_ALT | AF_SYSCOMMAND, VK_F2, SC_CLOSE}});
  pm::MenuItemTemplate open{kOpen, MIS_TEXT, 0, "Open", {}};
  pm::MenuItemTemplate close{kClose, MIS_TEXT, MIA_DISABLED, "Close", {}};
  pm::MenuItemTemplate exit{kExit, MIS_TEXT, 0, "Exit", {}};
  pm::MenuItemTemplate file{kFile, MIS_TEXT | MIS_SUBMENU, 0, "~File", {open, close}};
  // Exit itself is enabled and only the submenu around it is disabled, so refusing Exit requires a
  // look at the enclosing item.
  pm::MenuItemTemplate exit_menu{kExitMenu, MIS_TEXT | MIS_SUBMENU, MIA_DISABLED, "E~xit", {exit}};
  pm::RegisterMenuTemplate({kChildId, {file, exit_menu}});
}

// A main frame with accelerator table 1 and, inside its client, a child
// frame with table 12 and a menu. The focus is in the child's client.
class InputTest : public WindowTest {
 protected:
  // The resources must be registered before the main frame is created, because FCF_ACCELTABLE
  // looks up table kMainId during creation. The child goes without that flag and is given its
  // table by handle. The focus is set last, on the child's client, which makes it the receiver of
  // keys that no table claims.
  void SetUp() override {
    WindowTest::SetUp();
    RegisterResources();
    ULONG main_flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_ACCELTABLE;
    main_ = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &main_flags, kRecorderClass, "Main", 0, 0,
                               kMainId, &main_client_);
    ASSERT_NE(main_, NULLHANDLE);
    ULONG child_flags = FCF_TITLEBAR | FCF_SYSMENU;
    child_ = WinCreateStdWindow(main_client_, WS_VISIBLE, &child_flags, kRecorderClass, "Child", 0,
                                0, kChildId, &child_client_);
    ASSERT_NE(child_, NULLHANDLE);
    menu_ = WinLoadMenu(child_, 0, kChildId);
    ASSERT_NE(menu_, NULLHANDLE);
    haccel_ = WinLoadAccelTable(0, 0, kChildId);
    ASSERT_NE(haccel_, 0u);
    ASSERT_TRUE(WinSetAccelTable(0, haccel_, child_));
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, child_client_));
    // Whatever creation and focusing recorded is dropped, so that a test sees only its own input.
    Events().clear();
  }

  // The first input message either client received.
  static std::optional<Event> FirstInput() {
    // Other messages in the log, such as those of a focus change, are passed over. An empty result
    // means none of these five arrived, which is how the tests check that an input was ignored.
    for (const Event& e : Events()) {
      if (e.msg == WM_COMMAND || e.msg == WM_CHAR || e.msg == WM_CLOSE ||
          e.msg == WM_BUTTON1CLICK || e.msg == WM_BUTTON2CLICK) {
        return e;
      }
    }
    return std::nullopt;
  }

  HWND main_ = NULLHANDLE, main_client_ = NULLHANDLE;
  HWND child_ = NULLHANDLE, child_client_ = NULLHANDLE;
  HWND menu_ = NULLHANDLE;
  // Loaded by SetUp itself, not by a frame's creation flag, so the handle stays usable after the
  // child stops using the table.
  HACCEL haccel_ = 0;
};

TEST_F(InputTest, KeysGoThroughTheFramesTablesInnermostFirst) {
  enum Target { kChild, kMain };
  struct Case {
    const char* name;
    USHORT fs, ch, vk;
    Target target;
    ULONG msg;
    USHORT cmd;  // WM_COMMAND only
  };
  // A virtual key needs the exact modifiers: Shift+F3 fails the main table's plain F3 entry and
  // goes on as WM_CHAR. For a character entry Shift is not compared, as the character already
  // shows it, but Ctrl and Alt are: Ctrl+a fails the child's plain 'a' entry.
  const Case cases[] = {
      {"Ctrl+T: the child's table answers first", KC_CHAR | KC_CTRL, 'T', 0, kChild, WM_COMMAND,
       99},
      {"Ctrl+t: letters match either case", KC_CHAR | KC_CTRL, 't', 0, kChild, WM_COMMAND, 99},
      {"plain a", KC_CHAR, 'a', 0, kChild, WM_COMMAND, 32},
      {"Shift+A: Shift is in the character", KC_CHAR | KC_SHIFT, 'A', 0, kChild, WM_COMMAND, 32},
      {"Ctrl+a: Ctrl must match", KC_CHAR | KC_CTRL, 'a', 0, kChild, WM_CHAR, 0},
      {"Alt+a: Alt must match", KC_CHAR | KC_ALT, 'a', 0, kChild, WM_CHAR, 0},
      {"F3: not the child's, the main frame's", KC_VIRTUALKEY, 0, VK_F3, kMain, WM_COMMAND, kExit},
      {"Shift+F3: a virtual key's Shift must match", KC_VIRTUALKEY | KC_SHIFT, 0, VK_F3, kChild,
       WM_CHAR, 0},
      {"Down without the Shift its entry asks for", KC_VIRTUALKEY, 0, VK_DOWN, kChild, WM_CHAR, 0},
      {"Shift+Down", KC_VIRTUALKEY | KC_SHIFT, 0, VK_DOWN, kMain, WM_COMMAND, 40},
      {"+ typed with Shift", KC_CHAR | KC_SHIFT, '+', 0, kMain, WM_COMMAND, 50},
      {"a key going up is no command", KC_CHAR | KC_CTRL | KC_KEYUP, 'T', 0, kChild, WM_CHAR, 0},
      {"Alt+F2: a system command closes the child", KC_VIRTUALKEY | KC_ALT, 0, VK_F2, kChild,
       WM_CLOSE, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Events().clear();
    pm::InputKey(c.fs, c.ch, c.vk);
    EXPECT_TRUE(Events().empty()) << "keys are posted, not sent";
    pm::DispatchPending();
    const auto got = FirstInput();
    ASSERT_TRUE(got.has_value());
    // The child's client is expected both when its frame's table answers and when no table does,
    // since it has the focus. The main client is expected only where the main table's entry
    // matches.
    EXPECT_EQ(got->hwnd, c.target == kChild ? child_client_ : main_client_);
    EXPECT_EQ(got->msg, c.msg);
    if (c.msg == WM_COMMAND) {
      // mp2 names the source, so a receiver can tell an accelerator from a menu choice with the
      // same id, which carries CMDSRC_MENU.
      EXPECT_EQ(got->mp1, MPFROMSHORT(c.cmd));
      EXPECT_EQ(got->mp2, MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE));
    }
    if (c.msg == WM_CHAR) {
      // An unclaimed key must arrive unaltered: its flags with a repeat count of 1 in mp1, its
      // character and virtual key in mp2.
      EXPECT_EQ(got->mp1, MPFROMSH2CH(c.fs, 1, 0));
      EXPECT_EQ(got->mp2, MPFROM2SHORT(c.ch, c.vk));
    }
  }
}

TEST_F(InputTest, AcceleratorTablesAreLoadedSetAndQueried) {
  EXPECT_EQ(WinLoadAccelTable(0, 0, 4242), 0u);
  EXPECT_EQ(WinQueryAccelTable(0, child_), haccel_);
  EXPECT_EQ(pm::AccelTableOf(child_).size(), 3u);
  EXPECT_NE(WinQueryAccelTable(0, main_), 0u) << "FCF_ACCELTABLE loads the resource's table";
  EXPECT_EQ(pm::AccelTableOf(main_).size(), 4u);

  // Asking for a table that was never registered must not make the creation fail; the frame just
  // has none.
  ULONG flags = FCF_ACCELTABLE;
  const HWND other =
      WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kRecorderClass, "x", 0, 0, 4242, nullptr);
  ASSERT_NE(other, NULLHANDLE);
  EXPECT_EQ(WinQueryAccelTable(0, other), 0u) << "no table has that id";

  // A refused handle leaves the present table in place, whereas 0 is a valid request that takes
  // the table off the frame.
  EXPECT_FALSE(WinSetAccelTable(0, 0x7777, child_)) << "not a loaded table";
  EXPECT_EQ(WinQueryAccelTable(0, child_), haccel_);
  ASSERT_TRUE(WinSetAccelTable(0, 0, child_));
  EXPECT_EQ(WinQueryAccelTable(0, child_), 0u);
  EXPECT_TRUE(pm::AccelTableOf(child_).empty());

  // WinTranslateAccel rewrites the message in place. WM_USER is no key, so it stays as it was; the
  // WM_CHAR for 'A' matches the entry 'a' and becomes command 32, addressed to the frame and no
  // longer to its client.
  QMSG q{child_client_, WM_USER, 1, 2, 0, POINTL{0, 0}};
  EXPECT_FALSE(WinTranslateAccel(0, child_, haccel_, &q));
  EXPECT_EQ(q.msg, WM_USER);
  q = QMSG{child_client_, WM_CHAR, MPFROMSH2CH(KC_CHAR, 1, 0), MPFROM2SHORT('A', 0), 0, {}};
  ASSERT_TRUE(WinTranslateAccel(0, child_, haccel_, &q)) << "the handle outlives its frame use";
  EXPECT_EQ(q.hwnd, child_);
  EXPECT_EQ(q.msg, WM_COMMAND);
  EXPECT_EQ(q.mp1, MPFROMSHORT(32));
}

// A frame's own table and icon (FCF_ACCELTABLE, FCF_ICON) go with the
// frame, so frames made and destroyed again and again keep nothing; a table
// the program loaded itself stays until it releases it.
TEST_F(InputTest, AFramesOwnTableAndIconGoWithTheFrame) {
  // One number serves picture and table, because a frame looks up both under its own resource id.
  constexpr ULONG kPictureId = 4343;
  pm::RegisterPicture(kPictureId, "<svg xmlns=\"http://www.w3.org/2000/svg\"/>");
  pm::RegisterAccelTable(kPictureId, {{AF_CHAR, 'q', 77}});
  ULONG flags = FCF_TITLEBAR | FCF_ACCELTABLE | FCF_ICON;
  HWND client = NULLHANDLE;
  const HWND frame =
      WinCreateStdWindow(main_client_, 0, &flags, kRecorderClass, "Own", 0, 0, kPictureId, &client);
  ASSERT_NE(frame, NULLHANDLE);
  // Both handles are read now, since the frame cannot be asked for them once it is destroyed.
  const HACCEL table = WinQueryAccelTable(0, frame);
  const HPOINTER icon = pm::FrameIconOf(frame);
  ASSERT_NE(table, 0u);
  ASSERT_EQ(pm::IconPictureOf(icon), kPictureId);
  ASSERT_TRUE(WinSetAccelTable(0, table, main_)) << "shared with another frame for a while";

  ASSERT_TRUE(WinDestroyWindow(frame));
  QMSG q{main_client_, WM_CHAR, MPFROMSH2CH(KC_CHAR, 1, 0), MPFROM2SHORT('q', 0), 0, {}};
  EXPECT_FALSE(WinTranslateAccel(0, main_, table, &q)) << "the frame's table is released";
  EXPECT_EQ(WinQueryAccelTable(0, main_), 0u);
  // The single entry is the 'q' that replaced the main frame's four, so the entries survive
  // although the handle now reads 0.
  EXPECT_EQ(pm::AccelTableOf(main_).size(), 1u) << "a frame keeps its own copy of a table";
  EXPECT_EQ(pm::IconPictureOf(icon), 0u) << "the frame's icon is released";
  // FALSE shows that destroying the frame had already released the table.
  EXPECT_FALSE(WinDestroyAccelTable(table));
  // The table the test loaded itself is still there.
  q = QMSG{child_client_, WM_CHAR, MPFROMSH2CH(KC_CHAR, 1, 0), MPFROM2SHORT('a', 0), 0, {}};
  EXPECT_TRUE(WinTranslateAccel(0, child_, haccel_, &q));
}

TEST_F(InputTest, MenuChoicesOfDisabledOrUnknownItemsDoNothing) {
  // The system menu is a separate window under the frame, and its Close must reach the client as
  // WM_CLOSE, not as WM_COMMAND.
  const HWND sysmenu = WinWindowFromID(child_, FID_SYSMENU);
  ASSERT_NE(sysmenu, NULLHANDLE);
  struct Case {
    const char* name;
    HWND menu;
    USHORT id;
    ULONG msg;  // what the child's client receives, 0 for nothing
  };
  const Case cases[] = {
      {"enabled item", menu_, kOpen, WM_COMMAND},
      {"disabled item", menu_, kClose, 0},
      {"item of a disabled submenu", menu_, kExit, 0},
      {"a submenu opens, it is no command", menu_, kFile, 0},
      {"unknown id", menu_, 4242, 0},
      {"system menu Close: a system command", sysmenu, SC_CLOSE, WM_CLOSE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Events().clear();
    pm::InputMenuCommand(c.menu, c.id);
    pm::DispatchPending();
    const auto got = FirstInput();
    // Rows that expect nothing end here, before got is dereferenced.
    if (c.msg == 0) {
      EXPECT_FALSE(got.has_value());
      continue;
    }
    ASSERT_TRUE(got.has_value());
    EXPECT_EQ(got->hwnd, child_client_);
    EXPECT_EQ(got->msg, c.msg);
    if (c.msg == WM_COMMAND) {
      EXPECT_EQ(got->mp1, MPFROMSHORT(c.id));
      EXPECT_EQ(got->mp2, MPFROM2SHORT(CMDSRC_MENU, FALSE));
    }
  }
  // Open was accepted in the first row, so only the disabled menu window can explain the silence
  // now.
  WinEnableWindow(menu_, FALSE);
  Events().clear();
  pm::InputMenuCommand(menu_, kOpen);
  pm::DispatchPending();
  EXPECT_FALSE(FirstInput().has_value()) << "a disabled menu takes no choice";
}

TEST_F(InputTest, OpeningAMenuTellsItsOwnerAtOnce) {
  // DispatchPending is left out on purpose: the message must be in the log when the call returns,
  // so that an owner can still adjust the items before the menu shows.
  pm::InputMenuOpening(menu_, kFile);
  EXPECT_EQ(EventsOf(WM_INITMENU),
            (std::vector<Event>{{child_client_, WM_INITMENU, MPFROMSHORT(kFile), menu_}}));
}

TEST_F(InputTest, ClickFocusesTheWindowThenPostsTheButtonWithItsPlaceAndKeys) {
  // The focus is moved away first, so that the click has something to change. It must move during
  // the call, while the button message still waits in the queue.
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, main_client_));
  Events().clear();
  pm::InputClick(child_client_, 5, 7, 1, KC_CTRL);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), child_client_);
  EXPECT_FALSE(FirstInput().has_value()) << "posted, not sent";
  // Queued behind the first click, this one also checks the order of delivery. An x of 300 does
  // not fit in one byte, so the position needs full 16-bit halves.
  pm::InputClick(child_client_, 300, 2, 2, 0);
  pm::DispatchPending();
  std::vector<Event> clicks;
  for (const Event& e : Events()) {
    if (e.msg == WM_BUTTON1CLICK || e.msg == WM_BUTTON2CLICK) clicks.push_back(e);
  }
  EXPECT_EQ(clicks,
            (std::vector<Event>{
                {child_client_, WM_BUTTON1CLICK, MPFROM2SHORT(5, 7), MPFROM2SHORT(0, KC_CTRL)},
                {child_client_, WM_BUTTON2CLICK, MPFROM2SHORT(300, 2), MPFROM2SHORT(0, 0)},
            }));

  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, main_client_));
  // Only the frame is disabled, not the client that is clicked, so the check must include the
  // windows around the target. The refused click must leave the focus alone too.
  WinEnableWindow(child_, FALSE);
  Events().clear();
  pm::InputClick(child_client_, 1, 1, 1, 0);
  pm::DispatchPending();
  EXPECT_FALSE(FirstInput().has_value()) << "a window inside a disabled frame gets no click";
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), main_client_);
}

TEST_F(InputTest, FrameWithIconFlagShowsThePictureOfItsResourceId) {
  pm::RegisterPicture(kMainId, "<svg/>");
  ULONG flags = FCF_TITLEBAR | FCF_ICON;
  const HWND with_picture =
      WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kRecorderClass, "x", 0, 0, kMainId, nullptr);
  // An id without a picture still gives a frame, only one whose icon is 0.
  const HWND without =
      WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kRecorderClass, "y", 0, 0, 4242, nullptr);
  ASSERT_NE(with_picture, NULLHANDLE);
  ASSERT_NE(without, NULLHANDLE);
  EXPECT_NE(pm::FrameIconOf(with_picture), 0u);
  EXPECT_EQ(pm::IconPictureOf(pm::FrameIconOf(with_picture)), kMainId);
  EXPECT_EQ(pm::FrameIconOf(without), 0u);
  EXPECT_EQ(pm::FrameIconOf(main_), 0u) << "no FCF_ICON";
}

}  // namespace
}  // namespace pm_test
