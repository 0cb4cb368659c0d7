// The help wrapper: one help instance for the program, re-created and
// associated with each window that becomes active, and the four Help menu
// commands. Without a help library creation fails, which is logged; the
// menu commands then do nothing.
#include <cstdio>
#include <cstring>

#include "resources/help_ids.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"

HWND hwndHelpInstance;
BOOL fHelpEnabled;

namespace {

using qv::shell::kHelpModule;

// What the current instance was last told. Forgotten with the instance, so
// that a new instance is always given its table, title and window.
HWND hwndAssociated;
HMODULE hmodAssociated;
USHORT usAssociatedTable;
CHAR szAssociatedWindowTitle[80];
HELPINIT helpinit;

constexpr ULONG kResourceFormHigh = 0xFFFF0000u;

ULONG HelpTableResource(USHORT id) {
  return kResourceFormHigh | id;
}

void ForgetAssociation() {
  hwndAssociated = NULLHANDLE;
  hmodAssociated = 0;
  usAssociatedTable = 0;
  szAssociatedWindowTitle[0] = '\0';
}

SHORT Failure(ULONG rc) {
  return rc != 0 ? static_cast<SHORT>(rc) : SHORT{-1};
}

// One Help menu command: the request to the instance, and the box naming the
// command when the help manager refuses it.
SHORT HelpRequest(ULONG request, PCSZ error_text, USHORT panel = 0) {
  if (!fHelpEnabled) return 0;
  const ULONG rc = LONGFROMMR(WinSendMsg(hwndHelpInstance, request, MPFROMSHORT(panel), 0));
  if (rc != 0) {
    WinMessageBox(HWND_DESKTOP, hwndAssociated, error_text, "", 0, MB_OK | MB_ERROR);
  }
  return static_cast<SHORT>(rc);
}

}  // namespace

namespace qv::shell {

void ResetHelpState() {
  if (hwndHelpInstance != NULLHANDLE) WinDestroyHelpInstance(hwndHelpInstance);
  hwndHelpInstance = NULLHANDLE;
  fHelpEnabled = FALSE;
  helpinit = HELPINIT{};
  ForgetAssociation();
}

}  // namespace qv::shell

SHORT HelpCreate(SHORT, HWND hwnd, HMODULE hmod, USHORT usTableId, PCSZ pszHelpLibraryName,
                 PCSZ pszHelpWindowTitle) {
  fHelpEnabled = FALSE;
  helpinit = HELPINIT{};
  helpinit.cb = 44;
  helpinit.phtHelpTable = HelpTableResource(usTableId);
  helpinit.hmodHelpTableModule = hmod;
  helpinit.hmodAccelActionBarModule = hmod;
  helpinit.pszHelpWindowTitle = pszHelpWindowTitle;
  helpinit.pszHelpLibraryName = pszHelpLibraryName;
  hwndHelpInstance = WinCreateHelpInstance(hab, &helpinit);
  if (hwndHelpInstance == NULLHANDLE || helpinit.ulReturnCode != 0) {
    WriteDebug("WinCreateHelpInstance Error", kHelpModule, __LINE__);
    // An instance that reports a fault is not kept half made.
    if (hwndHelpInstance != NULLHANDLE) WinDestroyHelpInstance(hwndHelpInstance);
    hwndHelpInstance = NULLHANDLE;
    return Failure(helpinit.ulReturnCode);
  }
  if (!WinAssociateHelpInstance(hwndHelpInstance, hwnd)) {
    WriteDebug("WinAssociateHelpInstance Error", kHelpModule, __LINE__);
    return Failure(helpinit.ulReturnCode);
  }
  fHelpEnabled = TRUE;
  return 0;
}

SHORT HelpDestroy(SHORT) {
  if (hwndHelpInstance == NULLHANDLE) return 0;
  if (hwndAssociated != NULLHANDLE) WinAssociateHelpInstance(NULLHANDLE, hwndAssociated);
  WinDestroyHelpInstance(hwndHelpInstance);
  hwndHelpInstance = NULLHANDLE;
  ForgetAssociation();
  return 0;
}

SHORT HelpAssociate(SHORT h, HWND hwnd, HMODULE hmod, USHORT usTableId, PCSZ pszHelpWindowTitle) {
  if (hwndHelpInstance == NULLHANDLE) return -1;
  if (hmod != hmodAssociated || usTableId != usAssociatedTable) {
    const ULONG rc =
        LONGFROMMR(WinSendMsg(hwndHelpInstance, HM_LOAD_HELP_TABLE,
                              MPFROMLONG(HelpTableResource(usTableId)), MPFROMLONG(hmod)));
    if (rc != 0) return static_cast<SHORT>(rc);
    hmodAssociated = hmod;
    usAssociatedTable = usTableId;
  }
  if (const SHORT rc = HelpActivate(h, hwnd, TRUE); rc != 0) return rc;
  if (pszHelpWindowTitle != nullptr && std::strncmp(pszHelpWindowTitle, szAssociatedWindowTitle,
                                                    sizeof szAssociatedWindowTitle) != 0) {
    const ULONG rc = LONGFROMMR(
        WinSendMsg(hwndHelpInstance, HM_SET_HELP_WINDOW_TITLE, MPFROMP(pszHelpWindowTitle), 0));
    if (rc != 0) return static_cast<SHORT>(rc);
    std::snprintf(szAssociatedWindowTitle, sizeof szAssociatedWindowTitle, "%s",
                  pszHelpWindowTitle);
  }
  return 0;
}

SHORT HelpActivate(SHORT, HWND hwnd, BOOL fActivate) {
  const HWND window = fActivate ? hwnd : NULLHANDLE;
  if (hwndHelpInstance == NULLHANDLE) return -1;
  if (window == hwndAssociated) return 0;
  const ULONG rc = LONGFROMMR(
      WinSendMsg(hwndHelpInstance, HM_SET_ACTIVE_WINDOW, MPFROMHWND(window), MPFROMHWND(window)));
  if (rc == 0) hwndAssociated = window;
  return static_cast<SHORT>(rc);
}

SHORT HelpUsingHelp(SHORT) {
  return HelpRequest(HM_DISPLAY_HELP, "Help Using Help");
}

SHORT HelpGeneral(SHORT) {
  return HelpRequest(HM_EXT_HELP, "Help General");
}

SHORT HelpKeys(SHORT) {
  return HelpRequest(HM_KEYS_HELP, "Help Keys");
}

SHORT HelpIndex(SHORT) {
  return HelpRequest(HM_HELP_INDEX, "Help Index");
}

SHORT HelpGeneralPage(SHORT) {
  return HelpRequest(HM_DISPLAY_HELP, "Help General", qv::help::kPanelGeneral);
}

void HelpOnActivate(SHORT h, HWND hwnd, BOOL fActivate) {
  HelpDestroy(h);
  HelpCreate(h, hwndMainFrame, 0, 1, kHelpLibrary, kHelpWindowTitle);
  HelpAssociate(h, hwnd, 0, 1, kHelpWindowTitle);
  HelpActivate(h, hwnd, fActivate);
}
