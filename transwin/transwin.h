// The translation window: slots and lifecycle, showing a verse, layout and
// painting, navigation, commands and mouse input.
#pragma once

#include "platform/core/pm.h"
#include "resources/messages.h"
#include "textstore/state.h"

inline constexpr PCSZ kTranslationClass = "BIBLE_TRANSLATION";
inline constexpr PCSZ kSliderClass = "SLIDER";

inline constexpr USHORT kNoMark = 0xFFFF;
inline constexpr USHORT kNoItem = 0xFFFF;

// ---- globals of the translation window ---------------------------------------------
extern SHORT sWindowOffset;  // slot being created, -1 none
extern BOOL fTransActive;    // a translation frame is the active window
extern PFNWP oldTransFrameProc;
extern HPOINTER hptrIcon;

// Display state shared by all translation windows.
extern SHORT cxCaps;
extern SHORT cyChar;
extern BOOL fFirstTime;
extern BOOL fPartialPaint;
extern USHORT usItemSelected;
extern USHORT usOldItemSelected;
extern BOOL fUpdateMarkers;
extern USHORT usVersesPainted;
extern USHORT usChapterNumber;
// Click flags shared by all translation windows.
extern BOOL fDblClick;
extern BOOL fCtrlMouse1;

// ---- lifecycle ------------------------------------------------------------------------
// Opens a translation window in the lowest free slot under hwnd (the main
// client). 0 when a window was made or a message shown, -1 when the frame
// could not be created.
SHORT fnCreateWn(HWND hwnd);
MRESULT fnTranslationWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT TransFrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT fnSliderWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// ---- layout and highlight tests ----------------------------------------------------------
SHORT fnBuildDisplayArray(HWND hwnd, UCHAR bBook, UCHAR bChapter, USHORT usVerse);
BOOL fnVerseInSearchList(HWND hwnd, UCHAR bBook, UCHAR bChapter, USHORT usVerse);

namespace qv {
// Zeroes the translation window's globals and display state, for tests.
void ResetTranswinState();
}  // namespace qv
