// The translation window's message handlers, shared by its source files.
// fnTranslationWndProc (lifecycle.cpp) switches over the messages and calls
// one of these for each; every handler receives the client window.
#pragma once

#include <string>
#include <string_view>

#include "platform/core/pm.h"
#include "textstore/state.h"
#include "transwin/layout.h"

namespace qv::transwin {

// Default frame place of slot k: x = y = kDefaultStep * k + kDefaultOrigin.
inline constexpr LONG kDefaultOrigin = 2;
inline constexpr LONG kDefaultStep = 20;
inline constexpr LONG kDefaultCx = 312;
inline constexpr LONG kDefaultCy = 230;

// The slot kept by the client's frame (the own rule), -1 for none.
SHORT SlotOf(HWND hwnd);
// Shows verse v: usCurrVerse = v, UM_SHOWVERSE posted to the client.
void ShowVerse(HWND hwnd, SHORT k, USHORT v);
// Whether slot k's record holds the place of its usCurrVerse as UM_SHOWVERSE
// found it (usCurrVerseChapter, CurrVerseInfo): true unless the verse was
// set since without a UM_SHOWVERSE, so that converting it would find the same.
bool PlaceIsCurrent(SHORT k);

// A running window could not show a verse (what: the fault, for the
// message). When it has shown one before, it says so and goes back to the
// verse it showed; otherwise it is closed through UM_INITFAILED, and the
// result is true.
bool ShowFailed(HWND hwnd, SHORT k, const char* what);
// The slot's next paint is a full one, whatever a click asks for before
// it (a new layout, a resize, a font change); FullPaintDue tells, and the
// full paint clears it. A slot outside 0..2 is ignored.
void RequestFullPaint(SHORT k);
bool FullPaintDue(SHORT k);
// The verse the slot last laid out successfully; 0 when it never showed one.
USHORT LastShownVerse(SHORT k);
void SetLastShownVerse(SHORT k, USHORT verse);

// ---- lifecycle.cpp -------------------------------------------------------------
MRESULT OnCreate(HWND hwnd);
MRESULT OnStartup(HWND hwnd);
MRESULT OnLoadIndices(HWND hwnd);
MRESULT OnInitFailed(HWND hwnd);
MRESULT OnActivate(HWND hwnd, MPARAM mp1, MPARAM mp2);
MRESULT OnHelpError(HWND hwnd, MPARAM mp1, MPARAM mp2);
MRESULT OnSetFocus(HWND hwnd, MPARAM mp1, MPARAM mp2);
MRESULT OnSize(HWND hwnd);
MRESULT OnPresParamChanged(HWND hwnd, MPARAM mp1, MPARAM mp2);
MRESULT OnResetFont(HWND hwnd);

// ---- display.cpp ---------------------------------------------------------------
MRESULT OnShowVerse(HWND hwnd, USHORT verse, ULONG how);
MRESULT OnSetCurrVerse(HWND hwnd);
MRESULT OnBuildDisplay(HWND hwnd);
MRESULT OnPaint(HWND hwnd);

// ---- navigation.cpp ------------------------------------------------------------
MRESULT OnCommand(HWND hwnd, MPARAM mp1, MPARAM mp2);
MRESULT OnPageDown(HWND hwnd);
MRESULT OnPageUp(HWND hwnd);
MRESULT OnShowResults(HWND hwnd);
MRESULT OnVScroll(HWND hwnd, MPARAM mp1, MPARAM mp2);
MRESULT OnClick(HWND hwnd, MPARAM mp1, MPARAM mp2, bool button2);
MRESULT OnInitMenu(HWND hwnd, MPARAM mp1, MPARAM mp2);
MRESULT OnReset(HWND hwnd);

}  // namespace qv::transwin
