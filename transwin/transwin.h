// The translation window: slots and lifecycle, showing a verse, layout and
// painting, navigation, commands and mouse input.
#pragma once

#include <string>

#include "platform/core/pm.h"
#include "resources/messages.h"
#include "shell/saveapp.h"
#include "textstore/state.h"
#include "transwin/instep.h"

inline constexpr PCSZ kTranslationClass = "BIBLE_TRANSLATION";
inline constexpr PCSZ kSliderClass = "SLIDER";

inline constexpr USHORT kNoMark = 0xFFFF;
inline constexpr USHORT kNoItem = 0xFFFF;

// ---- the translation windows' part of the reader's state -------------------------
namespace qv {

struct TranswinState {
  SHORT sWindowOffset = -1;  // slot being created, -1 none
  BOOL fTransActive = TRUE;  // a translation frame is the active window
  PFNWP oldTransFrameProc = nullptr;
  HPOINTER hptrIcon = 0;

  // Display state shared by all translation windows.
  SHORT cxCaps = 0;
  SHORT cyChar = 0;
  BOOL fFirstTime = TRUE;
  BOOL fPartialPaint = FALSE;
  USHORT usItemSelected = kNoItem;
  USHORT usOldItemSelected = kNoItem;
  BOOL fUpdateMarkers = FALSE;
  USHORT usVersesPainted = 0;
  USHORT usChapterNumber = 0;
  // Click flags shared by all translation windows.
  BOOL fDblClick = FALSE;
  BOOL fCtrlMouse1 = FALSE;

  // Per slot: the verse of the last layout that succeeded (0: none yet).
  USHORT last_shown[kNumSlots]{};
  // Per slot: the window's picture is out of date as a whole (RequestFullPaint).
  bool full_paint_due[kNumSlots] = {true, true, true};
  // Slots whose window was made from a saved window of the last run; they
  // hand their saved entry on if they fail before using it.
  bool restored_slot[kNumSlots]{};
  // The saved entry each restored slot was made from, as the state file held it.
  SavedWindow restored_entry[kNumSlots]{};
  // Why slot k's window cannot be opened; told once its half-made frame is gone.
  std::string open_fault[kNumSlots];
  // The windows kept in step (Navigate's setting).
  transwin::InStep in_step;
};

inline TranswinState& Transwin() {
  return CurrentPart<TranswinState>::Get();
}

}  // namespace qv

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
