// Surfaces without a screen: the measuring surface a presentation space uses
// when no backend supplies one, and the recording surface of the tests. Both
// measure with the same fixed metrics of the selected font's point size, so
// a layout computed headless is the one the tests see drawn.

#include <string>
#include <string_view>

#include "platform/core/pm_gpi.h"
#include "platform/core/pm_surface.h"
#include "platform/core/pm_testing.h"

namespace pm {
namespace {

constexpr int kDefaultPoints = 10;

// The point size and face of a font string; the default font for one that
// does not parse.
void FontParts(const std::string& font, int* points, std::string* face) {
  if (!ParseFontString(font, points, face)) {
    ParseFontString(kDefaultFont, points, face);
  }
}

LONG CharWidth(int points) {
  return points * 6 / 10;
}

FontInfo FixedMetrics(int points, const std::string& face) {
  FontInfo info;
  info.em_inc = points;
  info.max_baseline_ext = points * 16 / 10;
  info.max_descender = points * 4 / 10;
  info.ave_char_width = CharWidth(points);
  info.max_char_inc = CharWidth(points);
  info.family = face;
  return info;
}

// Every byte is one character cell.
LONG FixedWidth(int points, std::string_view text) {
  return static_cast<LONG>(text.size()) * CharWidth(points);
}

class MeasuringSurface : public Surface {
 public:
  void SelectFont(const std::string& font) override { FontParts(font, &points_, &face_); }
  FontInfo Metrics() override { return FixedMetrics(points_, face_); }
  LONG TextWidth(std::string_view text) override { return FixedWidth(points_, text); }
  void FillRect(const RECTL&, ULONG) override {}
  void DrawText(LONG, LONG, std::string_view, ULONG, const RECTL&, int) override {}
  void DrawLine(LONG, LONG, LONG, LONG, ULONG) override {}

 private:
  int points_ = kDefaultPoints;
  std::string face_ = "Helv";
};

}  // namespace

std::unique_ptr<Surface> MakeMeasuringSurface() {
  return std::make_unique<MeasuringSurface>();
}

void RecordingSurface::SelectFont(const std::string& font) {
  std::string face;
  FontParts(font, &points_, &face);
  font_ = font;
}

FontInfo RecordingSurface::Metrics() {
  int points;
  std::string face;
  FontParts(font_, &points, &face);
  return FixedMetrics(points_, face);
}

LONG RecordingSurface::TextWidth(std::string_view text) {
  return FixedWidth(points_, text);
}

void RecordingSurface::FillRect(const RECTL& rcl, ULONG rgb) {
  log_->push_back(DrawOp{DrawOp::kFill, hwnd_, rcl, 0, 0, {}, {}, rgb});
}

void RecordingSurface::DrawText(LONG x, LONG baseline_y, std::string_view text, ULONG rgb,
                                const RECTL& clip, int underline_index) {
  log_->push_back(DrawOp{DrawOp::kText, hwnd_, clip, x, baseline_y, std::string(text), font_, rgb,
                         underline_index});
}

void RecordingSurface::DrawLine(LONG x1, LONG y1, LONG x2, LONG y2, ULONG rgb) {
  log_->push_back(DrawOp{DrawOp::kLine, hwnd_, RECTL{x1, y1, x2, y2}, 0, 0, {}, {}, rgb});
}

void FaceSetSurface::SelectFont(const std::string& font) {
  int points = 0;
  std::string face;
  found_ = !ParseFontString(font, &points, &face) || faces_->count(face) != 0;
  if (found_ || !substitute_) {
    RecordingSurface::SelectFont(font);
  } else {
    RecordingSurface::SelectFont(std::to_string(points) + ".Helv");
  }
}

FontInfo FaceSetSurface::Metrics() {
  FontInfo info = RecordingSurface::Metrics();
  info.face_found = found_;
  return info;
}

std::unique_ptr<Surface> FaceSetBackend::CreateSurface(HWND hwnd) {
  return std::make_unique<FaceSetSurface>(hwnd, &ops, &faces_, substitute_);
}

}  // namespace pm
