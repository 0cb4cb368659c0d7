// Menus, accelerator tables, keyboard and mouse messages, icons and the
// switch list. Menu and accelerator resources are data registered at start
// (resources/), loaded by id as the old platform loaded them from the program.
// The core keeps every item's text, style and attributes; a backend renders
// them and reports what the user chooses through pm_input.h.
#pragma once

#include <string>
#include <vector>

#include "platform/core/pm_types.h"

// ---- messages ------------------------------------------------------------------
inline constexpr ULONG WM_MOUSEMOVE = 0x0070;
inline constexpr ULONG WM_BUTTON2DOWN = 0x0074;
inline constexpr ULONG WM_BUTTON2UP = 0x0075;
inline constexpr ULONG WM_BUTTON1CLICK = 0x0412;
inline constexpr ULONG WM_BUTTON2CLICK = 0x0415;
inline constexpr ULONG WM_MENUSELECT = 0x0034;
inline constexpr ULONG WM_MENUEND = 0x0035;
inline constexpr ULONG WM_QUERYFRAMECTLCOUNT = 0x0059;
inline constexpr ULONG WM_FORMATFRAME = 0x0045;  // mp1 = SWP array, mp2 = the frame's RECTL*

// Frame style of a frame with a sizing border (WinCreateStdWindow sets it
// for FCF_SIZEBORDER); the border is FrameMetrics::border wide.
inline constexpr ULONG FS_SIZEBORDER = 0x00000008u;

// WM_COMMAND mp2 low word: where the command came from.
inline constexpr USHORT CMDSRC_PUSHBUTTON = 1;
inline constexpr USHORT CMDSRC_MENU = 2;
inline constexpr USHORT CMDSRC_ACCELERATOR = 3;
inline constexpr USHORT CMDSRC_OTHER = 0;

// ---- keyboard ------------------------------------------------------------------
// WM_CHAR: mp1 low word = KC_ flags, mp2 = MPFROM2SHORT(character, virtual key).
inline constexpr USHORT KC_CHAR = 0x0001;
inline constexpr USHORT KC_VIRTUALKEY = 0x0002;
inline constexpr USHORT KC_SCANCODE = 0x0004;
inline constexpr USHORT KC_SHIFT = 0x0008;
inline constexpr USHORT KC_CTRL = 0x0010;
inline constexpr USHORT KC_ALT = 0x0020;
inline constexpr USHORT KC_KEYUP = 0x0040;

// WM_CHAR's mp1: the KC_ flags, the repeat count and the scan code.
inline constexpr MPARAM MPFROMSH2CH(USHORT s, UCHAR uch1, UCHAR uch2) {
  return static_cast<MPARAM>(static_cast<ULONG>(s) | (static_cast<ULONG>(uch1) << 16) |
                             (static_cast<ULONG>(uch2) << 24));
}

inline constexpr USHORT VK_BACKSPACE = 0x05;
inline constexpr USHORT VK_TAB = 0x06;
inline constexpr USHORT VK_BACKTAB = 0x07;
inline constexpr USHORT VK_NEWLINE = 0x08;
inline constexpr USHORT VK_SHIFT = 0x09;
inline constexpr USHORT VK_CTRL = 0x0A;
inline constexpr USHORT VK_ALT = 0x0B;
inline constexpr USHORT VK_ESC = 0x0F;
inline constexpr USHORT VK_SPACE = 0x10;
inline constexpr USHORT VK_PAGEUP = 0x11;
inline constexpr USHORT VK_PAGEDOWN = 0x12;
inline constexpr USHORT VK_END = 0x13;
inline constexpr USHORT VK_HOME = 0x14;
inline constexpr USHORT VK_LEFT = 0x15;
inline constexpr USHORT VK_UP = 0x16;
inline constexpr USHORT VK_RIGHT = 0x17;
inline constexpr USHORT VK_DOWN = 0x18;
inline constexpr USHORT VK_INSERT = 0x1A;
inline constexpr USHORT VK_DELETE = 0x1B;
inline constexpr USHORT VK_ENTER = 0x1E;
inline constexpr USHORT VK_F1 = 0x20;
inline constexpr USHORT VK_F2 = 0x21;
inline constexpr USHORT VK_F3 = 0x22;

// ---- accelerator tables ---------------------------------------------------------
inline constexpr USHORT AF_CHAR = 0x0001;        // key is a character (letters match either case)
inline constexpr USHORT AF_VIRTUALKEY = 0x0002;  // key is a VK_ code
inline constexpr USHORT AF_SHIFT = 0x0008;
inline constexpr USHORT AF_CONTROL = 0x0010;
inline constexpr USHORT AF_ALT = 0x0020;
inline constexpr USHORT AF_SYSCOMMAND = 0x0100;  // WM_SYSCOMMAND instead of WM_COMMAND
inline constexpr USHORT AF_HELP = 0x0200;        // WM_HELP instead of WM_COMMAND

struct ACCEL {
  USHORT fs;
  USHORT key;
  USHORT cmd;
};

// Loads a registered table; 0 when none has that id.
HACCEL WinLoadAccelTable(HAB hab, HMODULE hmod, ULONG idAccelTable);
// Makes the table the frame's (NULLHANDLE removes it).
BOOL WinSetAccelTable(HAB hab, HACCEL haccel, HWND hwndFrame);
HACCEL WinQueryAccelTable(HAB hab, HWND hwndFrame);
// Releases a loaded table; a frame it was set on keeps its own copy.
BOOL WinDestroyAccelTable(HACCEL haccel);
// A WM_CHAR in *pqmsg that matches the table becomes WM_COMMAND (or
// WM_SYSCOMMAND / WM_HELP) for hwnd, mp1 = cmd, mp2 = MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE).
BOOL WinTranslateAccel(HAB hab, HWND hwnd, HACCEL haccel, QMSG* pqmsg);

// ---- menus ----------------------------------------------------------------------
inline constexpr ULONG MIS_TEXT = 0x0001;
inline constexpr ULONG MIS_BITMAP = 0x0002;  // a picture button: the tool bar
inline constexpr ULONG MIS_SEPARATOR = 0x0004;
inline constexpr ULONG MIS_SUBMENU = 0x0010;
inline constexpr ULONG MIS_BUTTONSEPARATOR = 0x0200;  // set apart at the right end of a bar
inline constexpr ULONG MIS_BREAK = 0x0400;

inline constexpr ULONG MIA_NODISMISS = 0x0020;
inline constexpr ULONG MIA_CHECKED = 0x2000;
inline constexpr ULONG MIA_DISABLED = 0x4000;
inline constexpr ULONG MIA_HILITED = 0x8000;

// Menu control messages. Ids are 16-bit; "include submenus" searches the
// whole tree. Attribute messages: mp1 = MPFROM2SHORT(id, fIncludeSubmenus),
// mp2 = MPFROM2SHORT(mask, value) (MM_SETITEMATTR) or mask (MM_QUERYITEMATTR).
inline constexpr ULONG MM_INSERTITEM =
    0x0180;  // mp1 = const MENUITEM*, mp2 = text; returns position
inline constexpr ULONG MM_DELETEITEM = 0x0181;  // mp1 = MPFROM2SHORT(id, fIncludeSubmenus)
inline constexpr ULONG MM_QUERYITEM = 0x0182;   // mp1 = MPFROM2SHORT(id, fIncl), mp2 = MENUITEM*
inline constexpr ULONG MM_QUERYITEMCOUNT = 0x0184;
inline constexpr ULONG MM_QUERYITEMTEXT = 0x018B;  // mp1 = MPFROM2SHORT(id, cch), mp2 = buffer
inline constexpr ULONG MM_QUERYITEMTEXTLENGTH = 0x018C;
inline constexpr ULONG MM_SETITEMTEXT = 0x018E;  // mp1 = id, mp2 = text
inline constexpr ULONG MM_ITEMIDFROMPOSITION = 0x0190;
inline constexpr ULONG MM_QUERYITEMATTR = 0x0191;
inline constexpr ULONG MM_SETITEMATTR = 0x0192;
inline constexpr ULONG MM_ISITEMVALID = 0x0193;  // TRUE: exists, it and its submenus enabled
// WM_ADJUSTWINDOWPOS to a menu (mp1 = SWP*): sets cy to the menu's height
// for cx (a tool bar of MIS_BITMAP items is taller) and returns that height.

inline constexpr SHORT MIT_END = -1;
inline constexpr SHORT MIT_ERROR = -1;
inline constexpr SHORT MIT_NONE = -1;

struct MENUITEM {
  SHORT iPosition;
  USHORT afStyle;
  USHORT afAttribute;
  USHORT id;
  HWND hwndSubMenu;  // always NULLHANDLE here: submenus live inside their menu
  ULONG hItem;
};

// System menu items of a frame's FID_SYSMENU; WM_SYSCOMMAND mp1 = the item.
inline constexpr USHORT SC_SIZE = 0x8000;
inline constexpr USHORT SC_MOVE = 0x8001;
inline constexpr USHORT SC_MINIMIZE = 0x8002;
inline constexpr USHORT SC_MAXIMIZE = 0x8003;
inline constexpr USHORT SC_CLOSE = 0x8004;
inline constexpr USHORT SC_RESTORE = 0x8008;

// Creates a menu control from the registered template idMenu as a child of
// hwndFrame, owned by it, id FID_MENU, and formats the frame. 0 when no
// template has that id or the frame does not exist.
HWND WinLoadMenu(HWND hwndFrame, HMODULE hmod, ULONG idMenu);
// Sets a window's id (QWS_ID), e.g. to tell a second menu from FID_MENU.
BOOL WinSetWindowUShort(HWND hwnd, LONG index, USHORT us);

namespace pm {

// A menu resource: one item per entry, submenus nested.
struct MenuItemTemplate {
  USHORT id = 0;
  ULONG style = MIS_TEXT;
  ULONG attribute = 0;
  std::string text;  // "~" marks the mnemonic, "\t" comes before the key hint
  std::vector<MenuItemTemplate> submenu;
};
struct MenuTemplate {
  ULONG id = 0;
  std::vector<MenuItemTemplate> items;
};
// Registers (or replaces) a menu resource.
void RegisterMenuTemplate(const MenuTemplate& menu);
// Registers (or replaces) an accelerator table resource.
void RegisterAccelTable(ULONG id, const std::vector<ACCEL>& table);

// What a backend reads to render a menu: the items as they are now.
struct MenuItemState {
  USHORT id = 0;
  ULONG style = 0;
  ULONG attribute = 0;
  std::string text;
  std::vector<MenuItemState> submenu;
};
// Picture resources (tool bar bitmaps, icons) as SVG documents by id. A
// MIS_BITMAP item shows the picture with its own id; a frame created with
// FCF_ICON shows the picture of its resource id.
void RegisterPicture(ULONG id, const std::string& svg);
// "" when none has that id.
std::string PictureOf(ULONG id);

// The items of a menu control (empty for a window that is not one).
std::vector<MenuItemState> MenuItems(HWND hwndMenu);
// The accelerator table a frame uses (empty when none).
std::vector<ACCEL> AccelTableOf(HWND hwndFrame);

}  // namespace pm

// ---- icons, pointer, switch list -------------------------------------------------
// WM_SETICON mp1 = HPOINTER: the frame shows that icon.
// Icons are kept by file name; the backend loads the picture. 0 when the
// file does not exist.
HPOINTER WinLoadFileIcon(PCSZ pszFileName, BOOL fPrivate);
BOOL WinDestroyPointer(HPOINTER hptr);
inline constexpr LONG SPTR_ARROW = 1;
inline constexpr LONG SPTR_WAIT = 3;
HPOINTER WinQuerySysPointer(HWND hwndDesktop, LONG iptr, BOOL fCopy);
BOOL WinSetPointer(HWND hwndDesktop, HPOINTER hptr);

namespace pm {
// The file an icon handle was loaded from ("" for none or a stale handle).
std::string IconFileOf(HPOINTER hptr);
// The icon a frame shows (from WM_SETICON or FCF_ICON), 0 for none.
HPOINTER FrameIconOf(HWND hwndFrame);
// The picture resource an icon shows (FCF_ICON: the frame's resource id),
// 0 for an icon loaded from a file or a stale handle.
ULONG IconPictureOf(HPOINTER hptr);
// The pointer WinSetPointer set last (0 before any).
HPOINTER CurrentPointer();
}  // namespace pm

using HSWITCH = ULONG;
inline constexpr ULONG SWL_VISIBLE = 0x04;
inline constexpr ULONG SWL_JUMPABLE = 0x02;
struct SWCNTRL {
  HWND hwnd;
  HWND hwndIcon;
  ULONG hprog;
  ULONG idProcess;
  ULONG idSession;
  ULONG uchVisibility;
  ULONG fbJump;
  CHAR szSwtitle[60];
  ULONG bProgType;
};
// The window list entry: the backend shows its title as the application's
// name in the desktop's task list.
HSWITCH WinAddSwitchEntry(const SWCNTRL* pswctl);
ULONG WinRemoveSwitchEntry(HSWITCH hsw);
namespace pm {
std::string SwitchTitle();  // "" when no entry exists
}  // namespace pm
