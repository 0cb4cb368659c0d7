// What every source reader promises of the verses it yields (builder/source.h),
// checked by the fuzz targets of the file readers; aborts on a broken promise.
#pragma once

#include <cstdlib>

#include "builder/alphabet.h"
#include "builder/books.h"
#include "builder/source.h"
#include "builder/tokenizer.h"
#include "textstore/encoder.h"

namespace qv::fuzzing {

inline void CheckSourceBible(const build::SourceBible& bible) {
  if (bible.verses.empty()) std::abort();
  for (size_t i = 0; i < bible.verses.size(); ++i) {
    const build::SourceVerse& v = bible.verses[i];
    if (build::FindBook(v.book) == nullptr) std::abort();
    if (v.chapter < 1 || v.chapter > 255 || v.verse < 1 || v.verse > 65535) std::abort();
    if (v.text.empty() || v.dropped_text < 0) std::abort();
    if (build::NormalizeSpace(v.text) != v.text) std::abort();
    if (i > 0 && bible.verses[i - 1].book == v.book) {
      const build::SourceVerse& p = bible.verses[i - 1];
      if (p.chapter > v.chapter || (p.chapter == v.chapter && p.verse >= v.verse)) std::abort();
    }
    for (const auto& word : build::TokenizeVerse(v.text).words) {
      COMPACT_WORD packed;
      if (!word.letters.empty() && !EncodeCompactWord(word.letters, &packed)) std::abort();
    }
  }
  const build::AlphabetTally tally = build::CountAlphabetLosses(bible);
  if (tally.distinct > tally.words || tally.emptied > tally.words) std::abort();
  if (build::DescribeAlphabetLosses(tally).empty()) std::abort();
}

}  // namespace qv::fuzzing
