// The search windows as the other windows call them: the Search Concordance
// and Jump To dialogs and the results window; with them the engine's entry
// (MakeSearchList) and the result list in another translation's numbering.
#pragma once

#include "platform/core/pm.h"
#include "search/carry.h"
#include "search/engine.h"  // MakeSearchList
#include "textstore/records.h"

// Runs the Search Concordance dialog (and the search) for the active slot.
SHORT fnSearchConc(HWND hwnd);
// Shows the results window for the active slot's result list.
SHORT fnSelectFromList(HWND hwnd);
// Runs the Jump To dialog for the active slot.
SHORT fnSearchRef(HWND hwnd);

// ---- the results window ----------------------------------------------------------
MRESULT fnListWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT fnListFrameWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Lays out the results client's children for a client of the given size.
SHORT fnResizeListDlg(HWND hwnd, SHORT scxWidth, SHORT scxHeight);

namespace qv {
void ResetSearchState();
}  // namespace qv
