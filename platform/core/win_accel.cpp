// Accelerator tables: resources registered as data, loaded into handles,
// attached to frames, and matched against WM_CHAR. A frame keeps a copy of
// its table (pm::AccelTableOf) and the handle it was given.

#include <cctype>
#include <map>
#include <vector>

#include "platform/core/pm_internal.h"
#include "platform/core/pm_menu.h"
#include "platform/core/pm_registry.h"
#include "platform/core/pm_win.h"

namespace pm::internal {
namespace {

constexpr HACCEL kFirstAccel = 0x20000;

struct Accelerators {
  std::map<ULONG, std::vector<ACCEL>> resources;  // stays across resets
  std::map<HACCEL, std::vector<ACCEL>> loaded;
  std::map<HWND, HACCEL> frames;  // the handle each frame was given
  HACCEL next = kFirstAccel;      // never reset: a stale handle stays unknown
};

Accelerators& State() {
  static auto* accelerators = new Accelerators();  // lives for the whole process
  return *accelerators;
}

bool SameLetter(USHORT a, USHORT b) {
  if (a > 0x7F || b > 0x7F) return a == b;
  return std::tolower(a) == std::tolower(b);
}

bool Has(USHORT flags, USHORT bit) {
  return (flags & bit) != 0;
}

// Ctrl and Alt must be as the entry says. Shift too for a virtual key; a
// character already shows Shift in itself ("+" is Shift+= on many
// keyboards), so there Shift counts only when the entry asks for it.
bool ModifiersMatch(const ACCEL& a, USHORT kc, bool is_char) {
  if (Has(a.fs, AF_CONTROL) != Has(kc, KC_CTRL)) return false;
  if (Has(a.fs, AF_ALT) != Has(kc, KC_ALT)) return false;
  if (is_char) return !Has(a.fs, AF_SHIFT) || Has(kc, KC_SHIFT);
  return Has(a.fs, AF_SHIFT) == Has(kc, KC_SHIFT);
}

bool Matches(const ACCEL& a, USHORT kc, USHORT ch, USHORT vk) {
  if (Has(a.fs, AF_VIRTUALKEY)) {
    return Has(kc, KC_VIRTUALKEY) && vk == a.key && ModifiersMatch(a, kc, false);
  }
  // An entry without AF_VIRTUALKEY is a character (AF_CHAR or no kind given).
  return Has(kc, KC_CHAR) && ch != 0 && SameLetter(ch, a.key) && ModifiersMatch(a, kc, true);
}

bool Translate(const std::vector<ACCEL>& table, HWND hwnd, QMSG* q) {
  if (q == nullptr || q->msg != WM_CHAR) return false;
  const USHORT kc = SHORT1FROMMP(q->mp1);
  if (Has(kc, KC_KEYUP)) return false;
  const USHORT ch = SHORT1FROMMP(q->mp2);
  const USHORT vk = SHORT2FROMMP(q->mp2);
  for (const ACCEL& a : table) {
    if (!Matches(a, kc, ch, vk)) continue;
    q->hwnd = hwnd;
    q->msg = Has(a.fs, AF_SYSCOMMAND) ? WM_SYSCOMMAND : Has(a.fs, AF_HELP) ? WM_HELP : WM_COMMAND;
    q->mp1 = MPFROMSHORT(a.cmd);
    q->mp2 = MPFROM2SHORT(CMDSRC_ACCELERATOR, FALSE);
    return true;
  }
  return false;
}

}  // namespace

void ResetAccelerators() {
  State().loaded.clear();
  State().frames.clear();
}

}  // namespace pm::internal

namespace pm {

void RegisterAccelTable(ULONG id, const std::vector<ACCEL>& table) {
  internal::State().resources[id] = table;
}

std::vector<ACCEL> AccelTableOf(HWND hwndFrame) {
  const internal::Window* w = internal::FindWindow(hwndFrame);
  return w == nullptr ? std::vector<ACCEL>() : w->accel;
}

}  // namespace pm

HACCEL WinLoadAccelTable(HAB, HMODULE, ULONG idAccelTable) {
  auto& state = pm::internal::State();
  auto it = state.resources.find(idAccelTable);
  if (it == state.resources.end()) return 0;
  const HACCEL haccel = state.next++;
  state.loaded[haccel] = it->second;
  return haccel;
}

BOOL WinSetAccelTable(HAB, HACCEL haccel, HWND hwndFrame) {
  auto& state = pm::internal::State();
  pm::internal::Window* w = pm::internal::FindWindow(hwndFrame);
  if (w == nullptr || hwndFrame == HWND_DESKTOP) return FALSE;
  if (haccel == 0) {
    w->accel.clear();
    state.frames.erase(hwndFrame);
  } else {
    auto it = state.loaded.find(haccel);
    if (it == state.loaded.end()) return FALSE;
    w->accel = it->second;
    state.frames[hwndFrame] = haccel;
  }
  // Frames that are gone keep no entry (handles are never reused, so this is tidiness).
  std::erase_if(state.frames,
                [](const auto& entry) { return !pm::internal::WindowExists(entry.first); });
  if (w->announced) {
    if (pm::Backend* backend = pm::internal::CurrentBackend())
      backend->AccelTableChanged(hwndFrame);
  }
  return TRUE;
}

BOOL WinDestroyAccelTable(HACCEL haccel) {
  auto& state = pm::internal::State();
  if (state.loaded.erase(haccel) == 0) return FALSE;
  std::erase_if(state.frames, [haccel](const auto& entry) { return entry.second == haccel; });
  return TRUE;
}

HACCEL WinQueryAccelTable(HAB, HWND hwndFrame) {
  if (!pm::internal::WindowExists(hwndFrame)) return 0;
  const auto& frames = pm::internal::State().frames;
  auto it = frames.find(hwndFrame);
  return it == frames.end() ? 0 : it->second;
}

// A null table means the window's own (its frame's table).
BOOL WinTranslateAccel(HAB, HWND hwnd, HACCEL haccel, QMSG* pqmsg) {
  if (haccel == 0) {
    const pm::internal::Window* w = pm::internal::FindWindow(hwnd);
    return (w != nullptr && pm::internal::Translate(w->accel, hwnd, pqmsg)) ? TRUE : FALSE;
  }
  const auto& loaded = pm::internal::State().loaded;
  auto it = loaded.find(haccel);
  if (it == loaded.end()) return FALSE;
  return pm::internal::Translate(it->second, hwnd, pqmsg) ? TRUE : FALSE;
}
