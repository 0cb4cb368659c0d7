// Small pieces every window and dialog of the reader shares: the help error
// log line, the help sequence on activation, and menu item states.
#include <cstdio>

#include "shell/shell.h"

std::string HelpErrorText(ULONG code) {
  CHAR text[32];
  std::snprintf(text, sizeof text, "HM_ERROR = %lX", static_cast<unsigned long>(code));
  return text;
}

void LogHelpError(MPARAM mp1, PCSZ module, int line) {
  WriteDebug(HelpErrorText(LONGFROMMP(mp1)).c_str(), module, static_cast<SHORT>(line));
}

MRESULT HelpOnActivateMsg(SHORT h, HWND hwnd, MPARAM mp1, MPARAM mp2) {
  HelpOnActivate(h, hwnd, SHORT1FROMMP(mp1) != 0 ? TRUE : FALSE);
  return WinDefWindowProc(hwnd, WM_ACTIVATE, mp1, mp2);
}

void SetMenuItemDisabled(HWND menu, USHORT id, bool disabled) {
  WinSendMsg(menu, MM_SETITEMATTR, MPFROM2SHORT(id, TRUE),
             MPFROM2SHORT(MIA_DISABLED, disabled ? MIA_DISABLED : 0));
}

void DisableSystemClose(HWND frame) {
  SetMenuItemDisabled(WinWindowFromID(frame, FID_SYSMENU), SC_CLOSE, true);
}
