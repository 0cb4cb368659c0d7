// WinDrawText: the geometry of one line of text, computed from the surface's
// metrics so that every surface (screen, recording, measuring) places text
// alike. The text's box is TextWidth wide and max_baseline_ext high, placed
// in the rectangle by the alignment flags; the baseline lies max_descender
// above the box's bottom.

#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/pm_gpi.h"
#include "platform/core/pm_internal.h"

namespace {

// The characters to draw, with the index of each in the caller's text.
struct Shown {
  std::string text;
  std::vector<size_t> source;  // one per character of text
  int underline = -1;          // index into text, -1 none
};

Shown Plain(std::string_view input) {
  Shown shown;
  shown.text = std::string(input);
  shown.source.resize(input.size());
  for (size_t i = 0; i < input.size(); ++i) shown.source[i] = i;
  return shown;
}

// "~x" underlines x (the first one only); "~~" shows one "~"; a final "~" is dropped.
Shown WithoutMnemonic(std::string_view input) {
  Shown shown;
  for (size_t i = 0; i < input.size(); ++i) {
    if (input[i] == '~') {
      if (i + 1 >= input.size()) break;
      ++i;
      if (input[i] != '~' && shown.underline < 0) {
        shown.underline = static_cast<int>(shown.text.size());
      }
    }
    shown.text.push_back(input[i]);
    shown.source.push_back(i);
  }
  return shown;
}

struct Fit {
  size_t drawn = 0;  // characters drawn: whole words only
  size_t next = 0;   // where the following line starts, past the spaces
};

// The longest run of whole words from the start that fits the width.
Fit FitWords(pm::Surface& surface, std::string_view text, LONG width) {
  Fit fit;
  for (size_t end = 1; end <= text.size(); ++end) {
    const bool word_end = text[end - 1] != ' ' && (end == text.size() || text[end] == ' ');
    if (!word_end) continue;
    if (surface.TextWidth(text.substr(0, end)) > width) break;
    fit.drawn = end;
  }
  if (fit.drawn == 0) return fit;
  fit.next = fit.drawn;
  while (fit.next < text.size() && text[fit.next] == ' ') ++fit.next;
  return fit;
}

RECTL Intersect(const RECTL& a, const RECTL& b) {
  return RECTL{std::max(a.xLeft, b.xLeft), std::max(a.yBottom, b.yBottom),
               std::min(a.xRight, b.xRight), std::min(a.yTop, b.yTop)};
}

RECTL PlaceBox(const RECTL& rcl, LONG width, LONG height, ULONG fl) {
  LONG x = rcl.xLeft;
  if ((fl & DT_RIGHT) != 0) {
    x = rcl.xRight - width;
  } else if ((fl & DT_CENTER) != 0) {
    x = rcl.xLeft + (rcl.xRight - rcl.xLeft - width) / 2;
  }
  LONG bottom = rcl.yTop - height;
  if ((fl & DT_BOTTOM) != 0) {
    bottom = rcl.yBottom;
  } else if ((fl & DT_VCENTER) != 0) {
    bottom = rcl.yBottom + (rcl.yTop - rcl.yBottom - height) / 2;
  }
  return RECTL{x, bottom, x + width, bottom + height};
}

}  // namespace

// Returns the caller's characters taken: all of them, or with DT_WORDBREAK
// those of the words drawn and the spaces after them, so that a loop over
// lines starts the next call at the next word.
LONG WinDrawText(HPS hps, LONG cchText, PCSZ lpchText, RECTL* prcl, LONG clrFore, LONG clrBack,
                 ULONG flCmd) {
  pm::internal::SpaceState* space = pm::internal::FindSpace(hps);
  if (space == nullptr || prcl == nullptr || lpchText == nullptr) return 0;
  const size_t length =
      cchText < 0 ? std::strlen(lpchText) : strnlen(lpchText, static_cast<size_t>(cchText));
  const std::string_view input(lpchText, length);
  const Shown shown = (flCmd & DT_MNEMONIC) != 0 ? WithoutMnemonic(input) : Plain(input);
  pm::Surface& surface = *space->surface;

  size_t drawn = shown.text.size();
  size_t taken = length;
  if ((flCmd & DT_WORDBREAK) != 0) {
    const Fit fit = FitWords(surface, shown.text, prcl->xRight - prcl->xLeft);
    drawn = fit.drawn;
    taken = fit.drawn == 0 ? 0 : fit.next < shown.source.size() ? shown.source[fit.next] : length;
  }
  const std::string_view line = std::string_view(shown.text).substr(0, drawn);
  const pm::FontInfo metrics = surface.Metrics();
  const RECTL box = PlaceBox(*prcl, surface.TextWidth(line), metrics.max_baseline_ext, flCmd);
  if ((flCmd & DT_QUERYEXTENT) != 0) {
    *prcl = box;
    return static_cast<LONG>(taken);
  }

  const bool attrs = (flCmd & DT_TEXTATTRS) != 0;
  const ULONG fore = pm::ColorToRgb(attrs ? space->color : clrFore);
  const ULONG back = pm::internal::BackgroundRgb(attrs ? space->back_color : clrBack);
  if ((flCmd & DT_ERASERECT) != 0) {
    surface.FillRect(*prcl, back);
  } else if (space->back_mix == BM_OVERPAINT && !line.empty()) {
    surface.FillRect(Intersect(box, *prcl), back);
  }
  if (!line.empty()) {
    const int underline = shown.underline < static_cast<int>(drawn) ? shown.underline : -1;
    surface.DrawText(box.xLeft, box.yBottom + metrics.max_descender, line, fore, *prcl, underline);
  }
  return static_cast<LONG>(taken);
}
