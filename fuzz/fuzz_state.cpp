// The state file from arbitrary bytes: written as "QUORVELA.PRF" in a scratch
// directory and read by fnLoadApp as at start-up, then every use the restore
// makes of it: the main frame's placement, the translation windows' saved
// rectangles kept in the client, the saved prefixes checked as file names,
// the saved font applied to a window, and the texts read as strings. Besides
// the sanitizers' findings, a placement off the screen or a text running past
// its field is reported, and so is a damaged saved window left for the
// restore.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "config/config.h"
#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "shell/reader_state.h"
#include "shell/saveapp.h"
#include "shell/shell.h"
#include "textstore/codec.h"
#include "textstore/state.h"
#include "textstore/textstore.h"

namespace {

[[noreturn]] void Fail(const char* what) {
  std::fprintf(stderr, "fuzz_state: %s\n", what);
  std::abort();
}

void EnterScratchDirectory() {
  static bool entered = false;
  if (entered) return;
  char dir[] = "/tmp/qvfuzzstateXXXXXX";
  if (mkdtemp(dir) == nullptr || chdir(dir) != 0) Fail("no scratch directory");
  entered = true;
}

void WriteStateFile(const std::uint8_t* data, size_t size) {
  FILE* f = std::fopen(kStateFileName, "wb");
  if (f == nullptr) Fail("cannot write the state file");
  if (size != 0 && std::fwrite(data, 1, size, f) != size) Fail("short write");
  std::fclose(f);
}

void CheckTextEnds(const CHAR* text, size_t size, const char* what) {
  if (strnlen(text, size) >= size) Fail(what);
}

void CheckPlacement(RECTL saved) {
  const RECTL screens[] = {
      {0, 0, 1920, 1080}, {0, 40, 1366, 768}, {-1280, 0, 0, 1024}, {0, 0, 200, 100}};
  for (const RECTL& avail : screens) {
    const qv::FramePlace p = qv::PlaceMainFrame(saved, avail);
    if (p.cx < 0 || p.cy < 0 || p.x < avail.xLeft || p.y < avail.yBottom ||
        p.x + p.cx > avail.xRight || p.y + p.cy > avail.yTop) {
      Fail("main frame placed off the available screen");
    }
  }
}

// Along one axis: inside the area, or from its near edge (x) or far edge
// (y, where the title bar is) when larger.
bool FitsAxis(long long at, long long length, long long room, bool far_edge) {
  if (length > room) return far_edge ? at + length == room : at == 0;
  return at >= 0 && at + length <= room;
}

void CheckChildRect(RECTL saved) {
  // A roomy client, and one smaller than the smallest usable frame.
  constexpr qv::Extent kAreas[] = {{1280, 900}, {200, 100}};
  constexpr qv::Extent kMinimum{240, 160};
  for (const qv::Extent& area : kAreas) {
    const qv::FramePlace p = qv::FitFrame(saved, area, kMinimum);
    if (p.cx < kMinimum.cx || p.cy < kMinimum.cy) Fail("saved window smaller than usable");
    if (!FitsAxis(p.x, p.cx, area.cx, false) || !FitsAxis(p.y, p.cy, area.cy, true)) {
      Fail("saved translation window kept outside the client");
    }
  }
}

// The saved font on a window, as a restored window takes it.
void ApplyFont() {
  WinRegisterClass(0, "QV_FUZZ_STATE", WinDefWindowProc, 0, 4);
  const HWND hwnd = WinCreateWindow(HWND_DESKTOP, "QV_FUZZ_STATE", "", 0, 0, 0, 100, 100,
                                    NULLHANDLE, HWND_TOP, 1, nullptr, nullptr);
  SetFont(hwnd, qv::Settings().SaveApp.szTrFontname);
  CHAR font[50];
  std::memset(font, 0x55, sizeof font);
  fnQueryFont(hwnd, font);
  CheckTextEnds(font, 49, "queried font runs past 48 characters");
  if (font[0] != '\0' && std::strncmp(font, qv::Settings().SaveApp.szTrFontname, 48) != 0) {
    Fail("a font was applied that differs from the saved one");
  }
  WinDestroyWindow(hwnd);
}

// The restore's first step: what it keeps names a translation and a verse,
// packed to the front, and nothing follows the last such entry.
void CheckPackedWindows() {
  qv::PackSavedWindows();
  bool ended = false;
  for (int j = 0; j < kNumSlots; ++j) {
    const bool used = qv::Settings().SaveApp.usTrCurrVerse[j] != 0;
    if (used && (ended || qv::Settings().SaveApp.szTrPrefix[j][0] == '\0')) {
      Fail("a damaged or misplaced saved window is left for the restore");
    }
    if (!used && qv::Settings().SaveApp.szTrPrefix[j][0] != '\0')
      Fail("a prefix without a verse is left");
    ended = ended || !used;
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  static auto* state = new qv::ReaderState();  // lives for the whole run
  (void)state;
  EnterScratchDirectory();
  pm::RecordingServices quiet;  // the first-run beep and any box are recorded, not printed
  std::memset(&qv::Settings().SaveApp, 0, sizeof qv::Settings().SaveApp);
  WriteStateFile(data, size);
  if (fnLoadApp(1) != 0) Fail("an existing state file was not read");

  CheckTextEnds(qv::Settings().SaveApp.szTrFontname, sizeof qv::Settings().SaveApp.szTrFontname,
                "font text unterminated");
  CheckTextEnds(qv::Settings().SaveApp.szSRString, sizeof qv::Settings().SaveApp.szSRString,
                "search text unterminated");
  CheckTextEnds(qv::Settings().SaveApp.szSRFontname, sizeof qv::Settings().SaveApp.szSRFontname,
                "list font unterminated");
  for (const auto& prefix : qv::Settings().SaveApp.szTrPrefix) {
    CheckTextEnds(prefix, sizeof prefix, "prefix unterminated");
    // A restored window reads "<prefix>.CNF" only for a plain prefix; none
    // exists in the scratch directory.
    if (qv::IsPlainPrefix(prefix) &&
        fnInitializeTr(NULLHANDLE, &qv::Slots().Tr[0], &qv::Slots().Wn[0], prefix) == 0) {
      Fail("a configuration file was opened that does not exist");
    }
  }
  CheckPlacement(qv::Settings().SaveApp.rclMain);
  for (int i = 0; i < kNumSlots; ++i) {
    CheckChildRect(qv::Settings().SaveApp.rclTrWindows[i]);
  }
  CheckChildRect(qv::Settings().SaveApp.rclSR);
  ApplyFont();

  // What was read is what a save would write.
  std::vector<std::uint8_t> image;
  qv::EncodeSaveApp(qv::Settings().SaveApp, &image);
  SAVEAPP again{};
  if (!qv::DecodeSaveApp(image, &again).ok() ||
      std::memcmp(&again, &qv::Settings().SaveApp, sizeof again) != 0) {
    Fail("the record does not survive its own encoding");
  }
  CheckPackedWindows();
  std::memset(&qv::Slots().Tr[0], 0, sizeof qv::Slots().Tr[0]);
  std::memset(&qv::Slots().Wn[0], 0, sizeof qv::Slots().Wn[0]);
  pm::ResetWindowing();
  return 0;
}
