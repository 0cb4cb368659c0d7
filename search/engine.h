// The concordance search engine's steps, shared by its source files and its
// tests. MakeSearchList (search/search.h) is the one entry point the windows
// use. Every step works on the active slot's concordance (its in-memory
// index and open CONC.DAT); lists pass by ownership (VerseList moves).
#pragma once

#include <string>
#include <string_view>

#include "platform/core/pm.h"
#include "search/search.h"
#include "search/verse_list.h"
#include "textstore/state.h"

// ---- the parse table -------------------------------------------------------------
inline constexpr int kMaxParsedWords = 20;
inline constexpr int kParsedWordChars = 81;  // a word of up to 80 characters
extern CHAR aszParsedWords[kMaxParsedWords][kParsedWordChars];
extern SHORT sNumParsedWords;

// Fills the parse table from the phrase: words are runs of characters other
// than blank, tab and comma. At most kMaxParsedWords words of at most 80
// characters are taken (MakeSearchList refuses longer input first).
SHORT fnParse(PCSZ szString);

// ---- lookups in the active slot's index ---------------------------------------
// Exact word (the typed word, upper case): 0 and the entry, or -1 after the
// "not in the concordance" box.
SHORT fnQueryConcWordInfo(HWND hwnd, PCSZ szWord, CONCORD_INDEX* pRetCncIdx);
// The first entry whose key begins with the prefix: 0 and its number, or -1
// after the "Could not locate" box.
SHORT fnQueryIndexPartialMatch(HWND hwnd, PCSZ szPartialWord, USHORT* pusConIndex);

// ---- loaders ------------------------------------------------------------------------
// The occurrence list of one word; absent when the word gave none. *sReturn
// is 0, or -1 when the whole search must stop (the box was shown).
qv::search::VerseList fnLoadWordList(HWND hwnd, PCSZ szWord, SHORT* sReturn,
                                     CONCORD_INDEX* pConcItem);
// The union of the lists of every word with the prefix (the word ends in
// '*'); pConcComposite->usNumOcc is the union's length (at most 65535).
qv::search::VerseList fnLoadWildWordList(HWND hwnd, PCSZ szWrd, SHORT* sReturn,
                                         CONCORD_INDEX* pConcComposite);

// ---- joins (status 0 or -1; on success both inputs are released) -------------------
// Every entry of A, in A's order and as often as A has it, that B also holds.
// An empty result leaves *paNewList absent.
SHORT fnJoinListsAND(HWND hwnd, qv::search::VerseList* paListA, qv::search::VerseList* paListB,
                     qv::search::VerseList* paNewList);
// The merge of two ascending lists, a value in both taken once per pair.
SHORT fnJoinListsOR(HWND hwnd, qv::search::VerseList* paListA, qv::search::VerseList* paListB,
                    qv::search::VerseList* paNewList);

// ---- the search kinds over the parse table (status 0 or -1; OR: 1 when no
// word has occurrences). The result list goes to *pResult. ------------------------
SHORT fnSearchSingle(HWND hwnd, qv::search::VerseList* pResult);
SHORT fnSearchAND(HWND hwnd, qv::search::VerseList* pResult);
SHORT fnSearchOR(HWND hwnd, qv::search::VerseList* pResult);

// The verses of *pList from usFromVs to usToVs, each once, become Sr's result
// list. On failure (-1, after its box) *pList becomes Sr's list unchanged.
SHORT fnRemoveDupMatches(USHORT usFromVs, USHORT usToVs, qv::search::VerseList* pList);

namespace qv::search {

// The slot the engine searches; -1 when sActiveTransOffset names none.
SHORT EngineSlot();

// The comparison key: upper case, the apostrophe as '~'.
std::string KeyOf(std::string_view upper_word);

// Whether the entry's key begins with the key given.
bool KeyHasPrefix(const CONCORD_INDEX& entry, std::string_view key);

// Adds the word, lower-cased and cut to the entry's 16 letters, to Sr's
// highlight list (nothing when the list is full).
void AddHighlight(std::string_view word);
void ClearHighlights();

// Why a phrase cannot go into the parse table (too long, too many words, a
// word too long); empty when it fits.
std::string PhraseLimitProblem(std::string_view phrase);

// How a message of the engine is shown.
struct Notice {
  const char* caption;  // nullptr: no box
  ULONG icon;           // MB_WARNING or MB_INFORMATION
  bool alarm;
  bool log;
};
inline constexpr Notice kErrorLogged{"Error", MB_WARNING, true, true};
inline constexpr Notice kErrorNotLogged{"Error", MB_WARNING, true, false};
inline constexpr Notice kErrorQuiet{"Error", MB_WARNING, false, false};
inline constexpr Notice kInfoAlarm{"Info", MB_INFORMATION, true, false};
inline constexpr Notice kInfoQuiet{"Info", MB_INFORMATION, false, false};
inline constexpr Notice kMessageQuiet{"Message", MB_WARNING, false, false};
inline constexpr Notice kLogOnly{nullptr, 0, false, true};
inline constexpr Notice kWarningAlarm{"Warning", MB_WARNING, true, false};

// Sounds the alarm, logs (source "SEARCH", the given line) and shows the box,
// as the notice says.
void Tell(const Notice& notice, const std::string& text, int line);
// printf-style text for Tell.
std::string Format(const char* format, ...) __attribute__((format(printf, 1, 2)));

// The translation the last search ran in (its record as it was then), kept
// so that results can be carried into another translation's numbering.
void RememberSearchedTranslation(const TRANSLATION& tr);
void ForgetSearchedTranslation();

}  // namespace qv::search
