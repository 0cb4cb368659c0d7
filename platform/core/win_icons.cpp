// Icons, the mouse pointer and the switch list. An icon handle names what it
// shows (a file, or a picture resource); the backend loads the picture. The
// system pointers have fixed handles that cannot be destroyed.

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <string>

#include "platform/core/pm_dos.h"
#include "platform/core/pm_internal.h"
#include "platform/core/pm_menu.h"
#include "platform/core/pm_registry.h"
#include "platform/core/pm_win.h"

namespace pm::internal {
namespace {

constexpr HPOINTER kSysPointerBase = 0x30000;  // + SPTR_ index
constexpr HPOINTER kFirstIcon = 0x31000;
constexpr LONG kLastSysPointer = 32;
constexpr HSWITCH kFirstSwitch = 1;

struct Icon {
  std::string file;   // the resolved path of a file icon
  ULONG picture = 0;  // the picture resource of a resource icon
};

struct Switch {
  HWND hwnd;
  std::string title;
};

struct Icons {
  std::map<HPOINTER, Icon> icons;
  HPOINTER next_icon = kFirstIcon;  // never reset: a stale handle stays unknown
  HPOINTER pointer = 0;
  std::map<HSWITCH, Switch> switches;
  HSWITCH next_switch = kFirstSwitch;
};

Icons& State() {
  static auto* icons = new Icons();  // lives for the whole process
  return *icons;
}

bool IsSysPointer(HPOINTER hptr) {
  return hptr > kSysPointerBase && hptr <= kSysPointerBase + kLastSysPointer;
}

HPOINTER AddIcon(Icon icon) {
  const HPOINTER hptr = State().next_icon++;
  State().icons[hptr] = std::move(icon);
  return hptr;
}

const Icon* IconOf(HPOINTER hptr) {
  auto it = State().icons.find(hptr);
  return it == State().icons.end() ? nullptr : &it->second;
}

// The title the task list shows: the newest entry's.
std::string CurrentTitle() {
  const auto& switches = State().switches;
  return switches.empty() ? std::string() : switches.rbegin()->second.title;
}

void AnnounceTitle() {
  if (Backend* backend = CurrentBackend()) backend->SwitchTitleChanged(CurrentTitle());
}

}  // namespace

HPOINTER LoadPictureIcon(ULONG id) {
  if (PictureOf(id).empty()) return 0;
  return AddIcon(Icon{"", id});
}

void ResetIcons() {
  Icons& state = State();
  state.icons.clear();
  state.pointer = 0;
  state.switches.clear();
}

}  // namespace pm::internal

namespace pm {

std::string IconFileOf(HPOINTER hptr) {
  const internal::Icon* icon = internal::IconOf(hptr);
  return icon == nullptr ? std::string() : icon->file;
}

ULONG IconPictureOf(HPOINTER hptr) {
  const internal::Icon* icon = internal::IconOf(hptr);
  return icon == nullptr ? 0 : icon->picture;
}

HPOINTER FrameIconOf(HWND hwndFrame) {
  const internal::Window* w = internal::FindWindow(hwndFrame);
  return w == nullptr ? 0 : w->icon;
}

HPOINTER CurrentPointer() {
  return internal::State().pointer;
}

std::string SwitchTitle() {
  return internal::CurrentTitle();
}

}  // namespace pm

HPOINTER WinLoadFileIcon(PCSZ pszFileName, BOOL) {
  std::string path;
  std::string resolved;
  if (pszFileName == nullptr || !pm::internal::NormalizePath(pszFileName, &path) ||
      pm::internal::ResolveExisting(path, &resolved) != NO_ERROR) {
    return 0;
  }
  // A regular file only: the backend reads it whole, which a pipe or a
  // device would keep waiting or going on for ever.
  std::error_code error;
  if (!std::filesystem::is_regular_file(resolved, error)) return 0;
  // Absolute, so that the backend finds the file whatever the current directory is then.
  const std::filesystem::path absolute = std::filesystem::absolute(resolved, error);
  if (error) return 0;
  return pm::internal::AddIcon(pm::internal::Icon{absolute.lexically_normal().string(), 0});
}

BOOL WinDestroyPointer(HPOINTER hptr) {
  auto& state = pm::internal::State();
  if (state.icons.erase(hptr) == 0) return FALSE;
  if (state.pointer == hptr) state.pointer = 0;
  return TRUE;
}

HPOINTER WinQuerySysPointer(HWND, LONG iptr, BOOL) {
  if (iptr <= 0 || iptr > pm::internal::kLastSysPointer) return 0;
  return pm::internal::kSysPointerBase + static_cast<HPOINTER>(iptr);
}

BOOL WinSetPointer(HWND, HPOINTER hptr) {
  if (hptr != 0 && !pm::internal::IsSysPointer(hptr) && pm::internal::IconOf(hptr) == nullptr) {
    return FALSE;
  }
  pm::internal::State().pointer = hptr;
  return TRUE;
}

HSWITCH WinAddSwitchEntry(const SWCNTRL* pswctl) {
  if (pswctl == nullptr) return 0;
  auto& state = pm::internal::State();
  const size_t length = strnlen(pswctl->szSwtitle, sizeof pswctl->szSwtitle);
  const HSWITCH hsw = state.next_switch++;
  state.switches[hsw] = pm::internal::Switch{pswctl->hwnd, std::string(pswctl->szSwtitle, length)};
  pm::internal::AnnounceTitle();
  return hsw;
}

// 0 on success, as the old platform answered; non-zero for an unknown entry.
ULONG WinRemoveSwitchEntry(HSWITCH hsw) {
  if (pm::internal::State().switches.erase(hsw) == 0) return 1;
  pm::internal::AnnounceTitle();
  return 0;
}
