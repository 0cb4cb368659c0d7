// The sizes the core lays frames out with, measured from real widgets, and
// the desktop and dialog font the core scales with.
#include <QAction>
#include <QApplication>
#include <QFontMetrics>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QScreen>
#include <QStyle>
#include <QToolBar>

#include "platform/core/pm_backend.h"
#include "platform/core/pm_dlg.h"
#include "platform/qt/qt_backend.h"

namespace pm::qt {
namespace {

constexpr int kToolIconSize = 32;

// The old coordinates of a rectangle inside the screen (origin bottom left).
RECTL OldRect(const QRect& rect, const QRect& screen) {
  const LONG left = rect.x() - screen.x();
  const LONG top = screen.height() - (rect.y() - screen.y());
  return RECTL{left, top - rect.height(), left + rect.width(), top};
}

}  // namespace

void QtBackend::ApplyFrameMetrics() {
  FrameMetrics metrics;
  {
    QMenuBar bar;
    bar.setNativeMenuBar(false);
    bar.addMenu(QStringLiteral("&File"));
    metrics.menu_cy = bar.sizeHint().height();
  }
  {
    QToolBar bar;
    bar.setIconSize(QSize(kToolIconSize, kToolIconSize));
    QPixmap picture(kToolIconSize, kToolIconSize);
    picture.fill(Qt::transparent);
    bar.addAction(QIcon(picture), QStringLiteral("x"));
    metrics.toolbar_cy = bar.sizeHint().height();
  }
  {
    // A child frame's title row and border as its sub-window has them: the
    // title bar's height includes the top border.
    QMdiArea area;
    QMdiSubWindow* sub = area.addSubWindow(new QWidget);
    sub->resize(400, 300);
    sub->show();
    const QMargins margins = sub->contentsMargins();
    metrics.border = margins.left();
    metrics.title_cy_child = std::max(0, margins.top() - margins.left());
    metrics.button_cx = std::max(1, margins.top());
  }
  metrics.title_cy_top = 0;  // the window manager's
  metrics.scrollbar_extent = QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  SetFrameMetrics(metrics);

  if (const QScreen* screen = QGuiApplication::primaryScreen()) {
    const QRect geometry = screen->geometry();
    SetDesktopSize(geometry.width(), geometry.height(),
                   OldRect(screen->availableGeometry(), geometry));
  }

  // Dialog units follow the application font; the average width is taken
  // over the letters so that mixed text fits what the units promise.
  const QFontMetrics font(QApplication::font());
  const int letters = font.horizontalAdvance(
      QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
  const int ave = std::max(font.averageCharWidth(), (letters + 51) / 52);
  SetDialogFontMetrics(ave, font.lineSpacing());
}

}  // namespace pm::qt
