// The message queue: FIFO posting against synchronous sending, WM_QUIT and
// the end of a loop, filters, and messages whose window is gone.

#include <vector>

#include "platform/tests/test_support.h"

namespace pm_test {
namespace {

using MessagesTest = WindowTest;

// Runs a message loop to its end; returns how many messages it dispatched.
int RunLoop() {
  // WinGetMsg returns FALSE for WM_QUIT, so the quit itself is not counted. An empty queue without
  // timers ends the loop in the same way.
  QMSG qmsg;
  int n = 0;
  while (WinGetMsg(0, &qmsg, NULLHANDLE, 0, 0)) {
    WinDispatchMsg(0, &qmsg);
    if (++n > 1000) break;  // a loop that never ends is a failure, not a hang
  }
  return n;
}

std::vector<ULONG> UserMessages() {
  // System messages are left out and the rest are given as offsets, so WM_USER + 4 reads as 4.
  std::vector<ULONG> out;
  for (const Event& e : Events()) {
    if (e.msg >= WM_USER) out.push_back(e.msg - WM_USER);
  }
  return out;
}

TEST_F(MessagesTest, PostedMessagesArriveInOrderAfterSentOnes) {
  const HWND a = MakeWindow();
  const HWND b = MakeWindow();
  // Creating windows records events too; they are dropped so that the indexes used below start at
  // the first user message.
  Events().clear();
  ASSERT_TRUE(WinPostMsg(a, WM_USER + 1, 0, 0));
  ASSERT_TRUE(WinPostMsg(b, WM_USER + 2, 0, 0));
  ASSERT_TRUE(WinPostMsg(a, WM_USER + 3, 0, 0));
  WinSendMsg(b, WM_USER + 4, 0, 0);
  EXPECT_EQ(UserMessages(), (std::vector<ULONG>{4})) << "a send is delivered at once";
  ASSERT_TRUE(WinPostMsg(NULLHANDLE, WM_QUIT, 0, 0));
  ASSERT_TRUE(WinPostMsg(a, WM_USER + 5, 0, 0));  // behind WM_QUIT: never reached

  EXPECT_EQ(RunLoop(), 3);
  EXPECT_EQ(UserMessages(), (std::vector<ULONG>{4, 1, 2, 3}));
  // Index 0 is the message sent to b, so the posted ones start at index 1.
  EXPECT_EQ(Events()[1].hwnd, a);
  EXPECT_EQ(Events()[2].hwnd, b);
}

TEST_F(MessagesTest, EmptyQueueWithoutTimersEndsTheLoop) {
  // The structure starts zeroed, so the WM_QUIT found in it was written by the call, although no
  // quit was posted.
  QMSG qmsg{};
  EXPECT_FALSE(WinGetMsg(0, &qmsg, NULLHANDLE, 0, 0));
  EXPECT_EQ(qmsg.msg, WM_QUIT);
  EXPECT_FALSE(pm::QuitPosted());
}

TEST_F(MessagesTest, MessagesForADestroyedWindowAreDropped) {
  const HWND gone = MakeWindow();
  const HWND stays = MakeWindow();
  ASSERT_TRUE(WinPostMsg(gone, WM_USER + 1, 0, 0));
  ASSERT_TRUE(WinPostMsg(stays, WM_USER + 2, 0, 0));
  ASSERT_TRUE(WinDestroyWindow(gone));
  // A message already queued for the window is dropped later by the loop, while a new post to it
  // is refused at once.
  EXPECT_FALSE(WinPostMsg(gone, WM_USER + 3, 0, 0));
  EXPECT_FALSE(WinPostMsg(0x7FFFFFFF, WM_USER + 3, 0, 0)) << "never-issued handle";
  Events().clear();
  EXPECT_EQ(RunLoop(), 1);
  EXPECT_EQ(UserMessages(), (std::vector<ULONG>{2}));
}

TEST_F(MessagesTest, CloseEndsTheLoopEvenWhenItsWindowIsGone) {
  const HWND hwnd = MakeWindow();
  WinSendMsg(hwnd, WM_CLOSE, 0, 0);  // the default procedure posts WM_QUIT
  EXPECT_TRUE(pm::QuitPosted());
  WinDestroyWindow(hwnd);
  EXPECT_TRUE(pm::QuitPosted());
  QMSG qmsg;
  EXPECT_FALSE(WinGetMsg(0, &qmsg, NULLHANDLE, 0, 0));
  EXPECT_EQ(qmsg.msg, WM_QUIT);
  // The quit belongs to the queue and not to a window, so it outlives the destroyed one and is
  // used up by a single WinGetMsg.
  EXPECT_FALSE(pm::QuitPosted()) << "WinGetMsg takes the quit";
}

TEST_F(MessagesTest, FrameHandsCommandsAndCloseToItsClient) {
  ULONG flags = FCF_TITLEBAR | FCF_MENU;
  HWND client;
  const HWND frame =
      WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kRecorderClass, "t", 0, 0, 1, &client);
  ASSERT_NE(frame, NULLHANDLE);
  // Messages from creating the frame are dropped because the check below compares the whole event
  // list, order included.
  Events().clear();
  WinSendMsg(frame, WM_COMMAND, 51, 0);
  WinSendMsg(frame, WM_CLOSE, 0, 0);
  EXPECT_EQ(Events(), (std::vector<Event>{{client, WM_COMMAND, 51, 0}, {client, WM_CLOSE, 0, 0}}));
  EXPECT_TRUE(pm::QuitPosted());
}

TEST_F(MessagesTest, PeekLooksWithoutTakingAndFiltersByWindowAndRange) {
  const HWND parent = MakeWindow();
  const HWND child = MakeWindow(parent);
  const HWND other = MakeWindow();
  ASSERT_TRUE(WinPostMsg(other, WM_USER + 1, 0, 0));
  ASSERT_TRUE(WinPostMsg(child, WM_USER + 2, 0, 0));
  ASSERT_TRUE(WinPostMsg(parent, WM_TIMER, 0, 0));

  QMSG qmsg;
  ASSERT_TRUE(WinPeekMsg(0, &qmsg, NULLHANDLE, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(qmsg.msg, WM_USER + 1);
  ASSERT_TRUE(WinPeekMsg(0, &qmsg, parent, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(qmsg.hwnd, child) << "a window filter takes its descendants too";
  // The range holds a single message number, so the timer message is taken although two others
  // were posted before it.
  ASSERT_TRUE(WinPeekMsg(0, &qmsg, NULLHANDLE, WM_TIMER, WM_TIMER, PM_REMOVE));
  EXPECT_EQ(qmsg.hwnd, parent);
  EXPECT_FALSE(WinPeekMsg(0, &qmsg, NULLHANDLE, WM_TIMER, WM_TIMER, PM_REMOVE));
  // The two user messages are still queued, which also shows that the earlier looks removed
  // nothing.
  EXPECT_EQ(pm::DispatchPending(), 2);
  EXPECT_FALSE(WinPeekMsg(0, &qmsg, NULLHANDLE, 0, 0, PM_NOREMOVE));
}

// The window procedure has no other place to keep its count, so it is global and must be set to 0
// before use.
int reposts = 0;
MRESULT RepostingProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_USER) {
    // Each WM_USER posts another one, so the queue never runs empty and just the caller's limit
    // can stop the dispatching.
    ++reposts;
    WinPostMsg(hwnd, WM_USER, 0, 0);
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(MessagesTest, DispatchPendingLeavesQuitQueuedAndStopsAtItsLimit) {
  ASSERT_TRUE(WinRegisterClass(0, "REPOST", RepostingProc, 0, 0));
  const HWND hwnd =
      WinCreateWindow(HWND_DESKTOP, "REPOST", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
  const HWND rec = MakeWindow();
  ASSERT_TRUE(WinPostMsg(NULLHANDLE, WM_QUIT, 0, 0));
  ASSERT_TRUE(WinPostMsg(rec, WM_USER + 7, 0, 0));
  EXPECT_EQ(pm::DispatchPending(), 1) << "messages behind WM_QUIT are still dispatched";
  EXPECT_EQ(UserMessages(), (std::vector<ULONG>{7}));
  EXPECT_TRUE(pm::QuitPosted());

  reposts = 0;
  ASSERT_TRUE(WinPostMsg(hwnd, WM_USER, 0, 0));
  // Each of the 25 dispatches calls the procedure once; the last repost stays in the queue.
  EXPECT_EQ(pm::DispatchPending(25), 25);
  EXPECT_EQ(reposts, 25);
}

TEST_F(MessagesTest, SendReturnsTheProcedureResult) {
  ASSERT_TRUE(WinRegisterClass(
      0, "ANSWER",
      [](HWND, ULONG msg, MPARAM mp1, MPARAM) -> MRESULT {
        // WM_CREATE must answer 0, as a nonzero result refuses the window. Other messages return a
        // sum that depends on both number and parameter, so the caller can check that each
        // arrived.
        return msg == WM_CREATE ? 0 : msg + mp1;
      },
      0, 0));
  const HWND hwnd =
      WinCreateWindow(HWND_DESKTOP, "ANSWER", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0, nullptr, nullptr);
  EXPECT_EQ(WinSendMsg(hwnd, WM_USER, 5, 0), WM_USER + 5);
  // No procedure runs for a null handle, so the result is 0 and not the sum.
  EXPECT_EQ(WinSendMsg(NULLHANDLE, WM_USER, 5, 0), 0u);
}

}  // namespace
}  // namespace pm_test
