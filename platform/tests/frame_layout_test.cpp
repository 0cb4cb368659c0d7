// Frame layout through WM_QUERYFRAMECTLCOUNT / WM_FORMATFRAME: the default
// places the frame controls from the frame metrics; a subclass can add a
// control of its own (a second menu under the frame's menu). Also the
// frame's system commands and the desktop's size.

#include <string>
#include <vector>

#include "platform/tests/test_support.h"

namespace pm_test {
namespace {

// Checks where a frame puts its controls by giving it fixed metrics, sizing it and comparing each
// child's rectangle with worked-out numbers. Sizing a frame asks it for the number of controls,
// then has it fill one SWP for each, and the results are applied to the children; one test steps
// into that exchange with a subclass procedure. Coordinates start at the bottom left, so the menu
// and title rows have larger y values than the client. The metrics and the desktop size are shared
// by the whole process and must be put back after use.
constexpr ULONG kTextMenu = 4000;
constexpr ULONG kToolBar = 5000;

struct Box {
  LONG x, y, cx, cy;
  bool operator==(const Box&) const = default;
};

// The structure starts zeroed, so no uninitialised values can enter the comparison if the query
// does not fill it.
Box BoxOf(HWND hwnd) {
  SWP swp{};
  WinQueryWindowPos(hwnd, &swp);
  return Box{swp.x, swp.y, swp.cx, swp.cy};
}

// GoogleTest finds this by argument-dependent lookup and uses it to print boxes in failure
// messages, so it has to stay in the namespace of Box.
void PrintTo(const Box& b, std::ostream* os) {
  *os << "(" << b.x << "," << b.y << " " << b.cx << "x" << b.cy << ")";
}

class FrameLayoutTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // Saved before the test's own metrics are set, so that TearDown can restore what was there
    // before.
    saved_ = pm::CurrentFrameMetrics();
    pm::FrameMetrics m;
    m.title_cy_child = 22;
    m.title_cy_top = 0;  // a top-level frame's title bar is the window manager's
    m.border = 4;
    m.menu_cy = 19;
    m.toolbar_cy = 36;
    m.scrollbar_extent = 15;
    m.button_cx = 22;
    pm::SetFrameMetrics(m);
    pm::RegisterMenuTemplate({kTextMenu, {{20, MIS_TEXT, 0, "~File", {}}}});
    pm::RegisterMenuTemplate({kToolBar, {{5001, MIS_BITMAP, 0, "Open", {}}}});
  }
  void TearDown() override {
    pm::SetFrameMetrics(saved_);
    WindowTest::TearDown();
  }

  // The flags are taken by value because WinCreateStdWindow wants a pointer to them; it gets the
  // address of this copy. The client is of the recorder class, so its messages can be examined
  // later.
  static HWND MakeFrame(HWND parent, ULONG flags, HWND* client) {
    return WinCreateStdWindow(parent, WS_VISIBLE, &flags, kRecorderClass, "t", 0, 0, 12, client);
  }

  pm::FrameMetrics saved_;
};

// The first row with its border of 4, worked through for a 400 by 300 frame: the client is 400 - 8
// - 15 = 377 wide and 300 - 8 - 19 = 273 high. The menu sits above it at 4 + 273 = 277. The title
// starts after one 22-wide button, at 26, and loses three buttons in all: 392 - 66 = 326. A child
// frame's title row takes another 22, leaving the client 251.
TEST_F(FrameLayoutTest, DefaultLayoutPlacesControlsFromTheMetrics) {
  constexpr ULONG kAll = FCF_TITLEBAR | FCF_SYSMENU | FCF_MINMAX | FCF_SIZEBORDER;
  struct Case {
    const char* name;
    bool child;  // inside another window rather than on the desktop
    ULONG flags;
    ULONG menu;  // template loaded, 0 for none
    Box client, menu_box, title, vert;
  };
  const Case cases[] = {
      {"top level: border, no title row of its own, text menu",
       false,
       kAll | FCF_VERTSCROLL,
       kTextMenu,
       {4, 4, 377, 273},
       {4, 277, 392, 19},
       {26, 296, 326, 0},
       {381, 4, 15, 273}},
      {"child frame: its own title row",
       true,
       kAll | FCF_VERTSCROLL,
       kTextMenu,
       {4, 4, 377, 251},
       {4, 255, 392, 19},
       {26, 274, 326, 22},
       {381, 4, 15, 251}},
      {"no border, tool bar row, both scroll bars",
       true,
       FCF_TITLEBAR | FCF_VERTSCROLL | FCF_HORZSCROLL,
       kToolBar,
       {0, 15, 385, 227},
       {0, 242, 400, 36},
       {0, 278, 400, 22},
       {385, 15, 15, 227}},
      {"no controls: the client is the frame", false, 0, 0, {0, 0, 400, 300}, {}, {}, {}},
  };
  const HWND host = MakeWindow();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND client = NULLHANDLE;
    const HWND frame = MakeFrame(c.child ? host : HWND_DESKTOP, c.flags, &client);
    ASSERT_NE(frame, NULLHANDLE);
    // The menu is loaded before the frame is sized, so that the layout this triggers already
    // includes it.
    if (c.menu != 0) {
      ASSERT_NE(WinLoadMenu(frame, 0, c.menu), NULLHANDLE);
    }
    // The boxes checked are relative to the frame, so its own position of 10, 10 does not show up
    // in them.
    ASSERT_TRUE(WinSetWindowPos(frame, NULLHANDLE, 10, 10, 400, 300, SWP_SIZE | SWP_MOVE));
    EXPECT_EQ(BoxOf(client), c.client);
    if (c.menu != 0) {
      EXPECT_EQ(BoxOf(WinWindowFromID(frame, FID_MENU)), c.menu_box);
    }
    if ((c.flags & FCF_TITLEBAR) != 0) {
      EXPECT_EQ(BoxOf(WinWindowFromID(frame, FID_TITLEBAR)), c.title);
    }
    if ((c.flags & FCF_VERTSCROLL) != 0) {
      EXPECT_EQ(BoxOf(WinWindowFromID(frame, FID_VERTSCROLL)), c.vert);
    }
    WinDestroyWindow(frame);
  }
}

TEST_F(FrameLayoutTest, DefaultFormatListsEveryControlWithTheMenuBeforeTheClientLast) {
  HWND client = NULLHANDLE;
  const HWND frame =
      MakeFrame(HWND_DESKTOP, FCF_TITLEBAR | FCF_SYSMENU | FCF_MINMAX | FCF_VERTSCROLL, &client);
  const HWND menu = WinLoadMenu(frame, 0, kTextMenu);
  ASSERT_NE(menu, NULLHANDLE);
  const LONG count = static_cast<LONG>(LONGFROMMR(WinSendMsg(frame, WM_QUERYFRAMECTLCOUNT, 0, 0)));
  // Title bar, system menu, min/max buttons, vertical scroll bar, menu and client make six.
  ASSERT_EQ(count, 6);
  // WM_FORMATFRAME is given no array length, so the array must hold as many entries as the count
  // just returned.
  std::vector<SWP> swps(count);
  RECTL rcl{0, 0, 300, 200};
  ASSERT_EQ(LONGFROMMR(WinSendMsg(frame, WM_FORMATFRAME, MPFROMP(swps.data()), MPFROMP(&rcl))), 6u);
  EXPECT_EQ(swps[4].hwnd, menu);
  EXPECT_EQ(swps[5].hwnd, client);
  // With no border and a top-level title height of 0, the menu's 19 is all that comes off the
  // height: 200 - 19 = 181.
  EXPECT_EQ(swps[5].cy, 200 - 19) << "laid out in the rectangle given";
  for (const SWP& s : swps) EXPECT_EQ(s.fl, SWP_SIZE | SWP_MOVE);
}

// What the main window's frame subclass does: one more control, the text
// menu bar, placed under the frame's own menu (the tool bar) and as wide as
// the client, whose height it takes.
PFNWP old_frame_proc = nullptr;
HWND menu_bar = NULLHANDLE;

MRESULT AddMenuBarProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // The count has to include the extra control, since the array is sized by this answer and the
  // code below writes one entry past the default ones.
  if (msg == WM_QUERYFRAMECTLCOUNT) return old_frame_proc(hwnd, msg, mp1, mp2) + 1;
  if (msg != WM_FORMATFRAME) return old_frame_proc(hwnd, msg, mp1, mp2);
  auto* swp = static_cast<SWP*>(PVOIDFROMMP(mp1));
  // The default layout runs first and fills entries 0 to n - 1, with the client last and the
  // frame's menu just before it. The code below relies on that order, so the frame must have a
  // menu of its own.
  const auto n = static_cast<LONG>(LONGFROMMR(old_frame_proc(hwnd, msg, mp1, mp2)));
  SWP& bar = swp[n];
  bar.fl = SWP_SIZE;
  bar.cx = swp[n - 1].cx;
  bar.cy = swp[n - 1].cy;
  bar.hwndInsertBehind = HWND_TOP;
  bar.hwnd = menu_bar;
  // Offers the bar the client's full size and lets the menu cut the height down to what it needs:
  // 356 becomes 19 in the test below. The height has to be settled before y can be worked out from
  // it.
  WinSendMsg(menu_bar, WM_ADJUSTWINDOWPOS, MPFROMP(&bar), 0);
  bar.x = swp[n - 2].x;
  // Directly under the tool bar: its y of 360 less 19 gives 341.
  bar.y = swp[n - 2].y - bar.cy;
  bar.fl = swp[n - 2].fl;
  // Only the height changes. The client's y is its bottom edge, so taking 19 from 356 frees the
  // strip at the top, where the bar goes.
  swp[n - 1].cy -= bar.cy;
  return MRFROMLONG(static_cast<ULONG>(n + 1));
}

TEST_F(FrameLayoutTest, SubclassAddsAMenuBelowTheFramesMenuAndShortensTheClient) {
  HWND client = NULLHANDLE;
  const HWND frame =
      MakeFrame(HWND_DESKTOP, FCF_TITLEBAR | FCF_SYSMENU | FCF_MINMAX | FCF_SIZEBORDER, &client);
  ASSERT_NE(frame, NULLHANDLE);
  old_frame_proc = WinSubclassWindow(frame, AddMenuBarProc);
  ASSERT_NE(old_frame_proc, nullptr);
  // Cleared first so that a layout run while the menu is being loaded cannot use a handle left
  // from earlier.
  menu_bar = NULLHANDLE;
  menu_bar = WinLoadMenu(frame, 0, kTextMenu);
  // The order matters: of the two menus loaded into the frame, the later one is found under
  // FID_MENU and so is laid out by the default procedure. The earlier one is left for the subclass
  // to place.
  const HWND tool_bar = WinLoadMenu(frame, 0, kToolBar);
  ASSERT_NE(menu_bar, NULLHANDLE);
  ASSERT_NE(tool_bar, NULLHANDLE);
  ASSERT_EQ(WinWindowFromID(frame, FID_MENU), tool_bar) << "the frame's menu is the tool bar";

  // Drops the messages from creation, so that the sizes examined below come from this one resize.
  Events().clear();
  ASSERT_TRUE(WinSetWindowPos(frame, NULLHANDLE, 0, 0, 600, 400, SWP_SIZE | SWP_MOVE));
  EXPECT_EQ(BoxOf(tool_bar), (Box{4, 360, 592, 36}));
  EXPECT_EQ(BoxOf(menu_bar), (Box{4, 341, 592, 19}));
  EXPECT_EQ(BoxOf(client), (Box{4, 4, 592, 337}));
  const auto sizes = EventsOf(WM_SIZE);
  ASSERT_FALSE(sizes.empty());
  // The last WM_SIZE must carry 337 and not the 356 of the default layout, which would make the
  // client draw under the menu bar.
  EXPECT_EQ(sizes.back().mp2, MPFROM2SHORT(592, 337)) << "the client is told its final size";
  menu_bar = NULLHANDLE;
}

// A control added after the frame was sized has no place until WM_UPDATEFRAME arrives. The message
// is posted, so nothing moves before the queue is dispatched; then the client gives up 19 of its
// 100 and the menu takes the strip from 81 up.
TEST_F(FrameLayoutTest, UpdateFrameFormatsAgainForAMenuAddedLater) {
  HWND client = NULLHANDLE;
  const HWND frame = MakeFrame(HWND_DESKTOP, FCF_TITLEBAR, &client);
  ASSERT_TRUE(WinSetWindowPos(frame, NULLHANDLE, 0, 0, 200, 100, SWP_SIZE));
  EXPECT_EQ(BoxOf(client).cy, 100);
  const HWND menu = WinCreateWindow(frame, WC_MENU, "", WS_VISIBLE, 0, 0, 0, 0, frame, HWND_TOP,
                                    FID_MENU, nullptr, nullptr);
  ASSERT_NE(menu, NULLHANDLE);
  EXPECT_EQ(BoxOf(client).cy, 100) << "creating a control does not format";
  ASSERT_TRUE(WinPostMsg(frame, WM_UPDATEFRAME, MPFROMLONG(FCF_MENU), 0));
  pm::DispatchPending();
  EXPECT_EQ(BoxOf(client), (Box{0, 0, 200, 81}));
  EXPECT_EQ(BoxOf(menu), (Box{0, 81, 200, 19}));
}

TEST_F(FrameLayoutTest, CloseIsIgnoredWhileTheSystemMenusCloseItemIsDisabled) {
  HWND client = NULLHANDLE;
  const HWND frame = MakeFrame(HWND_DESKTOP, FCF_TITLEBAR | FCF_SYSMENU, &client);
  const HWND sysmenu = WinWindowFromID(frame, FID_SYSMENU);
  ASSERT_NE(sysmenu, NULLHANDLE);
  std::vector<USHORT> ids;
  for (const auto& item : pm::MenuItems(sysmenu)) ids.push_back(item.id);
  EXPECT_EQ(
      ids, (std::vector<USHORT>{SC_RESTORE, SC_MOVE, SC_SIZE, SC_MINIMIZE, SC_MAXIMIZE, SC_CLOSE}));

  // The second parameter is a mask followed by a value: the same bit in both sets it, and 0 as the
  // value clears it again further down.
  ASSERT_TRUE(WinSendMsg(sysmenu, MM_SETITEMATTR, MPFROM2SHORT(SC_CLOSE, TRUE),
                         MPFROM2SHORT(MIA_DISABLED, MIA_DISABLED)));
  // Close is tried in two ways, as window input and as a system command sent straight to the
  // frame. Both must respect the disabled item.
  pm::InputClose(frame);
  pm::DispatchPending();
  WinSendMsg(frame, WM_SYSCOMMAND, MPFROMSHORT(SC_CLOSE), MPFROM2SHORT(CMDSRC_MENU, FALSE));
  EXPECT_TRUE(EventsOf(WM_CLOSE).empty());
  EXPECT_FALSE(pm::QuitPosted());

  ASSERT_TRUE(WinSendMsg(sysmenu, MM_SETITEMATTR, MPFROM2SHORT(SC_CLOSE, TRUE),
                         MPFROM2SHORT(MIA_DISABLED, 0)));
  pm::InputClose(frame);
  pm::DispatchPending();
  // Exactly one WM_CLOSE is expected, and the client receives it although the close was aimed at
  // the frame.
  EXPECT_EQ(EventsOf(WM_CLOSE), (std::vector<Event>{{client, WM_CLOSE, 0, 0}}));
}

TEST_F(FrameLayoutTest, DesktopFollowsTheScreenSizeAcrossResets) {
  // The rectangle is the part of the screen that is free for windows; here it leaves out 40 at the
  // bottom.
  pm::SetDesktopSize(1920, 1080, RECTL{0, 40, 1920, 1080});
  RECTL rcl{};
  ASSERT_TRUE(WinQueryWindowRect(HWND_DESKTOP, &rcl));
  EXPECT_EQ(rcl.xRight, 1920);
  EXPECT_EQ(rcl.yTop, 1080);
  pm::ResetWindowing();
  ASSERT_TRUE(WinQueryWindowRect(HWND_DESKTOP, &rcl));
  EXPECT_EQ(rcl.xRight, 1920);
  const RECTL available = pm::DesktopAvailableRect();
  EXPECT_EQ(available.yBottom, 40);
  EXPECT_EQ(available.xRight, 1920);
  // The size survives a reset, as just shown, so the test has to set 1024 by 768 itself; otherwise
  // later tests in the same process would find the larger desktop.
  pm::SetDesktopSize(1024, 768, RECTL{0, 0, 1024, 768});
  ASSERT_TRUE(WinRegisterClass(0, kRecorderClass, RecordingProc, 0, 0));
}

}  // namespace
}  // namespace pm_test
