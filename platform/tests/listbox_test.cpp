// List boxes and combo boxes: insertion order, selection, queries and their
// limits, notifications, and the painting of owner-drawn items.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_dlg.h"
#include "platform/core/pm_gpi.h"
#include "platform/core/pm_input.h"
#include "platform/core/pm_testing.h"
#include "platform/tests/test_support.h"

namespace {

using pm_test::Events;
using pm_test::EventsOf;

constexpr USHORT kListId = 40;

// Positions such as LIT_END are negative, so they pass through USHORT to fill just the low word of
// the parameter. The result is cut back to a SHORT, the index where the item landed.
SHORT Insert(HWND list, SHORT where, const char* text) {
  return static_cast<SHORT>(
      WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(where)), MPFROMP(text)));
}

// The buffer is filled with '#', so bytes the list never wrote cannot pass for an empty text. It
// has one byte more than the limit the list is told.
std::string ItemText(HWND list, SHORT index, USHORT cch = 256) {
  std::vector<char> buffer(cch + 1u, '#');
  WinSendMsg(list, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(index), cch),
             MPFROMP(buffer.data()));
  return buffer.data();
}

std::vector<std::string> Texts(HWND list) {
  std::vector<std::string> texts;
  const auto count = static_cast<SHORT>(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0));
  for (SHORT i = 0; i < count; ++i) texts.push_back(ItemText(list, i));
  return texts;
}

// The search starts behind the given index, so passing back a found index leads to the next one.
SHORT QuerySelection(HWND list, SHORT after) {
  return static_cast<SHORT>(
      WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(after)), 0));
}

// Each result is the start of the next query. With 0, 2 and 4 selected the chain runs LIT_FIRST,
// 0, 2, 4 and ends on LIT_NONE; a single-selection list ends after one item at most.
std::vector<SHORT> Selection(HWND list) {
  std::vector<SHORT> selected;
  for (SHORT i = QuerySelection(list, LIT_FIRST); i != LIT_NONE; i = QuerySelection(list, i)) {
    selected.push_back(i);
  }
  return selected;
}

// The answer tells whether the index was accepted, not whether the selection changed.
BOOL Select(HWND list, SHORT index, bool select) {
  return static_cast<BOOL>(
      WinSendMsg(list, LM_SELECTITEM, MPFROMSHORT(static_cast<USHORT>(index)), select ? 1 : 0));
}

class ListBoxTest : public pm_test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    owner_ = MakeWindow();
    ASSERT_NE(owner_, NULLHANDLE);
  }
  // The window is both parent and owner, so notices arrive where the recorder sees them. Each
  // control made here has the same id, and combo boxes are made the same way through the class
  // parameter.
  HWND MakeList(ULONG style = 0, PCSZ cls = WC_LISTBOX) {
    return WinCreateWindow(owner_, cls, "", WS_VISIBLE | style, 0, 0, 100, 80, owner_, HWND_BOTTOM,
                           kListId, nullptr, nullptr);
  }
  std::vector<pm_test::Event> SelectNotices(USHORT code = LN_SELECT) {
    std::vector<pm_test::Event> out;
    for (const pm_test::Event& e : EventsOf(WM_CONTROL)) {
      // WM_CONTROL carries the control id in the low word and the notice code in the high word, so
      // one comparison picks out both.
      if (e.mp1 == MPFROM2SHORT(kListId, code)) out.push_back(e);
    }
    return out;
  }
  HWND owner_ = NULLHANDLE;
};

// A list filled with its drawing switched off tells the screen once, when
// drawing is on again, with everything the fill did (rows and selection).
TEST_F(ListBoxTest, ChangesWhileDrawingIsOffAreToldOnceWhenItIsOnAgain) {
  pm::RecordingBackend backend;
  const HWND list = MakeList();
  char control[32];
  // The notice text contains the window handle in hex, so notices about other windows are not
  // counted.
  std::snprintf(control, sizeof control, "control 0x%x", static_cast<unsigned>(list));
  // Counts afresh over the current list of notices on each call, so clearing that list also resets
  // the count.
  const auto told = [&] {
    return std::count(backend.notices.begin(), backend.notices.end(), std::string(control));
  };
  Insert(list, LIT_END, "before");
  EXPECT_EQ(told(), 1);

  backend.notices.clear();
  ASSERT_TRUE(WinEnableWindowUpdate(list, FALSE));
  // Emptying, 50 insertions and a selection make 52 changes, and none may be told while updates
  // are off.
  WinSendMsg(list, LM_DELETEALL, 0, 0);
  for (int i = 0; i < 50; ++i) Insert(list, LIT_END, "row");
  Select(list, 7, true);
  EXPECT_EQ(told(), 0);
  // Switching updates off does not hide the window.
  EXPECT_TRUE(WinIsWindowVisible(list));
  // The list itself works as ever meanwhile.
  EXPECT_EQ(Texts(list).size(), 50u);
  EXPECT_EQ(Selection(list), std::vector<SHORT>{7});
  // Messages to the owner are not held back. Only what goes to the screen waits.
  EXPECT_EQ(SelectNotices().size(), 1u);

  ASSERT_TRUE(WinEnableWindowUpdate(list, TRUE));
  EXPECT_EQ(told(), 1);
  char invalidated[32];
  std::snprintf(invalidated, sizeof invalidated, "invalidated 0x%x", static_cast<unsigned>(list));
  // The content notice alone is not enough; the list must also be invalidated so that it is
  // painted again.
  EXPECT_NE(std::find(backend.notices.begin(), backend.notices.end(), invalidated),
            backend.notices.end());
  // Drawing on: each change is told again.
  Insert(list, LIT_END, "after");
  // The notices were not cleared since updates came on: one for the whole fill and one for this
  // insertion.
  EXPECT_EQ(told(), 2);
  // Nothing changed while off: nothing to tell.
  backend.notices.clear();
  // An off and on pair without a change between must not cause a needless notice.
  WinEnableWindowUpdate(list, FALSE);
  WinEnableWindowUpdate(list, TRUE);
  EXPECT_EQ(told(), 0);
  EXPECT_FALSE(WinEnableWindowUpdate(NULLHANDLE, FALSE));
}

struct InsertCase {
  const char* name;
  std::vector<std::pair<SHORT, const char*>> inserts;
  std::vector<SHORT> indexes;  // what each insert returns
  std::vector<std::string> order;
};

TEST_F(ListBoxTest, InsertPlacesItemsByPositionOrByteOrder) {
  // Bytes compare as unsigned values. "B" lands at 0, "A" goes before it at 0, and "a" follows
  // both at 2, since lower case comes after capitals. With signed characters 0xC9 would be
  // negative and sort before "Zeph". In the last case the list holds four items when "z" is
  // inserted at 4, so a position equal to the count appends.
  const std::vector<InsertCase> cases = {
      {"ascending is byte order: capitals first",
       {{LIT_SORTASCENDING, "B"}, {LIT_SORTASCENDING, "A"}, {LIT_SORTASCENDING, "a"}},
       {0, 0, 2},
       {"A", "B", "a"}},
      {"ascending: a prefix before the longer text",
       {{LIT_SORTASCENDING, "AB"}, {LIT_SORTASCENDING, "A"}, {LIT_SORTASCENDING, "AA"}},
       {0, 0, 1},
       {"A", "AA", "AB"}},
      {"ascending: bytes above 127 after ASCII",
       {{LIT_SORTASCENDING, "\xC9vangile"}, {LIT_SORTASCENDING, "Zeph"}},
       {0, 0},
       {"Zeph", "\xC9vangile"}},
      {"ascending: translation lines sort by prefix",
       {{LIT_SORTASCENDING, "WEB World English"}, {LIT_SORTASCENDING, "KJV King James"}},
       {0, 0},
       {"KJV King James", "WEB World English"}},
      {"descending",
       {{LIT_SORTDESCENDING, "B"}, {LIT_SORTDESCENDING, "A"}, {LIT_SORTDESCENDING, "a"}},
       {0, 1, 0},
       {"a", "B", "A"}},
      {"end and explicit positions",
       {{LIT_END, "x"}, {LIT_END, "y"}, {0, "w"}, {1, "v"}, {4, "z"}},
       {0, 1, 0, 1, 4},
       {"w", "v", "x", "y", "z"}},
  };
  for (const InsertCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new list for each case; destroying it at the end leaves no second control with the same id
    // under the owner.
    const HWND list = MakeList();
    std::vector<SHORT> indexes;
    for (const auto& [where, text] : c.inserts) indexes.push_back(Insert(list, where, text));
    EXPECT_EQ(indexes, c.indexes);
    EXPECT_EQ(Texts(list), c.order);
    WinDestroyWindow(list);
  }
}

struct SelectCase {
  const char* name;
  ULONG style;
  // Index and wanted state of each step, applied in order to a list of four items.
  std::vector<std::pair<SHORT, bool>> steps;
  std::vector<SHORT> selected;
};

TEST_F(ListBoxTest, SelectionFollowsSingleOrMultipleStyle) {
  const std::vector<SelectCase> cases = {
      {"single: selecting one deselects the other", 0, {{1, true}, {3, true}}, {3}},
      {"single: deselecting the selected leaves none", 0, {{2, true}, {2, false}}, {}},
      {"multiple: selections add up", LS_MULTIPLESEL, {{1, true}, {3, true}, {0, true}}, {0, 1, 3}},
      {"multiple: deselect one", LS_MULTIPLESEL, {{1, true}, {3, true}, {1, false}}, {3}},
      {"multiple: LIT_NONE deselects all",
       LS_MULTIPLESEL,
       {{1, true}, {3, true}, {LIT_NONE, false}},
       {}},
      {"invalid indexes change nothing", 0, {{2, true}, {9, true}, {-5, true}}, {2}},
  };
  for (const SelectCase& c : cases) {
    SCOPED_TRACE(c.name);
    const HWND list = MakeList(c.style);
    for (const char* text : {"a", "b", "c", "d"}) Insert(list, LIT_END, text);
    // The answers are ignored on purpose: just the final selection counts here, also after the
    // rejected indexes 9 and -5.
    for (const auto& [index, select] : c.steps) Select(list, index, select);
    EXPECT_EQ(Selection(list), c.selected);
    WinDestroyWindow(list);
  }
}

// The one valid index is 0, so 1, equal to the count, is already refused. LIT_NONE is accepted for
// deselecting, where it means the whole list, and refused for selecting.
TEST_F(ListBoxTest, SelectItemReportsInvalidIndexes) {
  const HWND list = MakeList();
  Insert(list, LIT_END, "a");
  EXPECT_EQ(Select(list, 0, true), TRUE);
  EXPECT_EQ(Select(list, 1, true), FALSE);
  EXPECT_EQ(Select(list, LIT_NONE, true), FALSE);
  EXPECT_EQ(Select(list, LIT_NONE, false), TRUE);
}

TEST_F(ListBoxTest, QuerySelectionLooksAfterTheIndexGiven) {
  const HWND list = MakeList(LS_MULTIPLESEL);
  for (const char* text : {"a", "b", "c", "d", "e"}) Insert(list, LIT_END, text);
  for (SHORT i : {0, 2, 4}) Select(list, i, true);
  EXPECT_EQ(QuerySelection(list, LIT_FIRST), 0);
  EXPECT_EQ(QuerySelection(list, 0), 2);
  // The starting index need not be selected itself: from 1 the next selected item is 2, the same
  // answer as from 0.
  EXPECT_EQ(QuerySelection(list, 1), 2);
  EXPECT_EQ(QuerySelection(list, 2), 4);
  EXPECT_EQ(QuerySelection(list, 4), LIT_NONE);
  // Both views of the result read -1, as code of the old platform casts either way.
  const MRESULT none = WinSendMsg(list, LM_QUERYSELECTION, MPFROMSHORT(4), 0);
  // The whole 32-bit value must be -1. If just the low word were set, the SHORT view would still
  // read -1 but the LONG view would give 65535.
  EXPECT_EQ(static_cast<LONG>(none), -1);
  EXPECT_EQ(static_cast<SHORT>(SHORT1FROMMR(none)), -1);
}

TEST_F(ListBoxTest, ProgramSelectionNotifiesTheOwnerOfEachChange) {
  const HWND list = MakeList();
  for (const char* text : {"a", "b", "c"}) Insert(list, LIT_END, text);
  // Drops what was recorded while the list was filled, so just the three selections count.
  Events().clear();
  Select(list, 1, true);
  Select(list, 1, true);  // already selected: no change
  Select(list, 2, true);
  const auto notices = SelectNotices();
  // Three calls but two changes, from none to 1 and from 1 to 2. The owner gets the message, and
  // its second parameter names the list.
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].hwnd, owner_);
  EXPECT_EQ(notices[0].mp2, MPFROMHWND(list));
}

struct TextCase {
  const char* name;
  SHORT index;
  USHORT cch;
  std::string text;
  // The number of characters copied, without the terminator.
  LONG returned;
};

TEST_F(ListBoxTest, QueryItemTextCopiesAtMostCchMinusOne) {
  const HWND list = MakeList();
  Insert(list, LIT_END, "Genesis");
  Insert(list, LIT_END, "");
  // The limit includes the terminator. "Genesis" has 7 letters, so 8 bytes are exactly enough, 7
  // give "Genesi" with length 6, and 1 leaves room for the terminator alone. An invalid index
  // yields an empty text and 0, the same as an empty item.
  const std::vector<TextCase> cases = {
      {"room for all", 0, 100, "Genesis", 7}, {"exactly enough", 0, 8, "Genesis", 7},
      {"one short", 0, 7, "Genesi", 6},       {"only the terminator", 0, 1, "", 0},
      {"empty item", 1, 10, "", 0},           {"index past the end", 2, 10, "", 0},
      {"negative index", -1, 10, "", 0},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    char buffer[128];
    // With the buffer full of '#', an empty result proves that the list wrote a terminator, also
    // for an invalid index.
    std::fill(std::begin(buffer), std::end(buffer), '#');
    const MRESULT n = WinSendMsg(
        list, LM_QUERYITEMTEXT, MPFROM2SHORT(static_cast<USHORT>(c.index), c.cch), MPFROMP(buffer));
    EXPECT_EQ(static_cast<LONG>(n), c.returned);
    EXPECT_EQ(std::string(buffer), c.text);
  }
  // The length query takes no limit and reports the full text; for an index without an item it
  // gives 0, not an error value.
  EXPECT_EQ(WinSendMsg(list, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(0), 0), 7u);
  EXPECT_EQ(WinSendMsg(list, LM_QUERYITEMTEXTLENGTH, MPFROMSHORT(5), 0), 0u);
}

TEST_F(ListBoxTest, DeletingMovesSelectionAndTopIndexWithTheItems) {
  const HWND list = MakeList();
  for (const char* text : {"a", "b", "c", "d"}) Insert(list, LIT_END, text);
  // The selection is on "c" at 2, and the top index is next set to 3, the last valid one; 4 equals
  // the count and is refused.
  Select(list, 2, true);
  EXPECT_EQ(WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(3), 0), static_cast<MRESULT>(TRUE));
  EXPECT_EQ(WinSendMsg(list, LM_SETTOPINDEX, MPFROMSHORT(4), 0), static_cast<MRESULT>(FALSE));
  // Returns the number of items left. Removing "a" shifts the rest down by one, so "c" stays
  // selected at 1 and the top index goes from 3 to 2, still on "d".
  EXPECT_EQ(WinSendMsg(list, LM_DELETEITEM, MPFROMSHORT(0), 0), 3u);
  EXPECT_EQ(Selection(list), std::vector<SHORT>{1});
  EXPECT_EQ(ItemText(list, 1), "c");
  EXPECT_EQ(static_cast<SHORT>(WinSendMsg(list, LM_QUERYTOPINDEX, 0, 0)), 2);
  // An invalid index deletes nothing and returns the unchanged count.
  EXPECT_EQ(WinSendMsg(list, LM_DELETEITEM, MPFROMSHORT(7), 0), 3u);
  EXPECT_EQ(WinSendMsg(list, LM_DELETEALL, 0, 0), static_cast<MRESULT>(TRUE));
  EXPECT_EQ(WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0), 0u);
  // An empty list has no top item, so the answer is LIT_NONE and not 0, which would name an item.
  EXPECT_EQ(static_cast<SHORT>(WinSendMsg(list, LM_QUERYTOPINDEX, 0, 0)), LIT_NONE);
  EXPECT_EQ(Selection(list), std::vector<SHORT>{});
}

TEST_F(ListBoxTest, ItemHandlesTravelWithTheirItems) {
  const HWND list = MakeList();
  Insert(list, LIT_SORTASCENDING, "m");
  // The handle belongs to the item, not to the position: after "a" is inserted in front, it is
  // found at 1, while the new item at 0 starts with 0.
  WinSendMsg(list, LM_SETITEMHANDLE, MPFROMSHORT(0), MPFROMLONG(0xBEEF));
  Insert(list, LIT_SORTASCENDING, "a");  // goes in front of "m"
  EXPECT_EQ(WinSendMsg(list, LM_QUERYITEMHANDLE, MPFROMSHORT(1), 0), 0xBEEFu);
  EXPECT_EQ(WinSendMsg(list, LM_QUERYITEMHANDLE, MPFROMSHORT(0), 0), 0u);
  EXPECT_EQ(WinSendMsg(list, LM_SETITEMHANDLE, MPFROMSHORT(2), MPFROMLONG(1)),
            static_cast<MRESULT>(FALSE));
  // Also 0, so the answer alone does not tell a missing item from an item without a handle.
  EXPECT_EQ(WinSendMsg(list, LM_QUERYITEMHANDLE, MPFROMSHORT(2), 0), 0u);
}

struct SearchCase {
  const char* name;
  USHORT flags;
  // The search begins behind this index and wraps, so items up to it are looked at last.
  SHORT after;
  const char* text;
  SHORT found;
};

TEST_F(ListBoxTest, SearchStringMatchesIgnoringCaseAndWrapsAround) {
  const HWND list = MakeList();
  for (const char* text : {"Genesis", "Exodus", "genealogy", "Leviticus"}) {
    Insert(list, LIT_END, text);
  }
  // After index 2 the search tries 3, wraps and finds "Genesis" at 0. Case-sensitive "gen" passes
  // over "Genesis" and stops at "genealogy". With neither prefix nor substring the whole text must
  // match, so "Exo" does not find "Exodus".
  const std::vector<SearchCase> cases = {
      {"prefix from the start", LSS_PREFIX, LIT_FIRST, "GEN", 0},
      {"prefix after the first match", LSS_PREFIX, 0, "gen", 2},
      {"prefix wraps around", LSS_PREFIX, 2, "gen", 0},
      {"case-sensitive prefix", LSS_PREFIX | LSS_CASESENSITIVE, LIT_FIRST, "gen", 2},
      {"whole text ignoring case", 0, LIT_FIRST, "exodus", 1},
      {"whole text does not take a prefix", 0, LIT_FIRST, "Exo", LIT_NONE},
      {"substring", LSS_SUBSTRING, LIT_FIRST, "VITI", 3},
      {"nothing matches", LSS_PREFIX, LIT_FIRST, "Rev", LIT_NONE},
  };
  for (const SearchCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The flags travel in the low word and the starting index in the high word. The result is cut
    // to a SHORT so that LIT_NONE compares as a negative number.
    const MRESULT found =
        WinSendMsg(list, LM_SEARCHSTRING, MPFROM2SHORT(c.flags, static_cast<USHORT>(c.after)),
                   MPFROMP(c.text));
    EXPECT_EQ(static_cast<SHORT>(found), c.found);
  }
}

TEST_F(ListBoxTest, UserSelectionNotifiesAndIgnoresUnreachableLists) {
  const HWND list = MakeList();
  for (const char* text : {"a", "b"}) Insert(list, LIT_END, text);
  Events().clear();
  // This goes in as user input, not as LM_SELECTITEM. The owner is told of the repeated choice
  // too, whereas a program selecting the same item again causes no notice.
  pm::InputListSelect(list, 1, true);
  pm::InputListSelect(list, 1, true);  // the user clicked it again: told again
  EXPECT_EQ(Selection(list), std::vector<SHORT>{1});
  EXPECT_EQ(SelectNotices().size(), 2u);
  pm::InputListEnter(list);
  EXPECT_EQ(SelectNotices(LN_ENTER).size(), 1u);

  // The list itself stays enabled; the disabled parent is enough to keep the input out, so the
  // selection stays at 1 and no notice is sent.
  WinEnableWindow(owner_, FALSE);  // inside a disabled window: out of reach
  Events().clear();
  pm::InputListSelect(list, 0, true);
  EXPECT_EQ(Selection(list), std::vector<SHORT>{1});
  EXPECT_TRUE(SelectNotices().empty());
}

TEST_F(ListBoxTest, EnterKeyInAListTellsTheOwner) {
  const HWND list = MakeList();
  Events().clear();
  // The first parameter marks the key as virtual; the second has character 0 in its low word and
  // the key code in its high word.
  WinSendMsg(list, WM_CHAR, MPFROMSHORT(KC_VIRTUALKEY), MPFROM2SHORT(0, VK_ENTER));
  EXPECT_EQ(SelectNotices(LN_ENTER).size(), 1u);
  // The key goes on to the owner too, where a dialog presses its default button.
  EXPECT_EQ(EventsOf(WM_CHAR).size(), 1u);
}

TEST_F(ListBoxTest, ComboBoxListSelectionShowsInItsEntry) {
  // A combo box takes the same list messages as a list box, so the helpers above work on it
  // unchanged.
  const HWND combo = MakeList(CBS_DROPDOWN, WC_COMBOBOX);
  Insert(combo, LIT_SORTASCENDING, "Matthew");
  Insert(combo, LIT_SORTASCENDING, "Mark");
  Events().clear();
  // "Mark" sorts before "Matthew", as 'r' comes before 't', so index 1 is the text inserted first.
  // Choosing it copies the text to the entry and sends CBN_LBSELECT.
  Select(combo, 1, true);
  char text[32];
  WinQueryWindowText(combo, sizeof text, text);
  EXPECT_STREQ(text, "Matthew");
  EXPECT_EQ(SelectNotices(CBN_LBSELECT).size(), 1u);
  // A user's choice fills the entry by the same rule as a program's.
  pm::InputListSelect(combo, 0, true);
  WinQueryWindowText(combo, sizeof text, text);
  EXPECT_STREQ(text, "Mark");
  // A drop-down list stays hidden until asked for, even after selections; the simple style below
  // shows its list from the start.
  EXPECT_EQ(WinSendMsg(combo, CBM_ISLISTSHOWING, 0, 0), static_cast<MRESULT>(FALSE));
  WinSendMsg(combo, CBM_SHOWLIST, TRUE, 0);
  EXPECT_EQ(WinSendMsg(combo, CBM_ISLISTSHOWING, 0, 0), static_cast<MRESULT>(TRUE));
  const HWND simple = MakeList(CBS_SIMPLE, WC_COMBOBOX);
  EXPECT_EQ(WinSendMsg(simple, CBM_ISLISTSHOWING, 0, 0), static_cast<MRESULT>(TRUE));
}

// ---- owner-drawn items ---------------------------------------------------------
struct DrawnItem {
  HWND list;
  USHORT id;
  LONG index;
  RECTL rcl;
  ULONG state;
  ULONG handle;
  // Whether a presentation space came with the message. The handle itself is not kept.
  bool had_space;
};
// Kept outside the fixture because the window procedure is a plain function without access to it.
// SetUp resets both variables, so no test sees what another left.
std::vector<DrawnItem> drawn_items;
// TRUE tells the list that the owner has drawn the item; FALSE leaves the drawing to the list.
MRESULT draw_answer = TRUE;

MRESULT DrawOwnerProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_DRAWITEM) {
    // The values are copied out while the message is being handled, so the test does not depend on
    // how long the item structure lives.
    const auto* item = static_cast<const OWNERITEM*>(PVOIDFROMMP(mp2));
    drawn_items.push_back(DrawnItem{item->hwnd, SHORT1FROMMP(mp1), item->idItem, item->rclItem,
                                    item->fsState, item->hItem, item->hps != 0});
    return draw_answer;
  }
  // The row height the owner asks for, returned to the test through MeasureListItem.
  if (msg == WM_MEASUREITEM) return MRFROMSHORT(18);
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class OwnerDrawTest : public pm_test::WindowTest {
 protected:
  // The shared record is cleared before the windows exist, and the class must be registered before
  // the owner is created with it.
  void SetUp() override {
    WindowTest::SetUp();
    drawn_items.clear();
    draw_answer = TRUE;
    ASSERT_TRUE(WinRegisterClass(0, "TEST_DRAWOWNER", DrawOwnerProc, 0, 0));
    owner_ = WinCreateWindow(HWND_DESKTOP, "TEST_DRAWOWNER", "", WS_VISIBLE, 0, 0, 200, 200,
                             NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
    // LS_OWNERDRAW makes the list ask its owner, which is also its parent here.
    list_ = WinCreateWindow(owner_, WC_LISTBOX, "", WS_VISIBLE | LS_OWNERDRAW, 0, 0, 150, 100,
                            owner_, HWND_TOP, kListId, nullptr, nullptr);
    for (const char* text : {"Genesis", "Exodus", "Leviticus"}) Insert(list_, LIT_END, text);
    // Gives just the middle item a handle, so the value in the draw message shows that the right
    // item was looked up.
    WinSendMsg(list_, LM_SETITEMHANDLE, MPFROMSHORT(1), MPFROMLONG(77));
  }
  HWND owner_ = NULLHANDLE;
  HWND list_ = NULLHANDLE;
  std::vector<pm::DrawOp> ops_;
};

TEST_F(OwnerDrawTest, OwnerGetsTheItemsIndexRectAndState) {
  pm::RecordingSurface surface(list_, &ops_);
  // The y axis points up, so the bottom is the smaller value. The row is 18 high, from 62 to 80,
  // and must reach the owner unchanged.
  const RECTL rcl{0, 62, 150, 80};
  pm::PaintListItem(list_, 1, surface, rcl, true);
  ASSERT_EQ(drawn_items.size(), 1u);
  const DrawnItem& item = drawn_items[0];
  EXPECT_EQ(item.list, list_);
  EXPECT_EQ(item.id, kListId);
  EXPECT_EQ(item.index, 1);
  EXPECT_EQ(item.rcl.xLeft, 0);
  EXPECT_EQ(item.rcl.yBottom, 62);
  EXPECT_EQ(item.rcl.xRight, 150);
  EXPECT_EQ(item.rcl.yTop, 80);
  // The item was painted with true for selected, and the owner sees that as state 1.
  EXPECT_EQ(item.state, 1u);
  EXPECT_EQ(item.handle, 77u);
  EXPECT_TRUE(item.had_space);
  // The owner drew it: the list draws nothing of its own.
  EXPECT_TRUE(ops_.empty());
  EXPECT_EQ(pm::MeasureListItem(list_), 18);
}

TEST_F(OwnerDrawTest, ItemTheOwnerLeavesIsDrawnInTheListsColours) {
  draw_answer = FALSE;
  pm::RecordingSurface surface(list_, &ops_);
  // The last item is painted first, as selected, and the first one second, as not selected. The
  // text operations are checked in that order.
  pm::PaintListItem(list_, 2, surface, RECTL{0, 44, 150, 62}, true);
  pm::PaintListItem(list_, 0, surface, RECTL{0, 80, 150, 98}, false);
  // The owner is asked for both items before the list draws them itself.
  ASSERT_EQ(drawn_items.size(), 2u);
  std::vector<pm::DrawOp> texts;
  bool hilite_fill = false;
  for (const pm::DrawOp& op : ops_) {
    if (op.kind == pm::DrawOp::kText) texts.push_back(op);
    // The highlight must fill the selected row exactly, from 44 to 62. A fill in the right colour
    // elsewhere does not count.
    if (op.kind == pm::DrawOp::kFill && op.rgb == pm::ColorToRgb(SYSCLR_HILITEBACKGROUND) &&
        op.rcl.yBottom == 44 && op.rcl.yTop == 62) {
      hilite_fill = true;
    }
  }
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].text, "Leviticus");
  EXPECT_EQ(texts[0].rgb, pm::ColorToRgb(SYSCLR_HILITEFOREGROUND));
  EXPECT_TRUE(hilite_fill);
  EXPECT_EQ(texts[1].text, "Genesis");
  EXPECT_EQ(texts[1].rgb, pm::ColorToRgb(SYSCLR_WINDOWTEXT));
  // Inside its row.
  EXPECT_GE(texts[1].y, 80);
  EXPECT_LT(texts[1].y, 98);
}

TEST_F(OwnerDrawTest, PlainListDrawsWithoutAskingAndInvalidItemsDrawNothing) {
  // A second list under the same owner, without the owner-draw style and with its own id. The
  // owner would record a draw message from it just the same.
  const HWND plain = WinCreateWindow(owner_, WC_LISTBOX, "", WS_VISIBLE, 0, 0, 150, 100, owner_,
                                     HWND_TOP, kListId + 1, nullptr, nullptr);
  Insert(plain, LIT_END, "Numbers");
  pm::RecordingSurface surface(plain, &ops_);
  pm::PaintListItem(plain, 0, surface, RECTL{0, 0, 150, 18}, false);
  pm::PaintListItem(plain, 1, surface, RECTL{0, 18, 150, 36}, false);
  // The owner-drawn list has three items, so 3 is out of range and the owner must not be asked.
  // Index 1 in the plain list, which has one item, is refused as well.
  pm::PaintListItem(list_, 3, surface, RECTL{0, 18, 150, 36}, false);
  EXPECT_TRUE(drawn_items.empty());
  int texts = 0;
  // The operations of the three paint calls are counted together, so the single text has to be
  // "Numbers".
  for (const pm::DrawOp& op : ops_) texts += op.kind == pm::DrawOp::kText ? 1 : 0;
  EXPECT_EQ(texts, 1);
  // Without the owner-draw style the owner is not asked for a height, so the result is 0 and not
  // its 18.
  EXPECT_EQ(pm::MeasureListItem(plain), 0);
}

}  // namespace
