// Translation slots: which slot a window handle stands for, and the end of a
// slot's chapter cache and file set.
#include <cstring>

#include "platform/core/pm.h"
#include "textstore/textstore.h"

namespace {

constexpr ULONG kNoSlotHz = 800;
constexpr ULONG kNoSlotMs = 1000;

bool IsSlot(LONG k) {
  return k >= 0 && k < kNumSlots;
}

bool FrameAlive(SHORT k) {
  return Wn[k].hwndFrame != NULLHANDLE && WinIsWindow(0, Wn[k].hwndFrame) != FALSE;
}

// The window's own slot counts only while the window sits in that slot's live
// frame. A dialog, the results window or a frame handle passed by mistake
// reads some unrelated user word from its parent; such a window has no slot
// of its own.
SHORT OwnLiveSlot(HWND hwnd) {
  const SHORT k = SlotOfWindow(hwnd);
  if (k < 0 || !FrameAlive(k)) return -1;
  if (WinQueryWindow(hwnd, QW_PARENT) != Wn[k].hwndFrame) return -1;
  return k;
}

SHORT ActiveSlotIfLive() {
  const SHORT k = sActiveTransOffset;
  if (!IsSlot(k) || !FrameAlive(k)) return -1;
  return k;
}

SHORT NoSlot() {
  DosBeep(kNoSlotHz, kNoSlotMs);
  return -1;
}

}  // namespace

SHORT SlotOfWindow(HWND hwnd) {
  if (hwnd == NULLHANDLE) return -1;
  const HWND frame = WinQueryWindow(hwnd, QW_PARENT);
  if (frame == NULLHANDLE) return -1;
  const ULONG k = WinQueryWindowULong(frame, QWL_USER);
  return k < static_cast<ULONG>(kNumSlots) ? static_cast<SHORT>(k) : -1;
}

SHORT ResolveLiveSlot(HWND hwnd) {
  SHORT k = OwnLiveSlot(hwnd);
  if (k >= 0) return k;
  k = ActiveSlotIfLive();
  return k >= 0 ? k : NoSlot();
}

SHORT ResolveActiveLiveSlot(HWND hwnd) {
  SHORT k = OwnLiveSlot(hwnd);
  if (k >= 0 && Wn[k].fActive) return k;
  k = ActiveSlotIfLive();
  return k >= 0 ? k : NoSlot();
}

void FreeChapterCache(SHORT slot) {
  if (!IsSlot(slot)) return;
  for (CHAPTER& c : Wn[slot].aChapters) {
    if (c.pusContents != nullptr) DosFreeMem(c.pusContents);
  }
  std::memset(Wn[slot].aChapters, 0, sizeof Wn[slot].aChapters);
}

namespace {

// Other slots that may hold copies of this slot's file set: open windows on
// the same translation. A resource is still in use when one of them holds the
// same handle or pointer.
template <typename T>
bool HeldElsewhere(SHORT slot, T TRANSWIN::*field) {
  const T value = Wn[slot].*field;
  for (SHORT j = 0; j < kNumSlots; ++j) {
    if (j == slot || !Wn[j].fActive) continue;
    if (std::strncmp(Tr[j].szName, Tr[slot].szName, sizeof Tr[j].szName) != 0) continue;
    if (Wn[j].*field == value) return true;
  }
  return false;
}

void CloseUnlessShared(SHORT slot, HFILE TRANSWIN::*field) {
  if (Wn[slot].*field != 0 && !HeldElsewhere(slot, field)) DosClose(Wn[slot].*field);
  Wn[slot].*field = 0;
}

template <typename T>
void FreeUnlessShared(SHORT slot, T* TRANSWIN::*field) {
  if (Wn[slot].*field != nullptr && !HeldElsewhere(slot, field)) DosFreeMem(Wn[slot].*field);
  Wn[slot].*field = nullptr;
}

}  // namespace

void ReleaseFileSet(SHORT slot) {
  if (!IsSlot(slot)) return;
  CloseUnlessShared(slot, &TRANSWIN::hfConcIndex);
  CloseUnlessShared(slot, &TRANSWIN::hfConcordance);
  CloseUnlessShared(slot, &TRANSWIN::hfBibleIndex);
  CloseUnlessShared(slot, &TRANSWIN::hfBible);
  FreeUnlessShared(slot, &TRANSWIN::pBibleIndex);
  FreeUnlessShared(slot, &TRANSWIN::pConcIndex);
  Wn[slot].usNumBibleIndex = 0;
  Wn[slot].usNumConcIndex = 0;
  Wn[slot].ulBibleBytes = 0;
}
