// Translation windows kept in step: while the program's setting is on,
// every other open translation window follows the one the user moves to
// the same reference.
#pragma once

#include "platform/core/pm.h"
#include "textstore/state.h"

namespace qv::transwin {

// The whole state of keeping the windows in step, a member of the
// translation windows' part of the reader's state (WindowsInStep): the
// setting, and the slots whose show under way follows another window's move
// (such a show takes no focus and moves no one else).
struct InStep {
  bool on = false;
  bool following[kNumSlots] = {};
  // The verse a window being opened in the slot is to show (OpeningVerse,
  // taken while the window that was active still is); 0 none.
  USHORT opening[kNumSlots] = {};
};
InStep& WindowsInStep();

// The verse of translation `to` that a window of it shows when a window of
// `from` moves to `verse`: the same reference (CarryVerse); where `to` lacks
// it, the nearest verse before it in `from` that `to` has. 0 when `to` has
// none of the verses up to `verse` (the follower then stays where it is).
USHORT FollowVerse(const TRANSLATION& from, USHORT verse, const TRANSLATION& to);

// Slot k has moved to its usCurrVerse at the user's asking. While the
// setting is on, k becomes the active window and every other shown
// translation window is sent the verse FollowVerse gives it, as a follow.
void LeadOthers(SHORT k);

// The verse a window newly opened in slot k shows while the setting is on:
// the active window's reference as FollowVerse gives it; 0 when the setting
// is off, no other window is active, or the translation has none of it (the
// window then opens where it would have). Asked before slot k becomes the
// active one.
USHORT OpeningVerse(SHORT k);

// Menu command IDM_KEEPINSTEP: the setting turned over, and every window's
// menu told (UM_RESET).
void ToggleWindowsInStep(HWND hwnd);
// Checks (or clears) the item in a translation window's menu as the
// setting is.
void ShowInStepCheck(HWND menu);

}  // namespace qv::transwin
