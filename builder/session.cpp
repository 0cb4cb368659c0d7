#include "builder/session.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/core/pm.h"
#include "textstore/codec.h"
#include "textstore/state.h"
#include "textstore/textstore.h"

namespace qv::build {
namespace {

constexpr SHORT kSlot = 0;
constexpr const char* kClientClass = "QV_BUILDER_TRANSLATION";
bool session_open = false;  // the slot arrays hold one session at a time

Status NoTranslation(const std::string& message) {
  return Status::Error(StatusCode::kNotFound, message);
}

}  // namespace

Status ReaderSession::Open(const std::string& prefix, std::unique_ptr<ReaderSession>* out) {
  if (session_open) {
    return Status::Error(StatusCode::kBadValue, "a translation is already open in this process");
  }
  const std::string cnf = prefix + ".CNF";
  auto record = std::make_unique<TRANSLATION>();
  auto window = std::make_unique<TRANSWIN>();
  ULONG bytes = 0;
  if (qv::InitializeTr(record.get(), window.get(), prefix.c_str(), &bytes) != 0) {
    return NoTranslation("no such translation: " + cnf + " not found");
  }
  if (bytes != kTranslationBytes) {
    return NoTranslation(cnf + " is not a translation record (" + std::to_string(bytes) +
                         " bytes, not " + std::to_string(kTranslationBytes) + ")");
  }

  std::unique_ptr<ReaderSession> session(new ReaderSession());
  session_open = true;  // from here the destructor releases the slot
  TRANSLATION& tr = Tr[kSlot];
  tr = *record;
  TRANSWIN& wn = Wn[kSlot];
  wn = *window;
  fnInitializeWn(NULLHANDLE, &wn);
  wn.fActive = TRUE;

  WinRegisterClass(0, kClientClass, WinDefWindowProc, 0, 4);
  ULONG flags = FCF_TITLEBAR;
  session->frame_ = WinCreateStdWindow(HWND_DESKTOP, 0, &flags, kClientClass, tr.szName, 0, 0, 0,
                                       &session->client_);
  if (session->frame_ == NULLHANDLE || session->client_ == NULLHANDLE) {
    return Status::Error(StatusCode::kNoMemory, "cannot create the translation's window");
  }
  WinSetWindowULong(session->frame_, QWL_USER, static_cast<ULONG>(kSlot));
  wn.hwndFrame = session->frame_;
  wn.hwndClient = session->client_;
  sActiveTransOffset = kSlot;

  if (fnLoadIndices(session->client_) != 0) {
    return Status::Error(StatusCode::kIoError,
                         "the data files of " + prefix + " (" + wn.szBibleFilename + ", " +
                             wn.szBibleIndexFilename + ", " + wn.szConcIndexFilename + ", " +
                             wn.szConcordanceFilename + ") do not load");
  }
  *out = std::move(session);
  return Status::Ok();
}

ReaderSession::~ReaderSession() {
  FreeChapterCache(kSlot);
  ReleaseFileSet(kSlot);
  if (frame_ != NULLHANDLE) WinDestroyWindow(frame_);
  std::memset(&Wn[kSlot], 0, sizeof Wn[kSlot]);
  std::memset(&Tr[kSlot], 0, sizeof Tr[kSlot]);
  session_open = false;
}

const TRANSLATION& ReaderSession::translation() const {
  return Tr[kSlot];
}

USHORT ReaderSession::last_verse() const {
  const USHORT count = Tr[kSlot].sNumVersesInBible;
  return count > 0 ? static_cast<USHORT>(count - 1) : 0;
}

bool ReaderSession::WholeVerseText(USHORT verse, std::string* text) const {
  return fnGetWholeVerseText(client_, verse, text) == 0;
}

std::string ReaderSession::Label(USHORT verse) const {
  CHAPTER_TABLE where{};
  if (fnCnvtVerseToBook(client_, verse, &where) != 0) return {};
  const TRANSLATION& tr = Tr[kSlot];
  if (where.bBook < 1 || where.bBook > std::min<int>(tr.sNumBooks, kMaxBooks)) return {};
  const BOOK_TABLE& book = tr.Bk[where.bBook - 1];
  char label[64];
  std::snprintf(label, sizeof label, "%.*s %2d:%d ",
                static_cast<int>(strnlen(book.szShortName, sizeof book.szShortName)),
                book.szShortName, where.bChapter, where.usFirstVerse);
  return label;
}

ScopedCurrentDir::ScopedCurrentDir(const std::string& dir) {
  std::error_code ec;
  previous_ = std::filesystem::current_path(ec).string();
  if (ec) return;
  ok_ = ::chdir(dir.c_str()) == 0;
}

ScopedCurrentDir::~ScopedCurrentDir() {
  if (ok_) (void)::chdir(previous_.c_str());
}

}  // namespace qv::build
