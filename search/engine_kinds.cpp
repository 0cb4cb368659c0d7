// The three search kinds over the parse table: one word, AND, OR.
#include <cstring>
#include <utility>

#include "search/engine.h"

using qv::search::VerseList;

namespace {

bool IsWild(PCSZ word) {
  return std::strchr(word, '*') != nullptr;
}

// The loader for the word: the prefix loader for a word with a '*'.
VerseList Load(HWND hwnd, PCSZ word, SHORT* status) {
  CONCORD_INDEX entry{};
  return IsWild(word) ? fnLoadWildWordList(hwnd, word, status, &entry)
                      : fnLoadWordList(hwnd, word, status, &entry);
}

}  // namespace

SHORT fnSearchSingle(HWND hwnd, VerseList* pResult) {
  using namespace qv::search;
  PCSZ word = aszParsedWords[0];
  SHORT status = 0;
  VerseList list = Load(hwnd, word, &status);
  if (status != 0) return status;
  if (IsWild(word) && !list.present()) {
    Tell(kMessageQuiet, Format("Could not find any matches for \"%s\".", word), __LINE__);
    return 0;
  }
  *pResult = std::move(list);
  AddHighlight(word);
  return 0;
}

SHORT fnSearchAND(HWND hwnd, VerseList* pResult) {
  using namespace qv::search;
  ClearHighlights();
  pResult->Free();
  SHORT status = 0;
  int i = 1;
  VerseList current;
  for (; i < sNumParsedWords; ++i) {
    current = Load(hwnd, aszParsedWords[i], &status);
    if (status != 0) return status;
    if (current.present()) break;
  }
  // Where the first list came from; the last word when none gave a list.
  AddHighlight(aszParsedWords[i < sNumParsedWords ? i : sNumParsedWords - 1]);
  for (++i; i < sNumParsedWords; ++i) {
    VerseList next = Load(hwnd, aszParsedWords[i], &status);
    if (status != 0) return status;
    if (!next.present()) continue;
    VerseList joined;
    if (fnJoinListsAND(hwnd, &current, &next, &joined) != 0) return -1;
    current = std::move(joined);
    AddHighlight(aszParsedWords[i]);
  }
  *pResult = std::move(current);
  return 0;
}

SHORT fnSearchOR(HWND hwnd, VerseList* pResult) {
  using namespace qv::search;
  ClearHighlights();
  pResult->Free();
  SHORT status = 0;
  VerseList current;
  bool any = false;
  for (int i = 1; i < sNumParsedWords; ++i) {
    VerseList next = Load(hwnd, aszParsedWords[i], &status);
    if (status != 0) return status;
    if (!next.present()) continue;
    if (!any) {
      current = std::move(next);
      any = true;
    } else {
      VerseList merged;
      if (fnJoinListsOR(hwnd, &current, &next, &merged) != 0) return -1;
      current = std::move(merged);
    }
    AddHighlight(aszParsedWords[i]);
  }
  if (current.size() == 0) {
    Tell(kErrorNotLogged, "No words found.", __LINE__);
    return 1;
  }
  *pResult = std::move(current);
  return 0;
}
