// The phrase search: the verses in which the words of the parse table stand
// next to each other, in that order. The occurrence lists of the phrase's
// listed words, joined, give the verses that may hold it (every verse when
// no word has a list); the text of each is read and its word numbers
// matched against the words' index entries. Punctuation, quotation marks,
// special marks and empty words are no words of the text, so they part
// nothing; common words and words with a '*' are matched there only. A
// phrase never runs on from one verse into the next.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "search/engine.h"
#include "textstore/codec.h"
#include "textstore/core.h"
#include "textstore/phrase.h"

namespace qv::search {
namespace {

// A wildcard word of more entries than this is matched in the text only:
// reading that many lists costs more than it saves.
constexpr ULONG kMostFilterEntries = 32;
// Verses near each other are read together: a run of text of at most this
// many bytes, taking in at most this many bytes between two verses.
constexpr ULONG kMostRunBytes = 64 * 1024;
constexpr ULONG kMostGapBytes = 4 * 1024;

struct PhraseWord {
  EntryRun entries;
  bool listed = true;     // every entry has an occurrence list
  ULONG occurrences = 0;  // of the listed entries
};

bool IsWild(PCSZ word) {
  return std::strchr(word, '*') != nullptr;
}

// Whether text word number w is one of the word's entries.
bool Stands(const PhraseWord& word, USHORT w) {
  const ULONG entry = ULONG{w} - 1;
  return entry >= word.entries.first && entry < word.entries.end;
}

// Looks the words up, in order, and adds each to the highlight words. -1
// when the search fails; 0 with *none true when a word matches no entry.
SHORT LookUpWords(SearchRun& run, std::vector<PhraseWord>* words, bool* none) {
  const ParseTable& t = run.parsed;
  *none = false;
  for (int i = 0; i < t.sNumParsedWords; ++i) {
    PCSZ typed = t.aszParsedWords[i];
    PhraseWord word;
    if (IsWild(typed)) {
      std::string prefix;
      if (!CheckWildWord(run, typed, &prefix) ||
          QueryPrefixEntries(run, prefix.c_str(), &word.entries) != 0) {
        *none = true;
        return 0;
      }
    } else if (QueryWordEntries(run, typed, &word.entries) != 0) {
      return -1;
    }
    for (ULONG e = word.entries.first; e < word.entries.end; ++e) {
      const CONCORD_INDEX& entry = run.conc.pConcIndex[e];
      word.listed = word.listed && entry.lOffset >= 0;
      word.occurrences += entry.usNumOcc;
    }
    words->push_back(word);
    run.phrase_words.push_back(HighlightSpelling(typed));
    // Each word once; a lone '*' stands for every word and would mark
    // the whole verse.
    std::string lower(typed);
    for (char& c : lower) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    const bool known =
        std::find(run.highlights.begin(), run.highlights.end(), lower) != run.highlights.end();
    if (!known && lower != "*") run.AddHighlight(typed);
  }
  return 0;
}

// The verses that may hold the phrase, ascending, each once: those in the
// lists of every listed word (the shortest joined first); every verse of
// the text when no word has a list to give. -1 after the notice.
SHORT Candidates(SearchRun& run, const std::vector<PhraseWord>& words,
                 std::vector<USHORT>* verses) {
  std::vector<const PhraseWord*> filters;
  for (const PhraseWord& w : words) {
    const ULONG count = w.entries.end - w.entries.first;
    if (w.listed && count <= kMostFilterEntries) filters.push_back(&w);
  }
  verses->clear();
  if (filters.empty()) {
    for (ULONG v = 1; v < run.conc.usNumBibleIndex; ++v) verses->push_back(static_cast<USHORT>(v));
    return 0;
  }
  std::stable_sort(filters.begin(), filters.end(), [](const PhraseWord* a, const PhraseWord* b) {
    return a->occurrences < b->occurrences;
  });
  VerseList current;
  for (size_t i = 0; i < filters.size(); ++i) {
    VerseList next;
    if (UnionOfEntries(run, filters[i]->entries, &next) != 0) return -1;
    if (i == 0) {
      current = std::move(next);
    } else {
      VerseList joined;
      if (fnJoinListsAND(run, &current, &next, &joined) != 0) return -1;
      current = std::move(joined);
    }
    if (current.size() == 0) return 0;
  }
  for (USHORT v : current) {
    if (verses->empty() || verses->back() != v) verses->push_back(v);
  }
  return 0;
}

// The word numbers of the verse whose values are bytes[0, size).
void VerseWords(const std::uint8_t* bytes, ULONG size, std::vector<USHORT>* out) {
  CollectVerseWords(
      size / sizeof(USHORT), [bytes](size_t at) { return LoadU16(bytes + at * sizeof(USHORT)); },
      out);
}

// How often the phrase stands in the verse's words.
ULONG Occurrences(const std::vector<PhraseWord>& phrase, const std::vector<USHORT>& text) {
  ULONG found = 0;
  ForEachPhraseOccurrence(
      text.size(), phrase.size(), [&](size_t i, size_t at) { return Stands(phrase[i], text[at]); },
      [&found](size_t) { ++found; });
  return found;
}

struct Extent {
  ULONG begin;
  ULONG end;
};

// Reads `count` bytes of the text from `start` into *bytes; *got is what
// the read returned (fewer at the end of the file). -1 after the notice.
SHORT ReadText(SearchRun& run, ULONG start, ULONG count, std::vector<std::uint8_t>* bytes,
               ULONG* got) {
  bytes->resize(count);
  ULONG position = 0;
  *got = 0;
  APIRET rc = DosSetFilePtr(run.conc.hfBible, static_cast<LONG>(start), FILE_BEGIN, &position);
  if (rc == NO_ERROR) rc = DosRead(run.conc.hfBible, bytes->data(), count, got);
  if (rc != NO_ERROR) {
    run.Tell(kErrorLogged, Format("Error %ld reading the text.", static_cast<long>(rc)), __LINE__);
    return -1;
  }
  *got = std::min(*got, count);
  return 0;
}

// Matches the phrase in each verse, reading the text a run of verses at a
// time; *hits gets a verse once for each time the phrase stands in it.
SHORT MatchInText(SearchRun& run, const std::vector<PhraseWord>& phrase,
                  const std::vector<USHORT>& verses, std::vector<USHORT>* hits) {
  std::vector<Extent> extents(verses.size());
  for (size_t i = 0; i < verses.size(); ++i) {
    if (!VerseExtent(run.conc, verses[i], &extents[i].begin, &extents[i].end)) {
      run.Tell(kErrorLogged, Format("Verse %u is not in the text.", unsigned{verses[i]}), __LINE__);
      return -1;
    }
  }
  std::vector<std::uint8_t> bytes;
  std::vector<USHORT> words;
  for (size_t i = 0; i < verses.size();) {
    const ULONG start = extents[i].begin;
    ULONG stop = extents[i].end;
    size_t next = i + 1;
    while (next < verses.size() && extents[next].begin >= start &&
           extents[next].begin <= stop + kMostGapBytes &&
           std::max(stop, extents[next].end) - start <= kMostRunBytes) {
      stop = std::max(stop, extents[next].end);
      ++next;
    }
    ULONG got = 0;
    if (ReadText(run, start, stop - start, &bytes, &got) != 0) return -1;
    for (; i < next; ++i) {
      const ULONG offset = extents[i].begin - start;
      const ULONG have = offset < got ? std::min(extents[i].end - start, got) - offset : 0;
      VerseWords(bytes.data() + offset, have, &words);
      hits->insert(hits->end(), Occurrences(phrase, words), verses[i]);
    }
  }
  return 0;
}

}  // namespace

SHORT SearchPhrase(SearchRun& run, VerseList* pResult) {
  pResult->Free();
  run.highlights.clear();
  if (run.conc.pBibleIndex == nullptr || run.conc.usNumBibleIndex == 0) {
    run.Tell(kErrorLogged, "The text of the translation is not open; a phrase cannot be searched.",
             __LINE__);
    return -1;
  }
  std::vector<PhraseWord> phrase;
  bool none = false;
  if (const SHORT rc = LookUpWords(run, &phrase, &none); rc != 0 || none) return rc;
  std::vector<USHORT> verses;
  if (Candidates(run, phrase, &verses) != 0) return -1;
  std::vector<USHORT> hits;
  if (MatchInText(run, phrase, verses, &hits) != 0) return -1;
  if (hits.empty()) return 0;
  VerseList result;
  if (const APIRET rc = result.Allocate(static_cast<ULONG>(hits.size())); rc != NO_ERROR) {
    run.Tell(kErrorLogged, Format("Error %ld allocating conc list", static_cast<long>(rc)),
             __LINE__);
    return -1;
  }
  for (USHORT v : hits) result.Append(v);
  *pResult = std::move(result);
  return 0;
}

}  // namespace qv::search
