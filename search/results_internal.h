// The search results window's module state and handlers, shared by its
// source files: results_window.cpp (creation, the window procedures,
// commands, saving), results_page.cpp (pages, rows, going to a result) and
// results_place.cpp (sizing limits and first placement).
#pragma once

#include "platform/core/pm.h"
#include "textstore/records.h"

namespace qv::results {

inline constexpr SHORT kPageRows = 1000;
inline constexpr SHORT kHalfPage = 500;
inline constexpr int kRowChars = 11;      // the reference is shown cut or padded to this
inline constexpr LONG kOpenRight = 1000;  // right edge while measuring a word
inline constexpr int kFontChars = 49;     // SaveApp.szSRFontname less its terminator

// ---- results_page.cpp --------------------------------------------------------------
// The client of the active translation window; NULLHANDLE when no slot is active.
HWND ActiveClient();
// Result entry i as the active translation numbers it (0: it lacks the verse).
USHORT EntryVerse(USHORT i);
// The row text of verse v in the active translation: "%s %2d:%d " of the
// book's short name, the chapter and the verse.
void FormatRowText(USHORT v, CHAR* text, size_t size);
MRESULT OnFillList(HWND hwnd);
// "%u verses found" of the result list ("1 verse found").
void FormatVerseCount(USHORT verses, CHAR* text, size_t size);
// Selects the first row whose verse is at or after the active window's
// current verse, keeping its index in Sr.usCurrIndexInList.
void SelectCurrentRow(HWND hwnd);
MRESULT OnMeasureItem(HWND hwnd);
MRESULT OnDrawItem(HWND hwnd, OWNERITEM* item);
MRESULT OnGotoSelection(HWND hwnd);
void OnPrev(HWND hwnd);
void OnMore(HWND hwnd);
// The list box's row height in its own font.
LONG ListRowHeight(HWND list);

// ---- results_place.cpp -------------------------------------------------------------
// The room a results frame has: the main client's size, no larger than the
// screen's available area.
struct Size {
  LONG cx, cy;
};
Size Room();
struct Limits {
  Size min, max;
};
Limits TrackLimits();
// Where the frame opens: the saved rectangle (main client coordinates),
// sized within the limits and moved into the room; without one (xRight not
// above 0), the default place scaled from a 640 x 480 screen to the room.
SWP FirstPlacement(RECTL saved);
// The frame's size brought within the limits; true when it had to change.
bool ClampToLimits(LONG* cx, LONG* cy);

}  // namespace qv::results
