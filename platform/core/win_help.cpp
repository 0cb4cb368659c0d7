// The help instance stand-in.
#include "platform/core/pm_internal.h"
#include "platform/core/pm_win.h"

namespace pm::internal {

MRESULT HelpInstanceWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
void ResetHelp() {}
void ResetClipboard() {}

}  // namespace pm::internal
