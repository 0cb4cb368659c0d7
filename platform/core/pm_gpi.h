// Painting: presentation spaces, colours, fonts, text drawing and
// presentation parameters. Coordinates are the old platform's (window
// relative, origin bottom left, y upward). The geometry of text (extent,
// alignment, wrapping) is computed here from the surface's font metrics, so
// a recording surface in tests sees exactly what a screen surface draws.
#pragma once

#include <cstdint>
#include <string>

#include "platform/core/pm_types.h"

using HPS = ULONG;

inline constexpr ULONG WM_DRAWITEM = 0x0050;     // owner-drawn list item: mp2 = OWNERITEM*
inline constexpr ULONG WM_MEASUREITEM = 0x0051;  // returns the item height
inline constexpr ULONG WM_ERASEBACKGROUND = 0x004F;

// ---- colours ----------------------------------------------------------------------
// Colour indexes of the default palette, system colours (negative), or RGB
// values (0x00RRGGBB) where a call says so.
inline constexpr LONG CLR_ERROR = -255;
inline constexpr LONG CLR_DEFAULT = -3;  // the window's text colour
inline constexpr LONG CLR_WHITE = -2;
inline constexpr LONG CLR_BLACK = -1;
inline constexpr LONG CLR_BACKGROUND = 0;
inline constexpr LONG CLR_BLUE = 1;
inline constexpr LONG CLR_RED = 2;
inline constexpr LONG CLR_PINK = 3;
inline constexpr LONG CLR_GREEN = 4;
inline constexpr LONG CLR_CYAN = 5;
inline constexpr LONG CLR_YELLOW = 6;
inline constexpr LONG CLR_NEUTRAL = 7;
inline constexpr LONG CLR_DARKGRAY = 8;
inline constexpr LONG CLR_DARKBLUE = 9;
inline constexpr LONG CLR_DARKRED = 10;
inline constexpr LONG CLR_DARKPINK = 11;
inline constexpr LONG CLR_DARKGREEN = 12;
inline constexpr LONG CLR_DARKCYAN = 13;
inline constexpr LONG CLR_BROWN = 14;
inline constexpr LONG CLR_PALEGRAY = 15;

inline constexpr LONG SYSCLR_WINDOW = -20;
inline constexpr LONG SYSCLR_WINDOWTEXT = -21;
inline constexpr LONG SYSCLR_HILITEBACKGROUND = -22;
inline constexpr LONG SYSCLR_HILITEFOREGROUND = -23;
inline constexpr LONG SYSCLR_BUTTONDARK = -39;
inline constexpr LONG SYSCLR_ENTRYFIELD = -47;

// The RGB value (0x00RRGGBB) of a colour index or system colour.
LONG WinQuerySysColor(HWND hwndDesktop, LONG clr, LONG lReserved);

namespace pm {
// RGB of a palette index, system colour or (for values >= 0x01000000 marked
// by kRgbFlag) a plain RGB value. The one mapping the surfaces and the
// tests share.
inline constexpr LONG kRgbFlag = 0x01000000;
ULONG ColorToRgb(LONG clr);
}  // namespace pm

// ---- presentation spaces and painting -------------------------------------------
// WinBeginPaint validates the window and gives a space on the surface the
// backend paints with (or a measuring-only surface headless); the update
// rectangle is the whole window.
HPS WinBeginPaint(HWND hwnd, HPS hps, RECTL* prclPaint);
BOOL WinEndPaint(HPS hps);
HPS WinGetPS(HWND hwnd);
BOOL WinReleasePS(HPS hps);
BOOL GpiErase(HPS hps);  // fills the space with the window's background colour
inline constexpr LONG BM_DEFAULT = 0;
inline constexpr LONG BM_OVERPAINT = 2;
inline constexpr LONG BM_LEAVEALONE = 5;
BOOL GpiSetBackMix(HPS hps, LONG lMixMode);
LONG GpiQueryBackMix(HPS hps);
BOOL GpiSetColor(HPS hps, LONG lColor);
BOOL GpiSetBackColor(HPS hps, LONG lColor);
// Fills the rectangle (xRight and yTop exclusive) with a colour index.
BOOL WinFillRect(HPS hps, const RECTL* prcl, LONG lColor);
// Draws a line from (x1, y1) to (x2, y2) in a colour index.
BOOL GpiLine2(HPS hps, LONG x1, LONG y1, LONG x2, LONG y2, LONG lColor);

struct FONTMETRICS {
  CHAR szFamilyname[32];
  CHAR szFacename[32];
  LONG lEmHeight;
  LONG lXHeight;
  LONG lMaxAscender;
  LONG lMaxDescender;
  LONG lLowerCaseAscent;
  LONG lLowerCaseDescent;
  LONG lInternalLeading;
  LONG lExternalLeading;
  LONG lAveCharWidth;
  LONG lMaxCharInc;
  LONG lEmInc;
  LONG lMaxBaselineExt;
};
// Metrics of the space's font (the window's PP_FONTNAMESIZE, inherited).
BOOL GpiQueryFontMetrics(HPS hps, LONG lMetricsLength, FONTMETRICS* pfmMetrics);

inline constexpr ULONG DT_LEFT = 0x0000;
inline constexpr ULONG DT_QUERYEXTENT = 0x0002;
inline constexpr ULONG DT_UNDERSCORE = 0x0010;
inline constexpr ULONG DT_STRIKEOUT = 0x0020;
inline constexpr ULONG DT_TEXTATTRS = 0x0040;  // use the space's colours, not the arguments
inline constexpr ULONG DT_EXTERNALLEADING = 0x0080;
inline constexpr ULONG DT_CENTER = 0x0100;
inline constexpr ULONG DT_RIGHT = 0x0200;
inline constexpr ULONG DT_TOP = 0x0000;
inline constexpr ULONG DT_VCENTER = 0x0400;
inline constexpr ULONG DT_BOTTOM = 0x0800;
inline constexpr ULONG DT_HALFTONE = 0x1000;
inline constexpr ULONG DT_MNEMONIC = 0x2000;  // "~" underlines the next character
inline constexpr ULONG DT_WORDBREAK = 0x4000;
inline constexpr ULONG DT_ERASERECT = 0x8000;

// Draws cchText characters (-1: up to the terminator) into *prcl, aligned by
// the DT_ flags, in clrFore on clrBack (colour indexes); the background is
// filled when the space's back mix is BM_OVERPAINT or with DT_ERASERECT.
// DT_QUERYEXTENT draws nothing and sets *prcl to the text's box. Returns the
// number of characters drawn (with DT_WORDBREAK, those that fit).
LONG WinDrawText(HPS hps, LONG cchText, PCSZ lpchText, RECTL* prcl, LONG clrFore, LONG clrBack,
                 ULONG flCmd);

// ---- presentation parameters -------------------------------------------------------
inline constexpr ULONG PP_FOREGROUNDCOLOR = 1;  // RGB, 4 bytes
inline constexpr ULONG PP_BACKGROUNDCOLOR = 3;  // RGB, 4 bytes
inline constexpr ULONG PP_FONTNAMESIZE = 15;    // "%d.%s" text with its terminator
inline constexpr ULONG QPF_NOINHERIT = 0x0001;
inline constexpr ULONG QPF_ID1COLORINDEX = 0x0002;

// Sets a parameter and sends WM_PRESPARAMCHANGED (mp1 = id) to the window and
// to every descendant that inherits it.
BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam);
// Copies the first of id1 / id2 the window has (or, without QPF_NOINHERIT,
// inherits from its parents) into pbBuf; returns the bytes copied (0 for
// none) and the id found in *pulId.
ULONG WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, ULONG* pulId, ULONG cbBuf, PVOID pbBuf,
                        ULONG fs);
BOOL WinRemovePresParam(HWND hwnd, ULONG id);

namespace pm {
// The font string in effect for a window: its own or inherited
// PP_FONTNAMESIZE, or kDefaultFont.
inline constexpr const char* kDefaultFont = "10.Helv";
std::string FontOf(HWND hwnd);
// The font the window's text is drawn in: FontOf(hwnd), except that a face
// the window's surface cannot find is named by the default font's face (at
// the string's own point size), the family that stands in for it.
std::string FontInEffect(HWND hwnd);
// A font string split: "10.Helv" -> 10, "Helv". False when there is no
// dot or the size is not a positive number below 1000.
bool ParseFontString(const std::string& font, int* points, std::string* face);
}  // namespace pm

// ---- clipboard -------------------------------------------------------------------
inline constexpr ULONG CF_TEXT = 1;
inline constexpr ULONG CFI_POINTER = 0x0400;
BOOL WinOpenClipbrd(HAB hab);
BOOL WinEmptyClipbrd(HAB hab);
// CF_TEXT: ulData is a pointer to zero-terminated text, copied here.
BOOL WinSetClipbrdData(HAB hab, std::uintptr_t ulData, ULONG fmt, ULONG rgfFmtInfo);
// CF_TEXT: a pointer to the text, valid until the clipboard changes; 0 for none.
std::uintptr_t WinQueryClipbrdData(HAB hab, ULONG fmt);
BOOL WinCloseClipbrd(HAB hab);
namespace pm {
std::string ClipboardText();
}  // namespace pm
