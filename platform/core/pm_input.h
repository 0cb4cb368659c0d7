// What the user does, as the core receives it. A screen backend calls these
// for real input; tests call the same functions to drive windows and dialogs
// headless. Each turns the input into the messages the old platform sent,
// posted to the queue (keys, clicks, commands) or sent where the platform
// sent them (control notifications during a user change, painting).
#pragma once

#include <string>

#include "platform/core/pm_types.h"

namespace pm {

class Surface;

// A menu or tool bar item was chosen: WM_COMMAND (or WM_SYSCOMMAND for a
// system menu item) with mp1 = id, mp2 = MPFROM2SHORT(CMDSRC_MENU, FALSE)
// posted to the menu's owner. Disabled items and unknown ids do nothing.
void InputMenuCommand(HWND hwndMenu, USHORT id);
// A menu (or one of its submenus, id) is about to open: WM_INITMENU
// (mp1 = id, mp2 = the menu) is sent to its owner first.
void InputMenuOpening(HWND hwndMenu, USHORT id);

// A key went down. The focus window's frame and the frames above it are
// asked in turn for an accelerator; a match posts its command to that frame.
// F1 alone then goes to the help instance serving the focus window, which
// shows that window's help (pm_help.h); without one it is a key like others.
// Otherwise WM_CHAR (mp1 = MPFROMSH2CH(fs, 1, 0), mp2 = MPFROM2SHORT(ch, vk))
// is posted to the focus window. ch is the character (0 for none), vk a VK_
// code with KC_VIRTUALKEY in fs.
void InputKey(USHORT fs, USHORT ch, USHORT vk);

// What the core makes of a key pressed while hwnd has the focus, for a
// backend whose own widgets would otherwise keep it. KeyIsAccelerator: a
// frame's accelerator table, from hwnd's frame up, turns it into a command
// (as InputKey would). KeyMovesDialogFocus: hwnd's dialog moves the focus
// with it: Tab and Shift+Tab (VK_TAB with KC_SHIFT, or VK_BACKTAB) go to
// the next or previous control in template order, a group of radio buttons
// being one stop entered at its checked button; Up/Left and Down/Right on a
// radio button go to the previous or next one of its group, going round,
// and check it when it is an auto radio button.
bool KeyIsAccelerator(HWND hwnd, USHORT fs, USHORT ch, USHORT vk);
bool KeyMovesDialogFocus(HWND hwnd, USHORT fs, USHORT vk);

// A mouse click at (x, y) in the window's coordinates (origin bottom left).
// button 1 or 2; kc holds KC_CTRL / KC_SHIFT. Posts WM_BUTTONnCLICK with
// mp1 = MPFROM2SHORT(x, y), mp2 = MPFROM2SHORT(0, kc), after giving the
// window the focus when it can take it.
void InputClick(HWND hwnd, LONG x, LONG y, int button, USHORT kc);

// A scroll bar was used: WM_VSCROLL / WM_HSCROLL to its owner. For
// SB_SLIDERTRACK and SB_SLIDERPOSITION the position is set first.
void InputScroll(HWND hwndScrollBar, USHORT command, USHORT position);

// A push button: WM_COMMAND (id, CMDSRC_PUSHBUTTON) to its owner. A check
// box or radio button: toggled or set (auto styles), then WM_CONTROL
// (id, BN_CLICKED) to the owner.
void InputButton(HWND hwndButton);
// The user selected (or, in a multiple-selection list, toggled) one item:
// the selection changes, then WM_CONTROL (id, LN_SELECT) to the owner. In a
// combo box CBN_LBSELECT, and its entry shows the item's text.
void InputListSelect(HWND hwndList, SHORT index, bool selected);
// Double click or Enter on a list item: WM_CONTROL (id, LN_ENTER).
void InputListEnter(HWND hwndList);
// The user edited the text of an entry field, combo box or multi-line edit:
// the text (cut to the limit) replaces the window text, then WM_CONTROL
// (id, EN_CHANGE / CBN_EFCHANGE / MLN_CHANGE). Typed into a spin button, the
// text is its new value: a decimal number within the limits, or one of the
// texts of SPBM_SETARRAY; the value is set and SPBN_CHANGE sent. A number
// out of the limits, or anything else, is refused: nothing changes.
void InputText(HWND hwndControl, const std::string& text);
// A spin button moved to value: WM_CONTROL (id, SPBN_CHANGE).
void InputSpin(HWND hwndSpin, LONG value);

// The user activated a frame (clicked into it, chose it): it becomes the
// active window and its client gets the focus.
void InputActivate(HWND hwndFrame);
// The user moved or resized a frame (old coordinates, relative to its
// parent): WinSetWindowPos with what changed.
void InputFramePos(HWND hwndFrame, LONG x, LONG y, LONG cx, LONG cy);
// The user asked to close a frame (close button, system menu): WM_SYSCOMMAND
// SC_CLOSE to the frame, which does nothing while that item is disabled.
void InputClose(HWND hwndFrame);

// Paints a window now on the backend's surface: sends WM_PAINT with the
// surface as what WinBeginPaint returns. The window is valid afterwards.
void PaintWindow(HWND hwnd, Surface& surface);
// Paints one item of a list box on the backend's surface: an owner-drawn
// list asks its owner (WM_DRAWITEM); otherwise, or when the owner leaves it,
// the item's text is drawn in the list's colours. rcl is the item's box.
void PaintListItem(HWND hwndList, SHORT index, Surface& surface, const RECTL& rcl, bool selected);
// The height of an owner-drawn list's items (WM_MEASUREITEM to the owner;
// 0 when the owner does not say).
LONG MeasureListItem(HWND hwndList);

}  // namespace pm
