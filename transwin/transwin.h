// The translation window: slots and lifecycle, showing a verse, layout and
// painting, navigation, commands and mouse input.
#pragma once

#include "platform/core/pm.h"
#include "shell/messages.h"
#include "textstore/state.h"

inline constexpr PCSZ kTranslationClass = "BIBLE_TRANSLATION";
inline constexpr PCSZ kSliderClass = "SLIDER";

// Private messages of a translation window (posted or sent to itself).
inline constexpr ULONG WM_STARTUP = WM_USER;
inline constexpr ULONG UM_LOADINDICES = WM_USER + 1;
inline constexpr ULONG UM_SETCURRVERSE = WM_USER + 2;
inline constexpr ULONG UM_BUILDDISPLAY = WM_USER + 3;
inline constexpr ULONG UM_PAGEDOWN = WM_USER + 4;
inline constexpr ULONG UM_PAGEUP = WM_USER + 5;
inline constexpr ULONG UM_SHOWRESULTS = WM_USER + 7;
inline constexpr ULONG UM_INITFAILED = WM_USER + 8;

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
