// The translation a command-line search runs on: slot 0 opened without a
// screen, as the reader opens a translation window (a frame whose user word
// is the slot, Tr[0] read from "<PREFIX>.CNF", Wn[0] with the four data file
// names), loading only what a search reads: the concordance index, with the
// same checks of the files as the reader. The slot is active, so the text
// store's operations and the search engine work on it.
//
// The slot arrays are the reader's globals: one slot at a time.
#pragma once

#include <memory>
#include <string>

#include "platform/core/pm_types.h"
#include "textstore/headless_slot.h"
#include "textstore/records.h"
#include "textstore/status.h"

namespace qv {

class SearchSlot {
 public:
  // Makes `dir` the current directory for the slot's lifetime (the text store
  // opens data files by name there) and opens the translation. Fails when the
  // directory cannot be entered, the .CNF is missing or not a translation
  // record, or the data files do not load.
  [[nodiscard]] static Status Open(const std::string& dir, const std::string& prefix,
                                   std::unique_ptr<SearchSlot>* out);
  // Releases the file set and the frame, zeroes Wn[0] and Tr[0], and returns
  // to the previous directory.
  ~SearchSlot();
  SearchSlot(const SearchSlot&) = delete;
  SearchSlot& operator=(const SearchSlot&) = delete;

  // The slot's client window: the handle the text store and the engine take.
  HWND client() const { return slot_ != nullptr ? slot_->client() : NULLHANDLE; }
  const TRANSLATION& translation() const;

 private:
  SearchSlot() = default;
  std::string previous_dir_;
  bool entered_ = false;
  std::unique_ptr<HeadlessSlot> slot_;
};

}  // namespace qv
