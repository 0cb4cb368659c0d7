// The font chooser and the Select a Font command: one font for every
// translation window, or the results window's list when no translation
// window is active.
#pragma once

#include "platform/core/pm.h"

inline constexpr PCSZ kFontDialogTitle = "Select a Font";
inline constexpr PCSZ kFontSample = "For God so loved the world,";

// Runs the font chooser owned by hwnd, starting at the family in
// szFontName (empty: the default) at 10 points. 0 after OK: szFontName
// holds "%d.%s" (point size, family; at most sMaxFontName characters, the
// family at most sMaxFontName - 1). 1 when the chooser could not be shown or
// was cancelled: szFontName is then empty.
SHORT fnSelectFont(HWND hwnd, CHAR* szFontName, SHORT sMaxFontName);

namespace qv {
// The results window's part of Select a Font: runs the chooser owned by
// hwnd and gives the chosen font to the results window's list box and
// entry field, keeps it as szSRFontname and posts WM_PRESPARAMCHANGED
// (PP_FONTNAMESIZE) to the results client. 0 when a font was applied; 1
// when there is no results window or nothing was chosen (nothing changes).
SHORT SelectResultsFont(HWND hwnd);
}  // namespace qv

namespace qv::transwin {
// Command 34 / tool bar 5012 of a translation client: with a translation
// window active, the chosen font becomes the shared translation font and
// timer 2 of the main window spreads it one slot a tick; otherwise it goes
// to the results window if there is one; otherwise nothing happens.
MRESULT OnSelectFont(HWND hwnd);
}  // namespace qv::transwin
