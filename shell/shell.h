// The application shell as every window uses it: its globals, help, menu
// item states, frame placement, the state refresh broadcast and releasing a
// slot. The main window and the program's start and end, above every other
// window, are declared in shell/program.h.
#pragma once

#include <string>

#include "platform/core/pm.h"
#include "shell/messages.h"
#include "textstore/state.h"

// ---- the shell's part of the reader's state -------------------------------------------
namespace qv {

struct ShellState {
  HAB hab = 0;
  HWND hwndMainFrame = NULLHANDLE;
  HWND hwndMainClient = NULLHANDLE;
  HWND hwndMenuBar = NULLHANDLE;  // menu 4000, below the tool bar
  HWND hwndToolBar = NULLHANDLE;  // menu 5000, the frame's FID_MENU
  PFNWP pfnwpOldFrameProc = nullptr;
  SHORT sNumActiveWindows = 0;
  SHORT sTemp = 0;          // slot timer 2 treats next
  PVOID pFolder = nullptr;  // the folder block, 1001 entries of 18 bytes
  LONG lFolderSize = 0;
  HWND hwndFolder = NULLHANDLE;  // the folder dialog while it is open
  HMQ hmq = 0;
  HSWITCH hswitch = 0;
  SHORT sTimerCount = 0;  // slot at which timer 1 resumes its scan

  // One help instance for the program.
  HWND hwndHelpInstance = NULLHANDLE;  // 0 = none
  BOOL fHelpEnabled = FALSE;           // the last HelpCreate succeeded
  // What the current instance was last told. Forgotten with the instance, so
  // that a new instance is always given its table, title and window.
  HWND hwndAssociated = NULLHANDLE;
  HMODULE hmodAssociated = 0;
  USHORT usAssociatedTable = 0;
  CHAR szAssociatedWindowTitle[80]{};
  HELPINIT helpinit{};
};

inline ShellState& Shell() {
  return CurrentPart<ShellState>::Get();
}

}  // namespace qv

// ---- window management ---------------------------------------------------------------
// The main frame's subclass: the text menu bar as one more frame control,
// below the tool bar.
MRESULT NewFrameProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// Posts UM_RESET to the main client, every open translation client, the
// results client and the folder dialog. Returns 0.
SHORT SendResetMsg(HWND hwnd);
// Releases a translation slot (the file set only when no other slot shows
// the same translation). Returns 0.
SHORT fnFreeWin(SHORT sOffset);

// ---- help (one help instance for the program) ---------------------------------------
inline constexpr const char* kHelpLibrary = "QUORVELA.HLP";
inline constexpr const char* kHelpWindowTitle = "Help for QUORVELA.EXE";
SHORT HelpCreate(SHORT h, HWND hwnd, HMODULE hmod, USHORT usTableId, PCSZ pszHelpLibraryName,
                 PCSZ pszHelpWindowTitle);
SHORT HelpDestroy(SHORT h);
SHORT HelpAssociate(SHORT h, HWND hwnd, HMODULE hmod, USHORT usTableId, PCSZ pszHelpWindowTitle);
SHORT HelpActivate(SHORT h, HWND hwnd, BOOL fActivate);
SHORT HelpUsingHelp(SHORT h);
SHORT HelpGeneral(SHORT h);
SHORT HelpKeys(SHORT h);
SHORT HelpIndex(SHORT h);
// The tool bar's "?" button (5013): the library's general page.
SHORT HelpGeneralPage(SHORT h);
// The create/associate/activate sequence every participating window runs on
// WM_ACTIVATE (h names the caller).
void HelpOnActivate(SHORT h, HWND hwnd, BOOL fActivate);
// A window's whole WM_ACTIVATE: HelpOnActivate as h for the activation mp1
// gives, then the default window procedure's answer.
MRESULT HelpOnActivateMsg(SHORT h, HWND hwnd, MPARAM mp1, MPARAM mp2);
// "HM_ERROR = <code>", the code in capital hexadecimal without leading zeros.
std::string HelpErrorText(ULONG code);
// How a window or dialog notes an HM_ERROR it is sent: HelpErrorText of mp1
// in the error log, under the caller's module name and source line.
void LogHelpError(MPARAM mp1, PCSZ module, int line);

// ---- menu item states ----------------------------------------------------------------
// Sets (disabled) or clears MIA_DISABLED of item id of a menu.
void SetMenuItemDisabled(HWND menu, USHORT id, bool disabled);
// Disables Close in a frame's system menu: the window ends through its own
// commands, never from the system menu.
void DisableSystemClose(HWND frame);

namespace qv {
// Frames' places in the old coordinates (origin bottom left), relative to
// the area they lie in. Rectangles are taken by value: callers pass
// SaveApp's packed fields.
struct FramePlace {
  LONG x, y, cx, cy;
};
struct Extent {
  LONG cx, cy;
};
// Where the main frame opens on the available part of the screen (its
// origin and size): the saved rectangle (all zero = none saved) with its
// size kept between 320 x 240 (or the available size, when smaller) and the
// available size, moved wholly onto the available part. With nothing saved:
// two thirds of the available size (at least 320 x 240), centred on it.
FramePlace PlaceMainFrame(RECTL saved, RECTL available);
// A frame made usable in an area of area.cx x area.cy: its size at least
// `minimum` and, as far as the minimum allows, at most the area; then moved
// so that it lies in the area, or, where it is larger, so that its top left
// corner is the area's (its title bar stays in view). An inside-out
// rectangle takes the minimum size at its left and bottom edges.
FramePlace FitFrame(RECTL rcl, Extent area, Extent minimum);
// A place the old 640 x 480 screen gave a frame, in the same proportions of
// an area of today's size.
FramePlace ScaleFromOldScreen(FramePlace old, Extent area);
// Where a new frame opens in an area of today's size from the default place
// the old screen gave it: its offsets and its size in the same proportions
// (the size at least `minimum`), the offsets taken from the area's top left
// corner (the old screen took them from its bottom left, which left new
// frames at the bottom of a tall area); in the area's old coordinates.
FramePlace DefaultPlaceUnderTop(FramePlace old, Extent area, Extent minimum);
// The size of child frame `frame` (a frame inside another window) around a
// client of `client`: its borders, its title row, its menu bar and its
// vertical scroll bar, as far as it has them.
Extent ChildFrameAround(HWND frame, Extent client);
// Keeps the child frames of the main client where they were relative to its
// top left corner when its height changes from old_cy to new_cy: each moves
// up or down by the change (the main client's WM_SIZE), and so do the
// places the saved state keeps for windows still to open.
void KeepChildrenAtTop(HWND client, LONG old_cy, LONG new_cy);
// Moves the places of windows still to open (the saved translation windows
// not restored yet, and the results window while it does not exist) up by
// `change`: the main client has grown by that much since they were taken.
void ShiftSavedPlaces(LONG change);
}  // namespace qv
