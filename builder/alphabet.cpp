/*
 * Finds the words of a source that cannot be stored as spelled, counts them and turns the counts
 * into one sentence. Counting walks the verses once: text with bytes outside ASCII is cut into
 * words, and a word with a letter outside A-Z goes through the tokenizer's own atom reader, which
 * gives the spelling to report. Spellings gather in a list in the order first seen, with a map
 * from spelling to list position, and the most frequent are copied into the tally. The sentence is
 * made from the tally alone, without the source.
 */
#include "builder/alphabet.h"

#include <algorithm>
#include <unordered_map>

#include "builder/source_repairs.h"
#include "builder/tokenizer_chars.h"

namespace qv::build {
namespace {

using internal::Atom;
using internal::NextCodePoint;

bool IsAsciiLetter(char32_t c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

// Letters and marks that belong to a word outside A-Z: the Latin, Greek,
// Cyrillic, Armenian, Hebrew and Arabic letters and the combining accents.
// Punctuation, symbols, digits and spaces of those blocks are not letters.
bool IsOtherLetter(char32_t c) {
  // The multiplication and division signs stand in the middle of the accented Latin letters, so
  // they are cut out one by one.
  if (c >= 0xC0 && c <= 0x24F) return c != 0xD7 && c != 0xF7;
  if (c >= 0x250 && c <= 0x2AF) return true;  // IPA
  if (c >= 0x300 && c <= 0x36F) return true;  // combining accents
  if (c >= 0x370 && c <= 0x3FF) return c != 0x37E && c != 0x387;
  if (c >= 0x400 && c <= 0x52F) return c < 0x482 || c > 0x489;
  if (c >= 0x531 && c <= 0x587) return c < 0x557 || c > 0x560;
  if (c >= 0x591 && c <= 0x5F2) return c != 0x5BE && c != 0x5C0 && c != 0x5C3 && c != 0x5C6;
  if (c >= 0x610 && c <= 0x6FF) return (c >= 0x620 && c <= 0x65F) || (c >= 0x671 && c <= 0x6D3);
  if (c >= 0x1E00 && c <= 0x1FFF) return c < 0x1FBD || (c >= 0x1FC2 && c != 0x1FCD && c != 0x1FDD);
  return false;
}

bool IsApostrophe(char32_t c) {
  return c == '\'' || c == 0x2019 || c == 0x02BC;
}

// The text is a view into the verse, so a word must not outlive the source it was cut from.
struct Word {
  std::string_view text;
  bool other = false;  // holds a letter outside A-Z
};

// The words of a verse: runs of letters, with an apostrophe between two
// letters kept inside ("don’t").
std::vector<Word> WordsOf(std::string_view text) {
  std::vector<Word> words;
  size_t pos = 0;
  size_t start = std::string_view::npos;
  size_t last_letter_end = 0;
  bool other = false;
  const auto finish = [&] {
    if (start != std::string_view::npos && other) {
      // Words of plain A-Z are dropped here, so the result holds affected words only. Cutting at
      // the last letter leaves off a closing apostrophe: "Jesús’" gives "Jesús".
      words.push_back(Word{text.substr(start, last_letter_end - start), true});
    }
    start = std::string_view::npos;
    other = false;
  };
  while (pos < text.size()) {
    const size_t here = pos;
    const char32_t c = NextCodePoint(text, &pos);
    const bool ascii = IsAsciiLetter(c);
    const bool foreign = !ascii && IsOtherLetter(c);
    if (ascii || foreign) {
      if (start == std::string_view::npos) start = here;
      other = other || foreign;
      last_letter_end = pos;
    } else if (!(IsApostrophe(c) && start != std::string_view::npos && last_letter_end == here)) {
      // An apostrophe directly after a letter keeps the word open; a second one in a row no longer
      // touches the last letter and ends it, as does any other character.
      finish();
    }
  }
  // A word that runs to the end of the text has met nothing that would end it.
  finish();
  return words;
}

// The letters the tokenizer stores for a word, in the source's case.
std::string StoredLetters(std::string_view word) {
  std::vector<LossKind> ignored;
  std::string letters;
  for (const Atom& a : internal::ReadAtoms(word, &ignored)) {
    if (a.kind == Atom::Kind::kLetter) letters.push_back(a.letter);
    // Both the curly and the straight form become a plain apostrophe; other marks add nothing.
    if (a.kind == Atom::Kind::kMark &&
        (a.mark == internal::Mark::kCloseSingle || a.mark == internal::Mark::kAsciiSingle)) {
      letters.push_back('\'');
    }
  }
  return letters;
}

std::string Quoted(const std::string& s) {
  return "\xE2\x80\x9C" + s + "\xE2\x80\x9D";
}

}  // namespace

AlphabetTally CountAlphabetLosses(const SourceBible& source) {
  AlphabetTally t;
  std::unordered_map<std::string_view, size_t> index;  // spelling → examples entry
  std::vector<AlphabetExample> all;
  std::vector<size_t> first_seen;
  for (const SourceVerse& v : source.verses) {
    // In UTF-8 every character outside ASCII has bytes of 0x80 and up, so a verse without them
    // cannot hold an affected word and the slower split is spared.
    const bool plain = std::none_of(v.text.begin(), v.text.end(),
                                    [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
    if (plain) continue;
    const std::vector<Word> words = WordsOf(v.text);
    // The bytes may have been only curly quotes or dashes; such a verse must not be counted.
    if (words.empty()) continue;
    ++t.verses;
    if (t.first_references.size() < kFirstAlphabetPlaces) {
      t.first_references.push_back(VerseReference(v.book, v.chapter, v.verse));
    }
    for (const Word& w : words) {
      ++t.words;
      // A new spelling gets the next free position in the list; for a known one emplace changes
      // nothing and returns the old position.
      auto [it, added] = index.emplace(w.text, all.size());
      if (added) all.push_back(AlphabetExample{std::string(w.text), StoredLetters(w.text), 0});
      AlphabetExample& e = all[it->second];
      ++e.count;
      if (e.stored.empty()) ++t.emptied;
    }
  }
  t.distinct = all.size();
  // Most frequent first; among equals, the first seen.
  std::vector<size_t> order(all.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  const size_t shown = std::min(kAlphabetExamples, order.size());
  // Only the leading places need sorting. The sort is not stable, so equal counts are settled by
  // position: counts 2, 5, 2, 5 give the order 1, 3, 0, 2.
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(shown), order.end(),
                    [&all](size_t a, size_t b) {
                      return all[a].count != all[b].count ? all[a].count > all[b].count : a < b;
                    });
  for (size_t i = 0; i < shown; ++i) t.examples.push_back(all[order[i]]);
  return t;
}

std::string DescribeAlphabetLosses(const AlphabetTally& t) {
  if (t.words == 0)
    return "No word loses a letter: every word is spelled with A to Z and the apostrophe";
  std::string s = std::to_string(t.words) + (t.words == 1 ? " word" : " words") + " in " +
                  std::to_string(t.verses) + (t.verses == 1 ? " verse" : " verses") +
                  " lose accents or other letters (" + std::to_string(t.distinct) +
                  (t.distinct == 1 ? " spelling" : " spellings") + ")";
  for (size_t i = 0; i < t.examples.size(); ++i) {
    const AlphabetExample& e = t.examples[i];
    s += i == 0 ? ", e.g. " : ", ";
    s += Quoted(e.source);
    s += e.stored.empty() ? " is left out" : " is read " + Quoted(e.stored);
    s += " (" + std::to_string(e.count) + (e.count == 1 ? " time)" : " times)");
  }
  // These are occurrences already included in the word count, not further ones.
  if (t.emptied != 0) {
    s += "; " + std::to_string(t.emptied) + " of them keep no letter at all";
  }
  return s;
}

}  // namespace qv::build
