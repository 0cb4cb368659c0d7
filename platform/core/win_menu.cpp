// Menu controls: items from registered templates, their attributes and texts.
#include "platform/core/pm_internal.h"
#include "platform/core/pm_win.h"

namespace pm::internal {

MRESULT MenuWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}
void ResetMenus() {}

}  // namespace pm::internal
