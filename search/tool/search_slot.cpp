/*
 * Opens a translation in a global slot in three dependent steps: enter its directory, open the
 * slot, load the search files. Each failing return destroys the partly built object, whose
 * destructor undoes the steps already taken, so `*out` changes only on full success.
 */
#include "search/tool/search_slot.h"

#include <unistd.h>

#include <filesystem>

#include "textstore/state.h"
#include "textstore/textstore.h"

namespace qv {
namespace {

constexpr const char* kClientClass = "QV_SEARCH_TRANSLATION";

}  // namespace

Status SearchSlot::Open(const std::string& dir, const std::string& prefix,
                        std::unique_ptr<SearchSlot>* out) {
  if (HeadlessSlot::IsOpen()) {
    return Status::Error(StatusCode::kBadValue, "a translation is already open");
  }
  // The constructor is private, so std::make_unique could not call it.
  std::unique_ptr<SearchSlot> slot(new SearchSlot());
  std::error_code ec;
  slot->previous_dir_ = std::filesystem::current_path(ec).string();
  // If the current directory is unknown, chdir is skipped, since there would be no way back.
  if (ec || ::chdir(dir.c_str()) != 0) {
    return Status::Error(StatusCode::kNotFound, "cannot enter directory " + dir);
  }
  // From here on the destructor restores the directory, on early returns too.
  slot->entered_ = true;
  if (Status s = HeadlessSlot::Open(prefix, kClientClass, &slot->slot_); !s.ok()) return s;
  if (LoadSearchFileSet(slot->client()) != 0) {
    // The names are copied into the message before `slot` is destroyed and Wn[0] zeroed.
    const TRANSWIN& wn = Wn[HeadlessSlot::kSlot];
    return Status::Error(StatusCode::kIoError, "the concordance of " + prefix + " (" +
                                                   wn.szConcIndexFilename + ", " +
                                                   wn.szConcordanceFilename + ") does not load");
  }
  *out = std::move(slot);
  return Status::Ok();
}

SearchSlot::~SearchSlot() {
  slot_.reset();  // released before the directory is left
  if (entered_) (void)::chdir(previous_dir_.c_str());
}

const TRANSLATION& SearchSlot::translation() const {
  return Tr[HeadlessSlot::kSlot];
}

}  // namespace qv
