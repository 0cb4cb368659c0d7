// The help manager stand-in: one help instance at a time, which forwards the
// program's requests to the user-services seam (pm_services.h). Without a
// help library there (the default), creating an instance fails with
// HMERR_LOAD_DLL in HELPINIT's ulReturnCode.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/core/pm_types.h"

inline constexpr ULONG HM_MSG_BASE = 0x0220;
inline constexpr ULONG HM_DISMISS_WINDOW = HM_MSG_BASE + 0x01;
inline constexpr ULONG HM_DISPLAY_HELP = HM_MSG_BASE + 0x02;  // mp1 = panel (0: using help)
inline constexpr ULONG HM_EXT_HELP = HM_MSG_BASE + 0x03;
inline constexpr ULONG HM_SET_ACTIVE_WINDOW = HM_MSG_BASE + 0x04;
inline constexpr ULONG HM_LOAD_HELP_TABLE = HM_MSG_BASE + 0x05;
inline constexpr ULONG HM_SET_HELP_WINDOW_TITLE = HM_MSG_BASE + 0x08;
inline constexpr ULONG HM_KEYS_HELP = HM_MSG_BASE + 0x0C;
inline constexpr ULONG HM_HELP_INDEX = HM_MSG_BASE + 0x0D;
inline constexpr ULONG HM_HELPSUBITEM_NOT_FOUND = HM_MSG_BASE + 0x0F;
// HM_ERROR (pm_win.h) goes to the active window: mp1 = error code.

inline constexpr ULONG HMERR_LOAD_DLL = 0x1003;
inline constexpr ULONG HMERR_HELPITEM_NOT_FOUND = 0x100B;
inline constexpr ULONG HMERR_PANEL_NOT_FOUND = 0x2010;
inline constexpr ULONG HMERR_NO_HELP_INSTANCE = 0x1001;

struct HELPINIT {
  ULONG cb;
  ULONG ulReturnCode;
  PCSZ pszTutorialName;
  ULONG phtHelpTable;  // resource form: id in the low 16 bits, 0xFFFF above
  HMODULE hmodHelpTableModule;
  HMODULE hmodAccelActionBarModule;
  ULONG idAccelTable;
  ULONG idActionBar;
  PCSZ pszHelpWindowTitle;
  ULONG fShowPanelId;
  PCSZ pszHelpLibraryName;
};

// A window handle for the instance, or NULLHANDLE with the reason in
// phinit->ulReturnCode.
HWND WinCreateHelpInstance(HAB hab, HELPINIT* phinit);
BOOL WinDestroyHelpInstance(HWND hwndHelpInstance);
// Associates the instance with a frame (NULLHANDLE instance: none).
BOOL WinAssociateHelpInstance(HWND hwndHelpInstance, HWND hwndApp);
HWND WinQueryHelpInstance(HWND hwndApp);
// Requests go to the instance with WinSendMsg (HM_ messages above); each
// answers 0 for success or an HMERR_ code.

// ---- help libraries and help tables as data ---------------------------------------
// A help library is a set of pages, each a panel id, a title and text in a
// small markup (ParseHelpText). Help tables are the program's resources:
// table entries name a frame or dialog by window id and give its subtable
// and extended-help panel; subtables map control ids to panels. A help
// instance whose library is registered turns each request into a panel of
// the library before the user services show it; F1 (pm::InputKey) asks the
// instance of the focus window for the help of the window it is in.

namespace pm {

struct HelpPage {
  USHORT panel = 0;
  std::string title;
  std::string text;
};

struct HelpLibrary {
  std::vector<HelpPage> pages;
  USHORT using_help_panel = 0;  // HM_DISPLAY_HELP without a panel
  USHORT keys_panel = 0;        // HM_KEYS_HELP
  USHORT index_panel = 0;       // HM_HELP_INDEX
  USHORT contents_panel = 0;    // the help window's Contents
  // The standard dialogs the platform shows itself (the font chooser) have
  // no window of the program's; their help panels go by dialog title.
  std::vector<std::pair<std::string, USHORT>> standard_dialogs;
};

// Registers (or replaces) a library under its file name; names compare
// without regard to case, as file names did.
void RegisterHelpLibrary(const std::string& name, HelpLibrary library);
bool HelpLibraryRegistered(const std::string& name);
// The page of a registered library; nullptr when either is unknown.
const HelpPage* FindHelpPage(const std::string& library, USHORT panel);
const HelpLibrary* FindHelpLibrary(const std::string& name);
// The panel of a standard dialog titled `title`; 0 when the library has none.
USHORT StandardDialogPanel(const std::string& library, const std::string& title);

// A help table entry. A frame matches by its window id; where ids are shared
// (the translation frames and the results frame), client_class, when given,
// must also be the class of the frame's client.
struct HelpTableEntry {
  USHORT window_id = 0;
  USHORT subtable = 0;  // 0: none
  USHORT ext_panel = 0;
  std::string client_class;
};
struct HelpSubitem {
  USHORT control_id = 0;
  USHORT panel = 0;
};
void RegisterHelpTable(USHORT id, std::vector<HelpTableEntry> entries);
void RegisterHelpSubtable(USHORT id, std::vector<HelpSubitem> items);

// The panel F1 gives in `focus` under help table `table`: the first frame or
// dialog from the focus window up (parents, then owners) with an entry; the
// subtable's panel for the focus window or a window between it and that
// frame, else the entry's extended-help panel. 0 when no entry matches.
USHORT HelpPanelForFocus(USHORT table, HWND focus);
// The extended-help panel of the first frame or dialog from hwnd up; 0 if none.
USHORT ExtendedHelpPanel(USHORT table, HWND hwnd);

// One piece of a help page's text: plain text, or a link to a panel.
struct HelpSpan {
  std::string text;
  USHORT link = 0;  // 0: plain text
};
enum class HelpBlockKind { kParagraph, kHeading, kItem };
struct HelpBlock {
  HelpBlockKind kind = HelpBlockKind::kParagraph;
  std::vector<HelpSpan> spans;
};
// The markup: blocks are separated by blank lines; a line starting "== " is
// a heading, one starting "* " a list item; other lines join into a
// paragraph. "[[300|the main window]]" links to panel 300. A "[[" that does
// not make a link (no closing "]]", no "|", a panel that is not a number
// from 1 to 65535) stays as text.
std::vector<HelpBlock> ParseHelpText(const std::string& text);

}  // namespace pm
