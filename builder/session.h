// A written translation opened the way the reader opens it, without a
// screen: slot 0 gets a frame whose user word is the slot, Tr[0] is read
// from "<PREFIX>.CNF" in the current directory, Wn[0] gets the four data file
// names of the translation's abbreviation and loads both indexes. The text
// store's own operations then read it, so what a session returns is what
// the reader shows.
//
// The slot arrays are the reader's globals: one session at a time. Opening
// a second while one is alive is refused.
#pragma once

#include <memory>
#include <string>

#include "platform/core/pm_types.h"
#include "textstore/headless_slot.h"
#include "textstore/records.h"
#include "textstore/status.h"

namespace qv::build {

class ReaderSession {
 public:
  // Fails when the .CNF is missing or not a translation record ("no such
  // translation") or when the data files do not load.
  [[nodiscard]] static Status Open(const std::string& prefix, std::unique_ptr<ReaderSession>* out);
  ~ReaderSession();  // releases the cache, the file set and the frame; zeroes Wn[0], Tr[0]
  ReaderSession(const ReaderSession&) = delete;
  ReaderSession& operator=(const ReaderSession&) = delete;

  // The slot's client window: the handle every text store operation takes.
  HWND client() const { return client_; }
  const TRANSLATION& translation() const;
  // The verses the translation numbers: 1 to this.
  USHORT last_verse() const;
  // The reader's whole-verse text (line breaks included); false when the
  // text store fails to read the verse.
  [[nodiscard]] bool WholeVerseText(USHORT verse, std::string* text) const;
  // "%s %2d:%d " of the verse's book short name, chapter and verse within
  // the chapter, as the reader labels a verse; empty when it cannot place it.
  std::string Label(USHORT verse) const;

 private:
  ReaderSession() = default;
  std::unique_ptr<HeadlessSlot> slot_;
  HWND client_ = NULLHANDLE;  // the slot's client
};

// Makes `dir` the current directory for its lifetime (the text store opens
// data files by name in the current directory) and restores the previous one.
class ScopedCurrentDir {
 public:
  explicit ScopedCurrentDir(const std::string& dir);
  ~ScopedCurrentDir();
  ScopedCurrentDir(const ScopedCurrentDir&) = delete;
  ScopedCurrentDir& operator=(const ScopedCurrentDir&) = delete;
  bool ok() const { return ok_; }

 private:
  std::string previous_;
  bool ok_ = false;
};

}  // namespace qv::build
