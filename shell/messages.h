// Private window messages that cross window procedures.
#pragma once

#include "platform/core/pm_win.h"

inline constexpr ULONG UM_SHOWVERSE = WM_USER + 100;
// UM_SHOWVERSE's mp2: how the verse came. 0 is a show of the window's own
// (its start, a restore); a move is the user's, which the windows kept in
// step follow; a follow is such a window following another's move.
inline constexpr ULONG kShowMove = 1;
inline constexpr ULONG kShowFollow = 2;
inline constexpr ULONG UM_RESET = WM_USER + 111;
inline constexpr ULONG UM_RESETFONT = WM_USER + 112;
inline constexpr ULONG UM_RESTOREWINDOWS = WM_USER + 115;
inline constexpr ULONG UM_CREATEWINDOW = WM_USER + 116;
inline constexpr ULONG UM_FILEPICKHELP = WM_USER + 119;

// The main window's timers.
inline constexpr ULONG kTimerReveal = 1;         // 1000 ms: shows one restored window a tick
inline constexpr ULONG kTimerFont = 2;           // 500 ms: spreads a new font one slot a tick
inline constexpr ULONG kTimerSearchRestore = 3;  // one shot, 1000 ms: repeats the saved search
inline constexpr ULONG kRevealPeriodMs = 1000;
inline constexpr ULONG kFontPeriodMs = 500;
inline constexpr ULONG kSearchRestoreMs = 1000;
