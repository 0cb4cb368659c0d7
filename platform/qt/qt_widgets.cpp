#include "platform/qt/qt_widgets.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionTitleBar>
#include <QTimer>
#include <QWheelEvent>
#include <algorithm>

#include "platform/core/pm_dlg.h"
#include "platform/core/pm_input.h"
#include "platform/core/pm_menu.h"
#include "platform/core/pm_win.h"
#include "platform/qt/qt_backend.h"

namespace pm::qt {

void SetHwnd(QWidget* widget, HWND hwnd) {
  widget->setProperty(kHwndProperty, QVariant::fromValue<qulonglong>(hwnd));
}

HWND HwndProperty(const QWidget* widget) {
  const QVariant value = widget->property(kHwndProperty);
  return value.isValid() ? static_cast<HWND>(value.toULongLong()) : NULLHANDLE;
}

bool ClickOf(const QMouseEvent& event, int height, LONG* x, LONG* y, int* button, USHORT* kc) {
  if (event.button() == Qt::LeftButton) {
    *button = 1;
  } else if (event.button() == Qt::RightButton) {
    *button = 2;
  } else {
    return false;
  }
  const QPoint pos = event.position().toPoint();
  *x = pos.x();
  // The pixel row r covers old y from height - r - 1 up to height - r.
  *y = height - 1 - pos.y();
  *kc = 0;
  if (event.modifiers() & Qt::ControlModifier) *kc |= KC_CTRL;
  if (event.modifiers() & Qt::ShiftModifier) *kc |= KC_SHIFT;
  return true;
}

// ---- top-level frame ------------------------------------------------------------
TopFrameWidget::TopFrameWidget(QtBackend* backend, HWND hwnd)
    : QWidget(nullptr, Qt::Window), backend_(backend), hwnd_(hwnd) {
  SetHwnd(this, hwnd);
}

void TopFrameWidget::closeEvent(QCloseEvent* event) {
  // The core decides: the frame's owner may refuse or destroy it.
  event->ignore();
  InputClose(hwnd_);
}

void TopFrameWidget::moveEvent(QMoveEvent*) {
  backend_->FrameMovedByUser(hwnd_);
}

void TopFrameWidget::resizeEvent(QResizeEvent*) {
  backend_->FrameMovedByUser(hwnd_);
}

void TopFrameWidget::changeEvent(QEvent* event) {
  if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
    backend_->FrameActivatedByUser(hwnd_);
  }
  QWidget::changeEvent(event);
}

// ---- child frame -----------------------------------------------------------------
namespace {

// A sub-window's title bar draws its close button whenever it has a system
// menu. This style draws it dimmed, and lets no click hit it, while the
// frame's Close item is disabled.
class TitleBarStyle : public QProxyStyle {
 public:
  void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                          QPainter* painter, const QWidget* widget) const override {
    const auto* title = qstyleoption_cast<const QStyleOptionTitleBar*>(option);
    if (control != CC_TitleBar || title == nullptr || !CloseDisabled(widget)) {
      return QProxyStyle::drawComplexControl(control, option, painter, widget);
    }
    QStyleOptionTitleBar without = *title;
    without.subControls &= ~SC_TitleBarCloseButton;
    without.activeSubControls &= ~SC_TitleBarCloseButton;
    QProxyStyle::drawComplexControl(control, &without, painter, widget);
    const QRect box = subControlRect(CC_TitleBar, title, SC_TitleBarCloseButton, widget);
    if (box.isEmpty()) return;
    const int side = std::min(box.width(), box.height()) - 4;
    const QRect target(box.center() - QPoint(side / 2, side / 2), QSize(side, side));
    painter->drawPixmap(target,
                        DimmedClose(side, painter->device()->devicePixelRatioF(), title, widget));
  }

  SubControl hitTestComplexControl(ComplexControl control, const QStyleOptionComplex* option,
                                   const QPoint& pos, const QWidget* widget) const override {
    const SubControl hit = QProxyStyle::hitTestComplexControl(control, option, pos, widget);
    if (control == CC_TitleBar && hit == SC_TitleBarCloseButton && CloseDisabled(widget)) {
      return SC_None;
    }
    return hit;
  }

  // A dimmed pixmap is made once for each size: every icon the style hands
  // out is a new one, whose dimmed pixmaps would go into the pixmap cache
  // again at every paint of a title bar, until the cache is full.
  QPixmap DimmedClose(int side, qreal ratio, const QStyleOption* option,
                      const QWidget* widget) const {
    if (dimmed_.isNull() || dimmed_side_ != side || dimmed_ratio_ != ratio) {
      const QIcon icon = standardIcon(SP_TitleBarCloseButton, option, widget);
      dimmed_ = icon.pixmap(QSize(side, side), ratio, QIcon::Disabled);
      dimmed_side_ = side;
      dimmed_ratio_ = ratio;
    }
    return dimmed_;
  }

 private:
  static bool CloseDisabled(const QWidget* widget) {
    const auto* sub = dynamic_cast<const CoreSubWindow*>(widget);
    return sub != nullptr && !sub->CloseEnabled();
  }

  mutable QPixmap dimmed_;
  mutable int dimmed_side_ = 0;
  mutable qreal dimmed_ratio_ = 0;
};

QStyle* SubWindowStyle() {
  static auto* style = new TitleBarStyle;  // shared by every sub-window, for the whole run
  return style;
}

}  // namespace

CoreSubWindow::CoreSubWindow(QtBackend* backend, HWND hwnd)
    : QMdiSubWindow(nullptr, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      backend_(backend),
      hwnd_(hwnd) {
  SetHwnd(this, hwnd);
  setAttribute(Qt::WA_DeleteOnClose, false);
  setStyle(SubWindowStyle());
  // A system menu of our own, so that its Close item is the core's.
  auto* menu = new QMenu(this);
  menu->addAction(QObject::tr("&Restore"), this, [this] { showNormal(); });
  menu->addAction(QObject::tr("Mi&nimize"), this, [this] { showMinimized(); });
  menu->addAction(QObject::tr("Ma&ximize"), this, [this] { showMaximized(); });
  menu->addSeparator();
  close_ = menu->addAction(QObject::tr("&Close"), this, [this] { InputClose(hwnd_); });
  setSystemMenu(menu);
}

void CoreSubWindow::SetCloseEnabled(bool enabled) {
  if (close_->isEnabled() == enabled) return;
  close_->setEnabled(enabled);
  update();  // the title bar's close button follows
}

bool CoreSubWindow::CloseEnabled() const {
  return close_->isEnabled();
}

void CoreSubWindow::closeEvent(QCloseEvent* event) {
  event->ignore();
  if (close_->isEnabled()) InputClose(hwnd_);
}

void CoreSubWindow::moveEvent(QMoveEvent* event) {
  QMdiSubWindow::moveEvent(event);
  backend_->FrameMovedByUser(hwnd_);
}

void CoreSubWindow::resizeEvent(QResizeEvent* event) {
  QMdiSubWindow::resizeEvent(event);
  backend_->FrameMovedByUser(hwnd_);
}

// Maximizing or restoring resizes the sub-window while Qt hides it for the
// change; where it ends up is told once the change is done.
void CoreSubWindow::changeEvent(QEvent* event) {
  QMdiSubWindow::changeEvent(event);
  if (event->type() == QEvent::WindowStateChange) {
    QTimer::singleShot(0, this, [this] { backend_->FrameMovedByUser(hwnd_); });
  }
}

// ---- dialog -----------------------------------------------------------------------
CoreDialog::CoreDialog(QtBackend* backend, HWND hwnd)
    : QDialog(nullptr, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      backend_(backend),
      hwnd_(hwnd) {
  SetHwnd(this, hwnd);
  setSizeGripEnabled(false);
}

void CoreDialog::closeEvent(QCloseEvent* event) {
  event->ignore();
  InputClose(hwnd_);
}

void CoreDialog::moveEvent(QMoveEvent*) {
  backend_->FrameMovedByUser(hwnd_);
}

// ---- clients ------------------------------------------------------------------------
ClientWidget::ClientWidget(QtBackend* backend, HWND hwnd, QWidget* parent)
    : QWidget(parent), backend_(backend), hwnd_(hwnd) {
  SetHwnd(this, hwnd);
  setFocusPolicy(Qt::StrongFocus);
  // Every paint covers the whole widget with the window's kept pixels.
  setAttribute(Qt::WA_OpaquePaintEvent);
}

void ClientWidget::paintEvent(QPaintEvent*) {
  backend_->PaintClient(hwnd_, this);
}

void ClientWidget::mousePressEvent(QMouseEvent* event) {
  LONG x, y;
  int button;
  USHORT kc;
  if (!ClickOf(*event, height(), &x, &y, &button, &kc)) return QWidget::mousePressEvent(event);
  InputClick(hwnd_, x, y, button, kc);
}

// The wheel scrolls the frame's vertical scroll bar a line per notch, as
// its arrows do.
void ClientWidget::wheelEvent(QWheelEvent* event) {
  const HWND frame = WinQueryWindow(hwnd_, QW_PARENT);
  const HWND bar = WinWindowFromID(frame, FID_VERTSCROLL);
  wheel_rest_ += event->angleDelta().y();
  if (bar == NULLHANDLE) return QWidget::wheelEvent(event);
  constexpr int kNotch = 120;
  for (; wheel_rest_ >= kNotch; wheel_rest_ -= kNotch) InputScroll(bar, SB_LINEUP, 0);
  for (; wheel_rest_ <= -kNotch; wheel_rest_ += kNotch) InputScroll(bar, SB_LINEDOWN, 0);
  event->accept();
}

CoreMdiArea::CoreMdiArea(QtBackend* backend, HWND hwnd, QWidget* parent)
    : QMdiArea(parent), backend_(backend), hwnd_(hwnd) {
  SetHwnd(this, hwnd);
  SetHwnd(viewport(), hwnd);
  viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
  setFrameShape(QFrame::NoFrame);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setFocusPolicy(Qt::StrongFocus);
}

void CoreMdiArea::paintEvent(QPaintEvent*) {
  backend_->PaintClient(hwnd_, viewport());
}

void CoreMdiArea::mousePressEvent(QMouseEvent* event) {
  LONG x, y;
  int button;
  USHORT kc;
  if (!ClickOf(*event, viewport()->height(), &x, &y, &button, &kc)) {
    return QMdiArea::mousePressEvent(event);
  }
  InputClick(hwnd_, x, y, button, kc);
}

}  // namespace pm::qt
