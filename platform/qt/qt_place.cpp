/*
 * Works out window rectangles that keep the window manager's decoration on the screen. FitOnScreen
 * and FillsScreen are pure geometry on a rectangle without decoration plus its margins, and
 * DecorationOf estimates those margins. CentreOver applies the same fitting to a window that is
 * about to be shown.
 */
#include "platform/qt/qt_place.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>
#include <algorithm>

namespace pm::qt {
namespace {

// One axis: the decorated window's start, moved into [low, high).
int FitAxis(int start, int length, int low, int high) {
  // A window too long for the range starts at its low end, which also keeps the clamp's bounds in
  // order. In [0, 1000) a length of 300 starting at 900 moves to 700.
  if (length >= high - low) return low;
  return std::clamp(start, low, high - length);
}

}  // namespace

QRect FitOnScreen(const QRect& rect, const QMargins& decoration, const QRect& available,
                  bool may_shrink) {
  if (available.isEmpty()) return rect;
  QSize size = rect.size();
  if (may_shrink) {
    const int room_w = available.width() - decoration.left() - decoration.right();
    const int room_h = available.height() - decoration.top() - decoration.bottom();
    // At least one pixel remains even when the decoration alone fills the area.
    size = QSize(std::max(1, std::min(size.width(), room_w)),
                 std::max(1, std::min(size.height(), room_h)));
  }
  const QRect decorated = QRect(rect.topLeft(), size).marginsAdded(decoration);
  // The end passed is exclusive; QRect::right() would be one pixel less.
  const int left = FitAxis(decorated.left(), decorated.width(), available.left(),
                           available.left() + available.width());
  const int top = FitAxis(decorated.top(), decorated.height(), available.top(),
                          available.top() + available.height());
  // Fitting was done on the decorated corner, so the margins are added back to get the widget's
  // own.
  return QRect(QPoint(left + decoration.left(), top + decoration.top()), size);
}

bool FillsScreen(const QRect& rect, const QMargins& decoration, const QRect& available, int slack) {
  const QRect decorated = rect.marginsAdded(decoration);
  // The slack counts at both edges: with 10, a width of 980 fills an area of 1000. Position plays
  // no part.
  return decorated.width() >= available.width() - 2 * slack &&
         decorated.height() >= available.height() - 2 * slack;
}

QMargins DecorationOf(const QWidget* window, const QMargins& known) {
  if (window != nullptr && window->windowHandle() != nullptr) {
    const QMargins own = window->windowHandle()->frameMargins();
    // Margins that are all zero count as not known yet, and the next source is tried.
    if (!own.isNull()) return own;
  }
  if (!known.isNull()) return known;
  if (QGuiApplication::platformName() == QLatin1String("offscreen")) return QMargins();
  return QMargins(0, QApplication::style()->pixelMetric(QStyle::PM_TitleBarHeight), 0, 0);
}

void CentreOver(QWidget* window, const QWidget* over) {
  const QScreen* screen = over != nullptr && over->screen() != nullptr
                              ? over->screen()
                              : QGuiApplication::primaryScreen();
  if (window == nullptr || screen == nullptr) return;
  // Style and font affect the size asked for, so polishing comes before adjustSize, and both
  // before size() is read.
  window->ensurePolished();
  window->adjustSize();
  const QRect available = screen->availableGeometry();
  // The window shown over has its decoration (none without a window manager).
  const QMargins decoration = over != nullptr && over->windowHandle() != nullptr
                                  ? over->windowHandle()->frameMargins()
                                  : QMargins();
  const QRect target = over != nullptr ? over->frameGeometry() : available;
  const QSize size = window->size();
  const QSize framed = size.grownBy(decoration);
  // The framed size is centred, then the corner moves in by the left and top margins, since
  // setGeometry excludes the frame.
  const QPoint corner = target.center() - QPoint(framed.width() / 2, framed.height() / 2);
  const QRect rect(corner + QPoint(decoration.left(), decoration.top()), size);
  window->setGeometry(FitOnScreen(rect, decoration, available, false));
}

}  // namespace pm::qt
