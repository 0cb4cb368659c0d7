/*
 * Turns the core's byte texts, font strings and bottom-up coordinates into what QPainter takes,
 * and measures text with the same font it draws with. A font string is parsed into points and
 * face; the face goes through the alias table, then the installed families, then the sans-serif
 * fallback. QtSurface keeps the resulting QFont, its metrics and the painter's font in step, so
 * SelectFont has to run before the measuring or drawing that relies on it. Without a painter the
 * drawing calls return early, while measuring still works.
 */
#include "platform/qt/qt_surface.h"

#include <QColor>
#include <QFontDatabase>
#include <QFontInfo>
#include <QPainter>
#include <QStringDecoder>
#include <algorithm>
#include <array>

#include "platform/core/pm_gpi.h"

namespace pm::qt {
namespace {

enum class Kind { kSans, kSerif, kMono };

// Families tried in order for each kind; the first installed one wins.
constexpr std::array kSansFamilies = {"DejaVu Sans", "Noto Sans", "Liberation Sans",
                                      "Cantarell",   "Arial",     "Helvetica"};
constexpr std::array kSerifFamilies = {"DejaVu Serif", "Noto Serif", "Liberation Serif",
                                       "Times New Roman", "Times"};
constexpr std::array kMonoFamilies = {"DejaVu Sans Mono", "Noto Sans Mono", "Liberation Mono",
                                      "Courier New", "Courier"};

template <size_t N>
QString FirstInstalled(const std::array<const char*, N>& families, QFont::StyleHint hint) {
  const QStringList installed = QFontDatabase::families();
  for (const char* family : families) {
    if (installed.contains(QString::fromLatin1(family), Qt::CaseInsensitive)) {
      return QString::fromLatin1(family);
    }
  }
  // No known family: whatever the font system resolves for the hint.
  QFont probe;
  probe.setStyleHint(hint);
  // QFontInfo reports the family actually matched; probe.family() would only give back what was
  // requested.
  return QFontInfo(probe).family();
}

// The first call resolves all three kinds, whichever is asked for, so the font database must be
// usable by then.
QString FamilyOf(Kind kind) {
  // Resolved once: the installed families do not change while running.
  static const QString sans = FirstInstalled(kSansFamilies, QFont::SansSerif);
  static const QString serif = FirstInstalled(kSerifFamilies, QFont::Serif);
  static const QString mono = FirstInstalled(kMonoFamilies, QFont::Monospace);
  switch (kind) {
    case Kind::kSerif:
      return serif;
    case Kind::kMono:
      return mono;
    case Kind::kSans:
      break;
  }
  return sans;
}

// Reads 0xRRGGBB: 0x2060C0 gives red 32, green 96, blue 192. Bits above the low 24 are ignored.
QColor ToColor(ULONG rgb) {
  return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

}  // namespace

QString ToQString(std::string_view text) {
  QStringDecoder decoder(QStringDecoder::Utf8);
  QString out = decoder(QByteArrayView(text.data(), static_cast<qsizetype>(text.size())));
  // Decoding runs when the result is converted to QString, so hasError means something only after
  // that. One bad sequence makes the whole text Latin-1, not just the bad bytes: E9 74 is invalid
  // UTF-8 and becomes "ét".
  if (!decoder.hasError()) return out;
  return QString::fromLatin1(text.data(), static_cast<qsizetype>(text.size()));
}

// The result is UTF-8, so text that ToQString took as Latin-1 does not return to its original
// bytes.
std::string FromQString(const QString& text) {
  return text.toStdString();
}

namespace {

// The kind an old face name maps to; false for a name the platform does not map.
bool MappedKind(const QString& name, Kind* kind) {
  struct Alias {
    const char* face;
    Kind kind;
  };
  static constexpr Alias kAliases[] = {
      {"Helv", Kind::kSans},
      {"Helvetica", Kind::kSans},
      {"System Proportional", Kind::kSans},
      {"Tms Rmn", Kind::kSerif},
      {"Times New Roman", Kind::kSerif},
      {"Courier", Kind::kMono},
      {"System Monospaced", Kind::kMono},
      {"System VIO", Kind::kMono},
  };
  for (const Alias& alias : kAliases) {
    if (name.compare(QString::fromLatin1(alias.face), Qt::CaseInsensitive) == 0) {
      *kind = alias.kind;
      return true;
    }
  }
  return false;
}

// A database family without the foundry in brackets after it.
QString WithoutFoundry(const QString& family) {
  // For "C059 [urw]" the index is 4, leaving "C059". A bracket that does not close at the very end
  // is part of the name and stays.
  const qsizetype open = family.lastIndexOf(QLatin1String(" ["));
  return open > 0 && family.endsWith(QLatin1Char(']')) ? family.left(open) : family;
}

bool IsInstalled(const QString& name) {
  if (name.isEmpty()) return false;
  for (const QString& family : QFontDatabase::families()) {
    if (WithoutFoundry(family).compare(name, Qt::CaseInsensitive) == 0) return true;
  }
  return false;
}

}  // namespace

QStringList InstalledFamilies() {
  QStringList names;
  for (const QString& family : QFontDatabase::families()) {
    if (!QFontDatabase::isPrivateFamily(family)) names.append(WithoutFoundry(family));
  }
  // Names from two foundries become equal only once the suffix is gone, so duplicates are removed
  // after the loop.
  names.removeDuplicates();
  names.sort(Qt::CaseInsensitive);
  return names;
}

bool FaceIsKnown(const std::string& face) {
  const QString name = QString::fromStdString(face).trimmed();
  Kind kind;
  return MappedKind(name, &kind) || IsInstalled(name);
}

QString FamilyForFace(const std::string& face) {
  const QString name = QString::fromStdString(face).trimmed();
  Kind kind = Kind::kSans;
  // Aliases come before installed families, so "Courier" gives the chosen monospace family even
  // where a Courier is installed.
  if (MappedKind(name, &kind)) return FamilyOf(kind);
  if (IsInstalled(name)) return name;
  return FamilyOf(Kind::kSans);
}

QFont FontFromString(const std::string& font) {
  int points = 0;
  std::string face;
  // On failure the second parse sets both points and face from the default, so the size is
  // replaced along with the face.
  if (!ParseFontString(font, &points, &face)) {
    ParseFontString(kDefaultFont, &points, &face);
  }
  QFont qfont(FamilyForFace(face));
  qfont.setPointSize(points);
  qfont.setStyleStrategy(QFont::PreferAntialias);
  return qfont;
}

// metrics_ is built from font_, which relies on font_ being declared first in the class.
QtSurface::QtSurface(QPainter* painter, int height)
    : painter_(painter), height_(height), font_(FontFromString(kDefaultFont)), metrics_(font_) {
  if (painter_ != nullptr) {
    painter_->setRenderHint(QPainter::TextAntialiasing, true);
    painter_->setFont(font_);
  }
}

void QtSurface::SelectFont(const std::string& font) {
  const std::string chosen = font.empty() ? std::string(kDefaultFont) : font;
  font_ = FontFromString(chosen);
  metrics_ = QFontMetrics(font_);
  int points = 0;
  std::string face;
  // An unreadable string counts as found, because the default font then stands in for the whole
  // string and not for a missing face.
  face_found_ = !ParseFontString(chosen, &points, &face) || FaceIsKnown(face);
  if (painter_ != nullptr) painter_->setFont(font_);
}

FontInfo QtSurface::Metrics() {
  FontInfo info;
  info.em_inc = metrics_.horizontalAdvance(QLatin1Char('M'));
  info.max_baseline_ext = metrics_.height();
  info.max_descender = metrics_.descent();
  info.ave_char_width = metrics_.averageCharWidth();
  info.max_char_inc = metrics_.maxWidth();
  info.family = QFontInfo(font_).family().toStdString();
  info.face_found = face_found_;
  return info;
}

LONG TextWidthOf(const QFontMetrics& metrics, std::string_view text) {
  return metrics.horizontalAdvance(ToQString(text));
}

LONG QtSurface::TextWidth(std::string_view text) {
  return TextWidthOf(metrics_, text);
}

// With height 100, x 10 to 40 and y 20 to 50 become left 10, top 50, 30 by 30: rows 50 to 79.
QRect QtSurface::ToDevice(const RECTL& rcl) const {
  return QRect(rcl.xLeft, height_ - rcl.yTop, rcl.xRight - rcl.xLeft, rcl.yTop - rcl.yBottom);
}

void QtSurface::FillRect(const RECTL& rcl, ULONG rgb) {
  if (painter_ == nullptr || rcl.xRight <= rcl.xLeft || rcl.yTop <= rcl.yBottom) return;
  painter_->fillRect(ToDevice(rcl), ToColor(rgb));
}

void QtSurface::DrawText(LONG x, LONG baseline_y, std::string_view text, ULONG rgb,
                         const RECTL& clip, int underline_index) {
  if (painter_ == nullptr || text.empty()) return;
  const QString qtext = ToQString(text);
  painter_->save();
  // Intersecting keeps any clip already on the painter in force; restore() brings it back
  // afterwards, with the old pen.
  painter_->setClipRect(ToDevice(clip), Qt::IntersectClip);
  painter_->setPen(ToColor(rgb));
  const int device_baseline = height_ - baseline_y;
  painter_->drawText(QPoint(x, device_baseline), qtext);
  // The index counts UTF-16 units of the decoded text, not bytes. A negative index or one past the
  // end draws no underline.
  if (underline_index >= 0 && underline_index < qtext.size()) {
    const int start = x + metrics_.horizontalAdvance(qtext.left(underline_index));
    const int width = metrics_.horizontalAdvance(qtext.at(underline_index));
    // At least one pixel down, so the line stays below the baseline even if the font reports an
    // underline position of 0.
    const int y = device_baseline + std::max(1, metrics_.underlinePos());
    // Both end points are drawn, hence the - 1: a character 7 wide starting at 22 is underlined
    // from 22 to 28.
    painter_->drawLine(start, y, start + width - 1, y);
  }
  painter_->restore();
}

void QtSurface::DrawLine(LONG x1, LONG y1, LONG x2, LONG y2, ULONG rgb) {
  if (painter_ == nullptr) return;
  painter_->save();
  painter_->setPen(ToColor(rgb));
  // A point (x, y) is the pixel whose bottom edge is y: row height - 1 - y.
  painter_->drawLine(x1, height_ - 1 - y1, x2, height_ - 1 - y2);
  painter_->restore();
}

}  // namespace pm::qt
