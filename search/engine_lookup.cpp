// Lookups in a concordance's in-memory index: a binary search
// by comparison key, one expansion of a packed word per probe.
#include <cstring>
#include <string>
#include <string_view>

#include "search/engine.h"
#include "textstore/textstore.h"

namespace qv::search {
namespace {

// The entry's key in buf (upper case, apostrophe as '~').
std::string_view EntryKey(const CONCORD_INDEX& entry, CHAR (&buf)[kWordLetters + 1]) {
  fnExpandWord(entry.wWord, buf, TRUE);
  const size_t n = strnlen(buf, sizeof buf - 1);
  for (size_t i = 0; i < n; ++i) {
    if (buf[i] == '\'') buf[i] = '~';
  }
  return std::string_view(buf, n);
}

// How an entry's key compares with the key sought: <0, 0 (a match) or >0.
// Exact: the whole key. Prefix: the first key.size() characters only.
int Compare(const CONCORD_INDEX& entry, std::string_view key, bool prefix) {
  CHAR buf[kWordLetters + 1];
  std::string_view entry_key = EntryKey(entry, buf);
  if (prefix && entry_key.size() > key.size()) entry_key = entry_key.substr(0, key.size());
  return entry_key.compare(key);
}

// The halving search both lookups share: the last and the first entry are
// tried before the halving starts. The entry number, or -1.
LONG Find(const FILESET& wn, std::string_view key, bool prefix) {
  const CONCORD_INDEX* index = wn.pConcIndex;
  if (index == nullptr || wn.usNumConcIndex == 0) return -1;
  LONG low = 0;
  LONG high = wn.usNumConcIndex - 1;
  if (Compare(index[high], key, prefix) == 0) return high;
  if (Compare(index[low], key, prefix) == 0) return low;
  LONG curr = (high - low) / 2;
  while (true) {
    const int order = Compare(index[curr], key, prefix);
    if (order == 0) return curr;
    if (high - low < 2) return -1;
    if (order > 0) {
      high = curr;
    } else {
      low = curr;
    }
    curr = (low + high) / 2;
  }
}

}  // namespace

bool KeyHasPrefix(const CONCORD_INDEX& entry, std::string_view key) {
  return Compare(entry, key, true) == 0;
}

SHORT QueryWordEntries(SearchRun& run, PCSZ word, EntryRun* out) {
  const std::string key = KeyOf(word != nullptr ? word : "");
  const LONG found = Find(run.conc, key, false);
  if (found < 0) {
    run.Tell(kErrorNotLogged, Format("Word is not in the concordance. \"%s\"", key.c_str()),
             __LINE__);
    return -1;
  }
  const CONCORD_INDEX* index = run.conc.pConcIndex;
  ULONG first = static_cast<ULONG>(found);
  ULONG end = first + 1;
  while (first > 0 && Compare(index[first - 1], key, false) == 0) --first;
  while (end < run.conc.usNumConcIndex && Compare(index[end], key, false) == 0) ++end;
  *out = EntryRun{first, end};
  return 0;
}

SHORT QueryPrefixEntries(SearchRun& run, PCSZ prefix, EntryRun* out) {
  USHORT first = 0;
  if (fnQueryIndexPartialMatch(run, prefix, &first) != 0) return -1;
  // The entries with the prefix are one run from the first.
  const std::string key = KeyOf(prefix != nullptr ? prefix : "");
  ULONG end = first;
  while (end < run.conc.usNumConcIndex && KeyHasPrefix(run.conc.pConcIndex[end], key)) ++end;
  *out = EntryRun{first, end};
  return 0;
}

}  // namespace qv::search

SHORT fnQueryConcWordInfo(qv::search::SearchRun& run, PCSZ szWord, CONCORD_INDEX* pRetCncIdx) {
  // Every entry of the run is the same word.
  qv::search::EntryRun entries;
  if (qv::search::QueryWordEntries(run, szWord, &entries) != 0) return -1;
  *pRetCncIdx = run.conc.pConcIndex[entries.first];
  return 0;
}

SHORT fnQueryIndexPartialMatch(qv::search::SearchRun& run, PCSZ szPartialWord,
                               USHORT* pusConIndex) {
  using namespace qv::search;
  const char* prefix = szPartialWord != nullptr ? szPartialWord : "";
  const std::string key = KeyOf(prefix);
  LONG curr = Find(run.conc, key, true);
  if (curr < 0) {
    run.Tell(kErrorLogged, Format("Could not locate word in concordance >%s<.", prefix), __LINE__);
    return -1;
  }
  while (curr > 0 && Compare(run.conc.pConcIndex[curr - 1], key, true) == 0) --curr;
  *pusConIndex = static_cast<USHORT>(curr);
  return 0;
}
