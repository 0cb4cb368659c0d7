// Window timers on the core's clock. The clock moves only when advanced (by a
// test, by WinGetMsg waiting headless, or by a backend following real time);
// each elapsed period queues WM_TIMER unless the timer's last one is still
// waiting in the queue, so a slow consumer sees one message, not a backlog.

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/core/pm_internal.h"
#include "platform/core/pm_testing.h"
#include "platform/core/pm_win.h"

namespace pm::internal {
namespace {

struct Timer {
  HWND hwnd;
  ULONG id;
  ULONG period_ms;
  std::uint64_t due_ms;
  std::uint64_t started;  // start order, to break ties between equal deadlines
  bool pending;           // its WM_TIMER is in the queue
};

struct Timers {
  std::vector<Timer> list;
  std::uint64_t now_ms = 0;
  std::uint64_t starts = 0;
};

Timers& State() {
  static auto* timers = new Timers();  // lives for the whole process
  return *timers;
}

Timer* Find(HWND hwnd, ULONG id) {
  for (Timer& t : State().list) {
    if (t.hwnd == hwnd && t.id == id) return &t;
  }
  return nullptr;
}

}  // namespace

std::uint64_t NowMs64() {
  return State().now_ms;
}

void TimerMessageTaken(HWND hwnd, ULONG id) {
  if (Timer* t = Find(hwnd, id)) t->pending = false;
}

bool NextTimerDeadline(std::uint64_t* due_ms) {
  bool found = false;
  for (const Timer& t : State().list) {
    if (t.pending) continue;
    if (!found || t.due_ms < *due_ms) *due_ms = t.due_ms;
    found = true;
  }
  return found;
}

void StopTimersOf(HWND hwnd) {
  std::erase_if(State().list, [&](const Timer& t) { return t.hwnd == hwnd; });
}

void ResetTimers() {
  State().list.clear();
  State().starts = 0;
}

}  // namespace pm::internal

namespace pm {

ULONG NowMs() {
  return static_cast<ULONG>(internal::State().now_ms);
}

// Every timer due by the new time queues at most one WM_TIMER (none while its
// previous one waits), in the order of the deadlines; each then skips to its
// first deadline after the new time.
void AdvanceClock(ULONG ms) {
  internal::Timers& state = internal::State();
  const std::uint64_t target = state.now_ms + ms;
  std::vector<internal::Timer*> due;
  for (internal::Timer& t : state.list) {
    if (t.due_ms <= target) due.push_back(&t);
  }
  std::sort(due.begin(), due.end(), [](const internal::Timer* a, const internal::Timer* b) {
    return a->due_ms != b->due_ms ? a->due_ms < b->due_ms : a->started < b->started;
  });
  for (internal::Timer* t : due) {
    if (!t->pending) {
      internal::PostTimerMessage(t->hwnd, t->id, static_cast<ULONG>(t->due_ms));
      t->pending = true;
    }
    t->due_ms += ((target - t->due_ms) / t->period_ms + 1) * t->period_ms;
  }
  state.now_ms = target;
}

}  // namespace pm

ULONG WinStartTimer(HAB, HWND hwnd, ULONG idTimer, ULONG dtTimeout) {
  if (hwnd == NULLHANDLE || !pm::internal::WindowExists(hwnd)) return 0;
  auto& state = pm::internal::State();
  const ULONG period = std::max<ULONG>(dtTimeout, 1);
  if (pm::internal::Timer* t = pm::internal::Find(hwnd, idTimer)) {
    t->period_ms = period;
    t->due_ms = state.now_ms + period;
    return idTimer;
  }
  state.list.push_back(
      pm::internal::Timer{hwnd, idTimer, period, state.now_ms + period, state.starts++, false});
  return idTimer;
}

BOOL WinStopTimer(HAB, HWND hwnd, ULONG idTimer) {
  auto& list = pm::internal::State().list;
  const auto removed = std::erase_if(
      list, [&](const pm::internal::Timer& t) { return t.hwnd == hwnd && t.id == idTimer; });
  if (removed == 0) return FALSE;
  pm::internal::DropTimerMessage(hwnd, idTimer);
  return TRUE;
}

namespace pm {

// The backend's milliseconds run in 32 bits and wrap after about 49 days: a
// time up to half that range ahead of the core's clock (modulo 2^32) is the
// future, anything else is behind it and leaves the clock where it is.
void AdvanceClockTo(ULONG now_ms) {
  const ULONG ahead = now_ms - static_cast<ULONG>(internal::NowMs64());
  if (ahead == 0 || ahead > 0x7FFFFFFFu) return;
  AdvanceClock(ahead);
}

bool NextTimerDue(ULONG* ms_from_now) {
  std::uint64_t due = 0;
  if (!internal::NextTimerDeadline(&due)) return false;
  const std::uint64_t now = internal::NowMs64();
  const std::uint64_t wait = due <= now ? 0 : due - now;
  if (ms_from_now != nullptr)
    *ms_from_now = static_cast<ULONG>(std::min<std::uint64_t>(wait, 0xFFFFFFFFu));
  return true;
}

}  // namespace pm
