// Colours: the one table from the palette indexes and system colours to RGB.
// The palette keeps the old platform's sixteen colours; the system colours
// are those of a light desktop of today (white windows, near-black text, a
// blue selection with white text).

#include <array>

#include "platform/core/pm_gpi.h"
#include "platform/core/pm_internal.h"

namespace pm::internal {
namespace {

struct ColorEntry {
  LONG clr;
  ULONG rgb;
};

constexpr ULONG kWindowText = 0x202020;

constexpr std::array<ColorEntry, 24> kColors{{
    {CLR_WHITE, 0xFFFFFF},
    {CLR_BLACK, 0x000000},
    {CLR_BACKGROUND, 0xFFFFFF},
    {CLR_BLUE, 0x0000FF},
    {CLR_RED, 0xFF0000},
    {CLR_PINK, 0xFF00FF},
    {CLR_GREEN, 0x00FF00},
    {CLR_CYAN, 0x00FFFF},
    {CLR_YELLOW, 0xFFFF00},
    {CLR_NEUTRAL, 0x000000},
    {CLR_DARKGRAY, 0x808080},
    {CLR_DARKBLUE, 0x000080},
    {CLR_DARKRED, 0x800000},
    {CLR_DARKPINK, 0x800080},
    {CLR_DARKGREEN, 0x008000},
    {CLR_DARKCYAN, 0x008080},
    {CLR_BROWN, 0x808000},
    {CLR_PALEGRAY, 0xCCCCCC},
    {SYSCLR_WINDOW, 0xFFFFFF},
    {SYSCLR_WINDOWTEXT, kWindowText},
    {SYSCLR_HILITEBACKGROUND, 0x3874D8},
    {SYSCLR_HILITEFOREGROUND, 0xFFFFFF},
    {SYSCLR_BUTTONDARK, 0x8C8C8C},
    {SYSCLR_ENTRYFIELD, 0xFCFCFC},
}};

// False for a value that is neither in the table nor a marked RGB value.
bool Lookup(LONG clr, ULONG* rgb) {
  if (clr >= kRgbFlag) {
    *rgb = static_cast<ULONG>(clr) & 0xFFFFFFu;
    return true;
  }
  if (clr == CLR_DEFAULT) clr = SYSCLR_WINDOWTEXT;
  for (const ColorEntry& entry : kColors) {
    if (entry.clr == clr) {
      *rgb = entry.rgb;
      return true;
    }
  }
  return false;
}

}  // namespace

ULONG BackgroundRgb(LONG clr) {
  return ColorToRgb(clr == CLR_DEFAULT ? CLR_BACKGROUND : clr);
}

}  // namespace pm::internal

namespace pm {

// A value outside the table draws in the window text colour, so that text
// stays readable whatever index a caller passes.
ULONG ColorToRgb(LONG clr) {
  ULONG rgb;
  return internal::Lookup(clr, &rgb) ? rgb : internal::kWindowText;
}

}  // namespace pm

LONG WinQuerySysColor(HWND, LONG clr, LONG) {
  ULONG rgb;
  return pm::internal::Lookup(clr, &rgb) ? static_cast<LONG>(rgb) : CLR_ERROR;
}
