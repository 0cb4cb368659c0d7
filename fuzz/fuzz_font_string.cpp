// Font strings as a state file or a font choice brings them: the input is
// parsed, set as a window's PP_FONTNAMESIZE and drawn with. Checks what the
// painting relies on: an accepted string has a size of 1 to 999 and the face
// after its first dot, the window's font in effect is the string exactly when
// it is accepted (else the default), and text drawn in it is measured with
// the size parsed.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/core/pm.h"
#include "platform/core/pm_gpi.h"
#include "platform/core/pm_testing.h"

namespace {

[[noreturn]] void Fail(const std::string& what) {
  std::fprintf(stderr, "%s\n", what.c_str());
  std::abort();
}

MRESULT Proc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

void CheckParse(const std::string& text, int* points) {
  std::string face;
  *points = 0;
  if (!pm::ParseFontString(text, points, &face)) return;
  if (*points < 1 || *points > 999) Fail("size out of range: " + std::to_string(*points));
  const size_t dot = text.find('.');
  if (dot == std::string::npos || face != text.substr(dot + 1)) Fail("face not after the dot");
}

void CheckDrawn(HWND hwnd, const std::string& text, int points) {
  const std::string in_effect = pm::FontOf(hwnd);
  if (in_effect != (points != 0 ? text : std::string(pm::kDefaultFont))) Fail("font in effect");
  const HPS hps = WinGetPS(hwnd);
  FONTMETRICS fm{};
  if (!GpiQueryFontMetrics(hps, sizeof fm, &fm)) Fail("no metrics");
  if (fm.lEmInc != (points != 0 ? points : 10)) Fail("metrics of another size");
  RECTL rcl{0, 0, 200, 100};
  WinDrawText(hps, -1, text.c_str(), &rcl, CLR_DEFAULT, CLR_BACKGROUND,
              DT_QUERYEXTENT | DT_MNEMONIC | DT_WORDBREAK);
  WinReleasePS(hps);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  pm::ResetWindowing();
  WinRegisterClass(0, "FUZZ", Proc, 0, 0);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
  // A presentation parameter's text ends at its first zero byte.
  const std::string text(reinterpret_cast<const char*>(data),
                         strnlen(reinterpret_cast<const char*>(data), size));
  int points = 0;
  CheckParse(text, &points);
  const HWND hwnd = WinCreateWindow(HWND_DESKTOP, "FUZZ", "", WS_VISIBLE, 0, 0, 200, 100,
                                    NULLHANDLE, HWND_TOP, 0, nullptr, nullptr);
  std::string bytes = text;
  WinSetPresParam(hwnd, PP_FONTNAMESIZE, static_cast<ULONG>(bytes.size() + 1), bytes.data());
  CheckDrawn(hwnd, text, points);
  WinDestroyWindow(hwnd);
  return 0;
}
