// Ids of the search results window: its menu commands (menu 13, accelerator
// table 13) and its child windows. The messages its client posts to itself
// are numbered in resources/messages.h.
#pragma once

#include "platform/core/pm_win.h"
#include "resources/messages.h"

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
