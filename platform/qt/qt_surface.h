// The drawing surface of the Qt backend: the core's painting operations in
// the old coordinates (origin bottom left, y up) drawn with a QPainter on a
// widget whose height flips them, and the mapping of the old font strings
// ("10.Helv") to installed families.
#pragma once

#include <QFont>
#include <QFontMetrics>
#include <QString>
#include <QStringList>
#include <string>
#include <string_view>

#include "platform/core/pm_surface.h"

class QPainter;

namespace pm::qt {

// The core's texts are bytes: UTF-8 where they are valid UTF-8, else the
// single-byte characters of the old data taken as Latin-1.
QString ToQString(std::string_view text);
std::string FromQString(const QString& text);

// The installed family for an old face name: Helv and System Proportional a
// sans-serif, Tms Rmn a serif, Courier and System Monospaced a monospace; an
// unknown face itself when installed, else the sans-serif.
QString FamilyForFace(const std::string& face);
// The installed families by name, each once, sorted: the font database's
// families but its private ones, without the foundry the database adds in
// brackets ("C059 [urw]") when two foundries make a family.
QStringList InstalledFamilies();
// True for a face FamilyForFace maps or finds installed; false when the
// sans-serif only stands in for it.
bool FaceIsKnown(const std::string& face);
// The font of a "%d.%s" string; "" or an unreadable string gives the
// default "10.Helv".
QFont FontFromString(const std::string& font);

// Paints on `painter` (borrowed; nullptr measures only and draws nothing) for
// a device `height` pixels high.
class QtSurface : public Surface {
 public:
  QtSurface(QPainter* painter, int height);
  void SelectFont(const std::string& font) override;
  FontInfo Metrics() override;
  LONG TextWidth(std::string_view text) override;
  void FillRect(const RECTL& rcl, ULONG rgb) override;
  void DrawText(LONG x, LONG baseline_y, std::string_view text, ULONG rgb, const RECTL& clip,
                int underline_index) override;
  void DrawLine(LONG x1, LONG y1, LONG x2, LONG y2, ULONG rgb) override;

 private:
  // The rectangle in device coordinates (xRight and yTop exclusive).
  QRect ToDevice(const RECTL& rcl) const;

  QPainter* painter_;  // borrowed from the paint event
  int height_;
  QFont font_;
  QFontMetrics metrics_;
  bool face_found_ = true;  // the selected face is mapped or installed
};

}  // namespace pm::qt
