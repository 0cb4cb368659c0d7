/*
 * Opens a written translation and answers verse queries from it. Open loads the translation first
 * and then builds the verse reader on its files, so a session handed out has both.
 */
#include "builder/session.h"

namespace qv::build {

Status ReaderSession::Open(const std::string& dir, const std::string& prefix,
                           std::unique_ptr<ReaderSession>* out, NoticeSink* notices) {
  // The constructor is private, which rules out std::make_unique here.
  std::unique_ptr<ReaderSession> session(new ReaderSession(dir, notices));
  if (Status s = Translation::Open(dir, prefix, Translation::Contents::kWhole, *session->notices_,
                                   &session->translation_);
      !s.ok()) {
    // The unfinished session is destroyed on this return and *out stays untouched.
    return s;
  }
  session->reader_ = std::make_unique<WholeVerseReader>(session->translation_->files());
  *out = std::move(session);
  return Status::Ok();
}

ReaderSession::~ReaderSession() = default;

bool ReaderSession::WholeVerseText(USHORT verse, std::string* text) const {
  return reader_->Text(verse, text, *notices_) == 0;
}

USHORT ReaderSession::VerseOf(const std::string& reference) const {
  return ConvertRef(translation(), reference);
}

}  // namespace qv::build
