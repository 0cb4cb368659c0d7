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

// Reads the record file the way the translation window does: an existing
// file only, through the platform's file services.
bool ReadRecordFile(const std::string& name, std::vector<std::uint8_t>* bytes) {
  HFILE h = 0;
  ULONG action = 0;
  if (DosOpen(name.c_str(), &h, &action, 0, FILE_NORMAL,
              OPEN_ACTION_FAIL_IF_NEW | OPEN_ACTION_OPEN_IF_EXISTS,
              OPEN_SHARE_DENYNONE | OPEN_ACCESS_READONLY, nullptr) != NO_ERROR) {
    return false;
  }
  bytes->assign(kTranslationBytes + 1, 0);
  ULONG got = 0;
  const APIRET rc = DosRead(h, bytes->data(), static_cast<ULONG>(bytes->size()), &got);
  (void)DosClose(h);
  if (rc != NO_ERROR) return false;
  bytes->resize(got);
  return true;
}

}  // namespace

Status ReaderSession::Open(const std::string& prefix, std::unique_ptr<ReaderSession>* out) {
  if (session_open) {
    return Status::Error(StatusCode::kBadValue, "a translation is already open in this process");
  }
  const std::string cnf = prefix + ".CNF";
  std::vector<std::uint8_t> bytes;
  if (!ReadRecordFile(cnf, &bytes))
    return NoTranslation("no such translation: " + cnf + " not found");
  if (bytes.size() != kTranslationBytes) {
    return NoTranslation(cnf + " is not a translation record (" + std::to_string(bytes.size()) +
                         " bytes, not " + std::to_string(kTranslationBytes) + ")");
  }
  auto record = std::make_unique<TRANSLATION>();
  if (!DecodeTranslation(bytes, record.get()).ok()) {
    return NoTranslation(cnf + " cannot be decoded");
  }

  std::unique_ptr<ReaderSession> session(new ReaderSession());
  session_open = true;  // from here the destructor releases the slot
  TRANSLATION& tr = Tr[kSlot];
  tr = *record;
  TRANSWIN& wn = Wn[kSlot];
  std::memset(&wn, 0, sizeof wn);
  wn.fActive = TRUE;
  wn.usFirstMarkedVerse = wn.usLastMarkedVerse = 0xFFFF;
  const char* a = tr.szAbbreviation;
  const int n = static_cast<int>(strnlen(a, sizeof tr.szAbbreviation));
  std::snprintf(wn.szConcIndexFilename, sizeof wn.szConcIndexFilename, "%.*sCONC.INX", n, a);
  std::snprintf(wn.szConcordanceFilename, sizeof wn.szConcordanceFilename, "%.*sCONC.DAT", n, a);
  std::snprintf(wn.szBibleIndexFilename, sizeof wn.szBibleIndexFilename, "%.*s.INX", n, a);
  std::snprintf(wn.szBibleFilename, sizeof wn.szBibleFilename, "%.*s.DAT", n, a);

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
