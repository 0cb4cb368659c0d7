// Controls for tests: a recorder of user-facing services with pre-set answers,
// fault injection for files and memory, the core's clock, and a reset of all
// windowing state between tests.
#pragma once

#include <deque>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/pm_backend.h"
#include "platform/core/pm_services.h"
#include "platform/core/pm_surface.h"
#include "platform/core/pm_types.h"

namespace pm {

struct RecordedBox {
  HWND parent;
  HWND owner;
  std::string text;
  std::string caption;
  ULONG id;
  ULONG style;
};

struct RecordedBeep {
  ULONG frequency;
  ULONG duration_ms;
};

// Records every box, alarm and tone. A box takes the next pre-set answer,
// or MBID_OK when none is left. Installs itself on construction and restores
// the previous services on destruction.
class RecordingServices : public UserServices {
 public:
  RecordingServices();
  ~RecordingServices() override;
  RecordingServices(const RecordingServices&) = delete;
  RecordingServices& operator=(const RecordingServices&) = delete;

  ULONG MessageBox(HWND parent, HWND owner, const std::string& text, const std::string& caption,
                   ULONG id, ULONG style) override;
  void Alarm(ULONG type) override;
  void Beep(ULONG frequency, ULONG duration_ms) override;

  void QueueAnswer(ULONG mbid) { answers_.push_back(mbid); }
  void Clear();

  std::vector<RecordedBox> boxes;
  std::vector<ULONG> alarms;
  std::vector<RecordedBeep> beeps;

 private:
  std::deque<ULONG> answers_;
  UserServices* previous_;
};

// ---- fault injection ---------------------------------------------------------
enum class FileOp { kOpen, kRead, kWrite, kSeek, kClose, kMove };

// The op fails with rc on files whose base name equals name (case-insensitive;
// "" means every file), after `skip` successful calls of that op on them.
// A kMove fault matches either name of the move and moves nothing.
// kWrite faults with ERROR_DISK_FULL write nothing and report 0 bytes written.
void InjectFileFault(const std::string& name, FileOp op, APIRET rc, int skip = 0);
// The nth DosAllocMem from now fails (1 = the next one) with ERROR_NOT_ENOUGH_MEMORY.
void FailAllocation(int nth = 1);
void ClearFaults();

// Number of live DosAllocMem blocks and open file handles, for leak checks.
size_t LiveAllocations();
size_t OpenFileCount();

// ---- clock -------------------------------------------------------------------
// The core's clock, in milliseconds. Headless it only moves when advanced;
// advancing queues WM_TIMER for every timer whose period has elapsed.
ULONG NowMs();
void AdvanceClock(ULONG ms);

// Dispatches every queued message (not WM_QUIT); returns the count dispatched.
// Stops after `limit` messages so a message that reposts itself cannot hang a test.
int DispatchPending(int limit = 10000);
// TRUE while a posted WM_QUIT is queued: DispatchPending leaves it there,
// WinGetMsg takes it.
bool QuitPosted();

// ---- painting ---------------------------------------------------------------------
// One drawing call as a surface received it.
struct DrawOp {
  enum Kind { kFill, kText, kLine } kind;
  HWND hwnd;          // the window painted
  RECTL rcl;          // fill: the rectangle; text: the clip; line: (x1,y1)-(x2,y2)
  LONG x = 0, y = 0;  // text: start and baseline
  std::string text;
  std::string font;  // text: the font string selected
  ULONG rgb = 0;
  int underline = -1;  // text: the index of the underlined character, -1 none
};

// Records every call; metrics are fixed by the font's point size p (default
// 10): a character is p * 6 / 10 wide, em p, row p * 16 / 10 with a
// descender of p * 4 / 10. The same numbers as pm::MakeMeasuringSurface.
class RecordingSurface : public Surface {
 public:
  RecordingSurface(HWND hwnd, std::vector<DrawOp>* log) : hwnd_(hwnd), log_(log) {}
  void SelectFont(const std::string& font) override;
  FontInfo Metrics() override;
  LONG TextWidth(std::string_view text) override;
  void FillRect(const RECTL& rcl, ULONG rgb) override;
  void DrawText(LONG x, LONG baseline_y, std::string_view text, ULONG rgb, const RECTL& clip,
                int underline_index) override;
  void DrawLine(LONG x1, LONG y1, LONG x2, LONG y2, ULONG rgb) override;

 private:
  HWND hwnd_;
  std::vector<DrawOp>* log_;  // borrowed from the backend
  std::string font_;
  int points_ = 10;
};

// A backend that follows the core as a screen backend would, without a
// screen: it records what it is told, and paints invalid windows through
// RecordingSurfaces (the core makes WM_PAINT for them). Installs itself;
// restores the previous backend on destruction.
class RecordingBackend : public Backend {
 public:
  RecordingBackend();
  ~RecordingBackend() override;
  RecordingBackend(const RecordingBackend&) = delete;
  RecordingBackend& operator=(const RecordingBackend&) = delete;

  void WindowCreated(HWND hwnd) override;
  void WindowDestroyed(HWND hwnd) override;
  void VisibilityChanged(HWND hwnd, bool visible) override;
  void EnabledChanged(HWND hwnd, bool enabled) override;
  void TextChanged(HWND hwnd) override;
  void Invalidated(HWND hwnd, const RECTL* rcl) override;
  void MenuChanged(HWND hwnd_menu) override;
  void ControlChanged(HWND hwnd) override;
  void PresParamChanged(HWND hwnd, ULONG id) override;
  void DialogStarted(HWND hwnd_dlg, bool modal) override;
  void ClipboardChanged() override;
  std::unique_ptr<Surface> CreateSurface(HWND hwnd) override;

  // Drawing calls of one window, in order (all windows for NULLHANDLE).
  std::vector<DrawOp> OpsOf(HWND hwnd) const;
  void ClearOps() { ops.clear(); }

  std::vector<DrawOp> ops;
  // One line per notice, e.g. "created 0x105", "menu 0x107", "enabled 0x108 0".
  std::vector<std::string> notices;

 private:
  Backend* previous_;
};

// A recording surface that has only some font faces, as a screen without the
// others: a font naming another face measures as not found
// (FontInfo::face_found false). With substitute, such a font is also
// selected as the default face "Helv" at its size, as a screen's own
// fallback draws it; without, it is selected as named.
class FaceSetSurface : public RecordingSurface {
 public:
  FaceSetSurface(HWND hwnd, std::vector<DrawOp>* log, const std::set<std::string>* faces,
                 bool substitute)
      : RecordingSurface(hwnd, log), faces_(faces), substitute_(substitute) {}
  void SelectFont(const std::string& font) override;
  FontInfo Metrics() override;

 private:
  const std::set<std::string>* faces_;  // borrowed from the backend
  bool substitute_;
  bool found_ = true;
};

// A recording backend whose surfaces are FaceSetSurfaces of these faces.
class FaceSetBackend : public RecordingBackend {
 public:
  FaceSetBackend(std::set<std::string> faces, bool substitute)
      : faces_(std::move(faces)), substitute_(substitute) {}
  std::unique_ptr<Surface> CreateSurface(HWND hwnd) override;

 private:
  std::set<std::string> faces_;
  bool substitute_;
};

// Paints every invalid visible window now (as an idle queue would) through
// the current backend's surfaces; returns how many were painted.
int PaintPending();

// ---- dialogs ----------------------------------------------------------------------
// Headless, a modal dialog runs the actions queued for its template id, in
// order, one each time it starts: the action sees the dialog after
// WM_INITDLG and drives it through pm_input.h. After the action the dialog's
// messages are dispatched; a dialog still open when nothing is left to do is
// dismissed with DID_CANCEL. A dialog with no action queued is cancelled at
// once.
void QueueDialogAction(ULONG idDlg, std::function<void(HWND hwndDlg)> action);
void ClearDialogActions();
// Template ids of the modal dialogs run since the last ClearDialogActions, in order.
std::vector<ULONG> DialogsRun();

// Destroys every window, unregisters classes, clears the queue, timers and
// quit flag, closes open files, and restores the stderr services.
// Also forgets dialog actions, the clipboard and the help instance; resources
// (menus, accelerator tables, dialog templates) stay registered.
void ResetWindowing();

}  // namespace pm
