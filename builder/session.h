// A written translation opened the way the reader opens it, without a
// screen and without a change of directory: the record read from
// "<PREFIX>.CNF" in the directory, both indexes loaded and the file set
// checked as a translation window's (qv::Translation). The text store's own
// operations then read it, so what a session returns is what the reader
// shows. Sessions are independent of each other and of the reader's slots.
#pragma once

#include <memory>
#include <string>

#include "platform/core/pm_types.h"
#include "textstore/core.h"
#include "textstore/notice_show.h"
#include "textstore/records.h"
#include "textstore/status.h"
#include "textstore/translation.h"

namespace qv::build {

class ReaderSession {
 public:
  // Fails when `dir` cannot be entered, the .CNF is missing or not a
  // translation record ("no such translation") or when the data files do
  // not load. What the text store has to tell (tones, alarms) is shown, its
  // log lines go to ERROR.LOG in `dir`, as the reader would write them there;
  // or, given `notices` (a build on a thread of its own, which must not show
  // anything), they are handed to it, which must outlive the session.
  [[nodiscard]] static Status Open(const std::string& dir, const std::string& prefix,
                                   std::unique_ptr<ReaderSession>* out,
                                   NoticeSink* notices = nullptr);
  ~ReaderSession();
  ReaderSession(const ReaderSession&) = delete;
  ReaderSession& operator=(const ReaderSession&) = delete;

  const TRANSLATION& translation() const { return translation_->record(); }
  // The verses the translation numbers: 1 to this.
  USHORT last_verse() const { return translation_->last_verse(); }
  // The reader's whole-verse text (line breaks included); false when the
  // text store fails to read the verse. Verses asked for in ascending order
  // are read a run at a time.
  [[nodiscard]] bool WholeVerseText(USHORT verse, std::string* text) const;
  // "%s %2d:%d " of the verse's book short name, chapter and verse within
  // the chapter, as the reader labels a verse; empty when it cannot place it.
  std::string Label(USHORT verse) const { return VerseLabel(translation(), verse); }
  // The verse a typed reference names, as the reader resolves it; 0 for none.
  USHORT VerseOf(const std::string& reference) const;

 private:
  ReaderSession(const std::string& dir, NoticeSink* notices)
      : shown_(dir), notices_(notices != nullptr ? notices : &shown_) {}
  ShownNotices shown_;
  NoticeSink* notices_;  // shown_ or the caller's
  std::unique_ptr<Translation> translation_;
  mutable std::unique_ptr<WholeVerseReader> reader_;
};

}  // namespace qv::build
