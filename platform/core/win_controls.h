// Shared by the predefined controls' translation units (win_controls*.cpp,
// win_buttons.cpp, win_listbox.cpp, win_entry.cpp, win_spin.cpp,
// win_scrollbar.cpp, win_control_input.cpp, win_dialog.cpp,
// win_dialog_focus.cpp). Private to platform/core.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/pm_dlg.h"
#include "platform/core/pm_registry.h"
#include "platform/core/pm_types.h"

namespace pm::internal {

// The class procedures.
MRESULT ButtonWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT StaticWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT EntryFieldWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT MleWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT ListBoxWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT ComboBoxWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT SpinButtonWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT ScrollBarWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT SliderWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// What every control does with a message it has no use for: keys go on to
// the owner (a dialog handles Enter and Esc), the rest to WinDefWindowProc.
MRESULT ControlDefProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// The control's state, borrowed from the registry (see pm_registry.h:
// dangling after any message is sent). nullptr for a window that is gone.
ControlState* ControlOf(HWND hwnd);
// Tells the backend the contents changed, if it knows the window.
void AnnounceControlChange(HWND hwnd);
// WM_CONTROL (MPFROM2SHORT(id, code), hwnd) sent to the owner.
MRESULT NotifyOwner(HWND hwnd, USHORT code);

// A signed 16-bit result as the old platform returned it: sign-extended, so
// that both a SHORT and a LONG view of it read the same value.
inline MRESULT ShortResult(LONG value) {
  return static_cast<MRESULT>(static_cast<std::intptr_t>(static_cast<SHORT>(value)));
}
inline SHORT ShortParam(MPARAM mp) {
  return static_cast<SHORT>(SHORT1FROMMP(mp));
}

bool IsClass(const Window& w, PCSZ cls);
bool IsPushButton(const Window& w);
bool IsRadioButton(const Window& w);
bool IsCheckBox(const Window& w);
// A window the user can reach: it and every ancestor enabled and shown.
bool TakesInput(HWND hwnd);

// The most characters an entry field (or MLE, combo box) keeps; 0 = no limit.
size_t TextLimitOf(const Window& w);

// ---- buttons (win_buttons.cpp) ------------------------------------------------
// The state change of a user's click on a check box or radio button: auto
// styles toggle or check themselves (an auto radio button clears the rest of
// its group); the others wait for their owner.
void ClickCheckState(HWND hwnd);

// ---- entry fields (win_entry.cpp), also the entry of a combo box -------------
// Answers EM_ messages; false for any other message.
bool HandleEntryMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT* result);

// ---- list contents (win_listbox.cpp), for list boxes and combo boxes ---------
// Answers LM_ messages; false for any other message.
bool HandleListMessage(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2, MRESULT* result);
// Selects or deselects one item (LIT_NONE with select false: all); a single
// selection list deselects the others, and a combo box's entry shows the
// item selected. False for an invalid index (nothing changes); *changed
// tells whether any item's state changed.
bool SetListSelection(HWND hwnd, SHORT index, bool select, bool* changed);
// The code a list's owner is told a selection with: LN_SELECT, CBN_LBSELECT.
USHORT SelectNotice(const Window& w);

// ---- spin buttons (win_spin.cpp) ---------------------------------------------
// The value typed text stands for: a number within the limits, or the index
// of an equal text of the array. False for anything else.
bool SpinValueFromText(HWND hwnd, const std::string& text, LONG* value);

// ---- dialogs (win_dialog.cpp) -----------------------------------------------
// The dialog a control is on (its nearest ancestor that is a dialog), or NULLHANDLE.
HWND DialogOf(HWND hwnd);
// The dialog's default push button, or NULLHANDLE.
HWND DefaultButtonOf(HWND hwnd_dlg);

// ---- dialog focus (win_dialog_focus.cpp) ------------------------------------
// Statics and sliders (read-only) never take the focus; other controls do while enabled and shown.
bool CanTakeFocus(HWND hwnd);
// Moves the dialog's focus for a key that moves it (pm::KeyMovesDialogFocus);
// false, doing nothing, for any other key.
bool MoveDialogFocus(HWND dlg, USHORT fs, USHORT vk);

}  // namespace pm::internal
