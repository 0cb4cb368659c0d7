// The user-services seam and its two stock implementations, and the platform
// calls that go through it (WinMessageBox, WinAlarm, DosBeep).

#include <cstdio>
#include <string>

#include "platform/core/pm_dos.h"
#include "platform/core/pm_services.h"
#include "platform/core/pm_testing.h"
#include "platform/core/pm_win.h"

namespace pm {
namespace {

// Routes message boxes, alarms and tones to the installed UserServices object, looked up afresh on
// each call so that a swap takes effect at once. With none installed, the stderr one prints the
// request and answers without asking anyone. RecordingServices installs itself for its lifetime,
// logs each request and replies from a queue of prepared answers.
constexpr ULONG kButtonsMask = 0x000F;

class Stderr final : public UserServices {
 public:
  ULONG MessageBox(HWND, HWND, const std::string& text, const std::string& caption, ULONG,
                   ULONG style) override {
    if (caption.empty()) {
      std::fprintf(stderr, "%s\n", text.c_str());
    } else {
      std::fprintf(stderr, "%s: %s\n", caption.c_str(), text.c_str());
    }
    // Icon and movability bits lie above the low four: MB_YESNO | MB_WARNING is 0x0024, which
    // masks to 0x0004 and so gets MBID_YES. MB_OKCANCEL falls through to MBID_OK.
    const ULONG buttons = style & kButtonsMask;
    return (buttons == MB_YESNO || buttons == MB_YESNOCANCEL) ? MBID_YES : MBID_OK;
  }
  void Alarm(ULONG) override { std::fprintf(stderr, "[alarm]\n"); }
  void Beep(ULONG frequency, ULONG duration_ms) override {
    std::fprintf(stderr, "[beep %lu Hz %lu ms]\n", static_cast<unsigned long>(frequency),
                 static_cast<unsigned long>(duration_ms));
  }
};

// nullptr stands for the stderr default.
UserServices*& Installed() {
  static UserServices* installed = nullptr;
  return installed;
}

}  // namespace

UserServices& StderrServices() {
  static Stderr* services = new Stderr();  // lives for the whole process
  return *services;
}

UserServices* SetUserServices(UserServices* services) {
  // Taken before the assignment. It is never null: with nothing installed it points to the stderr
  // services, so it can be passed back later as it is. A null argument brings the default back.
  UserServices* previous = &CurrentUserServices();
  Installed() = services;
  return previous;
}

UserServices& CurrentUserServices() {
  UserServices* installed = Installed();
  return installed != nullptr ? *installed : StderrServices();
}

RecordingServices::RecordingServices() : previous_(SetUserServices(this)) {}

// Restores the previous services only while still installed: a reset in
// between has already put the default back.
RecordingServices::~RecordingServices() {
  if (&CurrentUserServices() == this) SetUserServices(previous_);
}

ULONG RecordingServices::MessageBox(HWND parent, HWND owner, const std::string& text,
                                    const std::string& caption, ULONG id, ULONG style) {
  // Logged before an answer is chosen, so a box without a prepared answer is recorded too.
  boxes.push_back(RecordedBox{parent, owner, text, caption, id, style});
  // This holds for yes/no boxes as well, unlike the stderr services, so a test that needs MBID_YES
  // or MBID_NO must queue it.
  if (answers_.empty()) return MBID_OK;
  const ULONG answer = answers_.front();
  answers_.pop_front();
  return answer;
}

void RecordingServices::Alarm(ULONG type) {
  alarms.push_back(type);
}

void RecordingServices::Beep(ULONG frequency, ULONG duration_ms) {
  beeps.push_back(RecordedBeep{frequency, duration_ms});
}

void RecordingServices::Clear() {
  boxes.clear();
  alarms.clear();
  beeps.clear();
  // Unused answers go too, so the next box gets MBID_OK unless a new one is queued.
  answers_.clear();
}

}  // namespace pm

ULONG WinMessageBox(HWND hwndParent, HWND hwndOwner, PCSZ pszText, PCSZ pszCaption, ULONG idWindow,
                    ULONG flStyle) {
  // Building a std::string from a null pointer is undefined, so null becomes empty text and the
  // two look alike to the services.
  return pm::CurrentUserServices().MessageBox(hwndParent, hwndOwner, pszText ? pszText : "",
                                              pszCaption ? pszCaption : "", idWindow, flStyle);
}

BOOL WinAlarm(HWND, ULONG rgfType) {
  pm::CurrentUserServices().Alarm(rgfType);
  return TRUE;
}

APIRET DosBeep(ULONG frequency, ULONG duration) {
  pm::CurrentUserServices().Beep(frequency, duration);
  return NO_ERROR;
}
