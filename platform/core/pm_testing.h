// Controls for tests: a recorder of user-facing services with pre-set answers,
// fault injection for files and memory, the core's clock, and a reset of all
// windowing state between tests.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "platform/core/pm_services.h"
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
enum class FileOp { kOpen, kRead, kWrite, kSeek, kClose };

// The op fails with rc on files whose base name equals name (case-insensitive;
// "" means every file), after `skip` successful calls of that op on them.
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

// Destroys every window, unregisters classes, clears the queue, timers and
// quit flag, closes open files, and restores the stderr services.
void ResetWindowing();

}  // namespace pm
