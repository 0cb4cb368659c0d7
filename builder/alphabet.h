// Honest about the alphabet: the data files spell words with the letters A
// to Z and the apostrophe only, so a word with any other letter is stored
// changed ("Jesús" as JESUS, "Ærø" as AERO) or, for letters with no plain
// form (Greek, Hebrew), loses them. This counts such words in a source
// before it is built, for the build report and for a dialog that asks first.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "builder/source.h"

namespace qv::build {

struct AlphabetExample {
  std::string source;  // the word as the source spells it: "Jesús"
  std::string
      stored;  // its letters as stored, in the source's case: "Jesus"; empty when none is left
  size_t count = 0;  // occurrences
};

struct AlphabetTally {
  size_t words = 0;     // occurrences of words that lose accents or other letters
  size_t distinct = 0;  // distinct spellings among them
  size_t verses = 0;    // verses holding any
  size_t emptied = 0;   // occurrences left with no letter at all (no letter has a plain form)
  std::vector<std::string> first_references;  // at most kFirstAlphabetPlaces, "Matt 1:1"
  std::vector<AlphabetExample> examples;      // the most frequent first, at most kAlphabetExamples
};
inline constexpr size_t kAlphabetExamples = 5;
inline constexpr size_t kFirstAlphabetPlaces = 5;

AlphabetTally CountAlphabetLosses(const SourceBible& source);

// One line for a report or a dialog, without a line break: "1234 words in
// 567 verses lose accents or other letters (89 spellings), e.g. “Jesús” is
// read “Jesus” (120 times), ..."; "No word loses a letter: ..." when none.
std::string DescribeAlphabetLosses(const AlphabetTally& tally);

}  // namespace qv::build
