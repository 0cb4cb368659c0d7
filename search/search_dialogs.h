// The procedures of the Search Concordance and Jump To dialogs (opened by
// fnSearchConc and fnSearchRef, search/search.h). The messages each posts to
// itself are numbered in resources/messages.h.
#pragma once

#include "platform/core/pm.h"
#include "resources/messages.h"

MRESULT fnSearchConcDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT fnSearchRefDlgProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
