/*
 * Opens one translation into the global Tr and Wn entries and undoes it on destruction. Open reads
 * the record into heap temporaries first, so a failed read or a wrong size leaves the globals
 * alone. After that a local unique_ptr owns the half-built slot, and an early return cleans up
 * through the destructor. The caller's pointer is set only on success.
 */
#include "textstore/headless_slot.h"

#include <cstring>

#include "platform/core/pm.h"
#include "textstore/codec.h"
#include "textstore/file_io.h"
#include "textstore/state.h"
#include "textstore/textstore.h"

namespace qv {
namespace {

bool slot_open = false;

Status NoTranslation(const std::string& message) {
  return Status::Error(StatusCode::kNotFound, message);
}

// Why the record could not be opened: a missing file is no translation; one
// that is there but cannot be opened (access, a directory, a pipe) says so.
Status CannotOpen(const std::string& cnf) {
  HFILE hf = 0;
  // Opens the file again just for the system's return code, since Open tests InitializeTr's result
  // only against zero.
  const APIRET rc = OpenReadOnly(cnf.c_str(), &hf);
  if (hf != 0) (void)DosClose(hf);
  if (rc == ERROR_OPEN_FAILED || rc == ERROR_FILE_NOT_FOUND || rc == ERROR_PATH_NOT_FOUND) {
    return NoTranslation("no such translation: " + cnf + " not found");
  }
  // NO_ERROR means this second open worked although InitializeTr failed, so there is no system
  // error to quote.
  const std::string why = rc == NO_ERROR ? "it cannot be read" : pm::FileErrorText(cnf.c_str(), rc);
  return Status::Error(StatusCode::kIoError, cnf + " cannot be opened: " + why);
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
    return CannotOpen(cnf);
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
  // Returning here destroys slot, which zeroes both entries and clears slot_open, so a later Open
  // can try again.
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

// The two release calls get only the slot number, so they come before the memsets wipe that slot's
// entries. frame_ is still null if window creation failed.
HeadlessSlot::~HeadlessSlot() {
  FreeChapterCache(kSlot);
  ReleaseFileSet(kSlot);
  if (frame_ != NULLHANDLE) WinDestroyWindow(frame_);
  std::memset(&Wn[kSlot], 0, sizeof Wn[kSlot]);
  std::memset(&Tr[kSlot], 0, sizeof Tr[kSlot]);
  slot_open = false;
}

}  // namespace qv
