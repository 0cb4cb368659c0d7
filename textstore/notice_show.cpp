/*
 * Plays out a notice in a fixed order; the four tests are independent, so one notice can beep, log
 * and show a box, with the log line written before the box waits for the user.
 */
#include "textstore/notice_show.h"

#include "platform/core/pm.h"

namespace qv {

void ShowNotice(const Notice& notice, const std::string& log_dir) {
  if (notice.beep_hz != 0) DosBeep(notice.beep_hz, notice.beep_ms);
  if (notice.alarm) WinAlarm(HWND_DESKTOP, WA_WARNING);
  if (notice.log) {
    pm::WriteDebugIn(log_dir, notice.text.c_str(), notice.module, static_cast<SHORT>(notice.line));
  }
  if (notice.caption != nullptr) {
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, notice.text.c_str(), notice.caption, 0,
                  MB_OK | notice.icon | MB_MOVEABLE);
  }
}

NoticeSink& ReaderNotices() {
  // Never deleted, so the returned reference stays valid even while other statics are being
  // destroyed at exit.
  static ShownNotices* shown = new ShownNotices();  // lives for the whole process
  return *shown;
}

}  // namespace qv
