// The user services on screen: message boxes as real dialogs, the alarm and
// tones without blocking, the font and file choosers. Help has no library
// here yet, so help instances cannot be created.
#pragma once

#include <string>

#include "platform/core/pm_services.h"

namespace pm::qt {

class QtUserServices : public UserServices {
 public:
  ULONG MessageBox(HWND parent, HWND owner, const std::string& text, const std::string& caption,
                   ULONG id, ULONG style) override;
  void Alarm(ULONG type) override;
  void Beep(ULONG frequency, ULONG duration_ms) override;
  bool ChooseFont(HWND owner, const std::string& title, const std::string& font,
                  const std::string& sample, std::string* chosen) override;
  bool ChooseFile(HWND owner, const std::string& title, const std::string& pattern,
                  std::string* chosen) override;
  bool OpenHelpLibrary(const std::string& library, const std::string& window_title) override;
  ULONG ShowHelp(ULONG request, ULONG panel, HWND active_window) override;
};

// The message box's buttons and icon for an MB_ style, and the MBID_ of a
// pressed button; exposed for tests.
int MessageBoxButtons(ULONG style);
int MessageBoxIcon(ULONG style);
ULONG MessageBoxResult(int standard_button);
// The "%d.%s" string of a chosen font: its point size and family.
std::string FontStringOf(int points, const std::string& family);

}  // namespace pm::qt
