// The search windows as the other windows call them: the Search Concordance
// and Jump To dialogs and the results window; with them the engine's entry
// (MakeSearchList) and the result list in another translation's numbering.
#pragma once

#include <string>

#include "platform/core/pm.h"
#include "search/carry.h"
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

}  // namespace qv
