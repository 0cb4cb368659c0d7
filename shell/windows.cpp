// The window-management calls the other windows use: the state refresh broadcast, releasing a
// translation slot, and the main frame's subclass that places the text menu bar under the tool bar.
#include <algorithm>
#include <cstring>

#include "platform/core/pm_backend.h"
#include "shell/shell.h"
#include "textstore/state.h"
#include "textstore/textstore.h"

namespace {

bool Exists(HWND hwnd) {
  return hwnd != NULLHANDLE && WinIsWindow(0, hwnd);
}

// Entry of the frame-control array that holds hwnd, or fallback.
LONG EntryOf(const SWP* swp, LONG count, HWND hwnd, LONG fallback) {
  for (LONG i = 0; i < count; ++i) {
    if (swp[i].hwnd == hwnd) return i;
  }
  return fallback;
}

// The frame laid out by its own procedure, then the text menu bar added as
// one more control directly below the tool bar, taking its height off the
// client (the last entry).
MRESULT FormatFrame(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  auto* swp = static_cast<SWP*>(PVOIDFROMMP(mp1));
  const LONG n = static_cast<LONG>(qv::Shell().pfnwpOldFrameProc(hwnd, WM_FORMATFRAME, mp1, mp2));
  if (swp == nullptr || n < 2 || !Exists(qv::Shell().hwndMenuBar)) return static_cast<MRESULT>(n);
  SWP& client = swp[n - 1];
  const SWP& above = swp[EntryOf(swp, n - 1, qv::Shell().hwndToolBar, n - 2)];
  SWP& menu = swp[n];
  menu = SWP{};
  menu.fl = SWP_SIZE;
  menu.cx = client.cx;
  menu.cy = client.cy;
  menu.hwndInsertBehind = HWND_TOP;
  menu.hwnd = qv::Shell().hwndMenuBar;
  WinSendMsg(qv::Shell().hwndMenuBar, WM_ADJUSTWINDOWPOS, MPFROMP(&menu), 0);
  // A menu that does not answer keeps the height it was offered: it then
  // takes the platform's height of a text menu bar.
  if (menu.cy == client.cy || menu.cy <= 0) menu.cy = pm::CurrentFrameMetrics().menu_cy;
  menu.cy = std::min(menu.cy, client.cy);
  menu.x = above.x;
  menu.y = above.y - menu.cy;
  menu.fl = above.fl;
  client.cy -= menu.cy;
  return static_cast<MRESULT>(n + 1);
}

}  // namespace

MRESULT NewFrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_QUERYFRAMECTLCOUNT:
      return qv::Shell().pfnwpOldFrameProc(hwnd, msg, mp1, mp2) + 1;
    case WM_FORMATFRAME:
      return FormatFrame(hwnd, mp1, mp2);
    default:
      return qv::Shell().pfnwpOldFrameProc(hwnd, msg, mp1, mp2);
  }
}

SHORT SendResetMsg(HWND) {
  WinPostMsg(qv::Shell().hwndMainClient, UM_RESET, 0, 0);
  for (const TRANSWIN& wn : qv::Slots().Wn) {
    if (wn.fActive == 1) WinPostMsg(wn.hwndClient, UM_RESET, 0, 0);
  }
  if (Exists(qv::Slots().Sr.hwndListFrame)) {
    WinPostMsg(WinWindowFromID(qv::Slots().Sr.hwndListFrame, FID_CLIENT), UM_RESET, 0, 0);
  }
  if (Exists(qv::Shell().hwndFolder)) WinPostMsg(qv::Shell().hwndFolder, UM_RESET, 0, 0);
  return 0;
}

SHORT fnFreeWin(SHORT sOffset) {
  if (sOffset < 0 || sOffset >= kNumSlots) return 0;
  FreeChapterCache(sOffset);
  ReleaseFileSet(sOffset);
  if (qv::Shell().sNumActiveWindows > 0) --qv::Shell().sNumActiveWindows;
  std::memset(&qv::Slots().Wn[sOffset], 0, sizeof qv::Slots().Wn[sOffset]);
  std::memset(&qv::Slots().Tr[sOffset], 0, sizeof qv::Slots().Tr[sOffset]);
  return 0;
}
