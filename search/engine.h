// The concordance search engine. The engine itself (qv::search::Search) has
// no windows: it takes a translation's concordance (the in-memory index and
// the open CONC.DAT of a file set) and a phrase, and returns the outcome:
// the result list, the highlight words, the count of matches and the
// notices to show, in order. MakeSearchList is the entry point the windows
// use: it takes the active slot, shows the notices and leaves the outcome in
// Sr. Lists pass by ownership (VerseList moves).
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/core/pm.h"
#include "search/verse_list.h"
#include "textstore/notice.h"
#include "textstore/state.h"

// Searches the active slot for the phrase over the verse range usFirstVerse
// to usLastVerse; the first verse found, or 0 when nothing was found or the
// search failed or was refused. Without a live slot: the 800 Hz tone, "Bad
// window offset" in the log, 0.
USHORT MakeSearchList(HWND hwnd, PCSZ szPhrase, USHORT usFirstVerse, USHORT usLastVerse);

// ---- the parse table -------------------------------------------------------------
inline constexpr int kMaxParsedWords = 20;
inline constexpr int kParsedWordChars = 81;  // a word of up to 80 characters
inline constexpr int kMaxPhraseChars = 99;

namespace qv::search {

struct ParseTable {
  CHAR aszParsedWords[kMaxParsedWords][kParsedWordChars];
  SHORT sNumParsedWords;
};

// A notice of the search together with how far the search had got when it
// arose: the highlight words found by then and whether the matches were
// counted (the reader's record shows both while the box is up).
struct Told {
  Notice notice;
  size_t highlights = 0;
  bool counted = false;
};

// What a search gives.
struct Outcome {
  // MakeSearchList's result: the first verse of the list, or 0.
  USHORT first_verse = 0;
  // The phrase passed the length check: `upper` is the search's working
  // copy of it (upper case).
  bool copied = false;
  std::string upper;
  // The phrase passed the character checks: the previous result list and
  // highlight words are given up for these.
  bool replaced = false;
  std::vector<std::string> highlights;  // lower case, up to 16 letters, at most 20
  // A phrase search's words in order, spelled as the highlight words (each
  // as often as it stands, a lone '*' too); none for a search of words.
  std::vector<std::string> phrase_words;
  // The matches were counted (before the range limit and duplicates went).
  bool counted = false;
  USHORT matches = 0;
  // `verses` is the new result list (ascending, each verse once, in range;
  // as found when the range limit failed).
  bool listed = false;
  VerseList verses;
  std::vector<Told> told;
};

// The whole search, as MakeSearchList runs it, on the concordance of `conc`
// (pConcIndex, usNumConcIndex, hfConcordance; borrowed for the call). A
// phrase search also reads the text (pBibleIndex, hfBible, ulBibleBytes).
//
// The kinds: one word; "&" or "|" and two or more words (AND, OR); two
// words without quotation marks search the second; a phrase, that is, words
// in one pair of quotation marks (a method word may stand before the first
// mark) or three or more words without a method word, finds the verses in
// which its words stand next to each other in that order.
Outcome Search(const FILESET& conc, std::string_view phrase, USHORT from, USHORT to);

// Whether Search takes the phrase for a phrase search, which reads the
// verse text as well as the concordance.
bool IsPhraseSearch(std::string_view phrase);

// How a message of the engine is shown.
struct Style {
  const char* caption;  // nullptr: no box
  ULONG icon;           // MB_WARNING or MB_INFORMATION
  bool alarm;
  bool log;
};
inline constexpr Style kErrorLogged{"Error", MB_WARNING, true, true};
inline constexpr Style kErrorNotLogged{"Error", MB_WARNING, true, false};
inline constexpr Style kInfoAlarm{"Info", MB_INFORMATION, true, false};
inline constexpr Style kInfoQuiet{"Info", MB_INFORMATION, false, false};
inline constexpr Style kMessageQuiet{"Message", MB_WARNING, false, false};
inline constexpr Style kLogOnly{nullptr, 0, false, true};
inline constexpr Style kWarningAlarm{"Warning", MB_WARNING, true, false};

// One search in progress: the concordance it reads, its parse table, the
// highlight words so far and what it has to tell. The engine's steps below
// work on it.
struct SearchRun {
  explicit SearchRun(const FILESET& concordance) : conc(concordance) {}
  const FILESET& conc;
  ParseTable parsed{};
  std::vector<std::string> highlights;
  std::vector<std::string> phrase_words;  // Outcome::phrase_words
  bool counted = false;
  std::vector<Told> told;

  // A notice of the given style, logged from the engine's module at `line`.
  void Tell(const Style& style, std::string text, int line);
  // Adds the word, lower-cased and cut to 16 letters, to the highlight
  // words (nothing when there are 20).
  void AddHighlight(std::string_view word);
};

// The word as a highlight entry holds it: lower case, its first 16 letters.
std::string HighlightSpelling(std::string_view word);

// The comparison key: upper case, the apostrophe as '~'.
std::string KeyOf(std::string_view upper_word);

// A run of index entries, first to end - 1; word number n of the text
// stands for entry n - 1.
struct EntryRun {
  ULONG first = 0;
  ULONG end = 0;
};

// The entries whose key is the word's (one; two where the index repeats an
// entry at the empty word's rank): 0, or -1 after the "not in the
// concordance" notice.
SHORT QueryWordEntries(SearchRun& run, PCSZ word, EntryRun* out);
// The entries whose key begins with the prefix's: 0, or -1 after the
// "Could not locate" notice.
SHORT QueryPrefixEntries(SearchRun& run, PCSZ prefix, EntryRun* out);

// The checks of a word ending in '*' (at most 16 characters, the '*' last
// and alone): true and the prefix before the '*', or false after the notice.
bool CheckWildWord(SearchRun& run, PCSZ word, std::string* prefix);

// The entry's occurrence list from CONC.DAT; *sReturn -1 after the notice
// when it cannot be had.
VerseList ReadOccurrences(SearchRun& run, const CONCORD_INDEX& entry, SHORT* sReturn);
// The union of the occurrence lists of the entries of the run that have
// one (common words are passed over): 0, or -1 after the notice.
SHORT UnionOfEntries(SearchRun& run, const EntryRun& entries, VerseList* out);

// The phrase search over the parse table's words, from slot 0 (status 0
// or -1). *pResult lists a verse once for each time the phrase stands in
// it, in verse order; absent when it stands nowhere.
SHORT SearchPhrase(SearchRun& run, VerseList* pResult);

// Whether the entry's key begins with the key given.
bool KeyHasPrefix(const CONCORD_INDEX& entry, std::string_view key);

// Why a phrase cannot go into the parse table (too long, too many words, a
// word too long); empty when it fits.
std::string PhraseLimitProblem(std::string_view phrase);

// How a phrase (upper case) uses quotation marks: not at all; one pair
// around its words, with nothing before the first mark but separators and
// at most a method word ("&" or "|", as the search dialog puts in front)
// and nothing after the second but separators (`words` is the text between
// the marks); or otherwise, and `problem` is the message for it (a format
// taking the phrase as typed).
struct Quoting {
  bool quoted = false;
  std::string_view words;
  const char* problem = nullptr;
};
Quoting ReadQuoting(std::string_view upper);

// printf-style text for Tell.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace qv::search

// ---- the engine's steps, over a run ----------------------------------------------
// Fills the parse table from the phrase: words are runs of characters other
// than blank, tab, comma and the quotation mark. At most kMaxParsedWords words of at most 80
// characters are taken (Search refuses longer input first).
SHORT fnParse(PCSZ szString, qv::search::ParseTable* pTable);

// Exact word (the typed word, upper case): 0 and the entry, or -1 after the
// "not in the concordance" notice.
SHORT fnQueryConcWordInfo(qv::search::SearchRun& run, PCSZ szWord, CONCORD_INDEX* pRetCncIdx);
// The first entry whose key begins with the prefix: 0 and its number, or -1
// after the "Could not locate" notice.
SHORT fnQueryIndexPartialMatch(qv::search::SearchRun& run, PCSZ szPartialWord, USHORT* pusConIndex);

// The occurrence list of one word; absent when the word gave none. *sReturn
// is 0, or -1 when the whole search must stop (after its notice).
qv::search::VerseList fnLoadWordList(qv::search::SearchRun& run, PCSZ szWord, SHORT* sReturn,
                                     CONCORD_INDEX* pConcItem);
// The union of the lists of every word with the prefix (the word ends in
// '*'); pConcComposite->usNumOcc is the union's length (at most 65535).
qv::search::VerseList fnLoadWildWordList(qv::search::SearchRun& run, PCSZ szWrd, SHORT* sReturn,
                                         CONCORD_INDEX* pConcComposite);

// Joins (status 0 or -1; on success both inputs are released).
// Every entry of A, in A's order and as often as A has it, that B also holds.
// An empty result leaves *paNewList absent.
SHORT fnJoinListsAND(qv::search::SearchRun& run, qv::search::VerseList* paListA,
                     qv::search::VerseList* paListB, qv::search::VerseList* paNewList);
// The merge of two ascending lists, a value in both taken once per pair.
SHORT fnJoinListsOR(qv::search::SearchRun& run, qv::search::VerseList* paListA,
                    qv::search::VerseList* paListB, qv::search::VerseList* paNewList);

// The search kinds over the parse table (status 0 or -1; OR: 1 when no word
// has occurrences). The result list goes to *pResult.
SHORT fnSearchSingle(qv::search::SearchRun& run, qv::search::VerseList* pResult);
SHORT fnSearchAND(qv::search::SearchRun& run, qv::search::VerseList* pResult);
SHORT fnSearchOR(qv::search::SearchRun& run, qv::search::VerseList* pResult);

// The verses of *pList from usFromVs to usToVs, each once, replace *pList.
// On failure (-1, after its notice) *pList stays as it was.
SHORT fnRemoveDupMatches(qv::search::SearchRun& run, USHORT usFromVs, USHORT usToVs,
                         qv::search::VerseList* pList);
