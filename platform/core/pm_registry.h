// The one window registry: every window's state, keyed by its handle. Shared by
// the windowing translation units of the core only.
//
// Pointers returned here are borrowed from the registry and become dangling as
// soon as a window procedure runs (it may destroy any window), so callers look
// a window up again after every message they send.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/pm_dlg.h"
#include "platform/core/pm_menu.h"
#include "platform/core/pm_types.h"

namespace pm::internal {

struct Window {
  HWND hwnd = NULLHANDLE;
  std::string class_name;
  PFNWP proc = nullptr;
  ULONG style = 0;
  ULONG id = 0;
  HWND parent = NULLHANDLE;
  HWND owner = NULLHANDLE;
  std::vector<HWND> children;  // z-order, topmost first
  std::string text;
  LONG x = 0, y = 0, cx = 0, cy = 0;
  bool shown = false;
  bool enabled = true;
  bool destroying = false;
  bool announced = false;               // the backend has been told of it
  std::vector<BYTE> words;              // cbWindowData bytes, at least 4
  std::map<LONG, void*> pointer_words;  // pointer views of words, see WinSetWindowPtr

  // Painting (win_paint.cpp): needs WM_PAINT.
  bool invalid = false;
  // Presentation parameters by id (win_presparam.cpp): the bytes as set.
  std::map<ULONG, std::vector<BYTE>> presparams;
  // A menu control's items (win_menu.cpp); empty for other windows.
  std::vector<pm::MenuItemState> menu_items;
  // A frame's accelerator table (win_accel.cpp) and icon.
  std::vector<ACCEL> accel;
  HPOINTER icon = 0;
  // A control's contents (win_controls.cpp).
  pm::ControlState control;
  // WinEnableWindowUpdate(FALSE) is in force; a change was held meanwhile.
  bool update_off = false;
  bool change_held = false;
  // A standard frame's table and icon loaded from its resources; they go
  // with the frame.
  HACCEL own_accel = 0;
  HPOINTER own_icon = 0;
  // A dialog (win_dialog.cpp).
  bool is_dialog = false;
  bool dismissed = false;
  ULONG dialog_result = 0;
};

// nullptr for a handle that is not a live window. HWND_DESKTOP is always live.
Window* FindWindow(HWND hwnd);

// Copies text into a caller's buffer of cch_max characters, terminated; returns
// the number of characters copied (0 when the buffer holds only the terminator).
LONG CopyText(const std::string& text, LONG cch_max, PSZ out);

// The focus window and the active top-level window; cleared when they die.
HWND& FocusHandle();
HWND& ActiveHandle();

// Default procedure of the predefined frame class.
MRESULT FrameWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2);

// Layout of the frame controls inside a frame, used by the frame's default
// procedure when the frame is sized.
void FormatFrame(HWND frame);

}  // namespace pm::internal
