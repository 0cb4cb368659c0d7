// The search windows as the other windows call them: the Search Concordance
// and Jump To dialogs, the results window and the search engine.
#pragma once

#include <string>

#include "platform/core/pm.h"
#include "search/engine.h"  // MakeSearchList
#include "textstore/records.h"
#include "textstore/state.h"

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

// The search windows' part of the reader's state.
struct SearchWindowsState {
  // The results window (zero until it is made).
  SHORT sStartOffset = 0;      // index in the result list of the first row shown
  SHORT sEndOffset = 0;        // index one past the last entry of the page
  USHORT usOldCurrVerse = 0;   // active window's verse before the last Prev / More; 0 none
  LONG cxCaps = 0;             // the client font's em increment
  LONG cyChar = 0;             // the client font's maximum baseline extent
  HWND hwndList = NULLHANDLE;  // the client made by fnSelectFromList
  PFNWP pFrameProc = nullptr;  // the frame class's procedure, under the subclass
  // The reference column: as wide as the widest reference of the page (cut to
  // the row's characters, its trailing blanks left out) in the font the rows
  // are drawn in, and a blank, so that an excerpt never runs into a reference.
  // Measured again for each page and each font.
  struct Column {
    ULONG page = 0;
    std::string font;
    LONG width = 0;
  };
  Column column;
  ULONG page_filled = 0;  // counts the pages filled

  // The Search Concordance dialog: the check boxes' states and the book
  // abbreviations last put into From and To, kept while the dialog is open.
  USHORT usOldTest = 0;
  USHORT usNewTest = 0;
  CHAR szFrom[10]{};
  CHAR szTo[10]{};
  HWND hwndFrom = NULLHANDLE;
  HWND hwndTo = NULLHANDLE;
  // The From and To fields' own procedures, under the focus watch.
  PFNWP pfnFromProc = nullptr;
  PFNWP pfnToProc = nullptr;
};

inline SearchWindowsState& SearchWindows() {
  return CurrentPart<SearchWindowsState>::Get();
}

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
