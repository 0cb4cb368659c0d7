// The procedures of the Search Concordance and Jump To dialogs (opened by
// fnSearchConc and fnSearchRef, search/search.h) and the messages each
// posts to itself.
#pragma once

#include "platform/core/pm.h"

// Search Concordance: mp1 = the field to validate (From or To).
inline constexpr ULONG UM_VALIDATEFIELD = WM_USER + 106;

// Jump To: mode switches and range updates; the parameters carry nothing.
inline constexpr ULONG UM_TYPEMODE = WM_USER + 101;
inline constexpr ULONG UM_SELECTMODE = WM_USER + 102;
inline constexpr ULONG UM_FILLBOOKS = WM_USER + 103;
inline constexpr ULONG UM_SETCHAPTERS = WM_USER + 104;
inline constexpr ULONG UM_SETVERSES = WM_USER + 105;

MRESULT fnSearchConcDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT fnSearchRefDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
