#include "platform/qt/qt_backend.h"

#include <QApplication>
#include <QClipboard>
#include <QEventLoop>
#include <QMenu>
#include <QPainter>
#include <QScreen>
#include <QTimer>
#include <QWindow>
#include <chrono>
#include <vector>

#include "platform/core/pm_dlg.h"
#include "platform/core/pm_gpi.h"
#include "platform/core/pm_input.h"
#include "platform/core/pm_menu.h"
#include "platform/core/pm_services.h"
#include "platform/core/pm_testing.h"
#include "platform/core/pm_win.h"
#include "platform/qt/qt_controls.h"
#include "platform/qt/qt_icons.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_menus.h"
#include "platform/qt/qt_place.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_surface.h"
#include "platform/qt/qt_widgets.h"

namespace pm::qt {
namespace {

// The program's icon: what a frame without an icon of its own shows.
constexpr ULONG kProgramPicture = 1;
// A frame that fills the available screen but for this many pixels a side
// (its sizing border's share) comes back maximized.
constexpr int kFillSlack = 8;
// How long a shown window's decoration is waited for, and how often looked at.
constexpr int kDecorationWaitMs = 3000;
constexpr int kDecorationPollMs = 25;

QtBackend*& CurrentSlot() {
  static QtBackend* current = nullptr;
  return current;
}

std::string ClassOf(HWND hwnd) {
  char name[64] = {};
  WinQueryClassName(hwnd, sizeof name, name);
  return name;
}

// The program's main client, told by its class's style, whatever its name.
bool IsMainClient(const std::string& cls) {
  CLASSINFO info{};
  return WinQueryClassInfo(0, cls.c_str(), &info) && (info.flClassStyle & CS_MAINCLIENT) != 0;
}

std::string TextOf(HWND hwnd) {
  const LONG length = WinQueryWindowTextLength(hwnd);
  std::string text(static_cast<size_t>(length) + 1, '\0');
  const LONG copied = WinQueryWindowText(hwnd, length + 1, text.data());
  text.resize(static_cast<size_t>(std::max<LONG>(copied, 0)));
  return text;
}

SWP PosOf(HWND hwnd) {
  SWP swp{};
  WinQueryWindowPos(hwnd, &swp);
  return swp;
}

int DesktopHeight() {
  const QScreen* screen = QGuiApplication::primaryScreen();
  return screen != nullptr ? screen->geometry().height() : 768;
}

bool IsFrameKind(MirrorKind kind) {
  return kind == MirrorKind::kTopFrame || kind == MirrorKind::kSubFrame ||
         kind == MirrorKind::kChildFrame || kind == MirrorKind::kDialog;
}

// The style of a control as it was created, whether from a dialog template
// or by a window of its own (the results window makes its owner-drawn list
// itself); a frame's scroll bars take their orientation from their ids.
ULONG ControlStyle(HWND hwnd, HWND parent, const std::string& cls) {
  const USHORT id = static_cast<USHORT>(WinQueryWindowUShort(hwnd, QWS_ID));
  if (cls == WC_SCROLLBAR && id == FID_VERTSCROLL) return SBS_VERT;
  if (cls == WC_SCROLLBAR && id == FID_HORZSCROLL) return SBS_HORZ;
  return WindowStyleOf(hwnd);
}

// What a frame's caption shows: its title bar's text when it has one (the
// program sets the title there), else the frame's own.
std::string FrameTitleOf(HWND frame) {
  const HWND titlebar = WinWindowFromID(frame, FID_TITLEBAR);
  return titlebar != NULLHANDLE ? TextOf(titlebar) : TextOf(frame);
}

// An item with that id anywhere in the tree, nullptr when none.
const MenuItemState* FindItem(const std::vector<MenuItemState>& items, USHORT id) {
  for (const MenuItemState& item : items) {
    if (item.id == id) return &item;
    if (const MenuItemState* found = FindItem(item.submenu, id)) return found;
  }
  return nullptr;
}

// A top-level frame's sizing border belongs to the window manager, which
// draws its own: the core's frame is the window inflated by it. The core
// lays out inside the border only for frames with one, which shows in
// where their client sits.
LONG TopLevelInset(HWND frame) {
  const LONG border = CurrentFrameMetrics().border;
  const HWND client = WinWindowFromID(frame, FID_CLIENT);
  if (border <= 0 || client == NULLHANDLE) return 0;
  return PosOf(client).x == border ? border : 0;
}

}  // namespace

// Marks changes made to mirror the core, so that widgets do not report them
// back as the user's.
class QtBackend::SyncScope {
 public:
  explicit SyncScope(QtBackend* backend) : backend_(backend) { ++backend_->syncing_; }
  ~SyncScope() { --backend_->syncing_; }
  SyncScope(const SyncScope&) = delete;
  SyncScope& operator=(const SyncScope&) = delete;

 private:
  QtBackend* backend_;
};

// Marks the core's reaction to a change Qt made itself.
class QtBackend::FollowScope {
 public:
  explicit FollowScope(QtBackend* backend) : backend_(backend) { ++backend_->following_; }
  ~FollowScope() { --backend_->following_; }
  FollowScope(const FollowScope&) = delete;
  FollowScope& operator=(const FollowScope&) = delete;

 private:
  QtBackend* backend_;
};

QtBackend::QtBackend(int& argc, char** argv) {
  QApplication::setApplicationName(QStringLiteral("Quorvela"));
  QGuiApplication::setDesktopFileName(QStringLiteral("quorvela"));
  app_ = std::make_unique<QApplication>(argc, argv);
  QApplication::setQuitOnLastWindowClosed(false);
  services_ = std::make_unique<QtUserServices>();
  CurrentSlot() = this;
}

QtBackend::~QtBackend() {
  SetBackend(nullptr);
  SetUserServices(nullptr);
  if (filter_ != nullptr) app_->removeEventFilter(filter_.get());
  std::vector<QPointer<QWidget>> windows;
  for (auto& [hwnd, mirror] : mirrors_) {
    if (mirror.widget != nullptr && mirror.widget->isWindow()) windows.push_back(mirror.widget);
  }
  mirrors_.clear();
  for (QPointer<QWidget>& window : windows) delete window.data();
  FlushDeletes();
  CurrentSlot() = nullptr;
  filter_.reset();
  services_.reset();  // its windows (the help window) go before the application
  app_.reset();
}

QtBackend* QtBackend::Current() {
  return CurrentSlot();
}

void QtBackend::Install() {
  ApplyFrameMetrics();
  filter_ = std::make_unique<KeyFilter>(this);
  app_->installEventFilter(filter_.get());
  WatchFocusAndActivation();
  clock_base_ = NowMs();
  clock_.start();
  SetUserServices(services_.get());
  SetBackend(this);
}

void QtBackend::WatchFocusAndActivation() {
  // The user moved the focus into a core window: the core's focus follows.
  QObject::connect(app_.get(), &QApplication::focusChanged, app_.get(),
                   [this](QWidget*, QWidget* now) {
                     if (Syncing() || now == nullptr) return;
                     const HWND hwnd = HwndOf(now);
                     const MirrorKind kind = KindOf(hwnd);
                     if (kind != MirrorKind::kClient && kind != MirrorKind::kControl &&
                         kind != MirrorKind::kMdiClient) {
                       return;
                     }
                     if (WinQueryFocus(HWND_DESKTOP) == hwnd) return;
                     // Qt has moved focus and activation already: what the
                     // core tells back is not to be done again.
                     const FollowScope follow(this);
                     WinSetFocus(HWND_DESKTOP, hwnd);
                   });
}

// ---- lookup -------------------------------------------------------------------------
Mirror* QtBackend::Find(HWND hwnd) {
  auto it = mirrors_.find(hwnd);
  return it == mirrors_.end() ? nullptr : &it->second;
}

const Mirror* QtBackend::Find(HWND hwnd) const {
  auto it = mirrors_.find(hwnd);
  return it == mirrors_.end() ? nullptr : &it->second;
}

QWidget* QtBackend::WidgetOf(HWND hwnd) const {
  const Mirror* mirror = Find(hwnd);
  return mirror != nullptr ? mirror->widget.data() : nullptr;
}

MirrorKind QtBackend::KindOf(HWND hwnd) const {
  const Mirror* mirror = Find(hwnd);
  return mirror != nullptr ? mirror->kind : MirrorKind::kNone;
}

HWND QtBackend::HwndOf(const QWidget* widget) const {
  for (const QWidget* w = widget; w != nullptr; w = w->parentWidget()) {
    if (qobject_cast<const QMenu*>(w) != nullptr) return NULLHANDLE;  // Qt's own popup
    const HWND hwnd = HwndProperty(w);
    if (hwnd != NULLHANDLE && Find(hwnd) != nullptr) return hwnd;
    if (w->isWindow()) return NULLHANDLE;  // a window of Qt's own (a message box)
  }
  return NULLHANDLE;
}

// ---- making widgets ---------------------------------------------------------------------
Mirror* QtBackend::Ensure(HWND hwnd) {
  if (hwnd == NULLHANDLE || hwnd == HWND_DESKTOP || !WinIsWindow(0, hwnd)) return nullptr;
  if (Mirror* mirror = Find(hwnd)) return mirror;
  const HWND parent = WinQueryWindow(hwnd, QW_PARENT);
  Mirror* parent_mirror = nullptr;
  if (parent != HWND_DESKTOP) {
    parent_mirror = Ensure(parent);
    if (parent_mirror == nullptr) return nullptr;
  }
  Mirror mirror;
  {
    const SyncScope scope(this);
    mirror = MakeMirror(hwnd, parent_mirror);
  }
  mirrors_[hwnd] = mirror;
  Sync(hwnd);
  if (parent != HWND_DESKTOP) Restack(parent);
  return Find(hwnd);
}

Mirror QtBackend::MakeMirror(HWND hwnd, Mirror* parent) {
  Mirror mirror;
  const std::string cls = ClassOf(hwnd);
  const USHORT id = static_cast<USHORT>(WinQueryWindowUShort(hwnd, QWS_ID));
  QWidget* container = parent != nullptr ? parent->inner.data() : nullptr;
  if (parent != nullptr && container == nullptr) return mirror;  // under a window with no widget

  if (cls == WC_FRAME) {
    if (parent == nullptr) {
      mirror.kind = MirrorKind::kTopFrame;
      mirror.widget = mirror.inner = new TopFrameWidget(this, hwnd);
    } else if (parent->kind == MirrorKind::kMdiClient) {
      mirror.kind = MirrorKind::kSubFrame;
      auto* sub = new CoreSubWindow(this, hwnd);
      auto* inner = new QWidget;
      SetHwnd(inner, hwnd);
      sub->setWidget(inner);
      static_cast<QMdiArea*>(parent->widget.data())->addSubWindow(sub);
      mirror.widget = sub;
      mirror.inner = inner;
    } else {
      mirror.kind = MirrorKind::kChildFrame;
      auto* frame = new QWidget(container);
      SetHwnd(frame, hwnd);
      mirror.widget = mirror.inner = frame;
    }
    return mirror;
  }
  const bool in_frame = parent != nullptr && IsFrameKind(parent->kind);
  if (cls == WC_MENU) {
    if (in_frame && id == FID_SYSMENU) {
      mirror.kind = MirrorKind::kSysMenu;
    } else if (!(in_frame && id == FID_MINMAX)) {
      mirror.kind = MirrorKind::kMenu;
      mirror.widget = mirror.inner = new MenuHost(hwnd, container);
    }
    return mirror;
  }
  if (cls == WC_TITLEBAR || cls.empty()) return mirror;
  if (IsMainClient(cls)) {
    mirror.kind = MirrorKind::kMdiClient;
    auto* area = new CoreMdiArea(this, hwnd, container);
    QObject::connect(area, &QMdiArea::subWindowActivated, area, [this](QMdiSubWindow* sub) {
      if (sub != nullptr) FrameActivatedByUser(HwndProperty(sub));
    });
    mirror.widget = area;
    mirror.inner = area->viewport();
    return mirror;
  }
  if (cls[0] == '#') {
    const HWND parent_hwnd = WinQueryWindow(hwnd, QW_PARENT);
    QWidget* widget = CreateControl(hwnd, cls, ControlStyle(hwnd, parent_hwnd, cls), container);
    if (widget == nullptr) return mirror;  // a core helper window
    mirror.kind = cls == WC_SCROLLBAR ? MirrorKind::kScrollBar : MirrorKind::kControl;
    mirror.widget = mirror.inner = widget;
    return mirror;
  }
  mirror.kind = MirrorKind::kClient;
  mirror.widget = mirror.inner = new ClientWidget(this, hwnd, container);
  return mirror;
}

// ---- mirroring --------------------------------------------------------------------------
void QtBackend::Sync(HWND hwnd) {
  Mirror* mirror = Find(hwnd);
  if (mirror == nullptr) return;
  const SyncScope scope(this);
  if (mirror->kind == MirrorKind::kSysMenu) return SyncSysMenu(hwnd);
  QWidget* widget = mirror->widget;
  if (widget == nullptr) return;
  Place(hwnd);
  SyncText(hwnd);
  widget->setEnabled(WinIsWindowEnabled(hwnd) != FALSE);
  switch (mirror->kind) {
    case MirrorKind::kMenu:
      static_cast<MenuHost*>(widget)->Refresh();
      break;
    case MirrorKind::kControl:
    case MirrorKind::kScrollBar: {
      const std::string font = FontOf(hwnd);
      if (font != kDefaultFont) widget->setFont(FontFromString(font));
      break;
    }
    default:
      break;
  }
  if (IsFrameKind(mirror->kind)) SyncIcon(hwnd);
  widget->setVisible((PosOf(hwnd).fl & SWP_SHOW) != 0);
}

// Old coordinates are relative to the parent's bottom left; a widget's to
// its parent widget's top left, and a child frame's children sit below its
// title bar and inside its border.
void QtBackend::Place(HWND hwnd) {
  Mirror* mirror = Find(hwnd);
  if (mirror == nullptr || mirror->widget == nullptr) return;
  const SyncScope scope(this);
  const SWP swp = PosOf(hwnd);
  const HWND parent = WinQueryWindow(hwnd, QW_PARENT);
  QRect rect;
  if (parent == HWND_DESKTOP) {
    const LONG inset = mirror->kind == MirrorKind::kTopFrame ? TopLevelInset(hwnd) : 0;
    rect = QRect(swp.x, DesktopHeight() - (swp.y + swp.cy), swp.cx, swp.cy)
               .adjusted(inset, inset, -inset, -inset);
    if (mirror->kind == MirrorKind::kTopFrame || mirror->kind == MirrorKind::kDialog) {
      return PlaceTopLevel(hwnd, mirror, rect);
    }
  } else if (mirror->kind == MirrorKind::kSubFrame &&
             static_cast<QMdiSubWindow*>(mirror->widget.data())->isMaximized()) {
    // Qt keeps a maximized sub-window filling its area; the core hears of it.
    return ReportLater(hwnd);
  } else {
    const SWP parent_swp = PosOf(parent);
    QPoint origin;
    const Mirror* parent_mirror = Find(parent);
    if (parent_mirror != nullptr && parent_mirror->kind == MirrorKind::kSubFrame &&
        parent_mirror->widget != nullptr) {
      const QMargins margins = parent_mirror->widget->contentsMargins();
      origin = QPoint(margins.left(), margins.top());
    } else if (parent_mirror != nullptr && parent_mirror->kind == MirrorKind::kTopFrame) {
      const LONG inset = TopLevelInset(parent);
      origin = QPoint(inset, inset);
    }
    rect = QRect(swp.x - origin.x(), parent_swp.cy - (swp.y + swp.cy) - origin.y(), swp.cx, swp.cy);
  }
  if (mirror->widget->geometry() != rect) mirror->widget->setGeometry(rect);
}

void QtBackend::PlaceTopLevel(HWND hwnd, Mirror* mirror, const QRect& rect) {
  QWidget* widget = mirror->widget;
  if (widget->isMaximized()) return ReportLater(hwnd);  // the window manager's size
  if (hwnd == moved_by_user_) {
    if (widget->geometry() != rect) widget->setGeometry(rect);
    return;
  }
  const QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return widget->setGeometry(rect);
  const QRect available = screen->availableGeometry();
  const QMargins decoration = DecorationOf(widget, decoration_);
  const bool own_decoration =
      widget->windowHandle() != nullptr && !widget->windowHandle()->frameMargins().isNull();
  mirror->settle = !own_decoration && QGuiApplication::platformName() != "offscreen";
  // A dialog keeps its template's size, which the user cannot change either
  // (so the window manager offers no sizing border or maximize); a frame
  // gives way to the screen.
  const bool frame = mirror->kind == MirrorKind::kTopFrame;
  const QRect fitted = FitOnScreen(rect, decoration, available, frame);
  if (!frame) widget->setFixedSize(fitted.size());
  if (widget->geometry() != fitted) widget->setGeometry(fitted);
  if (frame && FillsScreen(fitted, decoration, available, kFillSlack)) {
    widget->setWindowState(widget->windowState() | Qt::WindowMaximized);
  }
  if (fitted != rect || widget->isMaximized()) ReportLater(hwnd);
}

bool QtBackend::Settle(HWND hwnd) {
  Mirror* mirror = Find(hwnd);
  if (mirror == nullptr || !mirror->settle || mirror->widget == nullptr) return false;
  QWidget* widget = mirror->widget;
  if (widget->windowHandle() == nullptr || widget->windowHandle()->frameMargins().isNull()) {
    return false;
  }
  mirror->settle = false;
  decoration_ = widget->windowHandle()->frameMargins();
  const QRect before = widget->geometry();
  PlaceTopLevel(hwnd, mirror, before);
  return widget->geometry() != before || widget->isMaximized();
}

void QtBackend::WatchDecoration(HWND hwnd) {
  Mirror* mirror = Find(hwnd);
  if (mirror == nullptr || !mirror->settle || mirror->widget == nullptr) return;
  auto* watch = new QTimer(mirror->widget);  // ends with the window at the latest
  const auto until =
      std::chrono::steady_clock::now() + std::chrono::milliseconds(kDecorationWaitMs);
  QObject::connect(watch, &QTimer::timeout, watch, [this, hwnd, watch, until] {
    const Mirror* now = Find(hwnd);
    if (now != nullptr && now->settle && std::chrono::steady_clock::now() < until) {
      if (!Settle(hwnd)) return;
    }
    watch->stop();
    watch->deleteLater();
  });
  watch->start(kDecorationPollMs);
}

void QtBackend::ReportLater(HWND hwnd) {
  QTimer::singleShot(0, app_.get(), [this, hwnd] { FrameMovedByUser(hwnd); });
}

void QtBackend::SyncText(HWND hwnd) {
  Mirror* mirror = Find(hwnd);
  if (mirror == nullptr || mirror->widget == nullptr) return;
  if (IsFrameKind(mirror->kind)) {
    mirror->widget->setWindowTitle(ToQString(FrameTitleOf(hwnd)));
  } else if (mirror->kind == MirrorKind::kControl || mirror->kind == MirrorKind::kScrollBar) {
    SyncControl(hwnd, mirror->widget);
  }
}

// A frame shows its icon file, its icon picture, or else the program's icon,
// which is also the application's.
void QtBackend::SyncIcon(HWND hwnd) {
  Mirror* mirror = Find(hwnd);
  if (mirror == nullptr || mirror->widget == nullptr) return;
  const QIcon program = PictureIcon(kProgramPicture);
  if (!app_icon_set_ && !program.isNull()) {
    QApplication::setWindowIcon(program);
    app_icon_set_ = true;
  }
  const HPOINTER pointer = FrameIconOf(hwnd);
  QIcon icon;
  if (pointer != 0) {
    const ULONG picture = IconPictureOf(pointer);
    icon = picture != 0 ? PictureIcon(picture) : IconFromFile(IconFileOf(pointer));
  }
  if (icon.isNull()) icon = program;
  if (!icon.isNull()) mirror->widget->setWindowIcon(icon);
}

void QtBackend::SyncSysMenu(HWND hwnd_sysmenu) {
  const Mirror* frame = Find(WinQueryWindow(hwnd_sysmenu, QW_PARENT));
  if (frame == nullptr || frame->kind != MirrorKind::kSubFrame || frame->widget == nullptr) return;
  const std::vector<MenuItemState> items = MenuItems(hwnd_sysmenu);
  const MenuItemState* close = FindItem(items, SC_CLOSE);
  const bool enabled = close == nullptr || (close->attribute & MIA_DISABLED) == 0;
  static_cast<CoreSubWindow*>(frame->widget.data())->SetCloseEnabled(enabled);
}

// ---- the core's notices ----------------------------------------------------------------
void QtBackend::WindowCreated(HWND hwnd) {
  if (Find(hwnd) != nullptr) {
    Sync(hwnd);  // made early for a child; now complete
    return;
  }
  Ensure(hwnd);
}

void QtBackend::WindowDestroyed(HWND hwnd) {
  auto it = mirrors_.find(hwnd);
  if (it == mirrors_.end()) return;
  QPointer<QWidget> widget = it->second.widget;
  mirrors_.erase(it);
  if (last_active_ == hwnd) last_active_ = NULLHANDLE;
  if (widget == nullptr) return;
  // Deleted later: the core may be destroying it from inside one of its handlers.
  const SyncScope scope(this);
  SetHwnd(widget, NULLHANDLE);
  widget->hide();
  widget->deleteLater();
}

void QtBackend::VisibilityChanged(HWND hwnd, bool visible) {
  Mirror* mirror = Ensure(hwnd);
  if (mirror == nullptr || mirror->widget == nullptr) return;
  const SyncScope scope(this);
  if (visible) Place(hwnd);
  mirror->widget->setVisible(visible);
  if (visible) WatchDecoration(hwnd);
}

void QtBackend::EnabledChanged(HWND hwnd, bool enabled) {
  Mirror* mirror = Ensure(hwnd);
  if (mirror == nullptr || mirror->widget == nullptr) return;
  const SyncScope scope(this);
  mirror->widget->setEnabled(enabled);
}

void QtBackend::TextChanged(HWND hwnd) {
  if (Ensure(hwnd) == nullptr) return;
  const SyncScope scope(this);
  // A title bar has no widget: its text is its frame's caption.
  if (ClassOf(hwnd) == WC_TITLEBAR) return SyncText(WinQueryWindow(hwnd, QW_PARENT));
  SyncText(hwnd);
}

void QtBackend::PositionChanged(HWND hwnd) {
  if (Ensure(hwnd) == nullptr) return;
  const SyncScope scope(this);
  Place(hwnd);
  // Children keep their old coordinates; on screen they move with the
  // parent's height.
  for (HWND child = WinQueryWindow(hwnd, QW_TOP); child != NULLHANDLE;
       child = WinQueryWindow(child, QW_NEXT)) {
    Place(child);
  }
}

void QtBackend::ZOrderChanged(HWND hwnd) {
  if (Ensure(hwnd) == nullptr) return;
  Restack(WinQueryWindow(hwnd, QW_PARENT));
}

// Qt stacks siblings in the order their widgets were made; the core's order
// decides which of two overlapping windows shows. Child frames stack in
// their area by activation, which Qt does itself.
void QtBackend::Restack(HWND parent) {
  const SyncScope scope(this);
  QWidget* above = nullptr;
  for (HWND child = WinQueryWindow(parent, QW_TOP); child != NULLHANDLE;
       child = WinQueryWindow(child, QW_NEXT)) {
    const Mirror* mirror = Find(child);
    if (mirror == nullptr || mirror->widget == nullptr || mirror->widget->isWindow()) continue;
    QWidget* widget = mirror->widget;
    if (mirror->kind == MirrorKind::kSubFrame) {
      if (above == nullptr && WinQueryWindow(parent, QW_TOP) == child) widget->raise();
      continue;
    }
    if (above == nullptr) {
      widget->raise();
    } else if (widget->parentWidget() == above->parentWidget()) {
      widget->stackUnder(above);
    }
    above = widget;
  }
}

void QtBackend::Invalidated(HWND hwnd, const RECTL* rcl) {
  Mirror* mirror = Find(hwnd);
  if (mirror == nullptr || mirror->widget == nullptr) return;
  mirror->invalid = true;
  QWidget* target =
      mirror->kind == MirrorKind::kMdiClient ? mirror->inner.data() : mirror->widget.data();
  if (target == nullptr) return;
  if (rcl != nullptr &&
      (mirror->kind == MirrorKind::kClient || mirror->kind == MirrorKind::kMdiClient)) {
    const int height = target->height();
    target->update(
        QRect(rcl->xLeft, height - rcl->yTop, rcl->xRight - rcl->xLeft, rcl->yTop - rcl->yBottom));
  } else {
    target->update();  // children inside repaint with it
  }
}

void QtBackend::UpdateNow(HWND hwnd) {
  Mirror* mirror = Find(hwnd);
  if (mirror == nullptr || mirror->widget == nullptr) return;
  QWidget* target =
      mirror->kind == MirrorKind::kMdiClient ? mirror->inner.data() : mirror->widget.data();
  if (target == nullptr || !target->isVisible()) return;
  if (painting_ > 0 || target->paintingActive()) {
    target->update();  // a paint is running: once it is done
  } else {
    target->repaint();
  }
}

void QtBackend::FocusChanged(HWND hwnd) {
  Mirror* mirror = Find(hwnd);
  if (following_ > 0 || mirror == nullptr || mirror->widget == nullptr) return;
  QWidget* widget = mirror->widget;
  if (widget->focusPolicy() == Qt::NoFocus || widget->hasFocus()) return;
  const SyncScope scope(this);
  widget->setFocus(key_focus_reason_);
}

void QtBackend::ActiveChanged(HWND hwnd_frame) {
  last_active_ = hwnd_frame;
  Mirror* mirror = Find(hwnd_frame);
  if (following_ > 0 || mirror == nullptr || mirror->widget == nullptr) return;
  const SyncScope scope(this);
  if (mirror->kind == MirrorKind::kSubFrame) {
    auto* sub = static_cast<QMdiSubWindow*>(mirror->widget.data());
    if (sub->mdiArea() != nullptr && sub->mdiArea()->activeSubWindow() != sub) {
      sub->mdiArea()->setActiveSubWindow(sub);
    }
  } else if (mirror->widget->isWindow() && mirror->widget->isVisible() &&
             !mirror->widget->isActiveWindow()) {
    // A modal dialog keeps the activation while it runs.
    const QWidget* modal = QApplication::activeModalWidget();
    if (modal != nullptr && modal != mirror->widget) return;
    mirror->widget->raise();
    mirror->widget->activateWindow();
  }
}

void QtBackend::MenuChanged(HWND hwnd_menu) {
  Mirror* mirror = Ensure(hwnd_menu);
  if (mirror == nullptr) return;
  const SyncScope scope(this);
  if (mirror->kind == MirrorKind::kSysMenu) return SyncSysMenu(hwnd_menu);
  if (mirror->kind == MirrorKind::kMenu && mirror->widget != nullptr) {
    static_cast<MenuHost*>(mirror->widget.data())->Refresh();
  }
}

void QtBackend::ControlChanged(HWND hwnd) {
  Mirror* mirror = Ensure(hwnd);
  if (mirror == nullptr || mirror->widget == nullptr) return;
  if (mirror->kind != MirrorKind::kControl && mirror->kind != MirrorKind::kScrollBar) return;
  const SyncScope scope(this);
  SyncControl(hwnd, mirror->widget);
}

void QtBackend::PresParamChanged(HWND hwnd, ULONG id) {
  Mirror* mirror = Find(hwnd);
  if (mirror == nullptr || mirror->widget == nullptr) return;
  // A painted window draws with its presentation parameters: it paints again.
  if (mirror->kind == MirrorKind::kClient || mirror->kind == MirrorKind::kMdiClient) {
    mirror->invalid = true;
  }
  if (id == PP_FONTNAMESIZE &&
      (mirror->kind == MirrorKind::kControl || mirror->kind == MirrorKind::kScrollBar)) {
    mirror->widget->setFont(FontFromString(FontOf(hwnd)));
  }
  // Fonts and colours are inherited: everything inside repaints.
  mirror->widget->update();
}

void QtBackend::IconChanged(HWND hwnd_frame) {
  if (Ensure(hwnd_frame) == nullptr) return;
  SyncIcon(hwnd_frame);
}

void QtBackend::DialogStarted(HWND hwnd_dlg, bool modal) {
  Mirror* mirror = Ensure(hwnd_dlg);
  if (mirror == nullptr) return;
  const SyncScope scope(this);
  if (mirror->kind == MirrorKind::kTopFrame) ToDialog(hwnd_dlg);
  mirror = Find(hwnd_dlg);
  if (mirror->widget == nullptr || mirror->kind != MirrorKind::kDialog) return;
  QWidget* dialog = mirror->widget;
  dialog->setWindowModality(modal ? Qt::ApplicationModal : Qt::NonModal);
  // Over its owner's window, which the core disables while it runs.
  const HWND owner = WinQueryWindow(hwnd_dlg, QW_OWNER);
  const HWND owner_window = HwndOf(WidgetOf(owner));
  if (QWidget* owner_widget = WidgetOf(owner_window)) {
    dialog->winId();
    if (dialog->windowHandle() != nullptr && owner_widget->window()->windowHandle() != nullptr) {
      dialog->windowHandle()->setTransientParent(owner_widget->window()->windowHandle());
    }
  }
  Place(hwnd_dlg);
  if ((PosOf(hwnd_dlg).fl & SWP_SHOW) != 0) {
    dialog->show();
    dialog->raise();
    dialog->activateWindow();
    WatchDecoration(hwnd_dlg);
  }
  const HWND focus = WinQueryFocus(HWND_DESKTOP);
  if (WinQueryWindow(focus, QW_PARENT) == hwnd_dlg) FocusChanged(focus);
}

// A dialog frame was made as a plain window; its controls move into a
// QDialog when the core starts it.
void QtBackend::ToDialog(HWND hwnd) {
  Mirror* mirror = Find(hwnd);
  QWidget* old = mirror->widget;
  auto* dialog = new CoreDialog(this, hwnd);
  const QList<QWidget*> children = old->findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  for (QWidget* child : children) {
    const bool shown = !child->isHidden();
    const QRect geometry = child->geometry();
    child->setParent(dialog);
    child->setGeometry(geometry);
    child->setVisible(shown);
  }
  dialog->setWindowTitle(old->windowTitle());
  dialog->setWindowIcon(old->windowIcon());
  dialog->setEnabled(old->isEnabled());
  mirror->kind = MirrorKind::kDialog;
  mirror->widget = mirror->inner = dialog;
  SetHwnd(old, NULLHANDLE);
  old->hide();
  old->deleteLater();
  FollowTemplateOrder(hwnd);
}

// The controls moved in their stacking order, which made Qt's focus chain
// run backwards; where Qt moves the focus itself (the arrows on a push
// button or a check box) it goes in the template's order, as Tab does.
void QtBackend::FollowTemplateOrder(HWND hwnd_dlg) {
  QWidget* before = nullptr;
  for (HWND child = WinQueryWindow(hwnd_dlg, QW_TOP); child != NULLHANDLE;
       child = WinQueryWindow(child, QW_NEXT)) {
    QWidget* widget = WidgetOf(child);
    if (widget == nullptr || widget->focusPolicy() == Qt::NoFocus) continue;
    if (before != nullptr) QWidget::setTabOrder(before, widget);
    before = widget;
  }
}

void QtBackend::DialogEnded(HWND hwnd_dlg) {
  Mirror* mirror = Find(hwnd_dlg);
  if (mirror == nullptr || mirror->widget == nullptr) return;
  const SyncScope scope(this);
  mirror->widget->hide();
}

// The desktop's clipboard gets what the program puts on the core's.
void QtBackend::ClipboardChanged() {
  QGuiApplication::clipboard()->setText(ToQString(ClipboardText()));
}

std::unique_ptr<Surface> QtBackend::CreateSurface(HWND hwnd) {
  const QWidget* widget = WidgetOf(hwnd);
  return std::make_unique<QtSurface>(nullptr, widget != nullptr ? widget->height() : 0);
}

// ---- input from the widgets ---------------------------------------------------------
void QtBackend::PaintClient(HWND hwnd, QWidget* device) {
  Mirror* mirror = Find(hwnd);
  if (mirror == nullptr || !WinIsWindow(0, hwnd)) return;
  const qreal ratio = device->devicePixelRatioF();
  const QSize size = device->size();
  QImage pixels = std::move(mirror->pixels);
  if (pixels.size() != size * ratio || pixels.devicePixelRatio() != ratio) {
    pixels = QImage(size * ratio, QImage::Format_ARGB32_Premultiplied);
    pixels.setDevicePixelRatio(ratio);
    pixels.fill(Qt::white);
    mirror->invalid = true;
  }
  if (mirror->invalid) {
    // Valid from here: what the window invalidates while painting paints next.
    mirror->invalid = false;
    ++painting_;
    {
      QPainter painter(&pixels);
      QtSurface surface(&painter, size.height());
      PaintWindow(hwnd, surface);
    }
    --painting_;
    mirror = Find(hwnd);
    if (mirror == nullptr) return;  // the window went while painting
  }
  mirror->pixels = pixels;
  QPainter painter(device);
  painter.drawImage(QPoint(0, 0), pixels);
}

void QtBackend::FrameMovedByUser(HWND hwnd) {
  if (Syncing() || Settle(hwnd)) return;
  Mirror* mirror = Find(hwnd);
  if (mirror == nullptr || mirror->widget == nullptr) return;
  QWidget* widget = mirror->widget;
  if (!widget->isVisible() || widget->isMinimized()) return;
  QRect rect = widget->geometry();
  if (mirror->kind == MirrorKind::kTopFrame) {
    const LONG inset = TopLevelInset(hwnd);
    rect.adjust(-inset, -inset, inset, inset);
  }
  const HWND parent = WinQueryWindow(hwnd, QW_PARENT);
  const int parent_cy = parent == HWND_DESKTOP ? DesktopHeight() : PosOf(parent).cy;
  const LONG y = parent_cy - (rect.y() + rect.height());
  const SWP swp = PosOf(hwnd);
  if (swp.x == rect.x() && swp.y == y && swp.cx == rect.width() && swp.cy == rect.height()) return;
  // Where the user (or the window manager) put it stays: partly off the
  // screen, if so.
  const HWND outer = moved_by_user_;
  moved_by_user_ = hwnd;
  InputFramePos(hwnd, rect.x(), y, rect.width(), rect.height());
  moved_by_user_ = outer;
}

void QtBackend::FrameActivatedByUser(HWND hwnd) {
  if (Syncing() || hwnd == NULLHANDLE || hwnd == last_active_) return;
  const MirrorKind kind = KindOf(hwnd);
  if (kind == MirrorKind::kTopFrame && WinQueryActiveWindow(HWND_DESKTOP) == hwnd) return;
  if (kind == MirrorKind::kDialog) return;  // the core runs it; activation is not news
  last_active_ = hwnd;
  InputActivate(hwnd);
}

// ---- waiting --------------------------------------------------------------------------
void QtBackend::FlushDeletes() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  // Windows destroyed before they were announced leave their widgets here.
  for (auto it = mirrors_.begin(); it != mirrors_.end();) {
    if (WinIsWindow(0, it->first)) {
      ++it;
      continue;
    }
    if (it->second.widget != nullptr) it->second.widget->deleteLater();
    it = mirrors_.erase(it);
  }
}

size_t QtBackend::KeptPixelCount() const {
  size_t n = 0;
  for (const auto& [hwnd, mirror] : mirrors_) n += mirror.pixels.isNull() ? 0 : 1;
  return n;
}

bool QtBackend::WaitForEvents() {
  key_focus_reason_ = Qt::OtherFocusReason;  // the core has handled every key
  FlushDeletes();
  ULONG due_ms = 0;
  const bool timer = NextTimerDue(&due_ms);
  if (mirrors_.empty() && !timer) return false;
  if (!timer || due_ms > 0) {
    QTimer wake;
    wake.setSingleShot(true);
    wake.setTimerType(Qt::PreciseTimer);
    if (timer) wake.start(static_cast<int>(std::min<ULONG>(due_ms, 1u << 30)));
    QEventLoop loop;
    loop.processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
  }
  AdvanceClockTo(clock_base_ + static_cast<ULONG>(clock_.elapsed()));
  return !mirrors_.empty() || NextTimerDue(&due_ms);
}

}  // namespace pm::qt
