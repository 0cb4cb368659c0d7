// The clipboard: text only. Changes are made between WinOpenClipbrd and
// WinCloseClipbrd; the backend hears of them once, when the clipboard is
// closed, and copies pm::ClipboardText to the desktop's clipboard.

#include <cstdint>
#include <string>

#include "platform/core/pm_dos.h"
#include "platform/core/pm_gpi.h"
#include "platform/core/pm_internal.h"

namespace pm::internal {
namespace {

struct Clipboard {
  bool open = false;
  bool changed = false;  // since it was opened
  bool has_text = false;
  std::string text;
};

Clipboard& State() {
  static auto* clipboard = new Clipboard();  // lives for the whole process
  return *clipboard;
}

}  // namespace

void ResetClipboard() {
  State() = Clipboard{};
}

}  // namespace pm::internal

namespace pm {

std::string ClipboardText() {
  return internal::State().text;
}

}  // namespace pm

BOOL WinOpenClipbrd(HAB) {
  auto& clipboard = pm::internal::State();
  if (clipboard.open) return FALSE;
  clipboard.open = true;
  clipboard.changed = false;
  return TRUE;
}

BOOL WinEmptyClipbrd(HAB) {
  auto& clipboard = pm::internal::State();
  if (!clipboard.open) return FALSE;
  clipboard.text.clear();
  clipboard.has_text = false;
  clipboard.changed = true;
  return TRUE;
}

// The data is given to the clipboard, as on the old platform: the text is
// copied, and a block from DosAllocSharedMem holding it is freed here (any
// other pointer is left alone: DosFreeMem refuses what it did not hand out).
BOOL WinSetClipbrdData(HAB, std::uintptr_t ulData, ULONG fmt, ULONG) {
  auto& clipboard = pm::internal::State();
  if (!clipboard.open || fmt != CF_TEXT || ulData == 0) return FALSE;
  auto* text = reinterpret_cast<char*>(ulData);
  clipboard.text = text;
  clipboard.has_text = true;
  clipboard.changed = true;
  static_cast<void>(DosFreeMem(text));
  return TRUE;
}

BOOL WinCloseClipbrd(HAB) {
  auto& clipboard = pm::internal::State();
  if (!clipboard.open) return FALSE;
  clipboard.open = false;
  if (clipboard.changed) {
    clipboard.changed = false;
    if (pm::Backend* backend = pm::internal::CurrentBackend()) backend->ClipboardChanged();
  }
  return TRUE;
}

// The pointer stays valid until the clipboard's text changes.
std::uintptr_t WinQueryClipbrdData(HAB, ULONG fmt) {
  const auto& clipboard = pm::internal::State();
  if (!clipboard.open || fmt != CF_TEXT || !clipboard.has_text) return 0;
  return reinterpret_cast<std::uintptr_t>(clipboard.text.c_str());
}
