// The one seam for everything the user sees or hears outside a window's own
// painting: message boxes, the warning alarm and tones. The GUI installs one
// that shows and plays them; console tools use the stderr one; tests install
// a recorder with pre-set answers (platform/core/pm_testing.h).
#pragma once

#include <string>

#include "platform/core/pm_types.h"

namespace pm {

class UserServices {
 public:
  virtual ~UserServices() = default;
  // Returns an MBID_ value.
  virtual ULONG MessageBox(HWND parent, HWND owner, const std::string& text,
                           const std::string& caption, ULONG id, ULONG style) = 0;
  virtual void Alarm(ULONG type) = 0;
  virtual void Beep(ULONG frequency, ULONG duration_ms) = 0;
};

// Prints boxes, alarms and tones to standard error; boxes answer OK (or the
// first button). The default until another is installed.
UserServices& StderrServices();

// Installs the services; borrowed, must outlive its use. nullptr restores the
// stderr default. Returns the previous one.
UserServices* SetUserServices(UserServices* services);
UserServices& CurrentUserServices();

}  // namespace pm
