// The search results window: a frame "Search Results" in the main client
// whose client (class "BIBLE_SEARCHLIST") lists the last search's result
// list a page at a time. Showing it, its creation and layout, its commands,
// Cancel (which hides it and keeps it), help, and keeping its place and
// font in the saved state.
#include <cstdio>
#include <cstring>
#include <iterator>

#include "folder/folder.h"
#include "resources/ids.h"
#include "resources/results_ids.h"
#include "search/results_internal.h"
#include "search/search.h"
#include "shell/saveapp.h"
#include "shell/shell.h"
#include "textstore/state.h"
#include "textstore/textstore.h"

namespace qv::results {

namespace {

constexpr char kModule[] = "RESULTS";
constexpr char szClientClass[40] = "BIBLE_SEARCHLIST";
constexpr PCSZ kTitle = "Search Results";
// The menu, icon and accelerator table are looked up under the one resource id, IDM_SEARCHLIST,
// that fnSelectFromList passes at creation.
constexpr ULONG kFrameFlags = FCF_TITLEBAR | FCF_SYSMENU | FCF_MENU | FCF_SIZEBORDER | FCF_MINMAX |
                              FCF_ICON | FCF_ACCELTABLE | FCF_SCREENALIGN;
constexpr ULONG kCsSizeRedraw = 0x0004;
constexpr ULONG kCsSaveBits = 0x0008;
constexpr ULONG kCsClipSiblings = 0x10000000;
constexpr ULONG kClassWords = 4;
constexpr ULONG kTabStop = 0x00020000;
constexpr ULONG kSyncPaint = 0x02000000;
constexpr LONG kCreateX = 10;
constexpr LONG kCreateY = 10;
constexpr LONG kCreateCx = 440;
constexpr LONG kCreateCy = 300;
constexpr LONG kButtonCx = 64;
constexpr LONG kDefaultRow = 16;  // a child's row height before its font is asked
constexpr LONG kCountGap = 8;     // between the phrase field and the count

// What a child is created with. The box it starts in comes from the table in CreateChildren,
// matched by index alone.
struct Child {
  PCSZ cls;
  PCSZ text;
  USHORT id;
  ULONG style;
};

// The children in creation order; their first positions follow. The count
// of verses found stands at the right end of the phrase's line.
constexpr Child kChildren[] = {
    {WC_STATIC, "Search", IDC_RESULTS_LABEL, WS_VISIBLE | SS_TEXT},
    {WC_BUTTON, "~OK", IDC_RESULTS_OK, WS_VISIBLE | kTabStop | BS_PUSHBUTTON | BS_DEFAULT},
    {WC_BUTTON, "Cancel", IDC_RESULTS_CANCEL, WS_VISIBLE | kTabStop | BS_PUSHBUTTON},
    {WC_BUTTON, "Prev", IDC_RESULTS_PREV, kTabStop | BS_PUSHBUTTON},
    {WC_BUTTON, "More", IDC_RESULTS_MORE, kTabStop | BS_PUSHBUTTON},
    {WC_LISTBOX, "", IDC_RESULTS_LIST, LS_OWNERDRAW | kTabStop | kSyncPaint},
    {WC_ENTRYFIELD, "", IDC_RESULTS_PHRASE, ES_MARGIN | ES_READONLY},
    {WC_STATIC, "", IDC_RESULTS_COUNT, WS_VISIBLE | SS_TEXT | DT_RIGHT | DT_VCENTER},
};

// The defaults stand when a window's font can't be read: a row 16 high, and an em of 0, which
// makes widths derived from it collapse to 0.
struct Metrics {
  LONG cx_caps = 0;
  LONG cy_char = kDefaultRow;
};

Metrics MetricsOf(HWND hwnd) {
  Metrics m;
  const HPS hps = WinGetPS(hwnd);
  FONTMETRICS fm{};
  if (hps != 0 && GpiQueryFontMetrics(hps, sizeof fm, &fm)) {
    m.cx_caps = fm.lEmInc;
    // A height of 0 would flatten the buttons and the rows laid out from it, so the default is
    // kept instead.
    if (fm.lMaxBaselineExt > 0) m.cy_char = fm.lMaxBaselineExt;
  }
  if (hps != 0) WinReleasePS(hps);
  return m;
}

// The width of a window's text in its own font.
LONG TextWidthIn(HWND hwnd) {
  CHAR text[64] = "";
  WinQueryWindowText(hwnd, sizeof text, text);
  // An empty text measures 0, which fnResizeListDlg takes as having no count to make room for.
  if (text[0] == '\0') return 0;
  const HPS hps = WinGetPS(hwnd);
  if (hps == 0) return 0;
  RECTL box{0, 0, 1000, 100};
  // With DT_QUERYEXTENT nothing is drawn: the call shrinks the box to the bounds of the text, and
  // the width is read from that.
  WinDrawText(hps, -1, text, &box, SYSCLR_WINDOWTEXT, SYSCLR_WINDOW, DT_LEFT | DT_QUERYEXTENT);
  WinReleasePS(hps);
  return box.xRight - box.xLeft;
}

// Copies the client font's measures into the shared state, where CreateChildren reads them. They
// start at 0, so this has to run before the children are made; OnPaint repeats it to follow a
// later font change.
void RefreshClientMetrics(HWND hwnd) {
  const Metrics m = MetricsOf(hwnd);
  qv::SearchWindows().cxCaps = m.cx_caps;
  qv::SearchWindows().cyChar = m.cy_char;
}

HWND FrameOf(HWND hwnd) {
  return WinQueryWindow(hwnd, QW_PARENT);
}

// Only the list's font is recorded. OnCreate gives it to both the list and the phrase field, so a
// different font in the phrase field does not last beyond the window.
void StoreFont(HWND hwnd) {
  CHAR font[kFontChars + 1] = "";
  fnQueryFont(WinWindowFromID(hwnd, IDC_RESULTS_LIST), font);
  std::snprintf(qv::Settings().SaveApp.szSRFontname, sizeof qv::Settings().SaveApp.szSRFontname,
                "%.*s", kFontChars, font);
}

// The frame's rectangle in the main client's coordinates.
void StoreFrameRect(HWND frame) {
  SWP swp{};
  // A failed query leaves the rectangle recorded before. Otherwise corners are stored, not a size:
  // position 10, 10 with size 440 by 300 becomes 10, 10, 450, 310.
  if (!WinQueryWindowPos(frame, &swp)) return;
  // SaveApp is packed: the rectangle is built, then copied in whole.
  const RECTL rcl{swp.x, swp.y, swp.x + swp.cx, swp.y + swp.cy};
  qv::Settings().SaveApp.rclSR = rcl;
}

bool CreateChildren(HWND hwnd) {
  // One and a half text rows in whole numbers: a row of 16 gives 24, a row of 17 gives 25. Later
  // layouts only move the buttons, so this height stays for the life of the window.
  const LONG button_cy = 3 * qv::SearchWindows().cyChar / 2;
  struct Box {
    LONG x, y, cx, cy;
  };
  const Box first[] = {
      {10, 90, 6 * qv::SearchWindows().cxCaps, qv::SearchWindows().cyChar},
      {9, 4, kButtonCx, button_cy},
      {53, 4, kButtonCx, button_cy},
      {222, 4, kButtonCx, button_cy},
      {266, 4, kButtonCx, button_cy},
      {6, 25, 31, 48},
      {47, 5, 163, qv::SearchWindows().cyChar},
      {300, 90, 0, qv::SearchWindows().cyChar},
  };
  // Row i of the box table belongs to kChildren[i]. A child added, removed or moved in one table
  // needs the same change in the other, since the loop takes its bound from kChildren alone.
  for (size_t i = 0; i < std::size(kChildren); ++i) {
    const Child& c = kChildren[i];
    // The client is both parent and owner: the parent sets the coordinates, and the owner receives
    // the WM_COMMAND, WM_CONTROL and owner-draw messages that fnListWndProc handles.
    if (WinCreateWindow(hwnd, c.cls, c.text, c.style, first[i].x, first[i].y, first[i].cx,
                        first[i].cy, hwnd, HWND_TOP, c.id, nullptr, nullptr) == NULLHANDLE) {
      return false;
    }
  }
  return true;
}

// Moves and shows a child; the size counts only when extra holds SWP_SIZE. A negative width or
// height, as a very small client yields, becomes 0. Showing here also brings up the children
// created without WS_VISIBLE.
void Place(HWND child, LONG x, LONG y, LONG cx, LONG cy, ULONG extra) {
  WinSetWindowPos(child, NULLHANDLE, x, y, cx < 0 ? 0 : cx, cy < 0 ? 0 : cy,
                  SWP_MOVE | SWP_SHOW | extra);
}

void PlaceAt(HWND child, LONG x, LONG y) {
  Place(child, x, y, 0, 0, 0);
}

// ---- handlers ---------------------------------------------------------------------

MRESULT OnCreate(HWND hwnd) {
  HelpDestroy(0);
  HelpCreate(0, hwnd, 0, 1, kHelpLibrary, kHelpWindowTitle);
  HelpAssociate(0, hwnd, 0, 1, kHelpWindowTitle);
  // Must come before CreateChildren, whose boxes are computed from these measures.
  RefreshClientMetrics(hwnd);
  const HWND frame = FrameOf(hwnd);
  WinSetWindowPos(frame, NULLHANDLE, kCreateX, kCreateY, 0, 0, SWP_MOVE);
  if (!CreateChildren(hwnd)) return 0;
  // The fonts are set before the frame is sized below, because that layout measures the phrase
  // field and the list in their own fonts.
  SetFont(WinWindowFromID(hwnd, IDC_RESULTS_LIST), qv::Settings().SaveApp.szSRFontname);
  SetFont(WinWindowFromID(hwnd, IDC_RESULTS_PHRASE), qv::Settings().SaveApp.szSRFontname);
  // The phrase field shows the whole phrase, however long a search's may be.
  WinSendDlgItemMsg(hwnd, IDC_RESULTS_PHRASE, EM_SETTEXTLIMIT,
                    MPFROMSHORT(sizeof qv::Slots().Sr.szOriginalSearchPhrase - 1), 0);
  // Known from the start, so that the first layout makes room for it.
  CHAR count[32];
  FormatVerseCount(qv::Slots().Sr.paSearchList != nullptr ? qv::Slots().Sr.usVersesInSearchList : 0,
                   count, sizeof count);
  WinSetDlgItemText(hwnd, IDC_RESULTS_COUNT, count);
  // Posted rather than sent, so the list is filled after creation and the first layout are done.
  // UM_QUEUEREFRESH only posts UM_REFRESHLIST in its turn, which puts that repaint behind whatever
  // is already queued.
  WinPostMsg(hwnd, UM_FILLLIST, 0, 0);
  WinPostMsg(hwnd, UM_QUEUEREFRESH, 0, 0);
  // Sizing the frame brings WM_SIZE to the client, and OnSize then lays out the children and
  // overwrites the saved rectangle with this provisional one.
  WinSetWindowPos(frame, NULLHANDLE, kCreateX, kCreateY, kCreateCx, kCreateCy, SWP_MOVE | SWP_SIZE);
  WinPostMsg(hwnd, UM_REFRESHLIST, 0, 0);
  SendResetMsg(hwnd);
  qv::Slots().Sr.hwndListClient = hwnd;
  return 0;
}

MRESULT OnSize(HWND hwnd, pm::SizeParam size) {
  fnResizeListDlg(hwnd, size.cx, size.cy);
  qv::Slots().Sr.hwndListClient = hwnd;
  WinInvalidateRect(WinWindowFromID(hwnd, IDC_RESULTS_LIST), nullptr, FALSE);
  StoreFrameRect(FrameOf(hwnd));
  WinPostMsg(hwnd, UM_REFRESHLIST, 0, 0);
  return 0;
}

// The client draws nothing but its background; the children show the content. The begin and end
// calls mark the area as painted, without which WM_PAINT would keep coming. The row and the phrase
// are set again after that.
MRESULT OnPaint(HWND hwnd) {
  RefreshClientMetrics(hwnd);
  RECTL update{};
  const HPS hps = WinBeginPaint(hwnd, 0, &update);
  GpiErase(hps);
  WinEndPaint(hps);
  SelectCurrentRow(hwnd);
  WinSetDlgItemText(hwnd, IDC_RESULTS_PHRASE, qv::Slots().Sr.szOriginalSearchPhrase);
  return 0;
}

MRESULT OnRefreshList(HWND hwnd) {
  const HWND list = WinWindowFromID(hwnd, IDC_RESULTS_LIST);
  const HWND label = WinWindowFromID(hwnd, IDC_RESULTS_LABEL);
  const HWND phrase = WinWindowFromID(hwnd, IDC_RESULTS_PHRASE);
  WinInvalidateRect(FrameOf(hwnd), nullptr, FALSE);
  WinSetFocus(HWND_DESKTOP, list);
  // The frame was invalidated without its children, so these three are marked one by one, then
  // painted at once in the order label, phrase, list instead of waiting for the queue.
  for (const HWND child : {list, label, phrase}) WinInvalidateRect(child, nullptr, FALSE);
  for (const HWND child : {label, phrase, list}) WinUpdateWindow(child);
  return 0;
}

// Hides the window and leaves fListWindow TRUE, so the next fnSelectFromList shows this same
// window and page again instead of building a new one.
MRESULT OnCancel(HWND hwnd) {
  HelpDestroy(0);
  const SHORT a = qv::Slots().sActiveTransOffset;
  // Puts back the verse the active window had before the last Prev or More. With 120 remembered,
  // usCurrVerse becomes 120 again; 0 means nothing was remembered. The range test keeps a slot
  // number outside 0 to kNumSlots - 1 from indexing Wn.
  if (qv::SearchWindows().usOldCurrVerse != 0 && a >= 0 && a < kNumSlots)
    qv::Slots().Wn[a].usCurrVerse = qv::SearchWindows().usOldCurrVerse;
  // Put back once: a later Cancel must not undo what the user did since.
  qv::SearchWindows().usOldCurrVerse = 0;
  WinShowWindow(FrameOf(hwnd), FALSE);
  WinSetFocus(HWND_DESKTOP, ActiveClient());
  WinPostMsg(qv::Shell().hwndMainClient, UM_RESET, 0, 0);
  WinPostMsg(hwnd, UM_SAVELISTPOS, 0, 0);
  // The search dialog's OnOk stored the phrase here. Clearing it drops a cancelled search from the
  // saved state, while the phrase in Sr stays for OnPaint to show if the window comes back.
  std::memset(qv::Settings().SaveApp.szSRString, 0, sizeof qv::Settings().SaveApp.szSRString);
  StoreFont(hwnd);
  return 0;
}

MRESULT OnCommand(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  switch (SHORT1FROMMP(mp1)) {
    case IDM_COPYRESULTS:
      CopyResultsToClipboard(hwnd, qv::Slots().sActiveTransOffset);
      return 0;
    case IDM_ADDRESULTS:
      AddResultsToFolder(hwnd, qv::Slots().sActiveTransOffset);
      SendResetMsg(hwnd);
      return 0;
    case IDM_WRITERESULTS:
      WriteResultsToFile(hwnd, qv::Slots().sActiveTransOffset);
      return 0;
    case IDC_RESULTS_OK:
      // Takes the same route as LN_ENTER from the list in OnControl, so the button and the list
      // can't come to act differently.
      WinPostMsg(hwnd, UM_GOTOSELECTION, 0, 0);
      return 0;
    case IDC_RESULTS_CANCEL:
      return OnCancel(hwnd);
    case IDC_RESULTS_PREV:
      OnPrev(hwnd);
      return 0;
    case IDC_RESULTS_MORE:
      OnMore(hwnd);
      return 0;
    default:
      return WinDefWindowProc(hwnd, WM_COMMAND, mp1, mp2);
  }
}

MRESULT OnControl(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  // The list box sends LN_ENTER for the Enter key and for a double click on a row.
  if (SHORT1FROMMP(mp1) == IDC_RESULTS_LIST && SHORT2FROMMP(mp1) == LN_ENTER) {
    WinPostMsg(hwnd, UM_GOTOSELECTION, 0, 0);
    return 0;
  }
  return WinDefWindowProc(hwnd, WM_CONTROL, mp1, mp2);
}

MRESULT OnReset(HWND hwnd) {
  const HWND menu = WinWindowFromID(FrameOf(hwnd), FID_MENU);
  if (menu == NULLHANDLE) {
    pm::Beep(pm::kToneBroken);
    return 0;
  }
  // Writing results needs an export file name in the folder state; while that name is empty the
  // menu item is disabled.
  const bool open = qv::Folder().szExportFilename[0] != '\0';
  SetMenuItemDisabled(menu, IDM_WRITERESULTS, !open);
  return 0;
}

MRESULT OnSaveListPos(HWND hwnd) {
  StoreFrameRect(FrameOf(hwnd));
  return 0;
}

MRESULT OnPresParamChanged(HWND hwnd) {
  StoreFont(hwnd);
  return 0;
}

MRESULT OnDestroy(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  // From here on fnSelectFromList must create a new window, as the stored handles no longer name a
  // usable one.
  qv::Slots().Sr.fListWindow = FALSE;
  WinSetFocus(HWND_DESKTOP, ActiveClient());
  // Last chance to read the font and the rectangle, since both go with the window.
  StoreFont(hwnd);
  StoreFrameRect(FrameOf(hwnd));
  return WinDefWindowProc(hwnd, WM_DESTROY, mp1, mp2);
}

// Records font and place and leaves the window as it is. The message is not passed on, because the
// platform's default answer to WM_CLOSE is to post WM_QUIT, which would end the whole program's
// message loop.
MRESULT OnClose(HWND hwnd) {
  StoreFont(hwnd);
  StoreFrameRect(FrameOf(hwnd));
  return 0;
}

MRESULT OnHelpError(HWND hwnd, MPARAM mp1, MPARAM mp2) {
  LogHelpError(mp1, kModule, __LINE__);
  return WinDefWindowProc(hwnd, HM_ERROR, mp1, mp2);
}

}  // namespace

}  // namespace qv::results

using namespace qv::results;

// Shows the existing window or builds one. The result is 0 even when creation fails, so a caller
// can tell the outcome only from Sr.fListWindow. The hwnd passed in matters only when building.
SHORT fnSelectFromList(HWND hwnd) {
  if (qv::Slots().Sr.fListWindow) {
    // The active window may have moved since the page was filled (Right
    // and Left step through the results): its verse's row is selected on
    // the page kept.
    SelectCurrentRow(qv::SearchWindows().hwndList);
    WinShowWindow(qv::Slots().Sr.hwndListFrame, TRUE);
    WinSetFocus(HWND_DESKTOP, qv::Slots().Sr.hwndListFrame);
    return 0;
  }
  // Taken before the client's first layout, which records the frame's
  // rectangle of the moment in the saved state.
  const RECTL saved = qv::Settings().SaveApp.rclSR;
  WinRegisterClass(qv::Shell().hab, szClientClass, fnListWndProc,
                   kCsSizeRedraw | kCsSaveBits | kCsClipSiblings, kClassWords);
  ULONG flags = kFrameFlags;
  HWND client = NULLHANDLE;
  const HWND frame = WinCreateStdWindow(qv::Shell().hwndMainClient, 0, &flags, szClientClass,
                                        kTitle, 0, 0, IDM_SEARCHLIST, &client);
  if (frame == NULLHANDLE) {
    WriteDebug("Error creating the results window", kModule, __LINE__);
    return 0;
  }
  // WM_CREATE has already run inside WinCreateStdWindow, before these handles were stored; that is
  // why OnCreate finds the frame through FrameOf and not through Sr.
  qv::Slots().Sr.hwndListFrame = frame;
  qv::SearchWindows().hwndList = client;
  // The previous procedure is kept because fnListFrameWndProc hands it every message. The creation
  // size above was set before the subclass, so the limits first apply to the placement below.
  qv::SearchWindows().pFrameProc = WinSubclassWindow(frame, fnListFrameWndProc);
  DisableSystemClose(frame);
  if (const SHORT k = SlotOfWindow(hwnd); k >= 0) WinUpdateWindow(qv::Slots().Wn[k].hwndMenu);
  SendResetMsg(hwnd);
  const SWP place = FirstPlacement(saved);
  WinSetWindowPos(frame, NULLHANDLE, place.x, place.y, place.cx, place.cy, SWP_MOVE | SWP_SIZE);
  qv::Slots().Sr.fListWindow = TRUE;
  return 0;
}

// The platform leaves moving and sizing a frame to the screen, which reports
// the outcome as a new position: the limits are applied to that outcome
// (WM_SIZE), and every move or size is recorded for the saved state, so a
// frame that was only moved comes back where it was.
MRESULT fnListFrameWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // The frame's own procedure runs first, so the position queried below is the settled one.
  const MRESULT result = qv::SearchWindows().pFrameProc != nullptr
                             ? qv::SearchWindows().pFrameProc(hwnd, msg, mp1, mp2)
                             : WinDefWindowProc(hwnd, msg, mp1, mp2);
  if (msg == WM_SIZE || msg == WM_MOVE) {
    SWP swp{};
    // Setting a limited size brings another WM_SIZE through this procedure. That pass finds the
    // size within the limits and stops there, provided ClampToLimits leaves a size it has already
    // limited alone.
    if (msg == WM_SIZE && WinQueryWindowPos(hwnd, &swp) && ClampToLimits(&swp.cx, &swp.cy)) {
      WinSetWindowPos(hwnd, NULLHANDLE, swp.x, swp.y, swp.cx, swp.cy, SWP_SIZE);
    }
    // Queries the frame afresh, so the limited size is what gets recorded.
    StoreFrameRect(hwnd);
  }
  return result;
}

// Coordinates run up from the bottom left corner: the buttons sit in a row at the bottom, the list
// above them, and the label, phrase and count share a line near the top.
SHORT fnResizeListDlg(HWND hwnd, SHORT scxWidth, SHORT scxHeight) {
  const LONG w = scxWidth;
  const LONG h = scxHeight;
  const HWND label = WinWindowFromID(hwnd, IDC_RESULTS_LABEL);
  const HWND phrase = WinWindowFromID(hwnd, IDC_RESULTS_PHRASE);
  const HWND list = WinWindowFromID(hwnd, IDC_RESULTS_LIST);
  const Metrics of_label = MetricsOf(label);
  const LONG label_y = h - 2 * of_label.cy_char;
  PlaceAt(label, 10, label_y);
  const LONG phrase_x = 10 + 7 * of_label.cx_caps;
  const HWND count = WinWindowFromID(hwnd, IDC_RESULTS_COUNT);
  const LONG count_cx = TextWidthIn(count);
  const LONG count_x = w - 10 - count_cx;
  Place(count, count_x, label_y, count_cx, of_label.cy_char, SWP_SIZE);
  // For a client 440 wide and a count 80 wide, the count starts at 350 and the phrase ends at 342,
  // leaving the gap of 8. Without a count the phrase runs to 430, the right margin.
  const LONG phrase_right = count_cx > 0 ? count_x - kCountGap : w - 10;
  Place(phrase, phrase_x, label_y - 2, phrase_right - phrase_x, MetricsOf(phrase).cy_char + 4,
        SWP_SIZE);
  // The list fills the space between the buttons and 8 below the label. At height 300 with a label
  // row of 16, label_y is 268 and the list is 222 high.
  Place(list, 10, 38, w - 24, (label_y - 8) - 38, SWP_SIZE);
  // Row height follows the list's current font, so it is set again at each layout.
  WinSendMsg(list, LM_SETITEMHEIGHT, MPFROMLONG(static_cast<ULONG>(ListRowHeight(list))), 0);
  PlaceAt(WinWindowFromID(hwnd, IDC_RESULTS_OK), 10, 10);
  PlaceAt(WinWindowFromID(hwnd, IDC_RESULTS_CANCEL), 80, 10);
  // Right-hand buttons are placed from the right edge: at 64 wide, More ends 20 short of it, and
  // Prev ends 16 before More begins.
  PlaceAt(WinWindowFromID(hwnd, IDC_RESULTS_MORE), w - 84, 10);
  PlaceAt(WinWindowFromID(hwnd, IDC_RESULTS_PREV), w - 164, 10);
  return 0;
}

// Routes the client's messages. The UM_ messages are the steps the handlers post to themselves to
// run later, in queue order; what has no case here goes to the platform's default.
MRESULT fnListWndProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  switch (msg) {
    case WM_CREATE:
      return OnCreate(hwnd);
    case WM_SIZE:
      return OnSize(hwnd, pm::SizeOf(mp2));
    case WM_PAINT:
      return OnPaint(hwnd);
    case UM_FILLLIST:
      return OnFillList(hwnd);
    case UM_QUEUEREFRESH:
      WinPostMsg(hwnd, UM_REFRESHLIST, 0, 0);
      return 0;
    case UM_REFRESHLIST:
      return OnRefreshList(hwnd);
    case UM_GOTOSELECTION:
      return OnGotoSelection(hwnd);
    case UM_SAVELISTPOS:
      return OnSaveListPos(hwnd);
    case UM_RESET:
      return OnReset(hwnd);
    case WM_MEASUREITEM:
      return OnMeasureItem(hwnd);
    case WM_DRAWITEM:
      return OnDrawItem(hwnd, pm::OwnerItemOf(mp2));
    case WM_COMMAND:
      return OnCommand(hwnd, mp1, mp2);
    case WM_CONTROL:
      return OnControl(hwnd, mp1, mp2);
    case WM_PRESPARAMCHANGED:
      return OnPresParamChanged(hwnd);
    case WM_ACTIVATE:
      return HelpOnActivateMsg(4, hwnd, mp1, mp2);
    case HM_ERROR:
      return OnHelpError(hwnd, mp1, mp2);
    case WM_CLOSE:
      return OnClose(hwnd);
    case WM_DESTROY:
      return OnDestroy(hwnd, mp1, mp2);
    default:
      return WinDefWindowProc(hwnd, msg, mp1, mp2);
  }
}
