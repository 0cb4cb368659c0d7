// The three search kinds over the parse table: one word, AND, OR.
#include <cstring>
#include <utility>

#include "search/engine.h"

using qv::search::SearchRun;
using qv::search::VerseList;

namespace {

// Runs a one-word, AND or OR search over the words in run.parsed and moves the verse list found
// into *pResult. Load fetches the list of each word. A nonzero status ends the search, while a
// missing list with status 0 (a common word, or a '*' word without a match) leaves the word out of
// the joins. The joins free both inputs, so the joined list replaces the running one at each step.
bool IsWild(PCSZ word) {
  return std::strchr(word, '*') != nullptr;
}

// The loader for the word: the prefix loader for a word with a '*'.
VerseList Load(SearchRun& run, PCSZ word, SHORT* status) {
  CONCORD_INDEX entry{};
  return IsWild(word) ? fnLoadWildWordList(run, word, status, &entry)
                      : fnLoadWordList(run, word, status, &entry);
}

}  // namespace

SHORT fnSearchSingle(SearchRun& run, VerseList* pResult) {
  using namespace qv::search;
  PCSZ word = run.parsed.aszParsedWords[0];
  SHORT status = 0;
  VerseList list = Load(run, word, &status);
  if (status != 0) return status;
  // An unmatched '*' word is no error: *pResult stays as the caller passed it. A common word goes
  // on and is still highlighted.
  if (IsWild(word) && !list.present()) {
    run.Tell(kMessageQuiet, Format("Could not find any matches for \"%s\".", word), __LINE__);
    return 0;
  }
  *pResult = std::move(list);
  run.AddHighlight(word);
  return 0;
}

SHORT fnSearchAND(SearchRun& run, VerseList* pResult) {
  const auto& words = run.parsed.aszParsedWords;
  const SHORT count = run.parsed.sNumParsedWords;
  run.highlights.clear();
  pResult->Free();
  SHORT status = 0;
  // Word 0 is not searched: "& FAITH HOPE" loads FAITH here and HOPE in the second loop.
  int i = 1;
  VerseList current;
  for (; i < count; ++i) {
    current = Load(run, words[i], &status);
    if (status != 0) return status;
    if (current.present()) break;
  }
  // Where the first list came from; the last word when none gave a list.
  run.AddHighlight(words[i < count ? i : count - 1]);
  for (++i; i < count; ++i) {
    VerseList next = Load(run, words[i], &status);
    if (status != 0) return status;
    // Joining a missing list would empty the result, so the word is skipped and not highlighted.
    if (!next.present()) continue;
    VerseList joined;
    if (fnJoinListsAND(run, &current, &next, &joined) != 0) return -1;
    current = std::move(joined);
    run.AddHighlight(words[i]);
  }
  *pResult = std::move(current);
  return 0;
}

SHORT fnSearchOR(SearchRun& run, VerseList* pResult) {
  using namespace qv::search;
  const auto& words = run.parsed.aszParsedWords;
  run.highlights.clear();
  pResult->Free();
  SHORT status = 0;
  VerseList current;
  bool any = false;
  for (int i = 1; i < run.parsed.sNumParsedWords; ++i) {
    VerseList next = Load(run, words[i], &status);
    if (status != 0) return status;
    if (!next.present()) continue;
    if (!any) {
      current = std::move(next);
      any = true;
    } else {
      VerseList merged;
      if (fnJoinListsOR(run, &current, &next, &merged) != 0) return -1;
      current = std::move(merged);
    }
    run.AddHighlight(words[i]);
  }
  // Returns 1 here, apart from the loader's failure status.
  if (current.size() == 0) {
    run.Tell(kErrorNotLogged, "No words found.", __LINE__);
    return 1;
  }
  *pResult = std::move(current);
  return 0;
}
