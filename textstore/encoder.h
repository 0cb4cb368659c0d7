// The writing side of the word codec: letters to COMPACT_WORD, flags to text
// values, and a whole translation's five files from encoded verses. The
// translation builder and the test fixtures share it, so what they write is
// exactly what the reader's decoder expects.
#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "textstore/records.h"
#include "textstore/state.h"
#include "textstore/status.h"

namespace qv {

// Letters a-z / A-Z and the apostrophe, 1 to 16 of them. False otherwise.
[[nodiscard]] bool EncodeCompactWord(std::string_view letters, COMPACT_WORD* out);
// The comparison key of the concordance order: upper case, apostrophe as '~'.
std::string ConcordanceKey(std::string_view letters);
// The flags word for a WORDFLAGS record (TV_FLAGS | bits); inverse of SetFlags.
USHORT EncodeFlags(const WORDFLAGS& flags);

struct EncodedWord {
  std::string letters;  // empty: the empty word (TV_EMPTY_WORD)
  USHORT flags = 0;     // WF_ bits; WF_MARKER is added by the image for a verse's first word
  USHORT special = 0;   // SC_ bits; 0 = no special escape
};

struct EncodedVerse {
  UCHAR book = 0;
  UCHAR chapter = 0;
  USHORT verse = 0;  // as in the source; the reader numbers verses by position
  std::vector<EncodedWord> words;
};

struct EncodedBook {
  std::string long_name;   // at most 19 characters
  std::string short_name;  // at most 6 characters
  char testament = 'O';
};

struct ImageInput {
  std::string name;          // at most 79 characters
  std::string abbreviation;  // at most 9 characters; its first 3 are the prefix
  std::vector<EncodedBook> books;
  std::vector<EncodedVerse> verses;    // in reading order; books numbered 1..books.size()
  std::set<std::string> common_words;  // concordance keys of words not listed
};

struct TranslationImage {
  std::vector<std::uint8_t> cnf, dat, inx, conc_dat, conc_inx;
  size_t distinct_words = 0;
  size_t verses = 0;
  size_t chapters = 0;
  std::vector<std::string> forced_common;  // keys made common for > 65535 occurrences
};

inline constexpr size_t kMaxVerses = 65534;
// Word numbers run 1..TV_MAX_WORD, but TV_EMPTY_WORD cannot name a word, so
// that rank holds a copy of the entry before it that the text never uses.
inline constexpr size_t kMaxDistinctWords = TV_MAX_WORD - 1;

// Orders the concordance, numbers the verses and words, and encodes all five
// files. Refuses (nothing produced) what the format cannot hold.
Status BuildTranslationImage(const ImageInput& in, TranslationImage* out);

// A name of a file in the current directory: not empty, no directory or
// drive part ('/', '\\', ':'). The reader opens its data files by such names only.
bool IsPlainFileName(std::string_view name);

// The translation prefix: the abbreviation's first three characters, cut at a space.
std::string TranslationPrefix(std::string_view abbreviation);

// A translation prefix usable as a file name in the current directory: one
// to three letters or digits. A prefix from outside (the saved state, a
// .CNF's abbreviation) that is not one names no translation.
bool IsPlainPrefix(std::string_view prefix);

// Whether the reader can open a translation of this abbreviation: 1 to 9
// characters, a plain file name, and its first three characters (what the
// .CNF file and the saved state are named by) a plain prefix. The refusal
// says what is wrong.
[[nodiscard]] Status CheckAbbreviation(std::string_view abbreviation);
// The five file names of a translation, in the order cnf, dat, inx, conc_dat, conc_inx.
std::vector<std::string> TranslationFileNames(std::string_view abbreviation);

}  // namespace qv
