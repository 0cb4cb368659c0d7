// Seams between the core's own translation units: the window registry, the
// queue, the timers and the file table each own their state; the others reach
// it only through these calls. Not for use outside platform/core.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/pm_backend.h"
#include "platform/core/pm_gpi.h"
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
void ResetPainting();

// ---- menus, accelerators, help, clipboard, dialogs (their own files) ------------------
void ResetMenus();      // forgets loaded accelerator handles and icons, not templates
void ResetHelp();
void ResetClipboard();
void ResetDialogs();    // dialog actions and the record of dialogs run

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
