// Ids of the search results window: its menu commands (menu 13, accelerator
// table 13), its child windows and the messages its client posts to itself.
#pragma once

#include "platform/core/pm_win.h"

// ---- menu 13 ------------------------------------------------------------------------
inline constexpr USHORT IDM_RESULTS_EDIT = 30;  // the "~Edit" submenu
inline constexpr USHORT IDM_COPYRESULTS = 55;
inline constexpr USHORT IDM_ADDRESULTS = 56;
inline constexpr USHORT IDM_WRITERESULTS = 57;

// ---- the client's child windows ----------------------------------------------------
inline constexpr USHORT IDC_RESULTS_OK = 1;
inline constexpr USHORT IDC_RESULTS_CANCEL = 2;
inline constexpr USHORT IDC_RESULTS_LABEL = 1701;
inline constexpr USHORT IDC_RESULTS_LIST = 1703;
inline constexpr USHORT IDC_RESULTS_PREV = 1704;
inline constexpr USHORT IDC_RESULTS_MORE = 1705;
inline constexpr USHORT IDC_RESULTS_PHRASE = 1706;
inline constexpr USHORT IDC_RESULTS_COUNT = 1707;  // how many verses were found

// ---- private messages of the client (posted to itself) -------------------------------
inline constexpr ULONG UM_FILLLIST = WM_USER + 107;
inline constexpr ULONG UM_QUEUEREFRESH = WM_USER + 108;
inline constexpr ULONG UM_REFRESHLIST = WM_USER + 109;
inline constexpr ULONG UM_GOTOSELECTION = WM_USER + 110;
inline constexpr ULONG UM_SAVELISTPOS = WM_USER + 114;
