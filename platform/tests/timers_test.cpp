// Timers on the core's clock: periods, coalescing, stop and restart, timers
// of destroyed windows, and the headless loop that advances the clock itself.

#include <vector>

#include "platform/tests/test_support.h"

namespace pm_test {
namespace {

using TimersTest = WindowTest;

// The ids of the WM_TIMER messages dispatched now.
std::vector<ULONG> DispatchTimers() {
  // Emptied before dispatching, so the result covers this call alone. The events stay in the log
  // afterwards for tests that also need the window.
  Events().clear();
  pm::DispatchPending();
  std::vector<ULONG> ids;
  // WM_TIMER carries the timer's id in its first parameter.
  for (const Event& e : EventsOf(WM_TIMER)) ids.push_back(LONGFROMMP(e.mp1));
  return ids;
}

TEST_F(TimersTest, FiresOncePerElapsedPeriod) {
  const HWND hwnd = MakeWindow();
  ASSERT_EQ(WinStartTimer(0, hwnd, 1, 100), 1u);
  // One millisecond short of the period nothing is due; the next one reaches the deadline exactly.
  pm::AdvanceClock(99);
  EXPECT_TRUE(DispatchTimers().empty());
  pm::AdvanceClock(1);
  EXPECT_EQ(DispatchTimers(), (std::vector<ULONG>{1}));
  for (int tick = 0; tick < 3; ++tick) {
    pm::AdvanceClock(100);
    EXPECT_EQ(DispatchTimers(), (std::vector<ULONG>{1})) << "tick " << tick;
  }
}

TEST_F(TimersTest, AnUntakenTimerMessageIsNotRepeated) {
  const HWND hwnd = MakeWindow();
  const ULONG start = pm::NowMs();
  WinStartTimer(0, hwnd, 2, 100);
  // The two steps pass 20 deadlines, from start + 100 to start + 2000, yet only one message may
  // wait.
  pm::AdvanceClock(1000);
  pm::AdvanceClock(1000);
  QMSG qmsg;
  // PM_NOREMOVE leaves the message queued for the dispatch that follows.
  ASSERT_TRUE(WinPeekMsg(0, &qmsg, NULLHANDLE, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(qmsg.time, start + 100) << "stamped with its first deadline";
  EXPECT_EQ(DispatchTimers(), (std::vector<ULONG>{2}));
  // The period continues from the original schedule: next deadline is start + 2100.
  pm::AdvanceClock(99);
  EXPECT_TRUE(DispatchTimers().empty());
  pm::AdvanceClock(1);
  EXPECT_EQ(DispatchTimers(), (std::vector<ULONG>{2}));
}

TEST_F(TimersTest, TimersFireInDeadlineOrder) {
  const HWND hwnd = MakeWindow();
  WinStartTimer(0, hwnd, 1, 300);
  WinStartTimer(0, hwnd, 2, 100);
  WinStartTimer(0, hwnd, 3, 200);
  pm::AdvanceClock(300);
  // One step passes all three deadlines. The order is that of 100, 200 and 300 ms, not of the ids
  // or of the starts.
  EXPECT_EQ(DispatchTimers(), (std::vector<ULONG>{2, 3, 1}));
}

TEST_F(TimersTest, StoppedTimerDeliversNothingEvenIfAlreadyQueued) {
  const HWND hwnd = MakeWindow();
  WinStartTimer(0, hwnd, 10, 500);
  WinStartTimer(0, hwnd, 11, 500);
  pm::AdvanceClock(500);
  // Both timers are already due here, so stopping the first must also withdraw its waiting
  // message.
  ASSERT_TRUE(WinStopTimer(0, hwnd, 10));
  // Stopping succeeds only for a running timer: this one has just been stopped, and 99 was never
  // started.
  EXPECT_FALSE(WinStopTimer(0, hwnd, 10));
  EXPECT_FALSE(WinStopTimer(0, hwnd, 99));
  pm::AdvanceClock(500);
  EXPECT_EQ(DispatchTimers(), (std::vector<ULONG>{11}));
}

TEST_F(TimersTest, RestartingResetsThePeriod) {
  const HWND hwnd = MakeWindow();
  WinStartTimer(0, hwnd, 3, 100);
  pm::AdvanceClock(80);
  // Starting a running id again moves its deadline from 100 to 180 ms after the first start.
  // Nothing is due at 160, and the last 20 ms reach it.
  WinStartTimer(0, hwnd, 3, 100);
  pm::AdvanceClock(80);
  EXPECT_TRUE(DispatchTimers().empty());
  pm::AdvanceClock(20);
  EXPECT_EQ(DispatchTimers(), (std::vector<ULONG>{3}));
}

TEST_F(TimersTest, TimersOfADestroyedWindowDeliverNothing) {
  const HWND hwnd = MakeWindow();
  const HWND other = MakeWindow();
  WinStartTimer(0, hwnd, 1, 100);
  WinStartTimer(0, other, 1, 100);
  pm::AdvanceClock(100);
  // The window dies with its timer message still undelivered; that message has to go too.
  WinDestroyWindow(hwnd);
  pm::AdvanceClock(100);
  DispatchTimers();
  // Both timers have id 1, so the ids cannot tell them apart and the logged window is checked
  // instead. The other timer passed two deadlines but left a single message.
  ASSERT_EQ(EventsOf(WM_TIMER).size(), 1u);
  EXPECT_EQ(EventsOf(WM_TIMER)[0].hwnd, other);
  // A return of 0 means that no timer was started, as for a dead window or for none.
  EXPECT_EQ(WinStartTimer(0, hwnd, 1, 100), 0u);
  EXPECT_EQ(WinStartTimer(0, NULLHANDLE, 1, 100), 0u);
}

// Shared by the two procedures below, which have no other way to report, and set to 0 before each
// case.
int ticks = 0;
// The third tick posts WM_QUIT, which makes WinGetMsg return false and so ends the loop while the
// timer is still running.
MRESULT QuitAfterThreeTicks(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_TIMER && ++ticks == 3) WinPostMsg(hwnd, WM_QUIT, 0, 0);
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
// Stops its own timer at the first tick. With no timer and no message left, WinGetMsg has nothing
// to wait for and the loop ends without WM_QUIT.
MRESULT OneShot(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_TIMER) {
    ++ticks;
    WinStopTimer(0, hwnd, LONGFROMMP(mp1));
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

TEST_F(TimersTest, HeadlessLoopAdvancesTheClockToTheNextDeadline) {
  struct Case {
    const char* name;
    PFNWP proc;
    int ticks;
  };
  const Case cases[] = {{"repeating timer, quit from handler", QuitAfterThreeTicks, 3},
                        {"one-shot timer, loop runs dry", OneShot, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case needs its own procedure under the same class name, and no window or timer left
    // from the case before.
    pm::ResetWindowing();
    ASSERT_TRUE(WinRegisterClass(0, "TICKER", c.proc, 0, 0));
    const HWND hwnd = WinCreateWindow(HWND_DESKTOP, "TICKER", "", 0, 0, 0, 0, 0, 0, HWND_TOP, 0,
                                      nullptr, nullptr);
    ticks = 0;
    const ULONG start = pm::NowMs();
    WinStartTimer(0, hwnd, 1, 1000);
    QMSG qmsg;
    // The limit of 100 keeps a loop that fails to end from hanging the test.
    int loops = 0;
    while (WinGetMsg(0, &qmsg, NULLHANDLE, 0, 0) && ++loops < 100) WinDispatchMsg(0, &qmsg);
    EXPECT_EQ(ticks, c.ticks);
    // No one advances the clock here; WinGetMsg does it. Three ticks of 1000 ms must move it by
    // exactly 3000.
    EXPECT_EQ(pm::NowMs() - start, static_cast<ULONG>(1000 * c.ticks));
  }
}

}  // namespace
}  // namespace pm_test
