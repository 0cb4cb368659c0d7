// The saved state: reading it at start, writing it at Exit, and the font
// calls of the windows whose font the user chooses.
#include "shell/saveapp.h"

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "shell/shell.h"
#include "shell/shell_internal.h"
#include "textstore/codec.h"
#include "textstore/state.h"

namespace {

// The new state is written here in full and then moved over the state
// file, so that an interrupted save leaves the previous file whole.
constexpr const char* kStateFileNew = "QUORVELA.PRF.new";
constexpr int kFontChars = 48;      // fnQueryFont's longest answer
constexpr size_t kFontCompare = 6;  // SetFont's check looks this far
constexpr size_t kPrefixChars = 3;

// Every text field ends inside its array, whatever the file held.
void TerminateTexts(SAVEAPP* s) {
  s->szTrFontname[sizeof s->szTrFontname - 1] = '\0';
  for (auto& prefix : s->szTrPrefix) prefix[sizeof prefix - 1] = '\0';
  s->szSRString[sizeof s->szSRString - 1] = '\0';
  s->szSRFontname[sizeof s->szSRFontname - 1] = '\0';
}

bool FrameExists(HWND frame) {
  return frame != NULLHANDLE && WinIsWindow(0, frame);
}

RECTL FrameRect(HWND frame) {
  SWP swp{};
  if (!WinQueryWindowPos(frame, &swp)) return RECTL{};
  return RECTL{swp.x, swp.y, swp.x + swp.cx, swp.y + swp.cy};
}

// The translation's prefix: at most three characters of its abbreviation,
// ending at its first space, the rest of the entry zero.
void StorePrefix(const TRANSLATION& tr, CHAR* prefix, size_t size) {
  std::memset(prefix, 0, size);
  for (size_t i = 0; i < kPrefixChars && i < sizeof tr.szAbbreviation; ++i) {
    const CHAR c = tr.szAbbreviation[i];
    if (c == '\0' || c == ' ') break;
    prefix[i] = c;
  }
}

// Brings the record up to date from the open windows (steps 1 to 3).
void CollectState() {
  if (FrameExists(qv::Shell().hwndMainFrame))
    qv::Settings().SaveApp.rclMain = FrameRect(qv::Shell().hwndMainFrame);
  int n = 0;
  for (int j = 0; j < kNumSlots; ++j) {
    qv::Settings().SaveApp.rclTrWindows[j] = RECTL{};
    qv::Settings().SaveApp.usTrCurrVerse[j] = 0;
    if (!FrameExists(qv::Slots().Wn[j].hwndFrame)) continue;
    qv::Settings().SaveApp.rclTrWindows[n] = FrameRect(qv::Slots().Wn[j].hwndFrame);
    qv::Settings().SaveApp.usTrCurrVerse[n] = qv::Slots().Wn[j].usCurrVerse;
    if (n == 0) fnQueryFont(qv::Slots().Wn[j].hwndClient, qv::Settings().SaveApp.szTrFontname);
    StorePrefix(qv::Slots().Tr[j], qv::Settings().SaveApp.szTrPrefix[n],
                sizeof qv::Settings().SaveApp.szTrPrefix[n]);
    ++n;
  }
  for (const qv::SavedWindow& kept : qv::Settings().unrestored) {
    if (n >= kNumSlots) break;
    qv::Settings().SaveApp.rclTrWindows[n] = kept.rcl;
    std::memcpy(qv::Settings().SaveApp.szTrPrefix[n], kept.szPrefix,
                sizeof qv::Settings().SaveApp.szTrPrefix[n]);
    qv::Settings().SaveApp.usTrCurrVerse[n] = kept.usVerse;
    ++n;
  }
  if (!FrameExists(qv::Slots().Sr.hwndListFrame) ||
      !WinIsWindowVisible(qv::Slots().Sr.hwndListFrame)) {
    std::memset(qv::Settings().SaveApp.szSRString, 0, sizeof qv::Settings().SaveApp.szSRString);
  }
}

// Writes the whole record to the new file and moves it over the state file;
// the first failure's code, and then the state file is as it was.
APIRET WriteStateFile() {
  std::vector<std::uint8_t> image;
  qv::EncodeSaveApp(qv::Settings().SaveApp, &image);
  return qv::shell::ReplaceFile(kStateFileName, kStateFileNew, image);
}

// The state file by its full name, as the user finds it.
std::string StateFilePath() {
  return qv::shell::FullPath(kStateFileName);
}

void ReportStateFault(const std::string& text) {
  WriteDebug(text.c_str(), qv::shell::kModule, __LINE__);
  WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text.c_str(), "Error", 0, MB_OK | MB_WARNING);
}

// A font string the platform can apply: a size, a dot and a face.
bool IsFontString(const CHAR* font) {
  int points = 0;
  std::string face;
  return font != nullptr && pm::ParseFontString(font, &points, &face);
}

}  // namespace

SHORT fnLoadApp(HWND) {
  HFILE hf = 0;
  ULONG action = 0;
  if (const APIRET rc = DosOpen(kStateFileName, &hf, &action, 0, FILE_NORMAL,
                                OPEN_ACTION_OPEN_IF_EXISTS | OPEN_ACTION_FAIL_IF_NEW,
                                OPEN_ACCESS_READONLY | OPEN_SHARE_DENYNONE, nullptr);
      rc != NO_ERROR) {
    pm::Beep(pm::kToneFailed);
    // No state file is a first run; one that is there and cannot be read
    // (a directory, a pipe, no access) is named.
    if (rc != ERROR_OPEN_FAILED && rc != ERROR_FILE_NOT_FOUND) {
      ReportStateFault("The saved session " + StateFilePath() + " could not be read: " +
                       pm::FileErrorText(kStateFileName, rc) + ". The reader starts without it.");
    }
    return -1;
  }
  // A short file fills only the front: it is laid over the record as it is.
  std::vector<std::uint8_t> image;
  qv::EncodeSaveApp(qv::Settings().SaveApp, &image);
  ULONG got = 0;
  (void)DosRead(hf, image.data(), static_cast<ULONG>(image.size()), &got);
  DosClose(hf);
  if (qv::Status status = qv::DecodeSaveApp(image, &qv::Settings().SaveApp); !status.ok()) {
    WriteDebug(status.message().c_str(), qv::shell::kModule, __LINE__);
  }
  TerminateTexts(&qv::Settings().SaveApp);
  return 0;
}

SHORT fnSaveApp(HWND) {
  CollectState();
  if (const APIRET rc = WriteStateFile(); rc != NO_ERROR) {
    pm::Beep(pm::kToneFailed);
    ReportStateFault("The session could not be saved to " + StateFilePath() + ": " +
                     pm::FileErrorText(kStateFileName, rc) + ". The file is as it was before.");
    return -1;
  }
  return 0;
}

SHORT fnQueryFont(HWND hwndClient, CHAR* szFont) {
  if (szFont == nullptr) return 0;
  szFont[0] = '\0';
  CHAR font[kFontChars + 1] = {};
  ULONG id = 0;
  const ULONG got =
      WinQueryPresParam(hwndClient, PP_FONTNAMESIZE, 0, &id, sizeof font - 1, font, 0);
  if (got == 0 || !IsFontString(font)) return 0;
  // What the window is drawn in: a face the platform cannot find is named
  // by the family standing in for it.
  std::snprintf(szFont, kFontChars + 1, "%s", pm::FontInEffect(hwndClient).c_str());
  return 0;
}

SHORT SetFont(HWND hwnd, PCSZ szFontname) {
  // A string that names no font leaves the window's font as it is.
  if (!IsFontString(szFontname)) return 0;
  WinSetPresParam(hwnd, PP_FONTNAMESIZE, static_cast<ULONG>(std::strlen(szFontname) + 1),
                  const_cast<CHAR*>(szFontname));
  const SHORT k = qv::Slots().sActiveTransOffset;
  if (k < 0 || k >= kNumSlots || !FrameExists(qv::Slots().Wn[k].hwndFrame)) return 0;
  CHAR now[kFontChars + 1] = {};
  fnQueryFont(hwnd, now);
  if (std::strncmp(now, szFontname, kFontCompare) != 0) {
    CHAR text[160];
    std::snprintf(text, sizeof text, "Error setting font to %s.\nCurrent font is %s.", szFontname,
                  now);
    WinMessageBox(HWND_DESKTOP, HWND_DESKTOP, text, "Error", 0, MB_OK | MB_WARNING);
  }
  return 0;
}

SHORT ResetFontsMsg(HWND) {
  for (int k = 0; k < kNumSlots; ++k) {
    if (qv::Slots().Wn[k].fActive != 1) continue;
    CHAR font[kFontChars + 1] = {};
    fnQueryFont(qv::Slots().Wn[k].hwndClient, font);
    if (std::strcmp(font, qv::Settings().SaveApp.szTrFontname) == 0) continue;
    SetFont(qv::Slots().Wn[k].hwndClient, qv::Settings().SaveApp.szTrFontname);
    WinPostMsg(qv::Slots().Wn[k].hwndClient, UM_RESETFONT, 0, 0);
  }
  return 0;
}

namespace qv {

SavedWindow SavedWindowAt(int j) {
  SavedWindow w{};
  if (j < 0 || j >= kNumSlots) return w;
  w.rcl = qv::Settings().SaveApp.rclTrWindows[j];
  std::memcpy(w.szPrefix, qv::Settings().SaveApp.szTrPrefix[j], sizeof w.szPrefix);
  w.szPrefix[sizeof w.szPrefix - 1] = '\0';
  w.usVerse = qv::Settings().SaveApp.usTrCurrVerse[j];
  return w;
}

void PackSavedWindows() {
  std::vector<SavedWindow> usable;
  for (int j = 0; j < kNumSlots; ++j) {
    const SavedWindow w = SavedWindowAt(j);
    if (w.usVerse != 0 && w.szPrefix[0] != '\0') usable.push_back(w);
  }
  for (int j = 0; j < kNumSlots; ++j) {
    const SavedWindow w = j < static_cast<int>(usable.size()) ? usable[j] : SavedWindow{};
    qv::Settings().SaveApp.rclTrWindows[j] = w.rcl;
    std::memcpy(qv::Settings().SaveApp.szTrPrefix[j], w.szPrefix,
                sizeof qv::Settings().SaveApp.szTrPrefix[j]);
    qv::Settings().SaveApp.usTrCurrVerse[j] = w.usVerse;
  }
}

void KeepUnrestoredWindow(const SavedWindow& window) {
  if (qv::Settings().unrestored.size() < static_cast<size_t>(kNumSlots))
    qv::Settings().unrestored.push_back(window);
}

void ForgetUnrestoredWindow(std::string_view prefix) {
  for (auto it = qv::Settings().unrestored.begin(); it != qv::Settings().unrestored.end(); ++it) {
    if (std::string_view(it->szPrefix, strnlen(it->szPrefix, sizeof it->szPrefix)) == prefix) {
      qv::Settings().unrestored.erase(it);
      return;
    }
  }
}

}  // namespace qv
