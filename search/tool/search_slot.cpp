#include "search/tool/search_slot.h"

#include <unistd.h>

#include <cstring>
#include <filesystem>

#include "platform/core/pm.h"
#include "textstore/codec.h"
#include "textstore/state.h"
#include "textstore/textstore.h"

namespace qv {
namespace {

constexpr SHORT kSlot = 0;
constexpr const char* kClientClass = "QV_SEARCH_TRANSLATION";
bool slot_open = false;  // the slot arrays hold one slot at a time

}  // namespace

Status SearchSlot::Open(const std::string& dir, const std::string& prefix,
                        std::unique_ptr<SearchSlot>* out) {
  if (slot_open) return Status::Error(StatusCode::kBadValue, "a translation is already open");
  std::unique_ptr<SearchSlot> slot(new SearchSlot());
  std::error_code ec;
  slot->previous_dir_ = std::filesystem::current_path(ec).string();
  if (ec || ::chdir(dir.c_str()) != 0) {
    return Status::Error(StatusCode::kNotFound, "cannot enter directory " + dir);
  }
  slot->entered_ = true;

  const std::string cnf = prefix + ".CNF";
  auto record = std::make_unique<TRANSLATION>();
  auto window = std::make_unique<TRANSWIN>();
  ULONG bytes = 0;
  if (InitializeTr(record.get(), window.get(), prefix.c_str(), &bytes) != 0) {
    return Status::Error(StatusCode::kNotFound, "no such translation: " + cnf + " not found");
  }
  if (bytes != kTranslationBytes) {
    return Status::Error(StatusCode::kNotFound, cnf + " is not a translation record (" +
                                                    std::to_string(bytes) + " bytes, not " +
                                                    std::to_string(kTranslationBytes) + ")");
  }

  slot_open = slot->open_ = true;  // from here the destructor releases the slot
  Tr[kSlot] = *record;
  TRANSWIN& wn = Wn[kSlot];
  wn = *window;
  fnInitializeWn(NULLHANDLE, &wn);
  wn.fActive = TRUE;
  WinRegisterClass(0, kClientClass, WinDefWindowProc, 0, 4);
  ULONG flags = FCF_TITLEBAR;
  slot->frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kClientClass, Tr[kSlot].szName, 0, 0,
                                    0, &slot->client_);
  if (slot->frame_ == NULLHANDLE || slot->client_ == NULLHANDLE) {
    return Status::Error(StatusCode::kNoMemory, "cannot create the translation's window");
  }
  WinSetWindowULong(slot->frame_, QWL_USER, static_cast<ULONG>(kSlot));
  wn.hwndFrame = slot->frame_;
  wn.hwndClient = slot->client_;
  sActiveTransOffset = kSlot;

  if (LoadSearchFileSet(slot->client_) != 0) {
    return Status::Error(StatusCode::kIoError, "the concordance of " + prefix + " (" +
                                                   wn.szConcIndexFilename + ", " +
                                                   wn.szConcordanceFilename + ") does not load");
  }
  *out = std::move(slot);
  return Status::Ok();
}

SearchSlot::~SearchSlot() {
  if (open_) {
    FreeChapterCache(kSlot);
    ReleaseFileSet(kSlot);
    if (frame_ != NULLHANDLE) WinDestroyWindow(frame_);
    std::memset(&Wn[kSlot], 0, sizeof Wn[kSlot]);
    std::memset(&Tr[kSlot], 0, sizeof Tr[kSlot]);
    slot_open = false;
  }
  if (entered_) (void)::chdir(previous_dir_.c_str());
}

const TRANSLATION& SearchSlot::translation() const {
  return Tr[kSlot];
}

}  // namespace qv
