// Dialogs and controls. Dialog templates are data registered at start
// (resources/): ids, kinds, texts and positions in dialog units, which scale
// with the dialog font (pm::SetDialogFontMetrics). The core keeps every
// control's contents (texts, list items and selection, check state, ranges
// and values) and answers the control messages; the backend renders them and
// reports the user's changes through pm_input.h, which notifies the owner as
// the old platform did (WM_CONTROL, WM_COMMAND).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/core/pm_gpi.h"
#include "platform/core/pm_types.h"
#include "platform/core/pm_win.h"

// ---- classes beyond pm_win.h ---------------------------------------------------------
inline constexpr PCSZ WC_COMBOBOX = "#2";
inline constexpr PCSZ WC_MLE = "#10";
inline constexpr PCSZ WC_SPINBUTTON = "#32";
inline constexpr PCSZ WC_SLIDER = "#38";

// ---- styles -----------------------------------------------------------------------------
inline constexpr ULONG FS_DLGBORDER = 0x00000080u;  // a dialog frame
inline constexpr ULONG FCF_DLGBORDER = 0x00000100u;

inline constexpr ULONG BS_PUSHBUTTON = 0x0000;
inline constexpr ULONG BS_CHECKBOX = 0x0001;
inline constexpr ULONG BS_AUTOCHECKBOX = 0x0002;
inline constexpr ULONG BS_RADIOBUTTON = 0x0003;
inline constexpr ULONG BS_AUTORADIOBUTTON = 0x0004;
inline constexpr ULONG BS_PRIMARYSTYLES = 0x000F;
inline constexpr ULONG BS_HELP = 0x0100;
inline constexpr ULONG BS_DEFAULT = 0x0400;

inline constexpr ULONG SS_TEXT = 0x0001;
inline constexpr ULONG SS_GROUPBOX = 0x0002;
inline constexpr ULONG SS_ICON = 0x0003;  // window text: the icon file, or "#1" the program's icon

inline constexpr ULONG ES_LEFT = 0x0000;
inline constexpr ULONG ES_MARGIN = 0x0008;
inline constexpr ULONG ES_READONLY = 0x0040;

inline constexpr ULONG LS_MULTIPLESEL = 0x0001;
inline constexpr ULONG LS_OWNERDRAW = 0x0002;
inline constexpr ULONG LS_NOADJUSTPOS = 0x0004;
inline constexpr ULONG LS_HORZSCROLL = 0x0008;
inline constexpr ULONG LS_EXTENDEDSEL = 0x0010;

inline constexpr ULONG CBS_SIMPLE = 0x0001;
inline constexpr ULONG CBS_DROPDOWN = 0x0002;
inline constexpr ULONG CBS_DROPDOWNLIST = 0x0004;

inline constexpr ULONG SPBS_MASTER = 0x0000;
inline constexpr ULONG SPBS_NUMERICONLY = 0x0004;
inline constexpr ULONG SPBS_READONLY = 0x0001;

inline constexpr ULONG MLS_WORDWRAP = 0x0001;
inline constexpr ULONG MLS_BORDER = 0x0002;
inline constexpr ULONG MLS_VSCROLL = 0x0004;
inline constexpr ULONG MLS_READONLY = 0x0010;

inline constexpr ULONG SBS_HORZ = 0x0000;
inline constexpr ULONG SBS_VERT = 0x0001;

// ---- dialog ids and results ------------------------------------------------------------
inline constexpr USHORT DID_OK = 1;
inline constexpr USHORT DID_CANCEL = 2;
inline constexpr USHORT DID_ERROR = 0xFFFF;

// ---- buttons -------------------------------------------------------------------------------
inline constexpr ULONG BM_CLICK = 0x0120;
inline constexpr ULONG BM_QUERYCHECKINDEX = 0x0121;
inline constexpr ULONG BM_QUERYHILITE = 0x0122;
inline constexpr ULONG BM_SETHILITE = 0x0123;
inline constexpr ULONG BM_QUERYCHECK = 0x0124;
inline constexpr ULONG BM_SETCHECK = 0x0125;  // mp1 = 0 / 1; returns the old state
inline constexpr ULONG BM_SETDEFAULT = 0x0126;
inline constexpr USHORT BN_CLICKED = 1;  // WM_CONTROL of a check box or radio button

// ---- entry fields --------------------------------------------------------------------------
inline constexpr ULONG EM_QUERYCHANGED = 0x0140;
inline constexpr ULONG EM_QUERYSEL = 0x0141;
inline constexpr ULONG EM_SETSEL = 0x0142;
inline constexpr ULONG EM_SETTEXTLIMIT = 0x0143;  // mp1 = limit; longer text is cut
inline constexpr ULONG EM_SETREADONLY = 0x014B;
inline constexpr USHORT EN_SETFOCUS = 0x0001;
inline constexpr USHORT EN_KILLFOCUS = 0x0002;
inline constexpr USHORT EN_CHANGE = 0x0004;

// ---- list boxes (and the list of a combo box) --------------------------------------------
inline constexpr ULONG LM_QUERYITEMCOUNT = 0x0160;
// mp1 = index, LIT_END, LIT_SORTASCENDING or LIT_SORTDESCENDING; mp2 = text.
// Returns the index taken, LIT_ERROR on failure.
inline constexpr ULONG LM_INSERTITEM = 0x0161;
inline constexpr ULONG LM_SETTOPINDEX = 0x0162;
inline constexpr ULONG LM_DELETEITEM = 0x0163;  // returns the items left
// mp1 = index or LIT_NONE (deselect all), mp2 = TRUE select / FALSE deselect.
inline constexpr ULONG LM_SELECTITEM = 0x0164;
// mp1 = LIT_FIRST or the index after which to look; returns the index or LIT_NONE.
inline constexpr ULONG LM_QUERYSELECTION = 0x0165;
inline constexpr ULONG LM_SETITEMTEXT = 0x0166;
inline constexpr ULONG LM_QUERYITEMTEXTLENGTH = 0x0167;
inline constexpr ULONG LM_QUERYITEMTEXT = 0x0168;  // mp1 = MPFROM2SHORT(index, cch), mp2 = buffer
inline constexpr ULONG LM_SETITEMHANDLE = 0x0169;
inline constexpr ULONG LM_QUERYITEMHANDLE = 0x016A;
// mp1 = MPFROM2SHORT(LSS_ flags, LIT_FIRST or the index after which to look),
// mp2 = text; wraps around; returns the index or LIT_NONE. Without
// LSS_PREFIX / LSS_SUBSTRING the whole text must match.
inline constexpr ULONG LM_SEARCHSTRING = 0x016B;
inline constexpr USHORT LSS_SUBSTRING = 0x0001;
inline constexpr USHORT LSS_PREFIX = 0x0002;
inline constexpr USHORT LSS_CASESENSITIVE = 0x0004;
inline constexpr ULONG LM_SETITEMHEIGHT = 0x016C;
inline constexpr ULONG LM_QUERYTOPINDEX = 0x016D;
inline constexpr ULONG LM_DELETEALL = 0x016E;
inline constexpr SHORT LIT_END = -1;
inline constexpr SHORT LIT_SORTASCENDING = -2;
inline constexpr SHORT LIT_SORTDESCENDING = -3;
inline constexpr SHORT LIT_FIRST = -1;
inline constexpr SHORT LIT_NONE = -1;
inline constexpr SHORT LIT_ERROR = -3;
inline constexpr SHORT LIT_MEMERROR = -2;
inline constexpr USHORT LN_SELECT = 1;
inline constexpr USHORT LN_SETFOCUS = 2;
inline constexpr USHORT LN_KILLFOCUS = 3;
inline constexpr USHORT LN_SCROLL = 4;
inline constexpr USHORT LN_ENTER = 5;

// An owner-drawn list item: WM_DRAWITEM mp1 = the list's id, mp2 = OWNERITEM*.
// The owner draws into hps (rclItem) and returns TRUE; FALSE lets the list
// draw the item's text itself.
struct OWNERITEM {
  HWND hwnd;
  HPS hps;
  ULONG fsState;  // TRUE when the item is selected
  ULONG fsAttribute;
  ULONG fsStateOld;
  ULONG fsAttributeOld;
  RECTL rclItem;
  LONG idItem;  // the item's index
  ULONG hItem;
};

// ---- combo boxes ----------------------------------------------------------------------------
inline constexpr ULONG CBM_SHOWLIST = 0x0170;
inline constexpr ULONG CBM_ISLISTSHOWING = 0x0172;
inline constexpr USHORT CBN_EFCHANGE = 1;
inline constexpr USHORT CBN_LBSELECT = 4;
inline constexpr USHORT CBN_ENTER = 6;

// ---- spin buttons ---------------------------------------------------------------------------
inline constexpr ULONG SPBM_SETTEXTLIMIT = 0x0202;
inline constexpr ULONG SPBM_SPINUP = 0x0203;
inline constexpr ULONG SPBM_SPINDOWN = 0x0204;
// mp1 = LONG* receiving the value (or a buffer with SPBQ_ flags in mp2 low: here the value only).
inline constexpr ULONG SPBM_QUERYVALUE = 0x0205;
inline constexpr ULONG SPBM_SETARRAY = 0x0206;  // mp1 = const char* const*, mp2 = count
inline constexpr ULONG SPBM_SETLIMITS = 0x0207;  // mp1 = upper, mp2 = lower
inline constexpr ULONG SPBM_SETCURRENTVALUE = 0x0208;
inline constexpr ULONG SPBM_QUERYLIMITS = 0x0209;  // mp1 = LONG* upper, mp2 = LONG* lower
inline constexpr USHORT SPBN_UPARROW = 0x020A;
inline constexpr USHORT SPBN_DOWNARROW = 0x020B;
inline constexpr USHORT SPBN_ENDSPIN = 0x020C;
inline constexpr USHORT SPBN_CHANGE = 0x020D;

// ---- multi-line edit ------------------------------------------------------------------------
// The text is the window text; lines are separated by "\n".
inline constexpr ULONG MLM_SETTEXTLIMIT = 0x01B0;
inline constexpr ULONG MLM_SETREADONLY = 0x01B8;
inline constexpr ULONG MLM_QUERYTEXTLENGTH = 0x01C0;
inline constexpr ULONG MLM_DELETE = 0x01C7;   // mp1 = first character, mp2 = count
inline constexpr ULONG MLM_INSERT = 0x01CD;   // mp1 = text, inserted at the end
inline constexpr ULONG MLM_SETSEL = 0x01CF;
inline constexpr USHORT MLN_CHANGE = 0x0007;

// ---- scroll bars ----------------------------------------------------------------------------
// Positions are unsigned 16-bit.
inline constexpr ULONG SBM_SETSCROLLBAR = 0x01A0;  // mp1 = position, mp2 = MPFROM2SHORT(first, last)
inline constexpr ULONG SBM_SETPOS = 0x01A1;
inline constexpr ULONG SBM_QUERYPOS = 0x01A2;
inline constexpr ULONG SBM_QUERYRANGE = 0x01A3;  // returns MPFROM2SHORT(first, last)
inline constexpr ULONG SBM_SETTHUMBSIZE = 0x01A6;
// WM_VSCROLL / WM_HSCROLL to the owner: mp1 = the scroll bar's id,
// mp2 = MPFROM2SHORT(slider position, command).
inline constexpr USHORT SB_LINEUP = 1;
inline constexpr USHORT SB_LINEDOWN = 2;
inline constexpr USHORT SB_PAGEUP = 3;
inline constexpr USHORT SB_PAGEDOWN = 4;
inline constexpr USHORT SB_SLIDERTRACK = 5;
inline constexpr USHORT SB_SLIDERPOSITION = 6;
inline constexpr USHORT SB_ENDSCROLL = 7;

// ---- sliders --------------------------------------------------------------------------------
// The read-only kind only, the progress indicator: a shaft of a number of
// increments and the arm at one of them (0 to the count less one); the user
// cannot move it. The count, which the old platform took from the control
// data at creation, is set here with SMA_SHAFTINCREMENTS (our addition);
// a new slider has one increment.
inline constexpr ULONG SLS_HORIZONTAL = 0x0000;
inline constexpr ULONG SLS_READONLY = 0x0080;
inline constexpr ULONG SLS_RIBBONSTRIP = 0x0100;  // the shaft filled up to the arm
// mp1 = MPFROM2SHORT(attribute, kind), mp2 = the value; TRUE when taken.
inline constexpr ULONG SLM_SETSLIDERINFO = 0x0371;
// mp1 = MPFROM2SHORT(attribute, kind); returns the value.
inline constexpr ULONG SLM_QUERYSLIDERINFO = 0x036C;
inline constexpr USHORT SMA_SLIDERARMPOSITION = 0x0001;
inline constexpr USHORT SMA_SHAFTINCREMENTS = 0x0010;
inline constexpr USHORT SMA_INCREMENTVALUE = 0x0001;  // the arm's position counted in increments

// ---- dialogs --------------------------------------------------------------------------------
// Creates the dialog from template idDlg as a frame (id idDlg, style
// FS_DLGBORDER) under hwndParent, owned by hwndOwner, whose procedure is
// pfnDlgProc; sends WM_INITDLG (mp1 = the first control, mp2 = pCreateParams)
// and runs it modally until WinDismissDlg; destroys it and returns the
// result. DID_ERROR when the template is missing.
ULONG WinDlgBox(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams);
// As WinDlgBox without running it: a modeless dialog, visible unless its
// template says otherwise. NULLHANDLE when the template is missing.
HWND WinLoadDlg(HWND hwndParent, HWND hwndOwner, PFNWP pfnDlgProc, HMODULE hmod, ULONG idDlg,
                PVOID pCreateParams);
ULONG WinProcessDlg(HWND hwndDlg);
BOOL WinDismissDlg(HWND hwndDlg, ULONG usResult);
// Default handling: WM_COMMAND of any push button dismisses with its id;
// WM_CHAR Esc sends WM_COMMAND DID_CANCEL, Enter the default button's
// command; WM_CLOSE dismisses with DID_CANCEL; the rest goes to the frame.
MRESULT WinDefDlgProc(HWND hwndDlg, ULONG msg, MPARAM mp1, MPARAM mp2);
MRESULT WinSendDlgItemMsg(HWND hwndDlg, ULONG idItem, ULONG msg, MPARAM mp1, MPARAM mp2);
BOOL WinSetDlgItemText(HWND hwndDlg, ULONG idItem, PCSZ pszText);
ULONG WinQueryDlgItemText(HWND hwndDlg, ULONG idItem, LONG lMaxText, PSZ pszText);
BOOL WinSetDlgItemShort(HWND hwndDlg, ULONG idItem, USHORT usValue, BOOL fSigned);
BOOL WinQueryDlgItemShort(HWND hwndDlg, ULONG idItem, SHORT* pResult, BOOL fSigned);
inline BOOL WinEnableControl(HWND hwndDlg, ULONG id, BOOL fEnable);
inline BOOL WinIsControlEnabled(HWND hwndDlg, ULONG id);

namespace pm {

// One control of a dialog template. Positions and sizes are dialog units
// from the dialog's bottom left: x in quarters of the dialog font's average
// character width, y in eighths of its row height.
struct ControlTemplate {
  std::string cls;   // WC_BUTTON, WC_STATIC, ...
  std::string text;
  USHORT id = 0;
  ULONG style = 0;   // WS_ and the class's styles
  SHORT x = 0, y = 0, cx = 0, cy = 0;
  std::string font;  // "" inherits the dialog's
};
struct DialogTemplate {
  USHORT id = 0;
  std::string title;
  ULONG frame_flags = 0;  // FCF_TITLEBAR, FCF_SYSMENU, FCF_DLGBORDER
  SHORT x = 0, y = 0, cx = 0, cy = 0;
  std::string font;       // the dialog font, "" for the default
  bool visible = true;
  std::vector<ControlTemplate> controls;
};
void RegisterDialogTemplate(const DialogTemplate& dialog);
const DialogTemplate* FindDialogTemplate(ULONG id);

// The dialog font's average character width and row height in window units,
// set by the backend from its real font; dialog units scale by them.
void SetDialogFontMetrics(LONG ave_char_width, LONG row_height);
// Dialog units to window units with the current metrics.
LONG DialogUnitsToX(LONG units);
LONG DialogUnitsToY(LONG units);

// What a backend reads to render a control.
struct ListItemState {
  std::string text;
  ULONG handle = 0;
  bool selected = false;
};
struct ControlState {
  std::vector<ListItemState> items;  // list box, combo box
  SHORT top_index = 0;
  LONG item_height = 0;              // LM_SETITEMHEIGHT; 0 = the font's row
  bool list_showing = false;         // combo box: CBM_SHOWLIST
  USHORT check = 0;                  // buttons
  bool is_default = false;
  // scroll bar range and position; spin limits and value; slider: 0, the
  // last increment and the arm's
  LONG first = 0, last = 0, value = 0;
  std::vector<std::string> spin_array;  // spin button over texts
  LONG text_limit = 0;                  // entry field, MLE; 0 = the default
  bool read_only = false;
  bool changed = false;                 // entry field: edited since EM_QUERYCHANGED
  SHORT sel_first = 0, sel_last = 0;    // entry field, MLE: EM_SETSEL / MLM_SETSEL
  USHORT thumb_visible = 0, thumb_total = 0;  // scroll bar: SBM_SETTHUMBSIZE
};
// The contents of a control; a default state for a window that is none.
ControlState ControlStateOf(HWND hwnd);
// The style a window was created with (WS_ and its class's styles); 0 for a
// handle that is not a window. A backend renders a control by it.
ULONG WindowStyleOf(HWND hwnd);
// The dialog window's result once dismissed.
bool IsDialogDismissed(HWND hwndDlg);

}  // namespace pm

inline BOOL WinEnableControl(HWND hwndDlg, ULONG id, BOOL fEnable) {
  return WinEnableWindow(WinWindowFromID(hwndDlg, id), fEnable);
}
inline BOOL WinIsControlEnabled(HWND hwndDlg, ULONG id) {
  return WinIsWindowEnabled(WinWindowFromID(hwndDlg, id));
}
