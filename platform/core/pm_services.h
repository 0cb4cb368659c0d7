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

  // The standard font chooser: starts at `font` ("10.Helv"), shows `sample`;
  // true with the chosen font string, false when cancelled. The default
  // offers none (false).
  virtual bool ChooseFont(HWND owner, const std::string& title, const std::string& font,
                          const std::string& sample, std::string* chosen) {
    return false;
  }
  // A file chooser for a pattern ("*.TXT"); true with a plain path, false
  // when cancelled. The default offers none (false).
  virtual bool ChooseFile(HWND owner, const std::string& title, const std::string& pattern,
                          std::string* chosen) {
    return false;
  }
  // The help library: true when the named library can be shown. The
  // default has none, so help instances cannot be created.
  virtual bool OpenHelpLibrary(const std::string& library, const std::string& window_title) {
    return false;
  }
  // A help request (HM_DISPLAY_HELP, HM_EXT_HELP, HM_KEYS_HELP,
  // HM_HELP_INDEX, with its panel in mp1 where it has one) for the active
  // window; returns 0 or an HMERR_ code.
  virtual ULONG ShowHelp(ULONG request, ULONG panel, HWND active_window) { return 0x1001; }
};

// Prints boxes, alarms and tones to standard error; boxes answer OK (or the
// first button). The default until another is installed.
UserServices& StderrServices();

// Installs the services; borrowed, must outlive its use. nullptr restores the
// stderr default. Returns the previous one.
UserServices* SetUserServices(UserServices* services);
UserServices& CurrentUserServices();

}  // namespace pm
