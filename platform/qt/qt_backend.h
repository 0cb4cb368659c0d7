// The Qt backend proper: mirrors every core window as a widget, keyed by its
// handle, renders menus, tool bars, frames and dialog controls from the
// core's state, paints clients through pm::PaintWindow and feeds the user's
// input back through pm_input.h. Core windows are placed absolutely from the
// core's geometry (old coordinates, origin bottom left), never by Qt layouts,
// so that the core's layout and the screen agree.
#pragma once

#include <QElapsedTimer>
#include <QImage>
#include <QMargins>
#include <QObject>
#include <QPointer>
#include <QWidget>
#include <map>
#include <memory>
#include <string>

#include "platform/core/pm_backend.h"
#include "platform/core/pm_types.h"

class QApplication;
class QMdiSubWindow;

namespace pm::qt {

class QtUserServices;

// What a core window is on screen.
enum class MirrorKind {
  kNone,        // no widget of its own (title bar, min/max, hidden helpers)
  kSysMenu,     // a frame's system menu: its Close item drives the frame's
  kTopFrame,    // a frame on the desktop: a top-level window
  kSubFrame,    // a frame inside the main client: a QMdiSubWindow
  kChildFrame,  // a frame inside another window: a plain child widget
  kDialog,      // a frame running as a dialog: a QDialog
  kMdiClient,   // the main client: a QMdiArea painted by the core
  kClient,      // a window of a user class, painted by the core
  kMenu,        // a menu bar or tool bar
  kScrollBar,
  kControl,  // a dialog control
};

struct Mirror {
  MirrorKind kind = MirrorKind::kNone;
  QPointer<QWidget> widget;  // the outermost widget (the sub-window of a kSubFrame)
  QPointer<QWidget> inner;   // where child windows' widgets go
  // A painted window's pixels, kept between its paints as the old screen
  // kept them: Qt repaints from here, and only an invalid window gets
  // WM_PAINT, which draws over what is kept.
  QImage pixels;
  bool invalid = true;
  // A top-level window placed before the window manager had told its
  // decoration: placed again once it has.
  bool settle = false;
};

class QtBackend : public Backend {
 public:
  // Creates the application object; one per process.
  QtBackend(int& argc, char** argv);
  ~QtBackend() override;
  QtBackend(const QtBackend&) = delete;
  QtBackend& operator=(const QtBackend&) = delete;

  // The backend of this process, nullptr before one exists.
  static QtBackend* Current();

  // Installs the backend and the user services and tells the core the real
  // frame, desktop and dialog font metrics.
  void Install();

  void WindowCreated(HWND hwnd) override;
  void WindowDestroyed(HWND hwnd) override;
  void VisibilityChanged(HWND hwnd, bool visible) override;
  void EnabledChanged(HWND hwnd, bool enabled) override;
  void TextChanged(HWND hwnd) override;
  void PositionChanged(HWND hwnd) override;
  void ZOrderChanged(HWND hwnd) override;
  void Invalidated(HWND hwnd, const RECTL* rcl) override;
  void FocusChanged(HWND hwnd) override;
  void ActiveChanged(HWND hwnd_frame) override;
  void MenuChanged(HWND hwnd_menu) override;
  void ControlChanged(HWND hwnd) override;
  void PresParamChanged(HWND hwnd, ULONG id) override;
  void IconChanged(HWND hwnd_frame) override;
  void DialogStarted(HWND hwnd_dlg, bool modal) override;
  void DialogEnded(HWND hwnd_dlg) override;
  void ClipboardChanged() override;
  bool PaintsItself() const override { return true; }
  void UpdateNow(HWND hwnd) override;
  std::unique_ptr<Surface> CreateSurface(HWND hwnd) override;
  bool WaitForEvents() override;

  // The widget that shows a core window (the sub-window of a child frame),
  // nullptr when it has none.
  QWidget* WidgetOf(HWND hwnd) const;
  // The core window a widget belongs to: the nearest mirrored ancestor in
  // the same top-level window; NULLHANDLE for Qt's own windows (menus,
  // message boxes).
  HWND HwndOf(const QWidget* widget) const;
  MirrorKind KindOf(HWND hwnd) const;

  // Called by the widgets. Shows the kept pixels of a client on device,
  // painting the window first (WM_PAINT) when the core has invalidated it
  // or the device's size changed.
  void PaintClient(HWND hwnd, QWidget* device);
  void FrameMovedByUser(HWND hwnd);
  void FrameActivatedByUser(HWND hwnd);
  bool Syncing() const { return syncing_ > 0; }
  // The key filter handed Tab or Shift+Tab to the core: the focus the core
  // moves for it comes with that reason (so that a field entered selects its
  // text, as Qt's own Tab does), until the core has handled what is queued.
  void KeyMovesFocus(Qt::FocusReason reason) { key_focus_reason_ = reason; }
  // Deletes widgets whose windows are gone; safe only outside Qt's handlers.
  void FlushDeletes();
  // How many core windows have a mirror, and how many of those keep pixels
  // (the soak benchmark's count of what is kept).
  size_t MirrorCount() const { return mirrors_.size(); }
  size_t KeptPixelCount() const;

 private:
  class SyncScope;
  class FollowScope;

  Mirror* Find(HWND hwnd);
  const Mirror* Find(HWND hwnd) const;
  // Makes the widget of hwnd (and of its parents first) if it has none.
  Mirror* Ensure(HWND hwnd);
  Mirror MakeMirror(HWND hwnd, Mirror* parent);
  void Sync(HWND hwnd);
  void Place(HWND hwnd);
  // A top-level frame or dialog: kept on the available screen with its
  // decoration; a frame that fills it is maximized.
  void PlaceTopLevel(HWND hwnd, Mirror* mirror, const QRect& rect);
  // Places a top-level window again once its decoration is known; true when
  // that moved it (the move reports itself).
  bool Settle(HWND hwnd);
  // Tells the core, once Qt's events are done, where Qt put a frame that
  // is not where the core placed it.
  void ReportLater(HWND hwnd);
  // Settles a shown top-level window as soon as the window manager has
  // framed it (which need not move it), for a few seconds at most.
  void WatchDecoration(HWND hwnd);
  void SyncText(HWND hwnd);
  void SyncIcon(HWND hwnd);
  void SyncSysMenu(HWND hwnd_sysmenu);
  void Restack(HWND parent);
  void ToDialog(HWND hwnd);
  void FollowTemplateOrder(HWND hwnd_dlg);
  void ApplyFrameMetrics();
  void WatchFocusAndActivation();

  std::unique_ptr<QApplication> app_;
  std::unique_ptr<QtUserServices> services_;
  std::unique_ptr<QObject> filter_;  // the application's key filter
  std::map<HWND, Mirror> mirrors_;
  int syncing_ = 0;
  int following_ = 0;
  HWND moved_by_user_ = NULLHANDLE;  // the frame whose new place the core is told
  int painting_ = 0;                 // WM_PAINTs running: a nested WinUpdateWindow waits
  HWND last_active_ = NULLHANDLE;
  Qt::FocusReason key_focus_reason_ = Qt::OtherFocusReason;
  QMargins decoration_;  // the window manager's, as the last window had it
  bool app_icon_set_ = false;
  QElapsedTimer clock_;
  ULONG clock_base_ = 0;
};

}  // namespace pm::qt
