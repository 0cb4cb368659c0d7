// The search windows as the other windows call them: the Search Concordance
// and Jump To dialogs, the results window and the search engine.
#pragma once

#include "platform/core/pm.h"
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

// The verse of translation `from` as translation `to` numbers it, carried by
// its reference: the book of the same long name (else the same short name),
// the same chapter, the same verse within the chapter. 0 where `to` lacks
// the book, the chapter or the verse, or `verse` is none of `from`'s.
USHORT CarryVerse(const TRANSLATION& from, USHORT verse, const TRANSLATION& to);

// Whether slot sSlot shows the translation Sr's list was searched in (so its
// entries are that slot's verse numbers); also true when the list names no
// translation.
bool SlotShowsSearched(SHORT sSlot);
// The record of the translation the list was searched in, as it was at the
// search; nullptr when unknown.
const TRANSLATION* SearchedTranslation();

// Result entry usIndex of Sr's list as the translation of slot sSlot numbers
// it: the entry itself when that slot shows the translation searched, else
// the verse with the same book, chapter and verse number there. 0 where that
// translation lacks the verse, or for an index or slot out of range.
USHORT ResultVerseInSlot(USHORT usIndex, SHORT sSlot);

namespace search {
// The translation the last search ran in (its record as it was then), kept
// so that results can be carried into another translation's numbering.
void RememberSearchedTranslation(const TRANSLATION& tr);
void ForgetSearchedTranslation();
}  // namespace search
}  // namespace qv
