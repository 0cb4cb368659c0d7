// MakeSearchList: the search engine as the reader's windows call it. The
// engine searches the active slot's concordance; this adapter shows what it
// has to tell, in order, and leaves its outcome in Sr, each part at the
// point of the search where the engine's record used to change (so Sr reads
// the same while a box is up as it always has).
#include <algorithm>
#include <cstring>
#include <string>

#include "search/carry.h"
#include "search/engine.h"
#include "textstore/notice_show.h"

namespace {

constexpr char kModule[] = "SEARCH";
constexpr ULONG kMaxCount = 0xFFFF;

// The slot the engine searches; -1 when sActiveTransOffset names none.
SHORT EngineSlot() {
  const SHORT k = qv::Slots().sActiveTransOffset;
  return k >= 0 && k < kNumSlots ? k : SHORT{-1};
}

// The previous result and highlight words go; the list is now the
// translation's.
void ReleaseResult(const TRANSLATION& searched) {
  if (qv::Slots().Sr.paSearchList != nullptr) DosFreeMem(qv::Slots().Sr.paSearchList);
  qv::Slots().Sr.paSearchList = nullptr;
  qv::Slots().Sr.usVersesInSearchList = 0;
  qv::Slots().Sr.usCurrIndexInList = 0;
  qv::Slots().Sr.usNumWordsToHighlight = 0;
  std::memset(qv::Slots().Sr.aszWordsToHighlight, 0, sizeof qv::Slots().Sr.aszWordsToHighlight);
  qv::Slots().Sr.usNumPhraseWords = 0;
  std::memset(qv::Slots().Sr.aszPhraseWords, 0, sizeof qv::Slots().Sr.aszPhraseWords);
  std::memcpy(qv::Slots().Sr.szSearchedName, searched.szName, sizeof qv::Slots().Sr.szSearchedName);
  qv::Slots().Sr.szSearchedName[sizeof qv::Slots().Sr.szSearchedName - 1] = '\0';
  qv::search::RememberSearchedTranslation(searched);
}

using WordEntries = CHAR[kHighlightWords][17];

// The first `count` of the words into the entries; *filled is how many.
void FillEntries(const std::vector<std::string>& words, size_t count, WordEntries& entries,
                 USHORT* filled) {
  count = std::min<size_t>({count, words.size(), kHighlightWords});
  for (size_t i = 0; i < count; ++i) {
    std::memset(entries[i], 0, sizeof entries[i]);
    std::memcpy(entries[i], words[i].data(), std::min(words[i].size(), sizeof entries[i] - 1));
  }
  *filled = static_cast<USHORT>(count);
}

// The first `count` highlight words of the search in Sr.
void ShowHighlights(const std::vector<std::string>& words, size_t count) {
  FillEntries(words, count, qv::Slots().Sr.aszWordsToHighlight,
              &qv::Slots().Sr.usNumWordsToHighlight);
}

// A phrase search's words, in order, so that the reader marks them only
// where the phrase stands.
// A phrase holds no more words than the parse table, all of which fit.
static_assert(kMaxParsedWords <= kHighlightWords);
void ShowPhraseWords(const std::vector<std::string>& words) {
  FillEntries(words, words.size(), qv::Slots().Sr.aszPhraseWords, &qv::Slots().Sr.usNumPhraseWords);
}

void InstallInSr(qv::search::VerseList* list) {
  if (qv::Slots().Sr.paSearchList != nullptr) DosFreeMem(qv::Slots().Sr.paSearchList);
  qv::Slots().Sr.usVersesInSearchList = static_cast<USHORT>(std::min(list->size(), kMaxCount));
  qv::Slots().Sr.paSearchList = nullptr;
  if (list->size() == 0) {
    list->Free();
  } else {
    qv::Slots().Sr.paSearchList = list->Release();
  }
}

}  // namespace

USHORT MakeSearchList(HWND hwnd, PCSZ szSrch, USHORT usFromVs, USHORT usToVs) {
  const SHORT k = EngineSlot();
  if (k < 0) {
    pm::Beep(pm::kToneBroken);
    WriteDebug("Bad window offset", kModule, static_cast<SHORT>(__LINE__));
    return 0;
  }
  qv::search::Outcome o =
      qv::search::Search(qv::Slots().Wn[k], szSrch != nullptr ? szSrch : "", usFromVs, usToVs);
  if (o.copied) {
    std::memset(qv::Slots().Sr.szSearchPhrase, 0, sizeof qv::Slots().Sr.szSearchPhrase);
    std::memcpy(qv::Slots().Sr.szSearchPhrase, o.upper.data(),
                std::min(o.upper.size(), sizeof qv::Slots().Sr.szSearchPhrase - 1));
  }
  if (o.replaced) ReleaseResult(qv::Slots().Tr[k]);
  for (const qv::search::Told& told : o.told) {
    if (o.replaced) ShowHighlights(o.highlights, told.highlights);
    if (told.counted) qv::Slots().Sr.usNumberOfMatches = o.matches;
    qv::ShowNotice(told.notice);
  }
  if (o.replaced) {
    ShowHighlights(o.highlights, o.highlights.size());
    ShowPhraseWords(o.phrase_words);
  }
  if (o.counted) qv::Slots().Sr.usNumberOfMatches = o.matches;
  if (o.listed) InstallInSr(&o.verses);
  return o.first_verse;
}
