// The clock as a screen backend drives it: real milliseconds in, the wait
// until the next timer out.

#include "platform/tests/test_support.h"

namespace pm_test {
namespace {

using ClockTest = WindowTest;

// Steps the core's clock by hand and checks the wait pm::NextTimerDue reports against the WM_TIMER
// messages that are queued. The counting helper removes what it counts, which the tests rely on: a
// timer whose message still waits is not due, and taking the message makes it due again. Times are
// relative to the clock's value at the start of each test.
int TimerMessagesQueued() {
  int count = 0;
  QMSG qmsg;
  while (WinPeekMsg(0, &qmsg, NULLHANDLE, WM_TIMER, WM_TIMER, PM_REMOVE)) ++count;
  return count;
}

TEST_F(ClockTest, NextTimerDueCountsDownAndAdvanceClockToFiresIt) {
  const HWND hwnd = MakeWindow();
  ULONG wait = 0;
  EXPECT_FALSE(pm::NextTimerDue(&wait)) << "no timer";
  const ULONG start = pm::NowMs();
  WinStartTimer(0, hwnd, 1, 100);
  ASSERT_TRUE(pm::NextTimerDue(&wait));
  EXPECT_EQ(wait, 100u);
  pm::AdvanceClockTo(start + 40);
  EXPECT_EQ(pm::NowMs(), start + 40);
  ASSERT_TRUE(pm::NextTimerDue(&wait));
  EXPECT_EQ(wait, 60u);
  EXPECT_EQ(TimerMessagesQueued(), 0);
  pm::AdvanceClockTo(start + 100);
  EXPECT_EQ(TimerMessagesQueued(), 1);
  // The count above also emptied the queue; with the message still there this call would return
  // false.
  ASSERT_TRUE(pm::NextTimerDue(&wait));
  EXPECT_EQ(wait, 100u) << "the next period from the deadline";
}

TEST_F(ClockTest, ATimerWhoseMessageWaitsIsNotDue) {
  const HWND hwnd = MakeWindow();
  const ULONG start = pm::NowMs();
  WinStartTimer(0, hwnd, 1, 50);
  pm::AdvanceClockTo(start + 50);
  ULONG wait = 0;
  EXPECT_FALSE(pm::NextTimerDue(&wait)) << "its WM_TIMER is queued";
  EXPECT_EQ(TimerMessagesQueued(), 1);
  EXPECT_TRUE(pm::NextTimerDue(&wait));
  // The clock stands exactly on the deadline, so the full period of 50 is left.
  EXPECT_EQ(wait, 50u);
}

TEST_F(ClockTest, TheClockNeverGoesBack) {
  const HWND hwnd = MakeWindow();
  // Keeps now - 500 below from wrapping round, as ULONG is unsigned.
  pm::AdvanceClock(1000);
  const ULONG now = pm::NowMs();
  WinStartTimer(0, hwnd, 1, 10);
  pm::AdvanceClockTo(now - 500);
  EXPECT_EQ(pm::NowMs(), now);
  EXPECT_EQ(TimerMessagesQueued(), 0);
  pm::AdvanceClockTo(now);
  EXPECT_EQ(pm::NowMs(), now);
}

}  // namespace
}  // namespace pm_test
