// The Product Information dialog.
#include "resources/ids.h"
#include "shell/program.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"

// Shows a modal dialog owned by the given window; OK ends it with result 0, while other commands
// and messages, a logged help error included, go on to the default dialog procedure.
SHORT fnProductInfo(HWND hwnd) {
  return static_cast<SHORT>(
      WinDlgBox(HWND_DESKTOP, hwnd, fnProductDlgProc, 0, IDD_PRODUCTINFO, nullptr));
}

MRESULT fnProductDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_COMMAND:
      if (pm::CommandOf(mp1) != DID_OK) break;
      WinDismissDlg(hwnd, 0);
      return 0;
    case HM_ERROR:
      LogHelpError(mp1, qv::shell::kModule, __LINE__);
      break;
    default:
      break;
  }
  return WinDefDlgProc(hwnd, msg, mp1, mp2);
}
