// Seams between the core's own translation units: the window registry, the
// queue, the timers and the file table each own their state; the others reach
// it only through these calls. Not for use outside platform/core.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/pm_backend.h"
#include "platform/core/pm_gpi.h"
#include "platform/core/pm_menu.h"
#include "platform/core/pm_surface.h"
#include "platform/core/pm_types.h"

namespace pm::internal {

// ---- window registry (win_registry.cpp) --------------------------------------
// True for the desktop and every created window not yet fully destroyed.
bool WindowExists(HWND hwnd);
// True when hwnd is ancestor or a descendant of it.
bool IsSelfOrDescendant(HWND hwnd, HWND ancestor);
// The procedure a message to hwnd goes to (subclass included); nullptr if none.
PFNWP WindowProcOf(HWND hwnd);
// Removes every window without sending it anything and forgets user classes.
void ResetRegistry();

// ---- dialogs (win_dialog_place.cpp) ------------------------------------------
// Moves a dialog made on the desktop centred over the window that owns it,
// on the screen's available part.
void PlaceOverOwner(HWND dlg);

// ---- queue (win_queue.cpp) --------------------------------------------------
// Queues WM_TIMER for a timer; the queue tells the timers when it is taken out.
void PostTimerMessage(HWND hwnd, ULONG id, ULONG time);
// Drops the queued WM_TIMER of one timer.
void DropTimerMessage(HWND hwnd, ULONG id);
// Drops everything queued for hwnd except WM_QUIT, which stays as a queue message.
void DropMessagesFor(HWND hwnd);
void ResetQueue();

// ---- timers and clock (win_timers.cpp) --------------------------------------
// Called by the queue when a timer's WM_TIMER leaves it, so the timer may queue another.
void TimerMessageTaken(HWND hwnd, ULONG id);
// Earliest deadline of a timer that has no WM_TIMER waiting; false if there is none.
bool NextTimerDeadline(std::uint64_t* due_ms);
std::uint64_t NowMs64();
void StopTimersOf(HWND hwnd);
void ResetTimers();

// ---- backend (win_queue.cpp) --------------------------------------------------
Backend* CurrentBackend();

// ---- predefined classes' procedures ----------------------------------------------
// The menu control (win_menu.cpp).
MRESULT MenuWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
// The procedure of a predefined control class (win_controls*.cpp): buttons,
// statics, entry fields, list boxes, combo boxes, spin buttons, multi-line
// edits, scroll bars. WinDefWindowProc for any other name.
PFNWP ControlClassProc(const std::string& class_name);
// Cuts the text a control is about to keep as its window text to the
// control's limit (entry fields: EM_SETTEXTLIMIT, default 32; multi-line
// edits and combo boxes: their set limit). Other windows keep it whole.
// WinSetWindowText calls it on the text before storing it (win_entry.cpp).
void CutToTextLimit(HWND hwnd, std::string* text);
// The help instance window (win_help.cpp).
MRESULT HelpInstanceWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);
inline constexpr const char* kHelpInstanceClass = "#help";

// ---- painting (win_paint.cpp) ---------------------------------------------------------
// Marks the window (and with children, its descendants) as needing WM_PAINT.
void InvalidateTree(HWND hwnd, bool include_children);
// A presentation space of hwnd drawing on a borrowed surface (owner-drawn
// items, paint events); released with ReleaseSurfacePS.
HPS CreateSurfacePS(HWND hwnd, Surface* surface);
void ReleaseSurfacePS(HPS hps);
// Sends WM_PAINT to the first invalid visible window (matching the filter
// as WinGetMsg's); false when none is invalid.
bool PaintOneInvalid(HWND filter);
// The first invalid visible window (parents before children, siblings in
// z-order) inside filter (NULLHANDLE: anywhere); NULLHANDLE when none is.
HWND FirstInvalidWindow(HWND filter);
// True when the window or one of its descendants is invalid.
bool HasInvalid(HWND hwnd);
// Paints every invalid visible window inside filter (NULLHANDLE: anywhere),
// parents first; returns how many WM_PAINT were sent.
int PaintAllInvalid(HWND filter);
// Marks a window as painted: it needs no WM_PAINT until invalidated again.
void Validate(HWND hwnd);
void ResetPainting();
// The drawing state of a live presentation space, with the window's font in
// effect selected on its surface; nullptr for an unknown handle. Borrowed
// from the space registry until the space is released.
struct SpaceState {
  HWND hwnd = NULLHANDLE;
  Surface* surface = nullptr;  // owned by the space or borrowed from a paint event
  LONG color = CLR_DEFAULT;
  LONG back_color = CLR_BACKGROUND;
  LONG back_mix = BM_DEFAULT;
  std::string font;  // selected on the surface
};
SpaceState* FindSpace(HPS hps);
// The RGB of a colour used as a background: CLR_DEFAULT is the window colour.
ULONG BackgroundRgb(LONG clr);

// ---- menus, accelerators, help, clipboard, dialogs (their own files) ------------------
void ResetMenus();  // forgets loaded accelerator handles and icons, not templates
// A menu control under parent, owned by owner, holding items from the start
// (the backend learns of it with its items in place). NULLHANDLE on failure.
HWND CreateMenuControl(HWND parent, HWND owner, USHORT id,
                       const std::vector<pm::MenuItemState>& items);
// The items of a registered menu template; false when none has that id.
bool MenuTemplateItems(ULONG id, std::vector<pm::MenuItemState>* items);
void ResetAccelerators();  // loaded tables and frames' handles (win_accel.cpp)
// An icon handle that shows picture resource id; 0 when no picture has it.
HPOINTER LoadPictureIcon(ULONG id);
void ResetIcons();  // icon handles, the pointer and the switch list (win_icons.cpp)
// Gives a desktop window re-created by ResetRegistry the size set last (win_state.cpp).
void RestoreDesktopSize();
void ResetHelp();
// F1 pressed with the focus in `focus`: true when a help instance with a
// registered library serves that window and took the key (win_help.cpp).
bool HelpKey(HWND focus);
void ResetClipboard();
void ResetDialogs();  // dialog actions and the record of dialogs run

// ---- files (dos_files.cpp, dos_find.cpp) ------------------------------------
void CloseAllFiles();
void CloseAllFinds();
void ClearFileFaults();

// ---- memory (dos_memory.cpp) ------------------------------------------------
void ClearAllocationFault();

// ---- paths (dos_path.cpp) ------------------------------------------------------
// A caller's name in this file system's form: '\\' becomes '/', a leading "C:"
// (the one drive) is dropped. False for another drive letter.
bool NormalizePath(const char* name, std::string* out);
// Resolves an existing path, component by component case-insensitively where the
// exact name is absent. Returns NO_ERROR, ERROR_FILE_NOT_FOUND (last component
// missing) or ERROR_PATH_NOT_FOUND (a directory on the way missing).
[[nodiscard]] APIRET ResolveExisting(const std::string& path, std::string* resolved);
// Resolves the directory part of path as above and keeps the last component as
// given, for creating a new entry. NO_ERROR or ERROR_PATH_NOT_FOUND.
[[nodiscard]] APIRET ResolveForCreate(const std::string& path, std::string* resolved);
// The last component of a name, after either separator.
std::string BaseName(const std::string& name);
bool EqualsIgnoreCase(const std::string& a, const std::string& b);
// Maps an errno value of a failed file call to the base services' code.
APIRET ErrnoToApiret(int err, APIRET fallback);

}  // namespace pm::internal
