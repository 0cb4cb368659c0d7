// Resource and command ids shared by the windows, their menus, accelerator
// tables, tool bar and dialogs.
#pragma once

#include "platform/core/pm_types.h"

// ---- resources -------------------------------------------------------------------
inline constexpr ULONG ID_MAINWND = 1;        // main frame: icon 1, accelerator table 1
inline constexpr ULONG IDM_MAINMENU = 4000;   // the text menu bar
inline constexpr ULONG IDM_TOOLBAR = 5000;    // the picture buttons
// Menus and accelerator tables are numbered apart, so 12 can serve both here and in
// IDA_TRANSLATION.
inline constexpr ULONG IDM_TRANSLATION = 12;  // a translation window's menu bar
inline constexpr ULONG IDA_MAIN = 1;
inline constexpr ULONG IDA_TRANSLATION = 12;
inline constexpr ULONG IDA_SEARCHLIST = 13;
inline constexpr ULONG IDM_SEARCHLIST = 13;
// The same number appears in resources/help_ids.h as window id and panel, and so does 7000 of the
// next dialog; changing one here without the other would cut the dialog off from its help page.
inline constexpr ULONG IDD_PRODUCTINFO = 6000;
inline constexpr ULONG IDD_SELECTTRANS = 7000;
// Slots 0 to 2 give 12, 13 and 14. Slot 1 thus has the number of the Search Results window, so
// code that finds a window by id has to look at its client class as well.
inline constexpr ULONG ID_TRANSFRAME_BASE = 12;  // frame id of slot k is 12 + k

// ---- main window commands (menu 4000) --------------------------------------------
inline constexpr USHORT IDM_FILE = 20;
inline constexpr USHORT IDM_OPENTRANS = 21;
inline constexpr USHORT IDM_CLOSETRANS = 22;
inline constexpr USHORT IDM_CASCADE = 23;
inline constexpr USHORT IDM_TILE = 24;
inline constexpr USHORT IDM_OPENOUTPUT = 25;
inline constexpr USHORT IDM_CLOSEOUTPUT = 26;
inline constexpr USHORT IDM_EXITMENU = 27;
inline constexpr USHORT IDM_ADDTRANS = 29;  // Add Translation..., dialog 7100
inline constexpr USHORT IDM_EXIT = 28;
// Stands in the File menu though its number lies outside 21 to 29, so a range test over the File
// commands would miss it.
inline constexpr USHORT IDM_PRODUCTINFO = 58;
inline constexpr USHORT IDM_HELPMENU = 8999;
inline constexpr USHORT IDM_HELPUSING = 9000;
inline constexpr USHORT IDM_HELPGENERAL = 9001;
inline constexpr USHORT IDM_HELPKEYS = 9002;
inline constexpr USHORT IDM_HELPINDEX = 9003;

// ---- tool bar buttons (menu 5000) ------------------------------------------------
inline constexpr USHORT IDB_OPENTRANS = 5001;
// A button's id differs from that of the menu item for the same action: Open Output File is 25 in
// the menu and 5002 here, so command handling has to deal with both numbers.
inline constexpr USHORT IDB_OPENOUTPUT = 5002;
inline constexpr USHORT IDB_WRITEVERSES = 5003;
inline constexpr USHORT IDB_COPYVERSES = 5004;
inline constexpr USHORT IDB_ADDTOFOLDER = 5005;
inline constexpr USHORT IDB_OPENFOLDER = 5006;
inline constexpr USHORT IDB_VIEWFOLDER = 5007;
inline constexpr USHORT IDB_SEARCH = 5008;
inline constexpr USHORT IDB_PREVRESULT = 5009;
inline constexpr USHORT IDB_NEXTRESULT = 5010;
inline constexpr USHORT IDB_JUMPTO = 5011;
inline constexpr USHORT IDB_FONT = 5012;
inline constexpr USHORT IDB_HELP = 5013;
// The pair bounds the button ids, which run without a gap: 5013 - 5001 + 1 = 13 buttons. A button
// added at the end needs kLastToolbarButton moved to it, or a loop or test over the range leaves
// it out.
inline constexpr USHORT kFirstToolbarButton = IDB_OPENTRANS;
inline constexpr USHORT kLastToolbarButton = IDB_HELP;

// ---- translation window commands (menu 12, accelerator table 12) -------------------
inline constexpr USHORT IDM_EDIT = 30;
inline constexpr USHORT IDM_ADDTOFOLDER = 32;
inline constexpr USHORT IDM_WRITEVERSES = 33;
inline constexpr USHORT IDM_SELECTFONT = 34;
inline constexpr USHORT IDM_NAVIGATE = 40;
inline constexpr USHORT IDM_JUMPTO = 41;
inline constexpr USHORT IDM_NEXTBOOK = 42;
inline constexpr USHORT IDM_PREVBOOK = 43;
inline constexpr USHORT IDM_NEXTCHAPTER = 44;
inline constexpr USHORT IDM_PREVCHAPTER = 45;
inline constexpr USHORT IDM_NEXTVERSE = 46;
inline constexpr USHORT IDM_PREVVERSE = 47;
inline constexpr USHORT IDM_PAGEUP = 48;
inline constexpr USHORT IDM_PAGEDOWN = 49;
// Belongs to the Navigate menu, where 41 to 49 are all taken; its number lies beyond the Search
// commands 51 to 54.
inline constexpr USHORT IDM_KEEPINSTEP = 55;  // a check item: the program's one setting
inline constexpr USHORT IDM_SEARCHMENU = 50;
inline constexpr USHORT IDM_SEARCH = 51;
inline constexpr USHORT IDM_NEXTRESULT = 52;
inline constexpr USHORT IDM_PREVRESULT = 53;
inline constexpr USHORT IDM_SHOWRESULTS = 54;
inline constexpr USHORT IDM_FOLDERMENU = 70;
inline constexpr USHORT IDM_COPYFOLDER = 71;
inline constexpr USHORT IDM_OPENFOLDER = 75;
inline constexpr USHORT IDM_VIEWFOLDER = 76;
// Far from the other Edit commands 32 to 34, so it does not form one range with them.
inline constexpr USHORT IDM_COPYVERSES = 1400;

// ---- dialog 7000 "Select a Translation" --------------------------------------------
inline constexpr USHORT IDC_SELECT_GROUP = 7001;
inline constexpr USHORT IDC_SELECT_LIST = 7002;
inline constexpr USHORT IDC_SELECT_EDIT = 7003;

// ---- dialog 6000 "Product Information" ---------------------------------------------
inline constexpr USHORT IDC_PRODUCT_ICON = 6001;
inline constexpr USHORT IDC_PRODUCT_TITLE = 6002;
inline constexpr USHORT IDC_PRODUCT_VERSION = 6003;
inline constexpr USHORT IDC_PRODUCT_CONTACT = 6004;
