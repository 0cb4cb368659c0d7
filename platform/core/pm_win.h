// Windowing stand-in: window registry, classes, messages, timers and the
// user-facing services (message boxes, alarm, tones). Headless by itself;
// a GUI backend attaches through pm_backend.h.
#pragma once

#include "platform/core/pm_types.h"

// ---- messages ---------------------------------------------------------------
inline constexpr ULONG WM_NULL = 0x0000;
inline constexpr ULONG WM_CREATE = 0x0001;
inline constexpr ULONG WM_DESTROY = 0x0002;
inline constexpr ULONG WM_ENABLE = 0x0004;
inline constexpr ULONG WM_SHOW = 0x0005;
inline constexpr ULONG WM_MOVE = 0x0006;
inline constexpr ULONG WM_SIZE = 0x0007;
inline constexpr ULONG WM_ADJUSTWINDOWPOS = 0x0008;
inline constexpr ULONG WM_COMMAND = 0x0020;
inline constexpr ULONG WM_SYSCOMMAND = 0x0021;
inline constexpr ULONG WM_HELP = 0x0022;
inline constexpr ULONG WM_PAINT = 0x0023;
inline constexpr ULONG WM_TIMER = 0x0024;
inline constexpr ULONG WM_CLOSE = 0x0029;
inline constexpr ULONG WM_QUIT = 0x002A;
inline constexpr ULONG WM_CONTROL = 0x0030;
inline constexpr ULONG WM_VSCROLL = 0x0031;
inline constexpr ULONG WM_HSCROLL = 0x0032;
inline constexpr ULONG WM_INITMENU = 0x0033;
inline constexpr ULONG WM_INITDLG = 0x003B;
inline constexpr ULONG WM_SETFOCUS = 0x000F;
inline constexpr ULONG WM_ACTIVATE = 0x000D;
inline constexpr ULONG WM_SETICON = 0x0043;
inline constexpr ULONG WM_UPDATEFRAME = 0x0042;
inline constexpr ULONG WM_CHAR = 0x007A;
inline constexpr ULONG WM_BUTTON1DOWN = 0x0071;
inline constexpr ULONG WM_BUTTON1UP = 0x0072;
inline constexpr ULONG WM_BUTTON1DBLCLK = 0x0073;
inline constexpr ULONG WM_PRESPARAMCHANGED = 0x0076;
inline constexpr ULONG HM_ERROR = 0x022E;
inline constexpr ULONG WM_USER = 0x1000;

// ---- window styles, frame creation flags, frame ids ----------------------
inline constexpr ULONG WS_VISIBLE = 0x80000000u;
inline constexpr ULONG WS_DISABLED = 0x40000000u;
inline constexpr ULONG WS_CLIPCHILDREN = 0x20000000u;
inline constexpr ULONG WS_CLIPSIBLINGS = 0x10000000u;
inline constexpr ULONG FS_TASKLIST = 0x00000200u;

// Class styles (WinRegisterClass); a window's style includes its class's.
inline constexpr ULONG CS_SIZEREDRAW = 0x00000004u;
inline constexpr ULONG CS_SYNCPAINT = 0x02000000u;
inline constexpr ULONG CS_CLIPSIBLINGS = 0x10000000u;
// Ours: the client of the program's main window. A GUI backend shows the
// frames inside a window of such a class as windows in its work area.
inline constexpr ULONG CS_MAINCLIENT = 0x00000100u;

inline constexpr ULONG FCF_TITLEBAR = 0x00000001u;
inline constexpr ULONG FCF_SYSMENU = 0x00000002u;
inline constexpr ULONG FCF_MENU = 0x00000004u;
inline constexpr ULONG FCF_SIZEBORDER = 0x00000008u;
inline constexpr ULONG FCF_MINBUTTON = 0x00000010u;
inline constexpr ULONG FCF_MAXBUTTON = 0x00000020u;
inline constexpr ULONG FCF_MINMAX = FCF_MINBUTTON | FCF_MAXBUTTON;
inline constexpr ULONG FCF_VERTSCROLL = 0x00000040u;
inline constexpr ULONG FCF_HORZSCROLL = 0x00000080u;
inline constexpr ULONG FCF_ACCELTABLE = 0x00008000u;
inline constexpr ULONG FCF_ICON = 0x00004000u;
inline constexpr ULONG FCF_SHELLPOSITION = 0x00000400u;
inline constexpr ULONG FCF_TASKLIST = 0x00000800u;
inline constexpr ULONG FCF_NOBYTEALIGN = 0x00001000u;
inline constexpr ULONG FCF_SCREENALIGN = 0x10000000u;

inline constexpr USHORT FID_SYSMENU = 0x8002;
inline constexpr USHORT FID_TITLEBAR = 0x8003;
inline constexpr USHORT FID_MINMAX = 0x8004;
inline constexpr USHORT FID_MENU = 0x8005;
inline constexpr USHORT FID_VERTSCROLL = 0x8006;
inline constexpr USHORT FID_HORZSCROLL = 0x8007;
inline constexpr USHORT FID_CLIENT = 0x8008;

// Predefined class names (frame and frame controls).
inline constexpr PCSZ WC_FRAME = "#1";
inline constexpr PCSZ WC_BUTTON = "#3";
inline constexpr PCSZ WC_MENU = "#4";
inline constexpr PCSZ WC_STATIC = "#5";
inline constexpr PCSZ WC_ENTRYFIELD = "#6";
inline constexpr PCSZ WC_LISTBOX = "#7";
inline constexpr PCSZ WC_SCROLLBAR = "#8";
inline constexpr PCSZ WC_TITLEBAR = "#9";

// WinQueryWindow relations.
inline constexpr LONG QW_NEXT = 0;
inline constexpr LONG QW_PREV = 1;
inline constexpr LONG QW_TOP = 2;
inline constexpr LONG QW_BOTTOM = 3;
inline constexpr LONG QW_OWNER = 4;
inline constexpr LONG QW_PARENT = 5;

// Window words.
inline constexpr LONG QWL_USER = 0;

// WinSetWindowPos flags.
inline constexpr ULONG SWP_SIZE = 0x0001;
inline constexpr ULONG SWP_MOVE = 0x0002;
inline constexpr ULONG SWP_ZORDER = 0x0004;
inline constexpr ULONG SWP_SHOW = 0x0008;
inline constexpr ULONG SWP_HIDE = 0x0010;
inline constexpr ULONG SWP_ACTIVATE = 0x0080;

// ---- message boxes and alarms --------------------------------------------
inline constexpr ULONG MB_OK = 0x0000;
inline constexpr ULONG MB_OKCANCEL = 0x0001;
inline constexpr ULONG MB_YESNO = 0x0004;
inline constexpr ULONG MB_YESNOCANCEL = 0x0005;
inline constexpr ULONG MB_INFORMATION = 0x0030;
inline constexpr ULONG MB_WARNING = 0x0020;
inline constexpr ULONG MB_ERROR = 0x0040;
inline constexpr ULONG MB_MOVEABLE = 0x4000;
inline constexpr ULONG MB_APPLMODAL = 0x0000;

inline constexpr ULONG MBID_OK = 1;
inline constexpr ULONG MBID_CANCEL = 2;
inline constexpr ULONG MBID_YES = 6;
inline constexpr ULONG MBID_NO = 7;
inline constexpr ULONG MBID_ERROR = 0xFFFF;

inline constexpr ULONG WA_WARNING = 0;
inline constexpr ULONG WA_NOTE = 1;
inline constexpr ULONG WA_ERROR = 2;

// ---- anchor block and queue ------------------------------------------------
HAB WinInitialize(ULONG flOptions);
BOOL WinTerminate(HAB hab);
HMQ WinCreateMsgQueue(HAB hab, LONG cmsg);
BOOL WinDestroyMsgQueue(HMQ hmq);

// ---- classes and windows ---------------------------------------------------
// cbWindowData bytes of window words are kept per window (at least 4, for QWL_USER).
BOOL WinRegisterClass(HAB hab, PCSZ pszClassName, PFNWP pfnWndProc, ULONG flStyle,
                      ULONG cbWindowData);
struct CLASSINFO {
  ULONG flClassStyle;
  PFNWP pfnWindowProc;
  ULONG cbWindowData;
};
// The class as registered (predefined classes too); FALSE for an unknown name.
BOOL WinQueryClassInfo(HAB hab, PCSZ pszClassName, CLASSINFO* pClassInfo);
HWND WinCreateWindow(HWND hwndParent, PCSZ pszClass, PCSZ pszName, ULONG flStyle, LONG x, LONG y,
                     LONG cx, LONG cy, HWND hwndOwner, HWND hwndInsertBehind, ULONG id,
                     PVOID pCtlData, PVOID pPresParams);
// Creates a frame with the frame controls named by *pflCreateFlags (as children
// with the FID_ ids) and, when pszClientClass is given, a client (FID_CLIENT).
HWND WinCreateStdWindow(HWND hwndParent, ULONG flStyle, ULONG* pflCreateFlags, PCSZ pszClientClass,
                        PCSZ pszTitle, ULONG flClientStyle, HMODULE hmod, ULONG idResources,
                        HWND* phwndClient);
// Sends WM_DESTROY to the window first, then to its descendants (each while
// it and its parent are still valid), then invalidates the handles, children
// first. A destroyed handle never becomes valid again.
BOOL WinDestroyWindow(HWND hwnd);
BOOL WinIsWindow(HAB hab, HWND hwnd);
HWND WinQueryWindow(HWND hwnd, LONG lCode);
HWND WinWindowFromID(HWND hwndParent, ULONG id);
ULONG WinQueryWindowUShort(HWND hwnd, LONG index);  // QWS_ID = -1 gives the id
inline constexpr LONG QWS_ID = -1;
BOOL WinSetWindowULong(HWND hwnd, LONG index, ULONG ul);
ULONG WinQueryWindowULong(HWND hwnd, LONG index);
BOOL WinSetWindowPtr(HWND hwnd, LONG index, PVOID p);
PVOID WinQueryWindowPtr(HWND hwnd, LONG index);
BOOL WinSetOwner(HWND hwnd, HWND hwndNewOwner);
BOOL WinSetParent(HWND hwnd, HWND hwndNewParent, BOOL fRedraw);
PFNWP WinSubclassWindow(HWND hwnd, PFNWP pfnwp);
// Class name of a window into the buffer; returns the length copied.
LONG WinQueryClassName(HWND hwnd, LONG cchMax, PSZ pch);

BOOL WinShowWindow(HWND hwnd, BOOL fShow);
BOOL WinIsWindowVisible(HWND hwnd);
BOOL WinEnableWindow(HWND hwnd, BOOL fEnable);
BOOL WinIsWindowEnabled(HWND hwnd);
BOOL WinSetWindowText(HWND hwnd, PCSZ pszText);
// Copies at most cchBufferMax - 1 characters and terminates; returns the length.
LONG WinQueryWindowText(HWND hwnd, LONG cchBufferMax, PSZ pchBuffer);
LONG WinQueryWindowTextLength(HWND hwnd);
// Coordinates are the old platform's: relative to the parent, origin bottom
// left, y upward. Moving or sizing sends WM_MOVE / WM_SIZE.
BOOL WinSetWindowPos(HWND hwnd, HWND hwndInsertBehind, LONG x, LONG y, LONG cx, LONG cy, ULONG fl);
BOOL WinQueryWindowPos(HWND hwnd, SWP* pswp);
BOOL WinQueryWindowRect(HWND hwnd, RECTL* prcl);  // (0,0)-(cx,cy)
BOOL WinSetFocus(HWND hwndDesktop, HWND hwndNewFocus);
HWND WinQueryFocus(HWND hwndDesktop);
HWND WinQueryActiveWindow(HWND hwndDesktop);
BOOL WinSetActiveWindow(HWND hwndDesktop, HWND hwnd);
BOOL WinInvalidateRect(HWND hwnd, const RECTL* prcl, BOOL fIncludeChildren);
BOOL WinUpdateWindow(HWND hwnd);
// Switches a window's drawing off (FALSE) and on again (TRUE). While it is
// off, the window's contents change without the screen being told (a list
// box filled row by row); switching it on tells the screen once and
// invalidates the window. The window stays shown meanwhile.
BOOL WinEnableWindowUpdate(HWND hwnd, BOOL fEnable);

// ---- messages --------------------------------------------------------------
// Posts to the one FIFO queue. Posting to an invalid handle fails; a message
// whose window is destroyed before dispatch is dropped.
BOOL WinPostMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Calls the window procedure at once; 0 for an invalid handle.
MRESULT WinSendMsg(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Waits for the next message (delivering due timers); FALSE once WM_QUIT is read.
// Headless, an empty queue with no pending timer returns WM_QUIT rather than block.
BOOL WinGetMsg(HAB hab, QMSG* pqmsg, HWND hwndFilter, ULONG msgFirst, ULONG msgLast);
inline constexpr ULONG PM_REMOVE = 1;
inline constexpr ULONG PM_NOREMOVE = 0;
BOOL WinPeekMsg(HAB hab, QMSG* pqmsg, HWND hwndFilter, ULONG msgFirst, ULONG msgLast, ULONG fl);
MRESULT WinDispatchMsg(HAB hab, const QMSG* pqmsg);
MRESULT WinDefWindowProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// ---- timers ----------------------------------------------------------------
// WM_TIMER (mp1 = timer id) is queued each time the period elapses on the
// core's clock. A one-shot timer is just a timer its handler stops.
ULONG WinStartTimer(HAB hab, HWND hwnd, ULONG idTimer, ULONG dtTimeout);
BOOL WinStopTimer(HAB hab, HWND hwnd, ULONG idTimer);

// ---- user-facing services (through the seam of pm_services.h) --------------
ULONG WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG idWindow,
                    ULONG flStyle);
BOOL WinAlarm(HWND hwndDesktop, ULONG rgfType);
