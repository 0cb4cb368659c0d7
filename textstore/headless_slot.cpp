#include "textstore/headless_slot.h"

#include <cstring>

#include "platform/core/pm.h"
#include "textstore/codec.h"
#include "textstore/state.h"
#include "textstore/textstore.h"

namespace qv {
namespace {

bool slot_open = false;

Status NoTranslation(const std::string& message) {
  return Status::Error(StatusCode::kNotFound, message);
}

}  // namespace

bool HeadlessSlot::IsOpen() {
  return slot_open;
}

Status HeadlessSlot::Open(const std::string& prefix, PCSZ client_class,
                          std::unique_ptr<HeadlessSlot>* out) {
  if (slot_open) {
    return Status::Error(StatusCode::kBadValue, "a translation is already open in this process");
  }
  const std::string cnf = prefix + ".CNF";
  auto record = std::make_unique<TRANSLATION>();
  auto window = std::make_unique<TRANSWIN>();
  ULONG bytes = 0;
  if (InitializeTr(record.get(), window.get(), prefix.c_str(), &bytes) != 0) {
    return NoTranslation("no such translation: " + cnf + " not found");
  }
  if (bytes != kTranslationBytes) {
    return NoTranslation(cnf + " is not a translation record (" + std::to_string(bytes) +
                         " bytes, not " + std::to_string(kTranslationBytes) + ")");
  }

  std::unique_ptr<HeadlessSlot> slot(new HeadlessSlot());
  slot_open = true;  // from here the destructor releases the slot
  Tr[kSlot] = *record;
  TRANSWIN& wn = Wn[kSlot];
  wn = *window;
  fnInitializeWn(NULLHANDLE, &wn);
  wn.fActive = TRUE;
  WinRegisterClass(0, client_class, WinDefWindowProc, 0, 4);
  ULONG flags = FCF_TITLEBAR;
  slot->frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, client_class, Tr[kSlot].szName, 0, 0,
                                    0, &slot->client_);
  if (slot->frame_ == NULLHANDLE || slot->client_ == NULLHANDLE) {
    return Status::Error(StatusCode::kNoMemory, "cannot create the translation's window");
  }
  WinSetWindowULong(slot->frame_, QWL_USER, static_cast<ULONG>(kSlot));
  wn.hwndFrame = slot->frame_;
  wn.hwndClient = slot->client_;
  sActiveTransOffset = kSlot;
  *out = std::move(slot);
  return Status::Ok();
}

HeadlessSlot::~HeadlessSlot() {
  FreeChapterCache(kSlot);
  ReleaseFileSet(kSlot);
  if (frame_ != NULLHANDLE) WinDestroyWindow(frame_);
  std::memset(&Wn[kSlot], 0, sizeof Wn[kSlot]);
  std::memset(&Tr[kSlot], 0, sizeof Tr[kSlot]);
  slot_open = false;
}

}  // namespace qv
