// Slot 0 of the reader's slot arrays opened without a screen, as the reader
// opens a translation window: Tr[0] read from "<PREFIX>.CNF" in the current
// directory, Wn[0] initialised with the translation's four data file names,
// and a frame whose user word is the slot, with a client of a class that
// does nothing of its own. The slot is active, so the text store's
// operations work on it once the caller has loaded the data files it needs
// (all of them, or only what a search reads).
//
// The slot arrays are the reader's globals: one slot at a time.
#pragma once

#include <memory>
#include <string>

#include "platform/core/pm_types.h"
#include "textstore/status.h"

namespace qv {

class HeadlessSlot {
 public:
  static constexpr SHORT kSlot = 0;

  // Whether a headless slot is open in this process.
  static bool IsOpen();
  // Fails with kBadValue when one is open already, with kNotFound ("no such
  // translation") when the .CNF is missing or is not a translation record,
  // with kIoError (naming the file and the reason) when it is there but
  // cannot be opened, with kNoMemory when the frame cannot be made. The client window's class
  // is registered as client_class.
  [[nodiscard]] static Status Open(const std::string& prefix, PCSZ client_class,
                                   std::unique_ptr<HeadlessSlot>* out);
  // Releases the chapter cache, the file set and the frame; zeroes Wn[0]
  // and Tr[0].
  ~HeadlessSlot();
  HeadlessSlot(const HeadlessSlot&) = delete;
  HeadlessSlot& operator=(const HeadlessSlot&) = delete;

  // The handle the text store's operations take.
  HWND client() const { return client_; }

 private:
  HeadlessSlot() = default;
  HWND frame_ = NULLHANDLE;
  HWND client_ = NULLHANDLE;
};

}  // namespace qv
