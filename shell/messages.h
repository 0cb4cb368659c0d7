// The main window's timers; the private messages are numbered in
// resources/messages.h.
#pragma once

#include "platform/core/pm_win.h"
#include "resources/messages.h"

// The main window's timers.
inline constexpr ULONG kTimerReveal = 1;         // 1000 ms: shows one restored window a tick
inline constexpr ULONG kTimerFont = 2;           // 500 ms: spreads a new font one slot a tick
inline constexpr ULONG kTimerSearchRestore = 3;  // one shot, 1000 ms: repeats the saved search
inline constexpr ULONG kRevealPeriodMs = 1000;
inline constexpr ULONG kFontPeriodMs = 500;
inline constexpr ULONG kSearchRestoreMs = 1000;
