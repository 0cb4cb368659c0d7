// The saved state: one record, read whole at start and written whole at Exit,
// byte for byte the state file "QUORVELA.PRF" (its layout, SAVEAPP, lies with
// the codec in textstore/saved_records.h). Also the live settings of the
// fonts, the dialogs and the last search while the program runs.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/pm_types.h"
#include "textstore/saved_records.h"  // SAVEAPP
#include "textstore/state.h"

inline constexpr const char* kStateFileName = "QUORVELA.PRF";

SHORT fnLoadApp(HWND hwnd);
SHORT fnSaveApp(HWND hwnd);
// At most 48 characters of the window's font string (inherited fonts count)
// as it is in effect: a face the platform cannot find is named by the
// default face that stands in for it ("12.Helv"); "" when it has none.
SHORT fnQueryFont(HWND hwndClient, CHAR* szFont);
SHORT SetFont(HWND hwnd, PCSZ szFontname);
SHORT ResetFontsMsg(HWND hwnd);

namespace qv {

// One saved translation window of the state file: entry j of
// rclTrWindows, szTrPrefix and usTrCurrVerse.
struct SavedWindow {
  RECTL rcl;
  CHAR szPrefix[5];
  USHORT usVerse;
};
// The settings' part of the reader's state: the saved state as it is read
// at start, changed while the program runs and written at Exit.
struct SettingsState {
  SAVEAPP SaveApp{};
  // The saved windows of the last run that could not be restored and are
  // kept for the next start, in their saved order.
  std::vector<SavedWindow> unrestored;
};

inline SettingsState& Settings() {
  return CurrentPart<SettingsState>::Get();
}

SavedWindow SavedWindowAt(int j);

// Before the restore: the saved windows that name a translation and a
// verse, packed to the front in their order. An entry with only one of the
// two is damaged (no run saves one) and is skipped.
void PackSavedWindows();

// A saved window that could not be restored, after the user was told and
// chose to keep it: Exit saves it again as it was, after the open windows,
// while the state file has room. A window of the same translation opened
// in this run takes its place (ForgetUnrestoredWindow).
void KeepUnrestoredWindow(const SavedWindow& window);
void ForgetUnrestoredWindow(std::string_view prefix);

}  // namespace qv
