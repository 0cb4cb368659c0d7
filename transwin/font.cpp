// The font chooser (through the user services) and the Select a Font
// command of the translation window.
#include "transwin/font.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "resources/results_ids.h"
#include "search/search.h"
#include "shell/saveapp.h"
#include "shell/shell.h"
#include "transwin/handlers.h"
#include "transwin/transwin.h"

namespace {

constexpr int kStartPoints = 10;
constexpr SHORT kCommandChars = 79;  // the command's buffer less its terminator
constexpr int kTrFontChars = 49;     // SaveApp.szTrFontname less its terminator
constexpr int kSrFontChars = 49;     // SaveApp.szSRFontname less its terminator
constexpr int kWnFontChars = 39;     // TRANSWIN.szFontFacename less its terminator

// A null test alone would let through a stored handle whose window has since been destroyed, so
// the system is asked as well.
bool WindowExists(HWND hwnd) {
  return hwnd != NULLHANDLE && WinIsWindow(0, hwnd);
}

}  // namespace

// The buffer must hold sMaxFontName + 1 bytes, since the limit leaves out the terminator; both
// callers here pass 79 with an 80-byte array.
SHORT fnSelectFont(HWND hwnd, CHAR* szFontName, SHORT sMaxFontName) {
  if (szFontName == nullptr || sMaxFontName < 2) return 1;
  // Copied before the buffer is emptied below, as the start font is built from it: "Courier" gives
  // "10.Courier".
  const std::string family(szFontName);
  const std::string start =
      family.empty() ? std::string(pm::kDefaultFont) : std::to_string(kStartPoints) + "." + family;
  // Emptied ahead of the chooser, so that a cancel or an unusable answer leaves no old name
  // behind.
  szFontName[0] = '\0';
  std::string chosen;
  if (!pm::CurrentUserServices().ChooseFont(hwnd, kFontDialogTitle, start, kFontSample, &chosen)) {
    return 1;
  }
  int points = 0;
  std::string face;
  if (!pm::ParseFontString(chosen, &points, &face) || face.empty()) return 1;
  // The family as its buffer of sMaxFontName - 1 characters would hold it.
  const int family_chars = sMaxFontName - 1;
  // Two limits apply: with 79, the family is cut to 78 characters and then the whole string to 79,
  // so after "12." at most 76 characters of the family remain.
  std::snprintf(szFontName, static_cast<size_t>(sMaxFontName) + 1, "%d.%.*s", points, family_chars,
                face.c_str());
  return 0;
}

namespace qv {

SHORT SelectResultsFont(HWND hwnd) {
  if (!WindowExists(qv::Slots().Sr.hwndListFrame)) return 1;
  // An empty name makes the chooser start at the default font, not at the one in use.
  CHAR name[kCommandChars + 1] = "";
  if (fnSelectFont(hwnd, name, kCommandChars) != 0) return 1;
  const HWND client = qv::Slots().Sr.hwndListClient;
  const HWND list = WinWindowFromID(client, IDC_RESULTS_LIST);
  const HWND phrase = WinWindowFromID(client, IDC_RESULTS_PHRASE);
  SetFont(list, name);
  SetFont(phrase, name);
  for (const HWND window : {client, list, phrase}) WinInvalidateRect(window, nullptr, TRUE);
  std::snprintf(qv::Settings().SaveApp.szSRFontname, sizeof qv::Settings().SaveApp.szSRFontname,
                "%.*s", kSrFontChars, name);
  WinPostMsg(client, WM_PRESPARAMCHANGED, MPFROMLONG(PP_FONTNAMESIZE), 0);
  return 0;
}

}  // namespace qv

namespace qv::transwin {

MRESULT OnSelectFont(HWND hwnd) {
  if (!qv::Transwin().fTransActive) {
    SelectResultsFont(hwnd);
    return 0;
  }
  CHAR name[kCommandChars + 1] = "";
  if (fnSelectFont(hwnd, name, kCommandChars) != 0) return 0;
  // Without a slot only the window's own copy is skipped; the shared setting is still stored and
  // the timer started.
  const SHORT k = SlotOf(hwnd);
  if (k >= 0) {
    std::snprintf(qv::Slots().Wn[k].szFontFacename, sizeof qv::Slots().Wn[k].szFontFacename, "%.*s",
                  kWnFontChars, name);
  }
  std::snprintf(qv::Settings().SaveApp.szTrFontname, sizeof qv::Settings().SaveApp.szTrFontname,
                "%.*s", kTrFontChars, name);
  // Set before the timer starts, so that the first tick finds it at 0.
  qv::Shell().sTemp = 0;
  WinStartTimer(qv::Shell().hab, qv::Shell().hwndMainClient, kTimerFont, kFontPeriodMs);
  return 0;
}

}  // namespace qv::transwin
