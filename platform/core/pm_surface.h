// The drawing surface behind a presentation space. The core turns the
// painting calls into these few operations in the old coordinates (window
// relative, origin bottom left, y upward; a rectangle's xRight and yTop are
// exclusive). A screen backend draws them with its painter; tests record
// them (pm_testing.h). Colours arrive as RGB (0x00RRGGBB).
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/core/pm_types.h"

namespace pm {

struct FontInfo {
  LONG em_inc = 0;             // width of an em: the line step of the layout
  LONG max_baseline_ext = 0;   // row height: ascender + descender
  LONG max_descender = 0;      // below the baseline
  LONG ave_char_width = 0;
  LONG max_char_inc = 0;
  std::string family;          // the family actually used
  // False when the selected face is neither one the surface maps nor an
  // installed family, so that the default font's family stands in for it.
  bool face_found = true;
};

class Surface {
 public:
  virtual ~Surface() = default;
  // Selects the font for what follows: a font string "10.Helv", or "" for
  // the default. A face the surface cannot find falls back to a readable
  // family; the metrics are those of the font actually used.
  virtual void SelectFont(const std::string& font) = 0;
  virtual FontInfo Metrics() = 0;
  // Advance width of the text in the selected font.
  virtual LONG TextWidth(std::string_view text) = 0;
  virtual void FillRect(const RECTL& rcl, ULONG rgb) = 0;
  // Text with its baseline at `baseline_y`, starting at `x`; clipped to
  // `clip`. `underline_index` underlines one character (-1 none).
  virtual void DrawText(LONG x, LONG baseline_y, std::string_view text, ULONG rgb,
                        const RECTL& clip, int underline_index) = 0;
  virtual void DrawLine(LONG x1, LONG y1, LONG x2, LONG y2, ULONG rgb) = 0;
};

// Measures like a screen of fixed metrics and draws nothing: what a
// presentation space uses headless when no backend supplies a surface. Its
// metrics are the recording surface's (pm_testing.h): a character is
// points * 6 / 10 units wide, a row points * 16 / 10 high, an em is `points`.
std::unique_ptr<Surface> MakeMeasuringSurface();

}  // namespace pm
