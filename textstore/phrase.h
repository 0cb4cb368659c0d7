// A phrase in a verse: the one rule by which the search finds a phrase and
// the reader marks its words. A verse's words are its word numbers in
// reading order; flags words (punctuation, capitals, quotation marks),
// special marks and the empty word are no words, so they part nothing. An
// occurrence is a run of consecutive words, the phrase's i-th word standing
// at the run's i-th place; occurrences may overlap ("holy holy" stands twice
// in "holy, holy, holy").
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "textstore/core.h"
#include "textstore/records.h"

namespace qv {

// Puts in *words the word numbers of the verse whose `count` text values
// value_at(0) .. value_at(count - 1) give: every value but a flags word, a
// special escape and its code, and the empty word; the walk stops at an end
// value or at the next verse's marker (a marker first of all is the verse's
// own).
template <typename ValueAt>
void CollectVerseWords(size_t count, ValueAt value_at, std::vector<USHORT>* words) {
  words->clear();
  for (size_t at = 0; at < count; ++at) {
    const USHORT w = value_at(at);
    if (w == TV_END) break;
    if (w == TV_SPECIAL_ESCAPE) {
      ++at;  // its code is no word
    } else if (w >= TV_FLAGS) {
      if ((w & WF_MARKER) != 0 && at != 0) break;
    } else if (w != TV_EMPTY_WORD) {
      words->push_back(w);
    }
  }
}

// A loaded verse's values from its marker on: a conversion passes over
// those before it (the end of the verse before).
std::span<const USHORT> FromVerseMarker(std::span<const USHORT> values);

// Calls found(start) for each place `start` of a verse of `count` words
// where a phrase of `length` words stands, in order: where
// stands(i, start + i) holds for every i < length. A phrase of no words
// stands nowhere.
template <typename Stands, typename Found>
void ForEachPhraseOccurrence(size_t count, size_t length, Stands stands, Found found) {
  if (length == 0) return;
  for (size_t start = 0; start + length <= count; ++start) {
    size_t i = 0;
    while (i < length && stands(i, start + i)) ++i;
    if (i == length) found(start);
  }
}

// The most words a phrase the reader marks may hold.
inline constexpr size_t kMostPhraseWords = 32;

// Which of the verse's words (`words`, as CollectVerseWords gives them) are
// inside an occurrence of the phrase: (*inside)[n] for words[n]. The
// phrase's words are spelled as highlight words are (lower case, an entry
// ending in '*' standing for every word it begins) and matched against the
// words of fs's concordance index; a phrase of more than kMostPhraseWords
// words marks nothing.
void MarkPhraseWords(const FILESET& fs, HighlightWords phrase, std::span<const USHORT> words,
                     std::vector<bool>* inside);

// The words of one verse inside an occurrence of the phrase, asked for in
// reading order as a conversion or a layout meets them.
class PhraseMarks {
 public:
  // None marked.
  PhraseMarks() = default;
  // `values`: the verse's text values as loaded (FromVerseMarker's).
  PhraseMarks(const FILESET& fs, HighlightWords phrase, std::span<const USHORT> values);
  // Whether the verse's next word, word number w, is inside an occurrence.
  // The empty word is no word: false, and it takes no place.
  bool Next(USHORT w);

 private:
  std::vector<bool> inside_;
  size_t next_ = 0;
};

}  // namespace qv
