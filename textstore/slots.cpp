// Translation slots: which slot a window handle stands for, and the end of a
// slot's chapter cache and file set.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "textstore/codec.h"
#include "textstore/file_io.h"
#include "textstore/slot_adapters.h"
#include "textstore/textstore.h"

namespace {

bool IsSlot(LONG k) {
  return k >= 0 && k < kNumSlots;
}

bool FrameAlive(SHORT k) {
  return qv::Slots().Wn[k].hwndFrame != NULLHANDLE &&
         WinIsWindow(0, qv::Slots().Wn[k].hwndFrame) != FALSE;
}

// The window's own slot counts only while the window sits in that slot's live
// frame. A dialog, the results window or a frame handle passed by mistake
// reads some unrelated user word from its parent; such a window has no slot
// of its own.
SHORT OwnLiveSlot(HWND hwnd) {
  // SlotOfWindow's lookups, with the parent kept for the test below.
  if (hwnd == NULLHANDLE) return -1;
  const HWND frame = WinQueryWindow(hwnd, QW_PARENT);
  if (frame == NULLHANDLE) return -1;
  const ULONG k = WinQueryWindowULong(frame, QWL_USER);
  if (k >= static_cast<ULONG>(kNumSlots)) return -1;
  const SHORT slot = static_cast<SHORT>(k);
  if (frame != qv::Slots().Wn[slot].hwndFrame || !FrameAlive(slot)) return -1;
  return slot;
}

SHORT ActiveSlotIfLive() {
  const SHORT k = qv::Slots().sActiveTransOffset;
  if (!IsSlot(k) || !FrameAlive(k)) return -1;
  return k;
}

SHORT NoSlot() {
  pm::Beep(pm::kToneBroken);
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

SHORT FindActiveLiveSlot(HWND hwnd) {
  const SHORT k = OwnLiveSlot(hwnd);
  if (k >= 0 && qv::Slots().Wn[k].fActive) return k;
  return ActiveSlotIfLive();
}

SHORT ResolveActiveLiveSlot(HWND hwnd) {
  const SHORT k = FindActiveLiveSlot(hwnd);
  return k >= 0 ? k : NoSlot();
}

void FreeChapterCache(SHORT slot) {
  if (!IsSlot(slot)) return;
  qv::FreeChapters(qv::Slots().Wn[slot].aChapters);
}

namespace {

// Other slots that may hold copies of this slot's file set: open windows on
// the same translation. A resource is still in use when one of them holds the
// same handle or pointer.
template <typename T>
bool HeldElsewhere(SHORT slot, T FILESET::*field) {
  const T value = qv::Slots().Wn[slot].*field;
  for (SHORT j = 0; j < kNumSlots; ++j) {
    if (j == slot || !qv::Slots().Wn[j].fActive) continue;
    if (std::strncmp(qv::Slots().Tr[j].szName, qv::Slots().Tr[slot].szName,
                     sizeof qv::Slots().Tr[j].szName) != 0)
      continue;
    if (qv::Slots().Wn[j].*field == value) return true;
  }
  return false;
}

void CloseUnlessShared(SHORT slot, HFILE FILESET::*field) {
  if (qv::Slots().Wn[slot].*field != 0 && !HeldElsewhere(slot, field))
    DosClose(qv::Slots().Wn[slot].*field);
  qv::Slots().Wn[slot].*field = 0;
}

template <typename T>
void FreeUnlessShared(SHORT slot, T* FILESET::*field) {
  if (qv::Slots().Wn[slot].*field != nullptr && !HeldElsewhere(slot, field))
    DosFreeMem(qv::Slots().Wn[slot].*field);
  qv::Slots().Wn[slot].*field = nullptr;
}

// A slot's file set: a resource goes with its last holder.
class SlotSetHolder final : public qv::FileSetHolder {
 public:
  explicit SlotSetHolder(SHORT slot) : slot_(slot) {}
  void ReleaseSet(FILESET&) const override { ReleaseFileSet(slot_); }
  // A block left by an earlier load that found no entries: another slot
  // may have copied the pointer.
  void ReleaseBlock(void* block) const override {
    for (SHORT j = 0; j < kNumSlots; ++j) {
      if (j != slot_ &&
          (qv::Slots().Wn[j].pBibleIndex == block || qv::Slots().Wn[j].pConcIndex == block))
        return;
    }
    DosFreeMem(block);
  }

 private:
  SHORT slot_;
};

}  // namespace

const qv::FileSetHolder& SlotHolder(SHORT k) {
  static_assert(kNumSlots == 3);
  static const SlotSetHolder holders[kNumSlots] = {SlotSetHolder(0), SlotSetHolder(1),
                                                   SlotSetHolder(2)};
  return holders[k];
}

void ReleaseFileSet(SHORT slot) {
  if (!IsSlot(slot)) return;
  CloseUnlessShared(slot, &FILESET::hfConcIndex);
  CloseUnlessShared(slot, &FILESET::hfConcordance);
  CloseUnlessShared(slot, &FILESET::hfBibleIndex);
  CloseUnlessShared(slot, &FILESET::hfBible);
  FreeUnlessShared(slot, &FILESET::pBibleIndex);
  FreeUnlessShared(slot, &FILESET::pConcIndex);
  qv::Slots().Wn[slot].usNumBibleIndex = 0;
  qv::Slots().Wn[slot].usNumConcIndex = 0;
  qv::Slots().Wn[slot].ulBibleBytes = 0;
}

SHORT fnInitializeWn(HWND hwnd, TRANSWIN* pWn) {
  std::snprintf(pWn->szFontFacename, sizeof pWn->szFontFacename, "%s", "Helv");
  pWn->sFontSize = 10;
  pWn->usNumDispRows = 40;
  pWn->usAvgWordsPerRow = 20;
  pWn->usFirstMarkedVerse = pWn->usLastMarkedVerse = 0xFFFF;
  return 0;
}

namespace qv {

SHORT InitializeTr(TRANSLATION* tr, FILESET* wn, const char* prefix, ULONG* record_bytes,
                   const std::string& dir) {
  char name[16];
  std::snprintf(name, sizeof name, "%.4s.CNF", prefix);
  const std::string path = dir.empty() ? std::string(name) : dir + "/" + name;
  const char* cnf = path.c_str();
  // The record is opened for reading and writing, as the configuration
  // editor shares it; a read-only installation is still read.
  HFILE hf = 0;
  ULONG action = 0;
  APIRET rc = DosOpen(cnf, &hf, &action, 0, FILE_NORMAL, OPEN_ACTION_OPEN_IF_EXISTS,
                      OPEN_SHARE_DENYNONE | OPEN_ACCESS_READWRITE, nullptr);
  if (rc == ERROR_ACCESS_DENIED) rc = OpenReadOnly(cnf, &hf);
  if (rc != NO_ERROR) return 1;
  std::vector<std::uint8_t> bytes;
  // One byte more than a record, so a longer file shows in record_bytes.
  const bool read = ReadFromStart(hf, kTranslationBytes + 1, &bytes);
  (void)DosClose(hf);
  if (!read) bytes.clear();
  if (record_bytes != nullptr) *record_bytes = static_cast<ULONG>(bytes.size());
  bytes.resize(kTranslationBytes, 0);
  (void)DecodeTranslation(bytes, tr);  // exactly one record's bytes: cannot fail

  const char* a = tr->szAbbreviation;
  const int n = static_cast<int>(strnlen(a, sizeof tr->szAbbreviation));
  std::snprintf(wn->szConcIndexFilename, sizeof wn->szConcIndexFilename, "%.*sCONC.INX", n, a);
  std::snprintf(wn->szConcordanceFilename, sizeof wn->szConcordanceFilename, "%.*sCONC.DAT", n, a);
  std::snprintf(wn->szBibleIndexFilename, sizeof wn->szBibleIndexFilename, "%.*s.INX", n, a);
  std::snprintf(wn->szBibleFilename, sizeof wn->szBibleFilename, "%.*s.DAT", n, a);
  return 0;
}

}  // namespace qv

SHORT fnInitializeTr(HWND hwnd, TRANSLATION* pTr, TRANSWIN* pWn, const CHAR* szPrefix) {
  return qv::InitializeTr(pTr, pWn, szPrefix, nullptr);
}
