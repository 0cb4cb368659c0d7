// A translation opened straight from its directory: no window, and the
// process's current directory stays as it is. Its record is read from
// "<PREFIX>.CNF" in the directory and its file set is opened and checked
// there as the reader checks a translation window's. The object owns both
// (the files close and the indexes go with it); the text store's core
// operations (textstore/core.h) and the search engine read through them.
// Objects are independent of each other and of the reader's slots.
#pragma once

#include <memory>
#include <string>

#include "textstore/core.h"
#include "textstore/notice.h"
#include "textstore/records.h"
#include "textstore/state.h"
#include "textstore/status.h"

namespace qv {

class Translation {
 public:
  enum class Contents {
    kWhole,  // everything: the text can be read and searched
    // What a search reads: the record and the concordance, checked; the
    // verse index is not loaded and the text not read, so no verse text.
    kSearch,
  };

  // Fails with kNotFound when `dir` cannot be entered ("cannot enter
  // directory DIR") or the .CNF is missing or not a translation record, with
  // kIoError when the .CNF is there but cannot be opened (the reason named)
  // or the data files do not load. The loading's notices (a tone, log lines
  // for DIR's ERROR.LOG) go to `notices`.
  [[nodiscard]] static Status Open(const std::string& dir, const std::string& prefix,
                                   Contents contents, NoticeSink& notices,
                                   std::unique_ptr<Translation>* out);
  ~Translation();
  Translation(const Translation&) = delete;
  Translation& operator=(const Translation&) = delete;

  const std::string& dir() const { return dir_; }
  const TRANSLATION& record() const { return record_; }
  const FILESET& files() const { return files_; }
  // The verses it numbers: 1 to this.
  USHORT last_verse() const;

 private:
  Translation() = default;
  std::string dir_;
  TRANSLATION record_{};
  FILESET files_{};
};

}  // namespace qv
