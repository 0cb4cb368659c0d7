// Menu controls: loading from templates, the item messages (attributes with
// and without the submenu search, texts, insertion and deletion), the height
// a menu asks for, and the backend's notices.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/tests/test_support.h"

namespace pm_test {
namespace {

// Tests menu controls built from templates by sending them messages and checking the replies, the
// item tree from pm::MenuItems and the backend's notices. MenuTest::SetUp registers the templates,
// creates a frame with its client and loads the text menu into that frame, in that order, because
// loading needs both the template and the frame. The helpers Attr, SetAttr and Text pack the
// message parameters for the tests. Attribute, query and delete messages carry a flag that says
// whether submenus are searched, and several tests turn on that flag.
constexpr ULONG kMenuId = 4000;
constexpr ULONG kToolBarId = 5000;
constexpr USHORT kFile = 20, kOpen = 21, kClose = 22, kExit = 28, kExitMenu = 27, kHelp = 9000;

// The defaults give an enabled text item; a style passed in replaces MIS_TEXT instead of adding to
// it, as the separator and the bitmap items need.
pm::MenuItemTemplate Item(USHORT id, const char* text, ULONG style = MIS_TEXT,
                          ULONG attribute = 0) {
  pm::MenuItemTemplate item;
  item.id = id;
  item.style = style;
  item.attribute = attribute;
  item.text = text;
  return item;
}

pm::MenuItemTemplate Submenu(USHORT id, const char* text, std::vector<pm::MenuItemTemplate> items,
                             ULONG attribute = 0) {
  // Both style bits are set, and a query for such an item expects exactly MIS_TEXT | MIS_SUBMENU
  // back.
  pm::MenuItemTemplate item = Item(id, text, MIS_TEXT | MIS_SUBMENU, attribute);
  item.submenu = std::move(items);
  return item;
}

// File (Open, separator, Close), Exit (disabled, holding Exit), Help at the top level.
void RegisterMenus() {
  // The submenu (27) and the item inside it (28) share a label but not an id, so a search through
  // all levels has one match for each.
  pm::RegisterMenuTemplate(
      {kMenuId,
       {Submenu(kFile, "~File",
                {Item(kOpen, "Open ~Translation...\t^T"), Item(0, "", MIS_SEPARATOR),
                 Item(kClose, "Clos~e Translation\t^E")}),
        Submenu(kExitMenu, "E~xit", {Item(kExit, "E~xit\tF3")}, MIA_DISABLED),
        Item(kHelp, "F1=Help")}});
  // Neither item has MIS_TEXT, which is what the row height test needs from a menu made of
  // pictures alone.
  pm::RegisterMenuTemplate(
      {kToolBarId, {Item(5001, "Open", MIS_BITMAP), Item(5002, "Output", MIS_BITMAP)}});
}

class MenuTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    RegisterMenus();
    // FCF_MENU is left out, so the frame is not asked for a menu of its own and the one loaded
    // below is the one found under FID_MENU.
    ULONG flags = FCF_TITLEBAR;
    frame_ = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, kRecorderClass, "Quorvela", 0, 0,
                                1, &client_);
    ASSERT_NE(frame_, NULLHANDLE);
    menu_ = WinLoadMenu(frame_, 0, kMenuId);
    ASSERT_NE(menu_, NULLHANDLE);
  }

  ULONG Attr(USHORT id, bool include, USHORT mask = 0xFFFF) const {
    // A reply of 0 can mean that no masked bit is set or that the item was not found, so 0 alone
    // does not prove that the item exists.
    return LONGFROMMR(WinSendMsg(menu_, MM_QUERYITEMATTR, MPFROM2SHORT(id, include), mask));
  }
  bool SetAttr(USHORT id, bool include, USHORT mask, USHORT value) const {
    // The mask goes in the low half and the new bits in the high half; item bits outside the mask
    // keep their state.
    return WinSendMsg(menu_, MM_SETITEMATTR, MPFROM2SHORT(id, include),
                      MPFROM2SHORT(mask, value)) != 0;
  }
  std::string Text(USHORT id, SHORT cch = 64) const {
    // The result is read up to its first zero byte, so the query must terminate the text within
    // cch bytes, even for an unknown id, where an empty string is expected. The '?' filling keeps
    // a terminator from being there by chance.
    std::vector<char> buf(cch > 0 ? cch : 1, '?');
    WinSendMsg(menu_, MM_QUERYITEMTEXT, MPFROM2SHORT(id, static_cast<USHORT>(cch)),
               MPFROMP(buf.data()));
    return buf.data();
  }

  HWND frame_ = NULLHANDLE;
  HWND client_ = NULLHANDLE;
  HWND menu_ = NULLHANDLE;
};

TEST_F(MenuTest, LoadedMenuIsTheFramesMenuWithTheTemplatesItems) {
  EXPECT_EQ(WinQueryWindow(menu_, QW_PARENT), frame_);
  EXPECT_EQ(WinQueryWindow(menu_, QW_OWNER), frame_);
  EXPECT_EQ(WinWindowFromID(frame_, FID_MENU), menu_);
  char cls[8];
  WinQueryClassName(menu_, sizeof cls, cls);
  EXPECT_STREQ(cls, WC_MENU);
  EXPECT_TRUE(WinIsWindowVisible(menu_));

  // The count covers the top level alone: File, Exit and Help, without the four items inside the
  // submenus.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(menu_, MM_QUERYITEMCOUNT, 0, 0)), 3u);
  const USHORT expected_ids[] = {kFile, kExitMenu, kHelp};
  for (SHORT pos = 0; pos < 3; ++pos) {
    EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu_, MM_ITEMIDFROMPOSITION, MPFROMSHORT(pos), 0)),
              expected_ids[pos]);
  }
  // Position 3 is one past the last item. The reply is an unsigned 16-bit value, so it is cast
  // back to SHORT for the error code to compare with its sign.
  EXPECT_EQ(
      static_cast<SHORT>(SHORT1FROMMR(WinSendMsg(menu_, MM_ITEMIDFROMPOSITION, MPFROMSHORT(3), 0))),
      MIT_ERROR);

  const auto items = pm::MenuItems(menu_);
  ASSERT_EQ(items.size(), 3u);
  ASSERT_EQ(items[0].submenu.size(), 3u);
  EXPECT_EQ(items[0].submenu[2].id, kClose);
  EXPECT_EQ(items[0].submenu[2].text, "Clos~e Translation\t^E");
  EXPECT_EQ(items[0].submenu[1].style, MIS_SEPARATOR);
  EXPECT_EQ(items[1].attribute, MIA_DISABLED);
  EXPECT_TRUE(pm::MenuItems(client_).empty()) << "not a menu";

  EXPECT_EQ(WinLoadMenu(frame_, 0, 777), NULLHANDLE) << "no such template";
  // Destroying the frame comes last because the checks above use it. The template is still
  // registered, so the failed load below is due to the frame handle.
  WinDestroyWindow(frame_);
  EXPECT_EQ(WinLoadMenu(frame_, 0, kMenuId), NULLHANDLE) << "no such frame";
}

TEST_F(MenuTest, QueryItemGivesPositionInItsLevelStyleAndAttribute) {
  MENUITEM mi{};
  EXPECT_FALSE(WinSendMsg(menu_, MM_QUERYITEM, MPFROM2SHORT(kClose, FALSE), MPFROMP(&mi)))
      << "a submenu's item is not found without the search";
  ASSERT_TRUE(WinSendMsg(menu_, MM_QUERYITEM, MPFROM2SHORT(kClose, TRUE), MPFROMP(&mi)));
  // Positions start at 0 within the item's own submenu: Open is 0, the separator 1 and Close 2.
  EXPECT_EQ(mi.iPosition, 2);
  EXPECT_EQ(mi.id, kClose);
  EXPECT_EQ(mi.afStyle, MIS_TEXT);
  ASSERT_TRUE(WinSendMsg(menu_, MM_QUERYITEM, MPFROM2SHORT(kExitMenu, FALSE), MPFROMP(&mi)));
  EXPECT_EQ(mi.iPosition, 1);
  EXPECT_EQ(mi.afStyle, MIS_TEXT | MIS_SUBMENU);
  EXPECT_EQ(mi.afAttribute, MIA_DISABLED);
}

TEST_F(MenuTest, AttributesAreSetAndQueriedOnlyWhereTheSearchReaches) {
  struct Case {
    const char* name;
    USHORT id;
    bool include;
    USHORT mask, value;
    bool set_ok;
    ULONG after;  // MIA_DISABLED | MIA_CHECKED bits of the item afterwards
  };
  // set_ok tells whether the item was found, not whether a bit changed: the row for kOpen writes 0
  // over bits that are already 0 and still succeeds.
  const Case cases[] = {
      {"top level, no search", kHelp, false, MIA_DISABLED, MIA_DISABLED, true, MIA_DISABLED},
      {"submenu item, no search", kClose, false, MIA_DISABLED, MIA_DISABLED, false, 0},
      {"submenu item, search", kClose, true, MIA_DISABLED, MIA_DISABLED, true, MIA_DISABLED},
      {"only the masked bit changes", kClose, true, MIA_CHECKED, MIA_CHECKED | MIA_DISABLED, true,
       MIA_CHECKED},
      {"cleared by value 0", kOpen, true, MIA_DISABLED, 0, true, 0},
      {"unknown id", 4242, true, MIA_DISABLED, MIA_DISABLED, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from cleared bits. Otherwise MIA_DISABLED, set on kClose by the third row,
    // would still be there in the fourth, which expects MIA_CHECKED alone.
    for (USHORT id : {kHelp, kClose, kOpen}) SetAttr(id, true, 0xFFFF, 0);
    EXPECT_EQ(SetAttr(c.id, c.include, c.mask, c.value), c.set_ok);
    // The read-back searches submenus even when the set did not, so a refused set can be seen to
    // have left the item alone.
    EXPECT_EQ(Attr(c.id, true, MIA_DISABLED | MIA_CHECKED), c.after);
    EXPECT_EQ(Attr(c.id, true, MIA_CHECKED), c.after & MIA_CHECKED) << "the query masks";
  }
  EXPECT_EQ(Attr(kClose, false), 0u) << "no search, no item";
}

TEST_F(MenuTest, ItemIsValidOnlyWhenItAndEverySubmenuAboveItAreEnabled) {
  EXPECT_TRUE(WinSendMsg(menu_, MM_ISITEMVALID, MPFROM2SHORT(kOpen, TRUE), 0));
  EXPECT_FALSE(WinSendMsg(menu_, MM_ISITEMVALID, MPFROM2SHORT(kExit, TRUE), 0))
      << "its submenu is disabled";
  // Enabling the submenu alone makes kExit valid, as the item's own attribute was never disabled:
  // validity is worked out along the path to the item.
  ASSERT_TRUE(SetAttr(kExitMenu, false, MIA_DISABLED, 0));
  EXPECT_TRUE(WinSendMsg(menu_, MM_ISITEMVALID, MPFROM2SHORT(kExit, TRUE), 0));
  ASSERT_TRUE(SetAttr(kOpen, true, MIA_DISABLED, MIA_DISABLED));
  EXPECT_FALSE(WinSendMsg(menu_, MM_ISITEMVALID, MPFROM2SHORT(kOpen, TRUE), 0));
  EXPECT_FALSE(WinSendMsg(menu_, MM_ISITEMVALID, MPFROM2SHORT(4242, TRUE), 0));
}

TEST_F(MenuTest, TextsAreQueriedCutToTheBufferAndSetInSubmenus) {
  EXPECT_EQ(Text(kOpen), "Open ~Translation...\t^T");
  // A buffer of 5 holds four characters and the terminator.
  EXPECT_EQ(Text(kOpen, 5), "Open");
  // The length counts the tilde, the tab and the key name but no terminator: 20 up to the dots, 1
  // for the tab and 2 for ^T.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(menu_, MM_QUERYITEMTEXTLENGTH, MPFROMSHORT(kOpen), 0)), 23u);
  EXPECT_EQ(Text(4242), "");
  // The text messages carry just an id and no search flag, yet they reach items inside submenus.
  ASSERT_TRUE(WinSendMsg(menu_, MM_SETITEMTEXT, MPFROMSHORT(kClose), MPFROMP("Close ~All")));
  EXPECT_EQ(Text(kClose), "Close ~All");
  EXPECT_EQ(pm::MenuItems(menu_)[0].submenu[2].text, "Close ~All");
  EXPECT_FALSE(WinSendMsg(menu_, MM_SETITEMTEXT, MPFROMSHORT(4242), MPFROMP("x")));
}

TEST_F(MenuTest, InsertedItemsTakeTheirPlaceAndDeletedOnesGo) {
  // The fields are position, style, attribute, id, submenu window and item handle, so this asks
  // for id 30 at position 1 and moves Exit to 2.
  const MENUITEM at_one{1, MIS_TEXT, 0, 30, NULLHANDLE, 0};
  EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMR(
                WinSendMsg(menu_, MM_INSERTITEM, MPFROMP(&at_one), MPFROMP("~Window")))),
            1);
  // MIT_END appends. Four items are already there, so the reply, which is the new item's position,
  // is 4.
  const MENUITEM at_end{MIT_END, MIS_TEXT, MIA_CHECKED, 31, NULLHANDLE, 0};
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu_, MM_INSERTITEM, MPFROMP(&at_end), MPFROMP("Last"))), 4);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu_, MM_ITEMIDFROMPOSITION, MPFROMSHORT(1), 0)), 30);
  EXPECT_EQ(SHORT1FROMMR(WinSendMsg(menu_, MM_ITEMIDFROMPOSITION, MPFROMSHORT(2), 0)), kExitMenu);
  EXPECT_EQ(Attr(31, false), MIA_CHECKED);
  EXPECT_EQ(Text(30), "~Window");

  EXPECT_EQ(LONGFROMMR(WinSendMsg(menu_, MM_DELETEITEM, MPFROM2SHORT(kClose, FALSE), 0)), 5u)
      << "not found without the search: nothing goes";
  EXPECT_EQ(pm::MenuItems(menu_)[0].submenu.size(), 3u);
  // The reply counts the top level even when the deleted item was in a submenu: it stays 5 while
  // the File submenu shrinks from 3 to 2.
  EXPECT_EQ(LONGFROMMR(WinSendMsg(menu_, MM_DELETEITEM, MPFROM2SHORT(kClose, TRUE), 0)), 5u);
  EXPECT_EQ(pm::MenuItems(menu_)[0].submenu.size(), 2u);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(menu_, MM_DELETEITEM, MPFROM2SHORT(30, FALSE), 0)), 4u);
  EXPECT_EQ(LONGFROMMR(WinSendMsg(menu_, MM_QUERYITEMCOUNT, 0, 0)), 4u);
}

TEST_F(MenuTest, BackendHearsOfEachRealChange) {
  // The recorder is created after SetUp has loaded the menu, so the notices counted here come from
  // the changes below.
  pm::RecordingBackend backend;
  char hex[16];
  // The whole notice is compared, handle included, so notices about other windows or of another
  // kind are not counted.
  std::snprintf(hex, sizeof hex, "menu 0x%x", static_cast<unsigned>(menu_));
  auto menu_notices = [&] {
    int n = 0;
    for (const std::string& notice : backend.notices) n += notice == hex ? 1 : 0;
    return n;
  };
  ASSERT_TRUE(SetAttr(kOpen, true, MIA_DISABLED, MIA_DISABLED));
  EXPECT_EQ(menu_notices(), 1);
  ASSERT_TRUE(SetAttr(kOpen, true, MIA_DISABLED, MIA_DISABLED));
  EXPECT_EQ(menu_notices(), 1) << "nothing changed";
  WinSendMsg(menu_, MM_SETITEMTEXT, MPFROMSHORT(kOpen), MPFROMP("Open"));
  const MENUITEM item{MIT_END, MIS_TEXT, 0, 31, NULLHANDLE, 0};
  WinSendMsg(menu_, MM_INSERTITEM, MPFROMP(&item), MPFROMP("x"));
  WinSendMsg(menu_, MM_DELETEITEM, MPFROM2SHORT(31, FALSE), 0);
  // One attribute change, one new text, one insertion and one deletion make four; the repeated
  // attribute added none.
  EXPECT_EQ(menu_notices(), 4);
}

TEST_F(MenuTest, MenuAsksForAToolBarRowOnlyWhenAllItsItemsArePictures) {
  // The metrics are shared by all frames and outlive this test, so the old values are kept and put
  // back at the end.
  const pm::FrameMetrics saved = pm::CurrentFrameMetrics();
  pm::FrameMetrics metrics = saved;
  // The two heights differ so that the result shows which row the menu chose.
  metrics.menu_cy = 23;
  metrics.toolbar_cy = 41;
  pm::SetFrameMetrics(metrics);
  const HWND toolbar = WinLoadMenu(frame_, 0, kToolBarId);
  ASSERT_NE(toolbar, NULLHANDLE);
  struct Case {
    const char* name;
    HWND menu;
    LONG cy;
  };
  const Case cases[] = {{"text menu", menu_, 23}, {"tool bar", toolbar, 41}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The height starts at 0 and the width at 300: the menu must fill in cy, return the same
    // height as its reply, and leave cx as it was.
    SWP swp{SWP_SIZE, 0, 300, 0, 0, HWND_TOP, c.menu};
    EXPECT_EQ(LONGFROMMR(WinSendMsg(c.menu, WM_ADJUSTWINDOWPOS, MPFROMP(&swp), 0)),
              static_cast<ULONG>(c.cy));
    EXPECT_EQ(swp.cy, c.cy);
    EXPECT_EQ(swp.cx, 300);
  }
  pm::SetFrameMetrics(saved);
}

TEST_F(MenuTest, TheMenuLoadedLastIsFoundFirstUntilItsIdChanges) {
  const HWND toolbar = WinLoadMenu(frame_, 0, kToolBarId);
  ASSERT_NE(toolbar, NULLHANDLE);
  // Both menus carry FID_MENU at this point, so the lookup has two candidates.
  EXPECT_EQ(WinWindowFromID(frame_, FID_MENU), toolbar);
  constexpr USHORT kMenuBarId = 0x9000;
  ASSERT_TRUE(WinSetWindowUShort(menu_, QWS_ID, kMenuBarId));
  EXPECT_EQ(WinQueryWindowUShort(menu_, QWS_ID), kMenuBarId);
  EXPECT_EQ(WinWindowFromID(frame_, kMenuBarId), menu_);
  // With ids 0x9000 and 0x9001 given out, no child is left under FID_MENU and the lookup below
  // finds nothing.
  ASSERT_TRUE(WinSetWindowUShort(toolbar, QWS_ID, kMenuBarId + 1));
  EXPECT_EQ(WinWindowFromID(frame_, FID_MENU), NULLHANDLE);
  EXPECT_FALSE(WinSetWindowUShort(HWND_DESKTOP, QWS_ID, 5));
}

}  // namespace
}  // namespace pm_test
