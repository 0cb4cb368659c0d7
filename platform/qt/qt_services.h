// The user services on screen: message boxes as real dialogs, the alarm and
// tones without blocking, the font and file choosers, and the help window
// for the help libraries registered with the core (pm_help.h).
#pragma once

#include <memory>
#include <string>

#include "platform/core/pm_services.h"

namespace pm::qt {

class HelpWindow;

class QtUserServices : public UserServices {
 public:
  QtUserServices();
  ~QtUserServices() override;
  ULONG MessageBox(HWND parent, HWND owner, const std::string& text, const std::string& caption,
                   ULONG id, ULONG style) override;
  void Alarm(ULONG type) override;
  void Beep(ULONG frequency, ULONG duration_ms) override;
  bool ChooseFont(HWND owner, const std::string& title, const std::string& font,
                  const std::string& sample, std::string* chosen) override;
  bool ChooseFile(HWND owner, const std::string& title, const std::string& pattern,
                  std::string* chosen) override;
  bool OpenHelpLibrary(const std::string& library, const std::string& window_title) override;
  // Shows the page the core resolved the request to (its panel).
  ULONG ShowHelp(ULONG request, ULONG panel, HWND active_window) override;
  // The help window, once a page has been shown; nullptr before.
  HelpWindow* help_window() const { return help_window_.get(); }

 private:
  ULONG ShowHelpPanel(USHORT panel);

  std::string help_library_;  // the library opened last; empty: none
  std::string help_title_;
  std::unique_ptr<HelpWindow> help_window_;
};

// The message box's buttons and icon for an MB_ style, and the MBID_ of a
// pressed button; exposed for tests.
int MessageBoxButtons(ULONG style);
int MessageBoxIcon(ULONG style);
ULONG MessageBoxResult(int standard_button);
// The "%d.%s" string of a chosen font: its point size and family.
std::string FontStringOf(int points, const std::string& family);

}  // namespace pm::qt
