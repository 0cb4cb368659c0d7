// Presentation parameters: bytes by id per window, inherited down the window
// tree (a window without its own value uses its nearest ancestor's). A
// change is told to the window and to every descendant that inherits it.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/pm_gpi.h"
#include "platform/core/pm_internal.h"
#include "platform/core/pm_registry.h"
#include "platform/core/pm_win.h"

namespace {

using pm::internal::FindWindow;
using pm::internal::Window;

constexpr int kMaxFontPoints = 999;

// hwnd and every descendant that takes the parameter from it, pre-order.
void CollectInheriting(const Window& w, ULONG id, std::vector<HWND>* out) {
  out->push_back(w.hwnd);
  for (HWND child : w.children) {
    const Window* c = FindWindow(child);
    if (c != nullptr && c->presparams.count(id) == 0) CollectInheriting(*c, id, out);
  }
}

// The windows are gathered first: a procedure may destroy windows while
// handling the message, so each is looked up again before it is told.
void TellChanged(HWND hwnd, ULONG id) {
  const Window* w = FindWindow(hwnd);
  if (w == nullptr) return;
  std::vector<HWND> affected;
  CollectInheriting(*w, id, &affected);
  for (HWND target : affected) {
    const Window* t = FindWindow(target);
    if (t == nullptr) continue;
    if (t->announced) {
      if (pm::Backend* backend = pm::internal::CurrentBackend()) {
        backend->PresParamChanged(target, id);
      }
    }
    WinSendMsg(target, WM_PRESPARAMCHANGED, MPFROMLONG(id), 0);
  }
}

// The window's own value of id, or its nearest ancestor's when inheriting.
const std::vector<BYTE>* Lookup(HWND hwnd, ULONG id, bool inherit) {
  for (const Window* w = FindWindow(hwnd); w != nullptr; w = FindWindow(w->parent)) {
    auto it = w->presparams.find(id);
    if (it != w->presparams.end()) return &it->second;
    if (!inherit || w->hwnd == HWND_DESKTOP) break;
  }
  return nullptr;
}

}  // namespace

BOOL WinSetPresParam(HWND hwnd, ULONG id, ULONG cbParam, PVOID pbParam) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr || (pbParam == nullptr && cbParam != 0)) return FALSE;
  const BYTE* bytes = static_cast<const BYTE*>(pbParam);
  w->presparams[id] = std::vector<BYTE>(bytes, bytes + cbParam);
  TellChanged(hwnd, id);
  return TRUE;
}

// Per window up the tree, id1 before id2: the nearest window holding either
// decides. With QPF_ID1COLORINDEX an id1 value is a colour index and comes
// back as its RGB.
ULONG WinQueryPresParam(HWND hwnd, ULONG id1, ULONG id2, ULONG* pulId, ULONG cbBuf, PVOID pbBuf,
                        ULONG fs) {
  if (pulId != nullptr) *pulId = 0;
  const bool inherit = (fs & QPF_NOINHERIT) == 0;
  for (const Window* w = FindWindow(hwnd); w != nullptr; w = FindWindow(w->parent)) {
    for (ULONG id : {id1, id2}) {
      if (id == 0) continue;
      auto it = w->presparams.find(id);
      if (it == w->presparams.end()) continue;
      std::vector<BYTE> value = it->second;
      if (id == id1 && (fs & QPF_ID1COLORINDEX) != 0 && value.size() == sizeof(LONG)) {
        LONG index;
        std::memcpy(&index, value.data(), sizeof index);
        const ULONG rgb = pm::ColorToRgb(index);
        std::memcpy(value.data(), &rgb, sizeof rgb);
      }
      if (pulId != nullptr) *pulId = id;
      const size_t n = pbBuf == nullptr ? 0 : std::min<size_t>(cbBuf, value.size());
      if (n > 0) std::memcpy(pbBuf, value.data(), n);
      return static_cast<ULONG>(n);
    }
    if (!inherit || w->hwnd == HWND_DESKTOP) break;
  }
  return 0;
}

BOOL WinRemovePresParam(HWND hwnd, ULONG id) {
  Window* w = FindWindow(hwnd);
  if (w == nullptr || w->presparams.erase(id) == 0) return FALSE;
  TellChanged(hwnd, id);
  return TRUE;
}

namespace pm {

// A value that is not a font string puts the default font in effect.
std::string FontOf(HWND hwnd) {
  const std::vector<BYTE>* value = Lookup(hwnd, PP_FONTNAMESIZE, true);
  if (value == nullptr) return kDefaultFont;
  const auto* chars = reinterpret_cast<const char*>(value->data());
  std::string font(chars, strnlen(chars, value->size()));
  if (!ParseFontString(font, nullptr, nullptr)) return kDefaultFont;
  return font;
}

bool ParseFontString(const std::string& font, int* points, std::string* face) {
  const size_t dot = font.find('.');
  if (dot == std::string::npos || dot == 0) return false;
  int size = 0;
  for (size_t i = 0; i < dot; ++i) {
    const char c = font[i];
    if (c < '0' || c > '9') return false;
    size = size * 10 + (c - '0');
    if (size > kMaxFontPoints) return false;
  }
  if (size < 1) return false;
  if (points != nullptr) *points = size;
  if (face != nullptr) *face = font.substr(dot + 1);
  return true;
}

}  // namespace pm
