// The engine's verse lists: the loaders that read occurrence lists from
// CONC.DAT, the AND and OR joins, and the range limit with duplicate removal
// that makes the result list. Lists are bounded by their capacity on every
// write; counts are 32-bit until the result is handed to the reader.
#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "search/engine.h"
#include "textstore/codec.h"
#include "textstore/textstore.h"

namespace qv::search {
namespace {

constexpr size_t kMaxWildChars = kWordLetters;  // the '*' counted
constexpr ULONG kMaxCount = 0xFFFF;

USHORT Saturated(ULONG n) {
  return static_cast<USHORT>(std::min(n, kMaxCount));
}

// Merges the lists pairwise, as a balanced tree of OR joins: the same
// union as merging them one after another, in time proportional to the
// entries times the depth instead of the entries times the words.
SHORT MergeAll(SearchRun& run, std::vector<VerseList>* lists, VerseList* merged) {
  while (lists->size() > 1) {
    std::vector<VerseList> next;
    next.reserve((lists->size() + 1) / 2);
    for (size_t i = 0; i + 1 < lists->size(); i += 2) {
      VerseList joined;
      if (fnJoinListsOR(run, &(*lists)[i], &(*lists)[i + 1], &joined) != 0) return -1;
      next.push_back(std::move(joined));
    }
    if (lists->size() % 2 != 0) next.push_back(std::move(lists->back()));
    *lists = std::move(next);
  }
  *merged = lists->empty() ? VerseList() : std::move(lists->front());
  return 0;
}

// Entries of A that B holds, for lists in any order: B sorted once, then
// one binary search per entry of A.
void AndUnordered(const VerseList& a, const VerseList& b, VerseList* out) {
  std::vector<USHORT> sorted(b.begin(), b.end());
  std::sort(sorted.begin(), sorted.end());
  for (USHORT v : a) {
    if (std::binary_search(sorted.begin(), sorted.end(), v)) out->Append(v);
  }
}

// The same for ascending lists, in one pass over both. (out holds as many
// entries as A: each entry of A is written in place and kept or not.)
void AndAscending(const VerseList& a, const VerseList& b, VerseList* out) {
  const USHORT* pb = b.begin();
  USHORT* const first = out->data();
  USHORT* o = first;
  for (USHORT v : a) {
    while (pb != b.end() && *pb < v) ++pb;
    if (pb == b.end()) break;
    *o = v;
    o += *pb == v;
  }
  out->SetSize(static_cast<ULONG>(o - first));
}

}  // namespace

// One seek, one read. A 0 entry (no verse) ends the list.
VerseList ReadOccurrences(SearchRun& run, const CONCORD_INDEX& entry, SHORT* sReturn) {
  const HFILE hf = run.conc.hfConcordance;
  VerseList list;
  const ULONG count = entry.usNumOcc;
  if (const APIRET rc = list.Allocate(count); rc != NO_ERROR) {
    run.Tell(kErrorLogged, Format("Error %ld allocating conc list", static_cast<long>(rc)),
             __LINE__);
    *sReturn = -1;
    return {};
  }
  const ULONG bytes = count * sizeof(USHORT);
  ULONG pos = 0;
  ULONG got = 0;
  APIRET rc = DosSetFilePtr(hf, entry.lOffset, FILE_BEGIN, &pos);
  if (rc == NO_ERROR) rc = DosRead(hf, list.data(), bytes, &got);
  if (rc != NO_ERROR || got < bytes) {
    run.Tell(kErrorLogged, Format("Error %ld reading concordance file.", static_cast<long>(rc)),
             __LINE__);
    *sReturn = -1;
    return {};
  }
  USHORT* entries = list.data();
  DecodeU16Array(Bytes(reinterpret_cast<const std::uint8_t*>(entries), bytes), entries, count);
  list.SetSize(static_cast<ULONG>(std::find(entries, entries + count, USHORT{0}) - entries));
  return list;
}

bool CheckWildWord(SearchRun& run, PCSZ szWrd, std::string* prefix) {
  const std::string_view word = szWrd != nullptr ? szWrd : "";
  if (word.size() > kMaxWildChars) {
    run.Tell(kErrorLogged, Format("String too long \"%s\".", szWrd), __LINE__);
    return false;
  }
  if (word.empty() || word.back() != '*') {
    run.Tell(kErrorLogged, Format("Asterisk was not final character in \"%s\".", szWrd), __LINE__);
    return false;
  }
  *prefix = std::string(word.substr(0, word.size() - 1));
  if (prefix->find('*') != std::string::npos) {
    run.Tell(kErrorLogged, Format("Too many asterisks found in \"%s\".", szWrd), __LINE__);
    return false;
  }
  return true;
}

SHORT UnionOfEntries(SearchRun& run, const EntryRun& entries, VerseList* out) {
  const FILESET& wn = run.conc;
  std::vector<VerseList> lists;
  for (ULONG i = entries.first; i < entries.end && i < wn.usNumConcIndex; ++i) {
    if (wn.pConcIndex[i].lOffset < 0) continue;
    SHORT status = 0;
    VerseList list = ReadOccurrences(run, wn.pConcIndex[i], &status);
    if (status != 0) return -1;
    lists.push_back(std::move(list));
  }
  if (MergeAll(run, &lists, out) != 0) {
    run.Tell(kErrorLogged, Format("Error %d joining lists.", -1), __LINE__);
    return -1;
  }
  return 0;
}

}  // namespace qv::search

using qv::search::VerseList;

VerseList fnLoadWordList(qv::search::SearchRun& run, PCSZ szWord, SHORT* sReturn,
                         CONCORD_INDEX* pConcItem) {
  using namespace qv::search;
  *pConcItem = CONCORD_INDEX{};
  *sReturn = 0;
  CONCORD_INDEX entry{};
  if (fnQueryConcWordInfo(run, szWord, &entry) != 0) {
    *sReturn = -1;
    return {};
  }
  *pConcItem = entry;
  if (entry.lOffset < 0) {
    run.Tell(kInfoQuiet, Format("The word \"%s\" is in the common words list.", szWord), __LINE__);
    return {};
  }
  return ReadOccurrences(run, entry, sReturn);
}

VerseList fnLoadWildWordList(qv::search::SearchRun& run, PCSZ szWrd, SHORT* sReturn,
                             CONCORD_INDEX* pConcComposite) {
  using namespace qv::search;
  *pConcComposite = CONCORD_INDEX{};
  *sReturn = 0;
  std::string prefix;
  if (!CheckWildWord(run, szWrd, &prefix)) return {};
  EntryRun entries;
  if (QueryPrefixEntries(run, prefix.c_str(), &entries) != 0) {
    run.Tell(kErrorLogged, Format("Could not find any matches for \"%s\".", szWrd), __LINE__);
    return {};
  }
  VerseList merged;
  if (UnionOfEntries(run, entries, &merged) != 0) {
    *sReturn = -1;
    return {};
  }
  pConcComposite->usNumOcc = Saturated(merged.size());
  return merged;
}

SHORT fnJoinListsAND(qv::search::SearchRun& run, VerseList* paListA, VerseList* paListB,
                     VerseList* paNewList) {
  using namespace qv::search;
  paNewList->Free();
  if (paListA->size() > 0 && paListB->size() > 0) {
    VerseList out;
    if (const APIRET rc = out.Allocate(paListA->size()); rc != NO_ERROR) {
      run.Tell(kErrorLogged, Format("Error %ld allocating conc list", static_cast<long>(rc)),
               __LINE__);
      return -1;
    }
    const bool ascending = std::is_sorted(paListA->begin(), paListA->end()) &&
                           std::is_sorted(paListB->begin(), paListB->end());
    if (ascending) {
      AndAscending(*paListA, *paListB, &out);
    } else {
      AndUnordered(*paListA, *paListB, &out);
    }
    if (out.size() > 0) *paNewList = std::move(out);
  }
  paListA->Free();
  paListB->Free();
  return 0;
}

SHORT fnJoinListsOR(qv::search::SearchRun& run, VerseList* paListA, VerseList* paListB,
                    VerseList* paNewList) {
  using namespace qv::search;
  const VerseList& a = *paListA;
  const VerseList& b = *paListB;
  VerseList out;
  if (const APIRET rc = out.Allocate(a.size() + b.size()); rc != NO_ERROR) {
    run.Tell(kErrorLogged, Format("Error %ld allocating conc list", static_cast<long>(rc)),
             __LINE__);
    return -1;
  }
  // Each step takes the smaller current entry (both, once, when they are
  // equal), whatever order the lists are in. A list's entries below the
  // other's current one are taken as a run: the merge of a long list with a
  // short one (an OR of several words) copies most of the long one whole.
  const USHORT* pa = a.begin();
  const USHORT* pb = b.begin();
  USHORT* o = out.data();
  const auto take_run = [&o](const USHORT*& p, const USHORT* end, USHORT below) {
    const USHORT* r = p;
    while (r != end && *r < below) ++r;
    o = std::copy(p, r, o);
    p = r;
  };
  while (pa != a.end() && pb != b.end()) {
    if (*pa < *pb) {
      take_run(pa, a.end(), *pb);
    } else if (*pb < *pa) {
      take_run(pb, b.end(), *pa);
    } else {
      *o++ = *pa++;
      ++pb;
    }
  }
  o = std::copy(pa, a.end(), o);
  o = std::copy(pb, b.end(), o);
  out.SetSize(static_cast<ULONG>(o - out.data()));
  *paNewList = std::move(out);
  paListA->Free();
  paListB->Free();
  return 0;
}

SHORT fnRemoveDupMatches(qv::search::SearchRun& run, USHORT usFromVs, USHORT usToVs,
                         VerseList* pList) {
  using namespace qv::search;
  VerseList out;
  if (const APIRET rc = out.Allocate(pList->size()); rc != NO_ERROR) {
    run.Tell(kErrorLogged, Format("Error %ld allocating list", static_cast<long>(rc)), __LINE__);
    return -1;
  }
  // Each entry is written in place and kept or not (out holds as many).
  USHORT last = 0;
  USHORT* const first = out.data();
  USHORT* o = first;
  for (USHORT v : *pList) {
    const bool keep = v >= usFromVs && v <= usToVs && v != last;
    *o = v;
    o += keep;
    last = keep ? v : last;
  }
  out.SetSize(static_cast<ULONG>(o - first));
  *pList = std::move(out);
  return 0;
}
