#include "builder/session.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>

#include "platform/core/pm.h"
#include "textstore/state.h"
#include "textstore/textstore.h"

namespace qv::build {
namespace {

constexpr SHORT kSlot = HeadlessSlot::kSlot;
constexpr const char* kClientClass = "QV_BUILDER_TRANSLATION";

}  // namespace

Status ReaderSession::Open(const std::string& prefix, std::unique_ptr<ReaderSession>* out) {
  if (HeadlessSlot::IsOpen()) {
    return Status::Error(StatusCode::kBadValue, "a translation is already open in this process");
  }
  std::unique_ptr<ReaderSession> session(new ReaderSession());
  if (Status s = HeadlessSlot::Open(prefix, kClientClass, &session->slot_); !s.ok()) return s;
  session->client_ = session->slot_->client();
  if (fnLoadIndices(session->client_) != 0) {
    const TRANSWIN& wn = Wn[kSlot];
    return Status::Error(StatusCode::kIoError,
                         "the data files of " + prefix + " (" + wn.szBibleFilename + ", " +
                             wn.szBibleIndexFilename + ", " + wn.szConcIndexFilename + ", " +
                             wn.szConcordanceFilename + ") do not load");
  }
  *out = std::move(session);
  return Status::Ok();
}

ReaderSession::~ReaderSession() = default;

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
