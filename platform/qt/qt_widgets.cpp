#include "platform/qt/qt_widgets.h"

#include <QAction>
#include <QCloseEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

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
CoreSubWindow::CoreSubWindow(QtBackend* backend, HWND hwnd)
    : QMdiSubWindow(nullptr, Qt::SubWindow | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                                 Qt::WindowMinMaxButtonsHint | Qt::WindowCloseButtonHint),
      backend_(backend),
      hwnd_(hwnd) {
  SetHwnd(this, hwnd);
  setAttribute(Qt::WA_DeleteOnClose, false);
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
  close_->setEnabled(enabled);
  const Qt::WindowFlags flags = windowFlags();
  const Qt::WindowFlags wanted =
      enabled ? (flags | Qt::WindowCloseButtonHint) : (flags & ~Qt::WindowCloseButtonHint);
  if (wanted != flags) setWindowFlags(wanted);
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
