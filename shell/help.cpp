// The help wrapper: one help instance for the program, re-created and
// associated with each window that becomes active, and the four Help menu
// commands. Without a help library creation fails, which is logged; the
// menu commands then do nothing.
#include <cstdio>
#include <cstring>

#include "resources/help_ids.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"

namespace {

using qv::shell::kHelpModule;

constexpr ULONG kResourceFormHigh = 0xFFFF0000u;

// Puts the id in the low word under a high word of 0xFFFF, which marks a resource id instead of a
// table's address: table 1 becomes 0xFFFF0001.
ULONG HelpTableResource(USHORT id) {
  return kResourceFormHigh | id;
}

// HelpAssociate and HelpActivate compare against these values to skip messages. A new instance has
// received none of them, so a record kept from the old one would suppress needed messages.
void ForgetAssociation() {
  qv::Shell().hwndAssociated = NULLHANDLE;
  qv::Shell().hmodAssociated = 0;
  qv::Shell().usAssociatedTable = 0;
  qv::Shell().szAssociatedWindowTitle[0] = '\0';
}

// A failure that comes with code 0 becomes -1, since 0 tells the caller of success.
SHORT Failure(ULONG rc) {
  return rc != 0 ? static_cast<SHORT>(rc) : SHORT{-1};
}

// One Help menu command: the request to the instance, and the box naming the
// command when the help manager refuses it.
SHORT HelpRequest(ULONG request, PCSZ error_text, USHORT panel = 0) {
  // Set only once HelpCreate has both created and associated an instance; until then the command
  // counts as done and shows no box.
  if (!qv::Shell().fHelpEnabled) return 0;
  const ULONG rc =
      LONGFROMMR(WinSendMsg(qv::Shell().hwndHelpInstance, request, MPFROMSHORT(panel), 0));
  if (rc != 0) {
    WinMessageBox(HWND_DESKTOP, qv::Shell().hwndAssociated, error_text, "", 0, MB_OK | MB_ERROR);
  }
  return static_cast<SHORT>(rc);
}

}  // namespace

// Overwrites the stored instance handle, so HelpDestroy must run first or the old instance can no
// longer be destroyed.
SHORT HelpCreate(SHORT, HWND hwnd, HMODULE hmod, USHORT usTableId, PCSZ pszHelpLibraryName,
                 PCSZ pszHelpWindowTitle) {
  qv::Shell().fHelpEnabled = FALSE;
  qv::Shell().helpinit = HELPINIT{};
  qv::Shell().helpinit.cb = 44;
  qv::Shell().helpinit.phtHelpTable = HelpTableResource(usTableId);
  qv::Shell().helpinit.hmodHelpTableModule = hmod;
  qv::Shell().helpinit.hmodAccelActionBarModule = hmod;
  qv::Shell().helpinit.pszHelpWindowTitle = pszHelpWindowTitle;
  qv::Shell().helpinit.pszHelpLibraryName = pszHelpLibraryName;
  qv::Shell().hwndHelpInstance = WinCreateHelpInstance(qv::Shell().hab, &qv::Shell().helpinit);
  if (qv::Shell().hwndHelpInstance == NULLHANDLE || qv::Shell().helpinit.ulReturnCode != 0) {
    WriteDebug("WinCreateHelpInstance Error", kHelpModule, __LINE__);
    // An instance that reports a fault is not kept half made.
    if (qv::Shell().hwndHelpInstance != NULLHANDLE)
      WinDestroyHelpInstance(qv::Shell().hwndHelpInstance);
    // The null handle makes HelpAssociate and HelpActivate return -1 and HelpDestroy return at
    // once.
    qv::Shell().hwndHelpInstance = NULLHANDLE;
    return Failure(qv::Shell().helpinit.ulReturnCode);
  }
  if (!WinAssociateHelpInstance(qv::Shell().hwndHelpInstance, hwnd)) {
    WriteDebug("WinAssociateHelpInstance Error", kHelpModule, __LINE__);
    return Failure(qv::Shell().helpinit.ulReturnCode);
  }
  qv::Shell().fHelpEnabled = TRUE;
  return 0;
}

SHORT HelpDestroy(SHORT) {
  if (qv::Shell().hwndHelpInstance == NULLHANDLE) return 0;
  // Detaches the window while the instance still exists, before the handle is destroyed and
  // cleared.
  if (qv::Shell().hwndAssociated != NULLHANDLE)
    WinAssociateHelpInstance(NULLHANDLE, qv::Shell().hwndAssociated);
  WinDestroyHelpInstance(qv::Shell().hwndHelpInstance);
  qv::Shell().hwndHelpInstance = NULLHANDLE;
  ForgetAssociation();
  return 0;
}

// Brings table, window and title up to date in that order, stopping at the first failure. Each
// value is recorded only after its message succeeds, so the next call tries a failed one again.
SHORT HelpAssociate(SHORT h, HWND hwnd, HMODULE hmod, USHORT usTableId, PCSZ pszHelpWindowTitle) {
  if (qv::Shell().hwndHelpInstance == NULLHANDLE) return -1;
  // After ForgetAssociation the recorded table is 0, so a request for table 1 loads it even though
  // module 0 matches.
  if (hmod != qv::Shell().hmodAssociated || usTableId != qv::Shell().usAssociatedTable) {
    const ULONG rc =
        LONGFROMMR(WinSendMsg(qv::Shell().hwndHelpInstance, HM_LOAD_HELP_TABLE,
                              MPFROMLONG(HelpTableResource(usTableId)), MPFROMLONG(hmod)));
    if (rc != 0) return static_cast<SHORT>(rc);
    qv::Shell().hmodAssociated = hmod;
    qv::Shell().usAssociatedTable = usTableId;
  }
  if (const SHORT rc = HelpActivate(h, hwnd, TRUE); rc != 0) return rc;
  // A null title leaves the present one in place. A title too long for the buffer is stored cut
  // short, so it compares as different and is sent again on each call.
  if (pszHelpWindowTitle != nullptr &&
      std::strncmp(pszHelpWindowTitle, qv::Shell().szAssociatedWindowTitle,
                   sizeof qv::Shell().szAssociatedWindowTitle) != 0) {
    const ULONG rc = LONGFROMMR(WinSendMsg(qv::Shell().hwndHelpInstance, HM_SET_HELP_WINDOW_TITLE,
                                           MPFROMP(pszHelpWindowTitle), 0));
    if (rc != 0) return static_cast<SHORT>(rc);
    std::snprintf(qv::Shell().szAssociatedWindowTitle, sizeof qv::Shell().szAssociatedWindowTitle,
                  "%s", pszHelpWindowTitle);
  }
  return 0;
}

// With fActivate FALSE the window becomes NULLHANDLE whatever hwnd is, which clears the active
// window. Asking for the window already recorded sends nothing and returns 0.
SHORT HelpActivate(SHORT, HWND hwnd, BOOL fActivate) {
  const HWND window = fActivate ? hwnd : NULLHANDLE;
  if (qv::Shell().hwndHelpInstance == NULLHANDLE) return -1;
  if (window == qv::Shell().hwndAssociated) return 0;
  const ULONG rc = LONGFROMMR(WinSendMsg(qv::Shell().hwndHelpInstance, HM_SET_ACTIVE_WINDOW,
                                         MPFROMHWND(window), MPFROMHWND(window)));
  if (rc == 0) qv::Shell().hwndAssociated = window;
  return static_cast<SHORT>(rc);
}

// Sends the same message as HelpGeneralPage, but with panel 0, which asks for the help on using
// help.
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

// The new instance is first tied to the main frame, then given hwnd. HelpAssociate activates hwnd
// even when fActivate is FALSE, so the last call is what clears it again; with TRUE it finds hwnd
// recorded and sends nothing. If creation fails, both later calls return -1, which is ignored
// here.
void HelpOnActivate(SHORT h, HWND hwnd, BOOL fActivate) {
  HelpDestroy(h);
  HelpCreate(h, qv::Shell().hwndMainFrame, 0, 1, kHelpLibrary, kHelpWindowTitle);
  HelpAssociate(h, hwnd, 0, 1, kHelpWindowTitle);
  HelpActivate(h, hwnd, fActivate);
}
