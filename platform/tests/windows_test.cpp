// The window registry: handles, classes, subclassing, words, the window tree,
// standard frames, and the state windows hear about (text, position,
// visibility, focus).

#include <functional>
#include <set>
#include <string>
#include <vector>

#include "platform/tests/test_support.h"

namespace pm_test {
namespace {

using WindowsTest = WindowTest;

// Runs a table of calls on the handle of a destroyed window. Each must return 0, and none may
// reach the window procedure.
TEST_F(WindowsTest, DestroyedHandleIsNothing) {
  const HWND hwnd = MakeWindow();
  ASSERT_NE(hwnd, NULLHANDLE);
  ASSERT_TRUE(WinDestroyWindow(hwnd));
  // Creating and destroying the window may have logged messages; from here on the log must stay
  // empty.
  Events().clear();

  // Not empty at the start, so the check at the end shows that a failed text query still leaves an
  // empty string.
  char buf[8] = "x";
  SWP swp{};
  RECTL rcl{};
  // Brings calls with different result types down to one number. The lambdas refer to this test's
  // locals, so they must run before it returns.
  struct Call {
    const char* name;
    std::function<ULONG()> call;
  };
  const Call calls[] = {
      {"WinIsWindow", [&] { return WinIsWindow(0, hwnd); }},
      {"WinSendMsg", [&] { return LONGFROMMR(WinSendMsg(hwnd, WM_USER, 1, 2)); }},
      {"WinPostMsg", [&] { return WinPostMsg(hwnd, WM_USER, 1, 2); }},
      {"WinDestroyWindow", [&] { return WinDestroyWindow(hwnd); }},
      {"WinSetWindowText", [&] { return WinSetWindowText(hwnd, "t"); }},
      {"WinQueryWindowText", [&] { return WinQueryWindowText(hwnd, sizeof buf, buf); }},
      {"WinSetWindowULong", [&] { return WinSetWindowULong(hwnd, QWL_USER, 7); }},
      {"WinQueryWindowULong", [&] { return WinQueryWindowULong(hwnd, QWL_USER); }},
      {"WinQueryWindowUShort", [&] { return WinQueryWindowUShort(hwnd, QWS_ID); }},
      {"WinQueryWindow", [&] { return WinQueryWindow(hwnd, QW_PARENT); }},
      {"WinShowWindow", [&] { return WinShowWindow(hwnd, TRUE); }},
      {"WinIsWindowVisible", [&] { return WinIsWindowVisible(hwnd); }},
      {"WinEnableWindow", [&] { return WinEnableWindow(hwnd, TRUE); }},
      {"WinIsWindowEnabled", [&] { return WinIsWindowEnabled(hwnd); }},
      {"WinSetWindowPos", [&] { return WinSetWindowPos(hwnd, 0, 1, 1, 1, 1, SWP_SIZE); }},
      {"WinQueryWindowPos", [&] { return WinQueryWindowPos(hwnd, &swp); }},
      {"WinQueryWindowRect", [&] { return WinQueryWindowRect(hwnd, &rcl); }},
      {"WinSetFocus", [&] { return WinSetFocus(HWND_DESKTOP, hwnd); }},
      {"WinStartTimer", [&] { return WinStartTimer(0, hwnd, 1, 10); }},
      {"WinSubclassWindow",
       [&] { return WinSubclassWindow(hwnd, RecordingProc) != nullptr ? 1u : 0u; }},
      {"WinSetParent", [&] { return WinSetParent(hwnd, HWND_DESKTOP, FALSE); }},
      {"WinQueryClassName", [&] { return WinQueryClassName(hwnd, sizeof buf, buf); }},
  };
  for (const Call& c : calls) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(c.call(), 0u);
  }
  EXPECT_TRUE(Events().empty());
  EXPECT_STREQ(buf, "");
}

TEST_F(WindowsTest, HandlesAreNeverHandedOutAgain) {
  std::set<HWND> seen;
  for (int i = 0; i < 200; ++i) {
    const HWND hwnd = MakeWindow();
    ASSERT_NE(hwnd, NULLHANDLE);
    // Inserting into the set fails if the handle has been seen before.
    EXPECT_TRUE(seen.insert(hwnd).second) << "handle " << hwnd << " reused";
    // Freeing every second window gives the registry handles it could wrongly hand out again.
    if (i % 2 == 0) WinDestroyWindow(hwnd);
  }
  pm::ResetWindowing();
  // The reset also drops the registered classes, so the recorder class is needed again before a
  // window can be made.
  ASSERT_TRUE(WinRegisterClass(0, kRecorderClass, RecordingProc, 0, 0));
  const HWND after_reset = MakeWindow();
  // The numbering goes on across a reset. Otherwise a handle kept from before it could name a new
  // window.
  EXPECT_EQ(seen.count(after_reset), 0u);
  // This covers the windows destroyed in the loop and also those the reset itself removed.
  for (HWND old : seen) EXPECT_FALSE(WinIsWindow(0, old));
}

// What a window saw at its WM_DESTROY: its handle, and whether its parent still existed then.
struct DestroyRecord {
  HWND hwnd;
  bool parent_valid;
};
// Filled by the procedure below, which has no other way to reach the test. It outlives a test, so
// it is cleared before use.
std::vector<DestroyRecord> destroyed;

MRESULT DestroyWatchProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_DESTROY) {
    // The parent has to be asked for now, while the message is handled; after the call the tree is
    // gone.
    destroyed.push_back(DestroyRecord{hwnd, WinIsWindow(0, WinQueryWindow(hwnd, QW_PARENT)) != 0});
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(WindowsTest, DestroyTellsTheWindowFirstThenDescendantsWhileAllAreValid) {
  ASSERT_TRUE(WinRegisterClass(0, "WATCH", DestroyWatchProc, 0, 0));
  auto make = [](HWND parent) {
    return WinCreateWindow(parent, "WATCH", "", 0, 0, 0, 0, 0, 0, HWND_BOTTOM, 0, nullptr, nullptr);
  };
  const HWND top = make(HWND_DESKTOP);
  const HWND a = make(top);
  const HWND a1 = make(a);
  const HWND b = make(top);
  // Stands outside the destroyed tree and must survive.
  const HWND sibling = make(HWND_DESKTOP);
  destroyed.clear();

  ASSERT_TRUE(WinDestroyWindow(top));

  std::vector<HWND> order;
  for (const auto& r : destroyed) {
    order.push_back(r.hwnd);
    EXPECT_TRUE(r.parent_valid) << "parent of " << r.hwnd << " gone before its WM_DESTROY";
  }
  // Each window comes before its children, and a whole branch before the next one: a1 follows a
  // and precedes b.
  EXPECT_EQ(order, (std::vector<HWND>{top, a, a1, b}));
  for (HWND h : {top, a, a1, b}) EXPECT_FALSE(WinIsWindow(0, h));
  EXPECT_TRUE(WinIsWindow(0, sibling));
  // The desktop cannot be destroyed.
  EXPECT_FALSE(WinDestroyWindow(HWND_DESKTOP));
}

// Keeps the pointer that came with WM_CREATE for comparison in the test.
void* seen_ctl_data = nullptr;
// Returning TRUE from WM_CREATE refuses the creation. The first parameter of that message is the
// control data given to WinCreateWindow.
MRESULT RefusingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) {
    seen_ctl_data = PVOIDFROMMP(mp1);
    return TRUE;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(WindowsTest, CreationRefusedByWmCreateLeavesNoWindow) {
  ASSERT_TRUE(WinRegisterClass(0, "REFUSER", RefusingProc, 0, 0));
  int ctl = 42;
  seen_ctl_data = nullptr;
  const HWND hwnd =
      WinCreateWindow(HWND_DESKTOP, "REFUSER", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, &ctl, nullptr);
  EXPECT_EQ(hwnd, NULLHANDLE);
  // The caller's own pointer arrives, so the procedure was asked before the creation failed.
  EXPECT_EQ(seen_ctl_data, &ctl);
  // No top-level window may remain, not even one without a usable handle.
  EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_TOP), NULLHANDLE);
}

TEST_F(WindowsTest, ClassRegistration) {
  EXPECT_FALSE(WinRegisterClass(0, WC_FRAME, RecordingProc, 0, 0)) << "predefined class replaced";
  EXPECT_FALSE(WinRegisterClass(0, "", RecordingProc, 0, 0));
  EXPECT_FALSE(WinRegisterClass(0, nullptr, RecordingProc, 0, 0));
  EXPECT_FALSE(WinRegisterClass(0, "NOPROC", nullptr, 0, 0));
  EXPECT_EQ(WinCreateWindow(HWND_DESKTOP, "NOT_REGISTERED", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0,
                            nullptr, nullptr),
            NULLHANDLE);

  const HWND hwnd = MakeWindow();
  char name[32];
  // The length leaves out the terminating null: "TEST_RECORDER" has 13 characters.
  EXPECT_EQ(WinQueryClassName(hwnd, sizeof name, name), 13);
  EXPECT_STREQ(name, kRecorderClass);
  // Windows of every predefined class exist and answer with the default.
  for (PCSZ cls : {WC_FRAME, WC_TITLEBAR, WC_SCROLLBAR, WC_MENU, WC_BUTTON, WC_STATIC,
                   WC_ENTRYFIELD, WC_LISTBOX}) {
    SCOPED_TRACE(cls);
    const HWND control =
        WinCreateWindow(hwnd, cls, "text", 0, 0, 0, 0, 0, 0, HWND_TOP, 7, nullptr, nullptr);
    ASSERT_NE(control, NULLHANDLE);
    // The predefined classes do not handle WM_USER, so the default answer of 0 comes back.
    EXPECT_EQ(WinSendMsg(control, WM_USER, 0, 0), 0u);
    char text[8];
    EXPECT_EQ(WinQueryWindowText(control, sizeof text, text), 4);
  }
}

// A class answers with its style, procedure and words as registered, the
// latest registration winning; an unknown name answers nothing.
TEST_F(WindowsTest, ClassInfoIsTheRegistration) {
  ASSERT_TRUE(WinRegisterClass(0, "INFO_CLASS", RecordingProc, CS_SIZEREDRAW, 8));
  // Registering the same name again succeeds and replaces the earlier style, and 12 bytes of
  // window data replace 8.
  ASSERT_TRUE(WinRegisterClass(0, "INFO_CLASS", RecordingProc, CS_MAINCLIENT | CS_SYNCPAINT, 12));
  CLASSINFO info{};
  ASSERT_TRUE(WinQueryClassInfo(0, "INFO_CLASS", &info));
  EXPECT_EQ(info.flClassStyle, CS_MAINCLIENT | CS_SYNCPAINT);
  EXPECT_EQ(info.pfnWindowProc, &RecordingProc);
  EXPECT_EQ(info.cbWindowData, 12u);

  ASSERT_TRUE(WinQueryClassInfo(0, WC_FRAME, &info));
  EXPECT_EQ(info.flClassStyle & CS_MAINCLIENT, 0u);
  EXPECT_FALSE(WinQueryClassInfo(0, "NOT_REGISTERED", &info));
  EXPECT_FALSE(WinQueryClassInfo(0, nullptr, &info));
  // A known class is not enough: without a place for the answer the call fails.
  EXPECT_FALSE(WinQueryClassInfo(0, "INFO_CLASS", nullptr));
}

// The procedure to pass messages on to. It has to be set before the window gets its next message,
// because SubclassProc calls it without a check.
PFNWP old_proc = nullptr;
// Answers WM_USER itself and passes everything else on. Adding 1000 to the first parameter leaves
// a mark that shows the message came through here.
MRESULT SubclassProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_USER) return 99;
  return old_proc(hwnd, msg, mp1 + 1000, mp2);
}

TEST_F(WindowsTest, SubclassSeesMessagesFirstAndChainsToTheOldProcedure) {
  const HWND hwnd = MakeWindow();
  old_proc = WinSubclassWindow(hwnd, SubclassProc);
  EXPECT_EQ(old_proc, &RecordingProc);
  EXPECT_EQ(WinSendMsg(hwnd, WM_USER, 0, 0), 99u);
  // A posted message takes the same way as a sent one: 5 goes in and the recorder logs 1005.
  ASSERT_TRUE(WinPostMsg(hwnd, WM_USER + 1, 5, 0));
  pm::DispatchPending();
  ASSERT_EQ(EventsOf(WM_USER + 1).size(), 1u);
  EXPECT_EQ(EventsOf(WM_USER + 1)[0].mp1, 1005u);
  // The subclass answered WM_USER without passing it on, so the recorder never saw it.
  EXPECT_TRUE(EventsOf(WM_USER).empty());
  // A null procedure is refused.
  EXPECT_EQ(WinSubclassWindow(hwnd, nullptr), nullptr);
}

TEST_F(WindowsTest, WindowWords) {
  // Twelve bytes of window data hold three 4-byte words, at offsets 0, 4 and 8.
  ASSERT_TRUE(WinRegisterClass(0, "WORDY", RecordingProc, 0, 12));
  const HWND small = MakeWindow(HWND_DESKTOP, 0x1234);
  const HWND wordy =
      WinCreateWindow(HWND_DESKTOP, "WORDY", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);

  EXPECT_EQ(WinQueryWindowULong(small, QWL_USER), 0u) << "words start zeroed";
  EXPECT_TRUE(WinSetWindowULong(small, QWL_USER, 0xDEADBEEF));
  EXPECT_EQ(WinQueryWindowULong(small, QWL_USER), 0xDEADBEEFu);
  EXPECT_FALSE(WinSetWindowULong(small, 4, 1)) << "a class without window data has only QWL_USER";
  EXPECT_EQ(WinQueryWindowUShort(small, QWS_ID), 0x1234u);

  for (LONG index : {0, 4, 8}) {
    EXPECT_TRUE(WinSetWindowULong(wordy, index, 100 + index));
  }
  for (LONG index : {0, 4, 8}) {
    EXPECT_EQ(WinQueryWindowULong(wordy, index), static_cast<ULONG>(100 + index));
  }
  // A 4-byte word at offset 9 would end at 13, past the 12 bytes registered.
  EXPECT_FALSE(WinSetWindowULong(wordy, 9, 1));
  EXPECT_FALSE(WinSetWindowULong(wordy, -5, 1));
  // The short read returns the low half of the word at offset 4, which holds 100 + 4.
  EXPECT_EQ(WinQueryWindowUShort(wordy, 4), 104u);

  int target = 0;
  // Where pointers have 8 bytes, one stored at offset 4 as raw bytes would run over the word at 8.
  // The check on 108 guards against that.
  EXPECT_TRUE(WinSetWindowPtr(wordy, 4, &target));
  EXPECT_EQ(WinQueryWindowPtr(wordy, 4), &target);
  EXPECT_EQ(WinQueryWindowULong(wordy, 8), 108u) << "a pointer word must not spill over";
  // A plain number written over a pointer word replaces it, and reading it as a pointer gives the
  // number 5 back.
  EXPECT_TRUE(WinSetWindowULong(wordy, 4, 5));
  EXPECT_EQ(WinQueryWindowPtr(wordy, 4), reinterpret_cast<void*>(5));
}

TEST_F(WindowsTest, TreeRelationsFollowInsertionOrder) {
  const HWND parent = MakeWindow();
  // Siblings are ordered from top to bottom by where each is inserted. After these three calls the
  // order is second, first, third.
  const HWND first = MakeWindow(parent, 1, WS_VISIBLE, HWND_TOP);
  const HWND second = MakeWindow(parent, 2, WS_VISIBLE, HWND_TOP);    // now topmost
  const HWND third = MakeWindow(parent, 3, WS_VISIBLE, HWND_BOTTOM);  // bottommost
  const HWND owner = MakeWindow();
  // Owner and parent are separate relations: first stays a child of parent while belonging to
  // owner.
  ASSERT_TRUE(WinSetOwner(first, owner));

  EXPECT_EQ(WinQueryWindow(parent, QW_TOP), second);
  EXPECT_EQ(WinQueryWindow(second, QW_NEXT), first);
  EXPECT_EQ(WinQueryWindow(first, QW_NEXT), third);
  EXPECT_EQ(WinQueryWindow(third, QW_NEXT), NULLHANDLE);
  EXPECT_EQ(WinQueryWindow(third, QW_PREV), first);
  EXPECT_EQ(WinQueryWindow(parent, QW_BOTTOM), third);
  EXPECT_EQ(WinQueryWindow(first, QW_PARENT), parent);
  EXPECT_EQ(WinQueryWindow(parent, QW_PARENT), HWND_DESKTOP);
  EXPECT_EQ(WinQueryWindow(first, QW_OWNER), owner);
  EXPECT_EQ(WinWindowFromID(parent, 3), third);
  EXPECT_EQ(WinWindowFromID(parent, 4), NULLHANDLE);
  EXPECT_EQ(WinWindowFromID(HWND_DESKTOP, 3), NULLHANDLE) << "only direct children count";

  EXPECT_FALSE(WinSetParent(parent, first, FALSE)) << "a window cannot go under its own child";
  // Moving the window takes it out of the old parent's children, so the search by id there no
  // longer finds it.
  ASSERT_TRUE(WinSetParent(third, owner, FALSE));
  EXPECT_EQ(WinQueryWindow(third, QW_PARENT), owner);
  EXPECT_EQ(WinWindowFromID(parent, 3), NULLHANDLE);

  // Destroying one window has two effects: the window it owned merely loses its owner, while the
  // child moved under it is destroyed with it.
  WinDestroyWindow(owner);
  EXPECT_EQ(WinQueryWindow(first, QW_OWNER), NULLHANDLE) << "owner handle left dangling";
  EXPECT_FALSE(WinIsWindow(0, third)) << "children go with their parent";
}

// Counts the WM_CREATE messages, to show that the client is created exactly once.
int client_creates = 0;
// Noted during WM_CREATE, because the frame must already be the client's parent by then.
HWND parent_seen_in_create = NULLHANDLE;
// Notes the creation and then passes each message to the recorder, so the client's WM_SIZE can be
// found in the log later.
MRESULT ClientProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_CREATE) {
    ++client_creates;
    parent_seen_in_create = WinQueryWindow(hwnd, QW_PARENT);
  }
  return RecordingProc(hwnd, msg, mp1, mp2);
}

TEST_F(WindowsTest, HeadlessStandardFrameHasItsControlsAndClient) {
  ASSERT_TRUE(WinRegisterClass(0, "CLIENT", ClientProc, 0, 0));
  client_creates = 0;
  // The horizontal scroll bar is left out on purpose; its id must find nothing below.
  ULONG flags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MINMAX | FCF_MENU | FCF_VERTSCROLL;
  HWND client = NULLHANDLE;
  const HWND frame =
      WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "CLIENT", "Quorvela", 0, 0, 12, &client);
  ASSERT_NE(frame, NULLHANDLE);
  ASSERT_NE(client, NULLHANDLE);
  EXPECT_EQ(client_creates, 1);
  EXPECT_EQ(parent_seen_in_create, frame);

  char cls[8];
  WinQueryClassName(frame, sizeof cls, cls);
  EXPECT_STREQ(cls, WC_FRAME);
  EXPECT_EQ(WinQueryWindowUShort(frame, QWS_ID), 12u);
  EXPECT_EQ(WinQueryWindow(frame, QW_PARENT), HWND_DESKTOP);
  EXPECT_EQ(WinWindowFromID(frame, FID_CLIENT), client);
  EXPECT_EQ(WinQueryWindow(client, QW_OWNER), frame);
  // Each control asked for by a flag is a direct child of the frame and is found by its fixed id.
  for (USHORT id : {FID_TITLEBAR, FID_SYSMENU, FID_MINMAX, FID_MENU, FID_VERTSCROLL}) {
    SCOPED_TRACE(id);
    const HWND control = WinWindowFromID(frame, id);
    ASSERT_NE(control, NULLHANDLE);
    EXPECT_EQ(WinQueryWindow(control, QW_PARENT), frame);
    EXPECT_EQ(WinQueryWindowUShort(control, QWS_ID), id);
  }
  EXPECT_EQ(WinWindowFromID(frame, FID_HORZSCROLL), NULLHANDLE);
  EXPECT_TRUE(WinIsWindowVisible(frame));
  EXPECT_TRUE(WinIsWindowVisible(client));

  char text[32];
  // The title bar shows the frame's text. Setting the text on the frame must reach it, both at
  // creation and later.
  const HWND title = WinWindowFromID(frame, FID_TITLEBAR);
  WinQueryWindowText(title, sizeof text, text);
  EXPECT_STREQ(text, "Quorvela");
  ASSERT_TRUE(WinSetWindowText(frame, "Quorvela - KJV"));
  WinQueryWindowText(title, sizeof text, text);
  EXPECT_STREQ(text, "Quorvela - KJV");

  // Sizing the frame lays the client out inside the controls.
  Events().clear();
  ASSERT_TRUE(WinSetWindowPos(frame, 0, 10, 10, 400, 300, SWP_MOVE | SWP_SIZE));
  const auto sizes = EventsOf(WM_SIZE);
  // The frame and its controls do not use the recording procedure, so the one event logged is the
  // client's.
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].hwnd, client);
  SWP swp;
  ASSERT_TRUE(WinQueryWindowPos(client, &swp));
  // The second parameter packs the new width and height, which must equal the size the client then
  // reports.
  EXPECT_EQ(sizes[0].mp2, MPFROM2SHORT(static_cast<USHORT>(swp.cx), static_cast<USHORT>(swp.cy)));
  EXPECT_GT(swp.cx, 0);
  EXPECT_GT(swp.cy, 0);
  EXPECT_LT(swp.cx, 400) << "the vertical scroll bar takes room";
  EXPECT_LT(swp.cy, 300) << "title bar and menu take room";
  // Window coordinates start at the lower left. The scroll bar takes its room on the right, and
  // the title bar and menu above, so the client stays at 0, 0.
  EXPECT_EQ(swp.x, 0);
  EXPECT_EQ(swp.y, 0);
}

// A client that refuses WM_CREATE makes the whole frame fail, and the parts already built are
// removed.
TEST_F(WindowsTest, StandardFrameFailsWhenItsClientRefuses) {
  ASSERT_TRUE(WinRegisterClass(0, "REFUSER", RefusingProc, 0, 0));
  ULONG flags = FCF_TITLEBAR;
  // A start value other than null shows that the failed call clears the caller's handle.
  HWND client = 77;
  EXPECT_EQ(WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, "REFUSER", "t", 0, 0, 1, &client),
            NULLHANDLE);
  EXPECT_EQ(client, NULLHANDLE);
  EXPECT_EQ(WinQueryWindow(HWND_DESKTOP, QW_TOP), NULLHANDLE) << "half-built frame left behind";
}

TEST_F(WindowsTest, TextIsCutToTheBuffer) {
  const HWND hwnd = MakeWindow();
  ASSERT_TRUE(WinSetWindowText(hwnd, "Genesis"));
  EXPECT_EQ(WinQueryWindowTextLength(hwnd), 7);
  char buf[5] = "????";
  // Five bytes hold four characters and the null, and the result counts the characters only.
  EXPECT_EQ(WinQueryWindowText(hwnd, sizeof buf, buf), 4);
  EXPECT_STREQ(buf, "Gene");
  // A buffer of one byte has room for the null alone, so the text is empty and the count is 0.
  EXPECT_EQ(WinQueryWindowText(hwnd, 1, buf), 0);
  EXPECT_STREQ(buf, "");
  // Null text is accepted and means empty text.
  ASSERT_TRUE(WinSetWindowText(hwnd, nullptr));
  EXPECT_EQ(WinQueryWindowTextLength(hwnd), 0);
}

TEST_F(WindowsTest, VisibilityNeedsEveryAncestorShown) {
  // Created without WS_VISIBLE, so the child is hidden although its own style says visible.
  const HWND parent = MakeWindow(HWND_DESKTOP, 0, 0);
  const HWND child = MakeWindow(parent, 0, WS_VISIBLE);
  EXPECT_FALSE(WinIsWindowVisible(child));
  Events().clear();
  ASSERT_TRUE(WinShowWindow(parent, TRUE));
  EXPECT_TRUE(WinIsWindowVisible(child));
  ASSERT_TRUE(WinShowWindow(parent, TRUE));  // no change: no message
  // Hiding the child changes its own state only; the parent stays visible.
  ASSERT_TRUE(WinShowWindow(child, FALSE));
  EXPECT_FALSE(WinIsWindowVisible(child));
  EXPECT_TRUE(WinIsWindowVisible(parent));
  // Showing the parent changes whether the child can be seen, but only the window that was shown
  // or hidden gets WM_SHOW.
  EXPECT_EQ(EventsOf(WM_SHOW),
            (std::vector<Event>{{parent, WM_SHOW, TRUE, 0}, {child, WM_SHOW, FALSE, 0}}));

  ASSERT_TRUE(WinEnableWindow(child, FALSE));
  EXPECT_FALSE(WinIsWindowEnabled(child));
  EXPECT_EQ(EventsOf(WM_ENABLE), (std::vector<Event>{{child, WM_ENABLE, FALSE, 0}}));
  // WS_DISABLED takes effect at creation, without a call to WinEnableWindow.
  EXPECT_FALSE(WinIsWindowEnabled(MakeWindow(parent, 0, WS_DISABLED)));
}

TEST_F(WindowsTest, PositionChangesSendSizeWithOldAndNewThenMove) {
  const HWND parent = MakeWindow();
  const HWND hwnd = WinCreateWindow(parent, kRecorderClass, "", 0, 5, 6, 30, 40, 0, HWND_TOP, 0,
                                    nullptr, nullptr);
  Events().clear();
  // Position and size both change here, so both messages are due.
  ASSERT_TRUE(WinSetWindowPos(hwnd, 0, 7, 8, 50, 60, SWP_SIZE | SWP_MOVE));
  ASSERT_TRUE(WinSetWindowPos(hwnd, 0, 7, 8, 50, 60, SWP_SIZE | SWP_MOVE));  // unchanged
  ASSERT_TRUE(WinSetWindowPos(hwnd, 0, 0, 0, 1, 1, 0));                      // no flags
  std::vector<Event> moves;
  for (const Event& e : Events()) {
    if (e.msg == WM_SIZE || e.msg == WM_MOVE) moves.push_back(e);
  }
  // Of the three calls only the first may send anything. WM_SIZE carries the old size of 30 by 40
  // and the new one of 50 by 60, and WM_MOVE follows it.
  EXPECT_EQ(moves, (std::vector<Event>{{hwnd, WM_SIZE, MPFROM2SHORT(30, 40), MPFROM2SHORT(50, 60)},
                                       {hwnd, WM_MOVE, 0, 0}}));
  SWP swp;
  ASSERT_TRUE(WinQueryWindowPos(hwnd, &swp));
  EXPECT_EQ(swp.x, 7);
  EXPECT_EQ(swp.y, 8);
  EXPECT_EQ(swp.cx, 50);
  EXPECT_EQ(swp.cy, 60);
  EXPECT_EQ(swp.hwnd, hwnd);
  RECTL rcl;
  ASSERT_TRUE(WinQueryWindowRect(hwnd, &rcl));
  // The rectangle is in the window's own coordinates: it starts at 0, 0 although the window stands
  // at 7, 8 in its parent.
  EXPECT_EQ(rcl.xLeft, 0);
  EXPECT_EQ(rcl.yBottom, 0);
  EXPECT_EQ(rcl.xRight, 50);
  EXPECT_EQ(rcl.yTop, 60);

  // Without SWP_SIZE and SWP_MOVE the zeros given as position and size are ignored; the call only
  // hides the window.
  ASSERT_TRUE(WinSetWindowPos(hwnd, 0, 0, 0, 0, 0, SWP_HIDE));
  EXPECT_FALSE(WinIsWindowVisible(hwnd));
}

// The switches read WM_SIZE through pm::SizeOf: the old size from mp1, the
// new one from mp2, as the platform sends them.
TEST_F(WindowsTest, SizeOfReadsBothSizesOfWmSize) {
  const HWND hwnd = WinCreateWindow(MakeWindow(), kRecorderClass, "", 0, 0, 0, 300, 40, 0, HWND_TOP,
                                    0, nullptr, nullptr);
  Events().clear();
  // The new size is unlike the old one in both directions, so swapped parameters or swapped halves
  // would show.
  ASSERT_TRUE(WinSetWindowPos(hwnd, 0, 0, 0, 1200, 900, SWP_SIZE));
  const std::vector<Event> sizes = EventsOf(WM_SIZE);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(pm::SizeOf(sizes[0].mp1).cx, 300);
  EXPECT_EQ(pm::SizeOf(sizes[0].mp1).cy, 40);
  EXPECT_EQ(pm::SizeOf(sizes[0].mp2).cx, 1200);
  EXPECT_EQ(pm::SizeOf(sizes[0].mp2).cy, 900);
}

TEST_F(WindowsTest, FocusMovesBetweenFramesInOrder) {
  // With no flags set the frames have no controls, just a client each.
  ULONG flags = 0;
  HWND client_a, client_b;
  const HWND frame_a =
      WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, kRecorderClass, "A", 0, 0, 1, &client_a);
  const HWND frame_b =
      WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, kRecorderClass, "B", 0, 0, 2, &client_b);
  // The frames belong to the frame class, which does not log. Replacing their procedures brings
  // their WM_ACTIVATE into the same log as the clients' messages.
  WinSubclassWindow(frame_a, RecordingProc);
  WinSubclassWindow(frame_b, RecordingProc);
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, client_a));
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frame_a);
  // The first focus change logs messages too; only the move from A to B is compared.
  Events().clear();

  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, client_b));
  std::vector<Event> focus;
  for (const Event& e : Events()) {
    if (e.msg == WM_SETFOCUS || e.msg == WM_ACTIVATE) focus.push_back(e);
  }
  // The losing side is finished before the gaining side starts: the old client loses the focus,
  // its frame is deactivated, the new frame is activated, and its client gets the focus. In
  // WM_SETFOCUS the first parameter names the other window and the second says whether the focus
  // is gained.
  EXPECT_EQ(focus, (std::vector<Event>{{client_a, WM_SETFOCUS, client_b, FALSE},
                                       {frame_a, WM_ACTIVATE, FALSE, frame_a},
                                       {frame_b, WM_ACTIVATE, TRUE, frame_b},
                                       {client_b, WM_SETFOCUS, client_a, TRUE}}));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), client_b);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), frame_b);

  ASSERT_TRUE(WinSetActiveWindow(HWND_DESKTOP, frame_a));
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), client_a) << "activation focuses the client";

  WinDestroyWindow(frame_a);
  // Destroying the active frame leaves no focus and no active window; frame B does not take over
  // by itself.
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), NULLHANDLE);
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), NULLHANDLE);
}

}  // namespace
}  // namespace pm_test
