// Presentation spaces and painting. A space is a handle onto a surface plus
// the drawing state the old platform kept with it (colours, back mix). It
// owns its surface when it made one (WinGetPS, WinBeginPaint outside a paint
// event) and borrows it from the backend's paint event otherwise. Invalid
// windows are painted by the core through WM_PAINT unless the backend paints
// in its own paint events.

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <string>

#include "platform/core/pm_gpi.h"
#include "platform/core/pm_input.h"
#include "platform/core/pm_internal.h"
#include "platform/core/pm_registry.h"
#include "platform/core/pm_testing.h"
#include "platform/core/pm_win.h"

namespace pm::internal {
namespace {

// How a space came to be, which decides who ends it.
enum class SpaceKind {
  kGetPS,       // WinGetPS: released by WinReleasePS
  kBeginPaint,  // WinBeginPaint made it: released by WinEndPaint
  kPaintEvent,  // PaintWindow's: WinBeginPaint hands it out, PaintWindow releases it
  kSurface,     // CreateSurfacePS: released by ReleaseSurfacePS
};

struct Space {
  SpaceState state;
  SpaceKind kind = SpaceKind::kGetPS;
  std::unique_ptr<Surface> owned;  // null when the surface is borrowed
};

constexpr HPS kFirstSpace = 0x10000;
// A paint loop over windows that invalidate themselves while painting ends.
constexpr int kMaxPaintsPerCall = 10000;

struct Painting {
  std::map<HPS, Space> spaces;
  std::map<HWND, HPS> paint_events;  // the space of a paint event under way
  HPS next = kFirstSpace;            // never reset, so a stale handle stays unknown
};

Painting& State() {
  static auto* painting = new Painting();  // lives for the whole process
  return *painting;
}

// A surface for the window from the backend, or a measuring one.
std::unique_ptr<Surface> SurfaceFor(HWND hwnd) {
  std::unique_ptr<Surface> surface;
  if (Backend* backend = CurrentBackend()) surface = backend->CreateSurface(hwnd);
  return surface != nullptr ? std::move(surface) : MakeMeasuringSurface();
}

HPS NewSpace(HWND hwnd, SpaceKind kind, std::unique_ptr<Surface> owned, Surface* borrowed) {
  Painting& painting = State();
  const HPS hps = painting.next++;
  Space& space = painting.spaces[hps];
  space.kind = kind;
  space.owned = std::move(owned);
  space.state.hwnd = hwnd;
  space.state.surface = space.owned != nullptr ? space.owned.get() : borrowed;
  return hps;
}

void Release(HPS hps) {
  State().spaces.erase(hps);
}

Space* Find(HPS hps) {
  auto& spaces = State().spaces;
  auto it = spaces.find(hps);
  return it == spaces.end() ? nullptr : &it->second;
}

void MarkTree(Window& w, bool include_children) {
  w.invalid = true;
  if (!include_children) return;
  for (HWND child : w.children) {
    if (Window* c = FindWindow(child)) MarkTree(*c, true);
  }
}

// Pre-order: a window before its children, siblings topmost first. Hidden
// windows are skipped with everything inside them.
HWND FirstInvalidIn(const Window& w, HWND filter, bool inside_filter) {
  if (!w.shown) return NULLHANDLE;
  inside_filter = inside_filter || w.hwnd == filter;
  if (w.invalid && inside_filter) return w.hwnd;
  for (HWND child : w.children) {
    const Window* c = FindWindow(child);
    if (c == nullptr) continue;
    if (HWND found = FirstInvalidIn(*c, filter, inside_filter)) return found;
  }
  return NULLHANDLE;
}

bool AnyInvalidIn(const Window& w) {
  if (w.invalid) return true;
  for (HWND child : w.children) {
    const Window* c = FindWindow(child);
    if (c != nullptr && AnyInvalidIn(*c)) return true;
  }
  return false;
}

void CopyName(const std::string& name, CHAR (&out)[32]) {
  const size_t n = std::min(name.size(), sizeof out - 1);
  std::memcpy(out, name.data(), n);
  out[n] = '\0';
}

}  // namespace

SpaceState* FindSpace(HPS hps) {
  Space* space = Find(hps);
  if (space == nullptr) return nullptr;
  SpaceState& state = space->state;
  // The font follows the window's presentation parameters even while a
  // space is held across a change of them.
  const std::string font = FontOf(state.hwnd);
  if (font != state.font) {
    state.surface->SelectFont(font);
    state.font = font;
  }
  return &state;
}

void InvalidateTree(HWND hwnd, bool include_children) {
  if (Window* w = FindWindow(hwnd)) MarkTree(*w, include_children);
}

void Validate(HWND hwnd) {
  if (Window* w = FindWindow(hwnd)) w->invalid = false;
}

HPS CreateSurfacePS(HWND hwnd, Surface* surface) {
  if (surface == nullptr || FindWindow(hwnd) == nullptr) return 0;
  return NewSpace(hwnd, SpaceKind::kSurface, nullptr, surface);
}

void ReleaseSurfacePS(HPS hps) {
  Space* space = Find(hps);
  if (space != nullptr && space->kind == SpaceKind::kSurface) Release(hps);
}

HWND FirstInvalidWindow(HWND filter) {
  const Window* desktop = FindWindow(HWND_DESKTOP);
  return desktop == nullptr ? NULLHANDLE : FirstInvalidIn(*desktop, filter, filter == NULLHANDLE);
}

// The window is valid before its WM_PAINT runs: a procedure that does not
// call WinBeginPaint is not asked again, and one that invalidates itself
// while painting is.
bool PaintOneInvalid(HWND filter) {
  const HWND hwnd = FirstInvalidWindow(filter);
  if (hwnd == NULLHANDLE) return false;
  Validate(hwnd);
  WinSendMsg(hwnd, WM_PAINT, 0, 0);
  return true;
}

bool HasInvalid(HWND hwnd) {
  const Window* w = FindWindow(hwnd);
  return w != nullptr && AnyInvalidIn(*w);
}

int PaintAllInvalid(HWND filter) {
  int painted = 0;
  while (painted < kMaxPaintsPerCall && PaintOneInvalid(filter)) ++painted;
  return painted;
}

void ResetPainting() {
  State().spaces.clear();
  State().paint_events.clear();
}

}  // namespace pm::internal

using pm::internal::FindWindow;
using pm::internal::Window;

namespace pm {

int PaintPending() {
  return internal::PaintAllInvalid(NULLHANDLE);
}

void PaintWindow(HWND hwnd, Surface& surface) {
  if (FindWindow(hwnd) == nullptr) return;
  auto& events = internal::State().paint_events;
  const auto earlier = events.find(hwnd);
  const HPS outer = earlier != events.end() ? earlier->second : 0;
  const HPS hps = internal::NewSpace(hwnd, internal::SpaceKind::kPaintEvent, nullptr, &surface);
  events[hwnd] = hps;
  internal::Validate(hwnd);
  WinSendMsg(hwnd, WM_PAINT, 0, 0);
  // A nested paint of the same window gives the outer one back its space.
  if (outer != 0) {
    events[hwnd] = outer;
  } else {
    events.erase(hwnd);
  }
  internal::Release(hps);
}

std::string FontInEffect(HWND hwnd) {
  const std::string font = FontOf(hwnd);
  std::unique_ptr<Surface> surface = internal::SurfaceFor(hwnd);
  surface->SelectFont(font);
  if (surface->Metrics().face_found) return font;
  int points = 0;
  std::string face;
  ParseFontString(font, &points, nullptr);
  ParseFontString(kDefaultFont, nullptr, &face);
  return std::to_string(points) + "." + face;
}

}  // namespace pm

HPS WinBeginPaint(HWND hwnd, HPS hps, RECTL* prclPaint) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr) return 0;
  w->invalid = false;
  if (prclPaint != nullptr) *prclPaint = RECTL{0, 0, w->cx, w->cy};
  auto& events = pm::internal::State().paint_events;
  if (auto it = events.find(hwnd); it != events.end()) return it->second;
  if (hps != 0 && pm::internal::Find(hps) != nullptr) return hps;
  return pm::internal::NewSpace(hwnd, pm::internal::SpaceKind::kBeginPaint,
                                pm::internal::SurfaceFor(hwnd), nullptr);
}

// A space the caller brought to WinBeginPaint, or a paint event's, stays.
BOOL WinEndPaint(HPS hps) {
  pm::internal::Space* space = pm::internal::Find(hps);
  if (space == nullptr) return FALSE;
  if (space->kind == pm::internal::SpaceKind::kBeginPaint) pm::internal::Release(hps);
  return TRUE;
}

HPS WinGetPS(HWND hwnd) {
  if (FindWindow(hwnd) == nullptr) return 0;
  return pm::internal::NewSpace(hwnd, pm::internal::SpaceKind::kGetPS,
                                pm::internal::SurfaceFor(hwnd), nullptr);
}

BOOL WinReleasePS(HPS hps) {
  pm::internal::Space* space = pm::internal::Find(hps);
  if (space == nullptr || space->kind != pm::internal::SpaceKind::kGetPS) return FALSE;
  pm::internal::Release(hps);
  return TRUE;
}

// Clears to the space's background colour, the window colour: presentation
// parameters colour only what a window paints with them itself (a parent's
// PP_BACKGROUNDCOLOR must not show through a child that erases).
BOOL GpiErase(HPS hps) {
  pm::internal::SpaceState* space = pm::internal::FindSpace(hps);
  if (space == nullptr) return FALSE;
  Window* w = FindWindow(space->hwnd);
  if (w == nullptr) return FALSE;
  const RECTL all{0, 0, w->cx, w->cy};
  space->surface->FillRect(all, pm::internal::BackgroundRgb(CLR_BACKGROUND));
  return TRUE;
}

BOOL GpiSetBackMix(HPS hps, LONG lMixMode) {
  pm::internal::SpaceState* space = pm::internal::FindSpace(hps);
  if (space == nullptr) return FALSE;
  space->back_mix = lMixMode;
  return TRUE;
}

LONG GpiQueryBackMix(HPS hps) {
  pm::internal::SpaceState* space = pm::internal::FindSpace(hps);
  return space == nullptr ? BM_DEFAULT : space->back_mix;
}

BOOL GpiSetColor(HPS hps, LONG lColor) {
  pm::internal::SpaceState* space = pm::internal::FindSpace(hps);
  if (space == nullptr) return FALSE;
  space->color = lColor;
  return TRUE;
}

BOOL GpiSetBackColor(HPS hps, LONG lColor) {
  pm::internal::SpaceState* space = pm::internal::FindSpace(hps);
  if (space == nullptr) return FALSE;
  space->back_color = lColor;
  return TRUE;
}

BOOL WinFillRect(HPS hps, const RECTL* prcl, LONG lColor) {
  pm::internal::SpaceState* space = pm::internal::FindSpace(hps);
  if (space == nullptr || prcl == nullptr) return FALSE;
  space->surface->FillRect(*prcl, pm::internal::BackgroundRgb(lColor));
  return TRUE;
}

BOOL GpiLine2(HPS hps, LONG x1, LONG y1, LONG x2, LONG y2, LONG lColor) {
  pm::internal::SpaceState* space = pm::internal::FindSpace(hps);
  if (space == nullptr) return FALSE;
  space->surface->DrawLine(x1, y1, x2, y2, pm::ColorToRgb(lColor));
  return TRUE;
}

BOOL GpiQueryFontMetrics(HPS hps, LONG lMetricsLength, FONTMETRICS* pfmMetrics) {
  pm::internal::SpaceState* space = pm::internal::FindSpace(hps);
  if (space == nullptr || pfmMetrics == nullptr || lMetricsLength <= 0) return FALSE;
  const pm::FontInfo info = space->surface->Metrics();
  int points = 0;
  std::string face;
  if (!pm::ParseFontString(space->font, &points, &face)) face = info.family;
  // A face the surface could not find is reported as the one standing in.
  if (!info.face_found) pm::ParseFontString(pm::kDefaultFont, nullptr, &face);
  FONTMETRICS fm{};
  pm::internal::CopyName(info.family, fm.szFamilyname);
  pm::internal::CopyName(face, fm.szFacename);
  fm.lEmHeight = info.em_inc;
  fm.lMaxAscender = info.max_baseline_ext - info.max_descender;
  fm.lMaxDescender = info.max_descender;
  fm.lLowerCaseDescent = info.max_descender;
  fm.lXHeight = fm.lMaxAscender / 2;
  fm.lLowerCaseAscent = fm.lMaxAscender;
  fm.lAveCharWidth = info.ave_char_width;
  fm.lMaxCharInc = info.max_char_inc;
  fm.lEmInc = info.em_inc;
  fm.lMaxBaselineExt = info.max_baseline_ext;
  const size_t n = std::min(sizeof fm, static_cast<size_t>(lMetricsLength));
  std::memcpy(pfmMetrics, &fm, n);
  return TRUE;
}
