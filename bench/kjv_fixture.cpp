/*
 * Builds a repeatable synthetic translation from one seeded random engine, writes it to disk and
 * opens it in slot 0 for the benchmarks. Vocabulary and VersesPerChapter fix the spellings and the
 * chapter lengths, then VerseWords fills the verses one after another. KjvSizedSlot does the
 * costly build on its first call and hands out the same open slot afterwards. WordsByFrequency
 * reads slot 0's loaded index, so a translation must be open there first, while RealKjvDir only
 * computes a path.
 */
#include "bench/kjv_fixture.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string_view>
#include <vector>

#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"

namespace qv::bench {
namespace {

struct Book {
  const char* long_name;
  const char* short_name;
  // Drives the chapter loops of both VersesPerChapter and KjvSizedTranslation, which must walk the
  // table in the same order for the flat verse counts to line up.
  int chapters;
};

// The canon's books with their chapter counts (1189 chapters in all).
constexpr Book kCanon[kBooks] = {
    {"Genesis", "Gen", 50},
    {"Exodus", "Exod", 40},
    {"Leviticus", "Lev", 27},
    {"Numbers", "Num", 36},
    {"Deuteronomy", "Deut", 34},
    {"Joshua", "Josh", 24},
    {"Judges", "Judg", 21},
    {"Ruth", "Ruth", 4},
    {"1 Samuel", "1 Sam", 31},
    {"2 Samuel", "2 Sam", 24},
    {"1 Kings", "1 Kin", 22},
    {"2 Kings", "2 Kin", 25},
    {"1 Chronicles", "1 Chr", 29},
    {"2 Chronicles", "2 Chr", 36},
    {"Ezra", "Ezra", 10},
    {"Nehemiah", "Neh", 13},
    {"Esther", "Esth", 10},
    {"Job", "Job", 42},
    {"Psalms", "Ps", 150},
    {"Proverbs", "Prov", 31},
    {"Ecclesiastes", "Eccl", 12},
    {"Song of Solomon", "Song", 8},
    {"Isaiah", "Isa", 66},
    {"Jeremiah", "Jer", 52},
    {"Lamentations", "Lam", 5},
    {"Ezekiel", "Ezek", 48},
    {"Daniel", "Dan", 12},
    {"Hosea", "Hos", 14},
    {"Joel", "Joel", 3},
    {"Amos", "Amos", 9},
    {"Obadiah", "Obad", 1},
    {"Jonah", "Jonah", 4},
    {"Micah", "Mic", 7},
    {"Nahum", "Nah", 3},
    {"Habakkuk", "Hab", 3},
    {"Zephaniah", "Zeph", 3},
    {"Haggai", "Hag", 2},
    {"Zechariah", "Zech", 14},
    {"Malachi", "Mal", 4},
    {"Matthew", "Matt", 28},
    {"Mark", "Mark", 16},
    {"Luke", "Luke", 24},
    {"John", "John", 21},
    {"Acts", "Acts", 28},
    {"Romans", "Rom", 16},
    {"1 Corinthians", "1 Cor", 16},
    {"2 Corinthians", "2 Cor", 13},
    {"Galatians", "Gal", 6},
    {"Ephesians", "Eph", 6},
    {"Philippians", "Phil", 4},
    {"Colossians", "Col", 4},
    {"1 Thessalonians", "1 Th", 5},
    {"2 Thessalonians", "2 Th", 3},
    {"1 Timothy", "1 Tim", 6},
    {"2 Timothy", "2 Tim", 4},
    {"Titus", "Titus", 3},
    {"Philemon", "Phlm", 1},
    {"Hebrews", "Heb", 13},
    {"James", "Jas", 5},
    {"1 Peter", "1 Pet", 5},
    {"2 Peter", "2 Pet", 3},
    {"1 John", "1 John", 5},
    {"2 John", "2 John", 1},
    {"3 John", "3 John", 1},
    {"Jude", "Jude", 1},
    {"Revelation", "Rev", 22},
};

constexpr const char* kSyllables[] = {"a",  "be", "ca", "de", "el", "fo", "gi", "ha", "in", "jo",
                                      "ka", "lu", "me", "ni", "or", "pa", "qu", "ra", "si", "tu",
                                      "ve", "wa", "xe", "yo", "za", "th", "sh", "ch", "st", "ng"};
constexpr int kSyllableCount = sizeof kSyllables / sizeof kSyllables[0];

// kVocabulary distinct spellings; the low ranks, which the text uses most,
// are the shortest. About one in fifty is a possessive.
std::vector<std::string> Vocabulary(std::mt19937* rng) {
  std::vector<std::string> words;
  std::set<std::string> seen;
  // The spelling is k written in base 30, lowest digit first, with a syllable for each digit: 1
  // gives "be", 30 gives "abe" and 31 gives "bebe". The loop ends on the number of words kept, not
  // on k, so a rejected spelling costs no vocabulary entry.
  for (unsigned k = 1; words.size() < static_cast<size_t>(kVocabulary); ++k) {
    std::string w;
    for (unsigned n = k; n > 0; n /= kSyllableCount) w += kSyllables[n % kSyllableCount];
    if ((*rng)() % 50 == 0 && w.size() <= 14) w += "'s";
    // Cutting can make two spellings equal, which is why the set is consulted after this step and
    // not before it.
    if (w.size() > static_cast<size_t>(kWordLetters)) w.resize(kWordLetters);
    if (seen.insert(w).second) words.push_back(w);
  }
  return words;
}

// Verses per chapter: mostly 8 to 45, one long chapter of 176 (Ps 119), the
// last chapter short enough for the last chapter's fixed read; the total is
// exactly kVerses.
std::vector<int> VersesPerChapter(std::mt19937* rng) {
  std::vector<int> counts;
  int long_chapter = -1;
  for (int b = 0; b < kBooks; ++b) {
    for (int c = 1; c <= kCanon[b].chapters; ++c) {
      // Index 18 is Psalms. The table must keep it there with at least 119 chapters, or
      // long_chapter stays -1 and the assignment after the loops writes outside the vector.
      if (b == 18 && c == 119) long_chapter = static_cast<int>(counts.size());
      counts.push_back(8 + static_cast<int>((*rng)() % 38));
    }
  }
  counts[long_chapter] = 176;
  counts.back() = 21;
  int total = 0;
  for (int n : counts) total += n;
  // Moves the total to kVerses one verse at a time, going round the chapters so that the change is
  // spread evenly. With a total of 31110, eight chapters lose one verse each. The modulus leaves
  // out the last chapter, whose length has to stay at 21.
  for (size_t i = 0; total != kVerses; i = (i + 1) % (counts.size() - 1)) {
    if (static_cast<int>(i) == long_chapter) continue;
    const int step = total < kVerses ? 1 : -1;
    // No chapter is reduced below two verses.
    if (counts[i] + step < 2) continue;
    counts[i] += step;
    total += step;
  }
  return counts;
}

// One verse of words: a capital first word, a period last, punctuation,
// names, quotations, and now and then a special code.
std::vector<EncodedWord> VerseWords(const std::vector<std::string>& vocabulary,
                                    std::discrete_distribution<int>* zipf, std::mt19937* rng,
                                    int* next_unseen, size_t* tokens) {
  const int count = 10 + static_cast<int>((*rng)() % 32);
  std::vector<EncodedWord> words;
  bool in_quote = false;
  for (int i = 0; i < count; ++i) {
    EncodedWord w;
    // Every 60th word brings in the next unused spelling, so the whole
    // vocabulary occurs; the rest follow the rank distribution.
    int rank;
    // The counter runs on across verses. Using up 12800 spellings takes 768,000 words, and 31102
    // verses averaging 25.5 words give about 793,000, so shortening the verses could leave
    // spellings unused.
    if (++*tokens % 60 == 0 && *next_unseen < kVocabulary) {
      rank = (*next_unseen)++;
    } else {
      rank = (*zipf)(*rng);
    }
    w.letters = vocabulary[static_cast<size_t>(rank)];
    // One roll decides everything about the word, through separate ranges, so a word inside the
    // verse gets at most one trailing punctuation mark. A roll of 120 gives a comma, for example,
    // and nothing else.
    const unsigned roll = (*rng)() % 1000;
    if (i == 0 || roll < 50) w.flags |= WF_CAPFIRST;
    if (roll >= 50 && roll < 53) w.flags |= WF_CAPALL;
    if (i == count - 1) {
      w.flags |= roll < 30 ? WF_TRAILQUESTION : WF_TRAILPERIOD;
    } else if (roll >= 100 && roll < 180) {
      w.flags |= WF_TRAILCOMMA;
    } else if (roll >= 180 && roll < 210) {
      w.flags |= WF_TRAILSEMICOLON;
    } else if (roll >= 210 && roll < 230) {
      w.flags |= WF_TRAILCOLON;
    } else if (roll >= 230 && roll < 235) {
      w.flags |= WF_TRAILHYPHEN;
    } else if (roll >= 235 && roll < 238) {
      w.flags |= WF_TRAILEXCLAMATION;
    }
    // A quotation opens no later than the third word from the end and closes on a later word, at
    // the latest the last one, so none runs into the next verse.
    if (!in_quote && roll >= 300 && roll < 310 && i < count - 2) {
      w.flags |= WF_PREQUOTE;
      in_quote = true;
    } else if (in_quote && ((roll >= 310 && roll < 400) || i == count - 1)) {
      w.flags |= WF_TRAILQUOTE;
      in_quote = false;
    }
    if (roll >= 400 && roll < 402) w.special = SC_PRE_BRACKET;
    if (roll >= 402 && roll < 404) w.special = SC_TRAIL_BRACKET;
    if (roll == 404) w.special = SC_ASTERISKS;
    words.push_back(std::move(w));
  }
  return words;
}

}  // namespace

ImageInput KjvSizedTranslation() {
  // All the steps draw from this engine, so adding, removing or reordering a draw changes all the
  // text after it. The standard leaves the algorithm of discrete_distribution open, so another
  // standard library may produce different text from the same seed.
  std::mt19937 rng(1611);
  const std::vector<std::string> vocabulary = Vocabulary(&rng);
  std::vector<double> weights(kVocabulary);
  // Weights fall off roughly as one over the rank: 0.37 for rank 0, 0.079 for rank 10.
  for (int r = 0; r < kVocabulary; ++r) weights[r] = 1.0 / (r + 2.7);
  std::discrete_distribution<int> zipf(weights.begin(), weights.end());
  const std::vector<int> verses_per_chapter = VersesPerChapter(&rng);

  ImageInput in;
  in.name = "Synthetic KJV-sized Bible";
  in.abbreviation = kAbbreviation;
  for (const Book& b : kCanon) {
    // The loop variable must stay a reference, because its address gives the book's position: the
    // first 39, through Malachi, get 'O' and the rest 'N'.
    in.books.push_back(EncodedBook{b.long_name, b.short_name, &b < kCanon + 39 ? 'O' : 'N'});
  }
  int next_unseen = 0;
  size_t tokens = 0;
  size_t chapter = 0;
  for (int b = 0; b < kBooks; ++b) {
    // The chapter index is not reset for each book, since the verse counts form one list over the
    // whole canon.
    for (int c = 1; c <= kCanon[b].chapters; ++c, ++chapter) {
      for (int v = 1; v <= verses_per_chapter[chapter]; ++v) {
        in.verses.push_back(
            EncodedVerse{static_cast<UCHAR>(b + 1), static_cast<UCHAR>(c), static_cast<USHORT>(v),
                         VerseWords(vocabulary, &zipf, &rng, &next_unseen, &tokens)});
      }
    }
  }
  // The most frequent words are common words, their occurrences not listed.
  for (int r = 0; r < 12; ++r) in.common_words.insert(ConcordanceKey(vocabulary[r]));
  return in;
}

const OpenTranslation& KjvSizedSlot() {
  static const OpenTranslation* slot = [] {
    testing::KeepSlotStateForRun();
    auto* open = new OpenTranslation();  // lives for the whole run
    static testing::TempDir dir;         // the current directory from here on
    const ImageInput in = KjvSizedTranslation();
    // Counted here because the input is dropped when the lambda returns.
    for (const auto& v : in.verses) open->words += v.words.size();
    open->image = testing::WriteTranslation(in, dir.path());
    open->client = testing::OpenTestSlot(0, kAbbreviation);
    // Callers receive a reference and have no way to see a failure, so the run stops here.
    if (open->client == NULLHANDLE || fnLoadIndices(open->client) != 0) {
      std::fprintf(stderr, "qv_bench: the synthetic translation did not load\n");
      std::abort();
    }
    return open;
  }();
  return *slot;
}

std::string RealKjvDir() {
  // The variable wins even when set to an empty string. The benchmarks then get an empty path and
  // use the synthetic translation.
  if (const char* dir = std::getenv("QV_BENCH_KJV_DIR")) return dir;
  const char* home = std::getenv("HOME");
  return home != nullptr ? std::string(home) + "/.local/share/quorvela" : std::string();
}

std::vector<std::string> WordsByFrequency() {
  std::vector<const CONCORD_INDEX*> entries;
  for (USHORT i = 0; i < qv::Slots().Wn[0].usNumConcIndex; ++i) {
    if (qv::Slots().Wn[0].pConcIndex[i].lOffset >= 0)
      entries.push_back(&qv::Slots().Wn[0].pConcIndex[i]);
  }
  // Stable, so words with equal counts keep their index order and a benchmark that picks a word by
  // position gets the same one in each run.
  std::stable_sort(entries.begin(), entries.end(),
                   [](auto* a, auto* b) { return a->usNumOcc > b->usNumOcc; });
  std::vector<std::string> words;
  for (const CONCORD_INDEX* e : entries) {
    CHAR w[kWordLetters + 1];
    fnExpandWord(e->wWord, w, FALSE);
    words.push_back(w);
  }
  return words;
}

}  // namespace qv::bench
