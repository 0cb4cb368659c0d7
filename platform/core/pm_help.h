// The help manager stand-in: one help instance at a time, which forwards the
// program's requests to the user-services seam (pm_services.h). Without a
// help library there (the default), creating an instance fails with
// HMERR_LOAD_DLL in HELPINIT's ulReturnCode.
#pragma once

#include "platform/core/pm_types.h"

inline constexpr ULONG HM_MSG_BASE = 0x0220;
inline constexpr ULONG HM_DISMISS_WINDOW = HM_MSG_BASE + 0x01;
inline constexpr ULONG HM_DISPLAY_HELP = HM_MSG_BASE + 0x02;  // mp1 = panel (0: using help)
inline constexpr ULONG HM_EXT_HELP = HM_MSG_BASE + 0x03;
inline constexpr ULONG HM_SET_ACTIVE_WINDOW = HM_MSG_BASE + 0x04;
inline constexpr ULONG HM_LOAD_HELP_TABLE = HM_MSG_BASE + 0x05;
inline constexpr ULONG HM_SET_HELP_WINDOW_TITLE = HM_MSG_BASE + 0x08;
inline constexpr ULONG HM_KEYS_HELP = HM_MSG_BASE + 0x0C;
inline constexpr ULONG HM_HELP_INDEX = HM_MSG_BASE + 0x0D;
inline constexpr ULONG HM_HELPSUBITEM_NOT_FOUND = HM_MSG_BASE + 0x0F;
// HM_ERROR (pm_win.h) goes to the active window: mp1 = error code.

inline constexpr ULONG HMERR_LOAD_DLL = 0x1003;
inline constexpr ULONG HMERR_HELPITEM_NOT_FOUND = 0x100B;
inline constexpr ULONG HMERR_PANEL_NOT_FOUND = 0x2010;
inline constexpr ULONG HMERR_NO_HELP_INSTANCE = 0x1001;

struct HELPINIT {
  ULONG cb;
  ULONG ulReturnCode;
  PCSZ pszTutorialName;
  ULONG phtHelpTable;  // resource form: id in the low 16 bits, 0xFFFF above
  HMODULE hmodHelpTableModule;
  HMODULE hmodAccelActionBarModule;
  ULONG idAccelTable;
  ULONG idActionBar;
  PCSZ pszHelpWindowTitle;
  ULONG fShowPanelId;
  PCSZ pszHelpLibraryName;
};

// A window handle for the instance, or NULLHANDLE with the reason in
// phinit->ulReturnCode.
HWND WinCreateHelpInstance(HAB hab, HELPINIT* phinit);
BOOL WinDestroyHelpInstance(HWND hwndHelpInstance);
// Associates the instance with a frame (NULLHANDLE instance: none).
BOOL WinAssociateHelpInstance(HWND hwndHelpInstance, HWND hwndApp);
HWND WinQueryHelpInstance(HWND hwndApp);
// Requests go to the instance with WinSendMsg (HM_ messages above); each
// answers 0 for success or an HMERR_ code.
