// The one message queue: FIFO, shared by every window of the process. Timers
// feed it through the clock (win_timers.cpp); a backend feeds it input when
// WinGetMsg finds it empty; invalid windows get WM_PAINT when nothing is
// queued (win_paint.cpp).

#include <deque>

#include "platform/core/pm_gpi.h"
#include "platform/core/pm_internal.h"
#include "platform/core/pm_testing.h"
#include "platform/core/pm_win.h"

namespace pm::internal {
namespace {

struct Entry {
  QMSG qmsg;
  bool from_timer;  // queued by a timer, which waits for it to be taken
};

std::deque<Entry>& Queue() {
  static auto* queue = new std::deque<Entry>();  // lives for the whole process
  return *queue;
}

Backend*& BackendSlot() {
  static Backend* backend = nullptr;
  return backend;
}

void Push(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, ULONG time, bool from_timer) {
  Queue().push_back(Entry{QMSG{hwnd, msg, mp1, mp2, time, POINTL{0, 0}}, from_timer});
}

bool InRange(ULONG msg, ULONG first, ULONG last) {
  if (first == 0 && last == 0) return true;
  if (first <= last) return msg >= first && msg <= last;
  return msg >= first || msg <= last;  // a reversed range excludes the middle
}

// WM_QUIT passes every filter so that a filtered loop still ends.
bool Matches(const QMSG& q, HWND filter, ULONG first, ULONG last) {
  if (q.msg == WM_QUIT) return true;
  if (filter != NULLHANDLE && !IsSelfOrDescendant(q.hwnd, filter)) return false;
  return InRange(q.msg, first, last);
}

// Finds the first message that passes; copies it out and, when asked, removes it.
template <typename Pass>
bool TakeIf(QMSG* out, bool remove, Pass pass) {
  auto& queue = Queue();
  for (auto it = queue.begin(); it != queue.end(); ++it) {
    if (!pass(it->qmsg)) continue;
    if (out != nullptr) *out = it->qmsg;
    if (remove) {
      const Entry entry = *it;
      queue.erase(it);
      if (entry.from_timer) TimerMessageTaken(entry.qmsg.hwnd, LONGFROMMP(entry.qmsg.mp1));
    }
    return true;
  }
  return false;
}

bool Take(QMSG* out, HWND filter, ULONG first, ULONG last, bool remove) {
  return TakeIf(out, remove, [&](const QMSG& q) { return Matches(q, filter, first, last); });
}

// With nothing queued, an invalid window's WM_PAINT comes next, unless the
// backend paints in its own paint events. Taking it validates the window, so
// a procedure that does not paint is not asked again until invalidated.
bool TakePaint(QMSG* out, HWND filter, ULONG first, ULONG last, bool remove) {
  if (!InRange(WM_PAINT, first, last)) return false;
  if (Backend* backend = CurrentBackend(); backend != nullptr && backend->PaintsItself()) {
    return false;
  }
  const HWND hwnd = FirstInvalidWindow(filter);
  if (hwnd == NULLHANDLE) return false;
  if (remove) Validate(hwnd);
  if (out != nullptr) *out = QMSG{hwnd, WM_PAINT, 0, 0, pm::NowMs(), POINTL{0, 0}};
  return true;
}

}  // namespace

Backend* CurrentBackend() {
  return BackendSlot();
}

void PostTimerMessage(HWND hwnd, ULONG id, ULONG time) {
  Push(hwnd, WM_TIMER, MPFROMLONG(id), 0, time, true);
}

void DropTimerMessage(HWND hwnd, ULONG id) {
  std::erase_if(Queue(), [&](const Entry& e) {
    return e.from_timer && e.qmsg.hwnd == hwnd && LONGFROMMP(e.qmsg.mp1) == id;
  });
}

void DropMessagesFor(HWND hwnd) {
  auto& queue = Queue();
  for (auto it = queue.begin(); it != queue.end();) {
    if (it->qmsg.hwnd != hwnd) {
      ++it;
    } else if (it->qmsg.msg == WM_QUIT) {
      it->qmsg.hwnd = NULLHANDLE;
      ++it;
    } else {
      it = queue.erase(it);
    }
  }
}

void ResetQueue() {
  Queue().clear();
}

}  // namespace pm::internal

namespace pm {

void SetBackend(Backend* backend) {
  internal::BackendSlot() = backend;
}

int DispatchPending(int limit) {
  int dispatched = 0;
  QMSG qmsg;
  // WM_QUIT stays queued for the loop that ends on it.
  auto not_quit = [](const QMSG& q) { return q.msg != WM_QUIT; };
  while (dispatched < limit && internal::TakeIf(&qmsg, true, not_quit)) {
    WinDispatchMsg(0, &qmsg);
    ++dispatched;
  }
  return dispatched;
}

bool QuitPosted() {
  for (const auto& entry : internal::Queue()) {
    if (entry.qmsg.msg == WM_QUIT) return true;
  }
  return false;
}

}  // namespace pm

BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (hwnd != NULLHANDLE && !pm::internal::WindowExists(hwnd)) return FALSE;
  pm::internal::Push(hwnd, msg, mp1, mp2, pm::NowMs(), false);
  return TRUE;
}

MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  PFNWP proc = pm::internal::WindowProcOf(hwnd);
  return proc == nullptr ? 0 : proc(hwnd, msg, mp1, mp2);
}

BOOL WinGetMsg(HAB, QMSG* pqmsg, HWND hwndFilter, ULONG msgFirst, ULONG msgLast) {
  QMSG local;
  QMSG* out = pqmsg != nullptr ? pqmsg : &local;
  for (;;) {
    if (pm::internal::Take(out, hwndFilter, msgFirst, msgLast, true)) {
      return out->msg == WM_QUIT ? FALSE : TRUE;
    }
    if (pm::internal::TakePaint(out, hwndFilter, msgFirst, msgLast, true)) return TRUE;
    if (pm::Backend* backend = pm::internal::CurrentBackend()) {
      if (backend->WaitForEvents()) continue;
    } else {
      std::uint64_t due;
      if (pm::internal::NextTimerDeadline(&due)) {
        pm::AdvanceClock(static_cast<ULONG>(due - pm::internal::NowMs64()));
        continue;
      }
    }
    // Nothing can arrive any more: end the loop rather than block.
    *out = QMSG{NULLHANDLE, WM_QUIT, 0, 0, pm::NowMs(), POINTL{0, 0}};
    return FALSE;
  }
}

BOOL WinPeekMsg(HAB, QMSG* pqmsg, HWND hwndFilter, ULONG msgFirst, ULONG msgLast, ULONG fl) {
  const bool remove = (fl & PM_REMOVE) != 0;
  if (pm::internal::Take(pqmsg, hwndFilter, msgFirst, msgLast, remove)) return TRUE;
  return pm::internal::TakePaint(pqmsg, hwndFilter, msgFirst, msgLast, remove) ? TRUE : FALSE;
}

MRESULT WinDispatchMsg(HAB, const QMSG* pqmsg) {
  if (pqmsg == nullptr || pqmsg->hwnd == NULLHANDLE) return 0;
  return WinSendMsg(pqmsg->hwnd, pqmsg->msg, pqmsg->mp1, pqmsg->mp2);
}

// WM_PAINT: a window that does not paint is validated by painting nothing.
MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM, MPARAM) {
  switch (msg) {
    case WM_CLOSE:
      WinPostMsg(hwnd, WM_QUIT, 0, 0);
      return 0;
    case WM_PAINT:
      WinEndPaint(WinBeginPaint(hwnd, 0, nullptr));
      return 0;
    default:
      return 0;
  }
}
