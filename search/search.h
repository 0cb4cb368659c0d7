// The search windows as the other windows call them: the Search Concordance
// and Jump To dialogs, the results window and the search engine.
#pragma once

#include "platform/core/pm.h"

// Runs the Search Concordance dialog (and the search) for the active slot.
SHORT fnSearchConc(HWND hwnd);
// Shows the results window for the active slot's result list.
SHORT fnSelectFromList(HWND hwnd);
// Runs the Jump To dialog for the active slot.
SHORT fnSearchRef(HWND hwnd);
// Searches the slot of hwnd for the phrase over the verse range; 0 when
// nothing was found or the search failed.
USHORT MakeSearchList(HWND hwnd, PCSZ szPhrase, USHORT usFirstVerse, USHORT usLastVerse);

namespace qv {
void ResetSearchState();
}  // namespace qv
