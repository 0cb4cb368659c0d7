// Whether a concordance word is one of the last search's highlight words,
// and which words of a verse stand in the last search's phrase.
#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/pm.h"
#include "textstore/core.h"
#include "textstore/phrase.h"
#include "textstore/slot_adapters.h"
#include "textstore/state.h"
#include "textstore/textstore.h"

namespace {

constexpr size_t kHighlightEntryBytes = sizeof(SEARCH::aszWordsToHighlight[0]);

// The word in lower case; false when the number names no entry of the
// slot's concordance index. The empty word is the empty string.
bool SpellWord(const FILESET& wn, USHORT usWordNum, std::string* word) {
  word->clear();
  if (usWordNum == TV_EMPTY_WORD) return true;
  if (usWordNum == 0 || usWordNum > TV_MAX_WORD || usWordNum > wn.usNumConcIndex ||
      wn.pConcIndex == nullptr) {
    return false;
  }
  CHAR letters[kWordLetters + 1];
  fnExpandWord(wn.pConcIndex[usWordNum - 1].wWord, letters, FALSE);
  word->assign(letters, strnlen(letters, sizeof letters));
  return true;
}

// An entry containing "*" stands for every word that begins with the entry
// without its last character (where the "*" stands); any other entry
// matches only itself.
bool EntryMatches(std::string_view entry, std::string_view word) {
  if (entry.find('*') != std::string_view::npos) {
    return word.starts_with(entry.substr(0, entry.size() - 1));
  }
  return entry == word;
}

bool IsMarkerValue(USHORT w) {
  return w >= TV_FLAGS && (w & WF_MARKER) != 0;
}

std::string_view EntryText(const CHAR (&entry)[kHighlightEntryBytes]) {
  return std::string_view(entry, strnlen(entry, kHighlightEntryBytes));
}

}  // namespace

namespace qv {

bool InHighlightList(const FILESET& fs, HighlightWords words, USHORT usWordNum) {
  std::string word;
  if (!SpellWord(fs, usWordNum, &word)) return false;
  for (const auto& entry : words) {
    if (EntryMatches(EntryText(entry), word)) {
      return true;
    }
  }
  return false;
}

void MarkPhraseWords(const FILESET& fs, HighlightWords phrase, std::span<const USHORT> words,
                     std::vector<bool>* inside) {
  inside->assign(words.size(), false);
  if (phrase.empty() || phrase.size() > kMostPhraseWords) return;
  // Each word spelled once: bit i of its mask when the phrase's i-th word
  // stands for it.
  static_assert(kMostPhraseWords <= 32);
  std::vector<std::uint32_t> masks(words.size(), 0);
  std::string word;
  for (size_t n = 0; n < words.size(); ++n) {
    if (!SpellWord(fs, words[n], &word)) continue;
    for (size_t i = 0; i < phrase.size(); ++i) {
      if (EntryMatches(EntryText(phrase[i]), word)) masks[n] |= std::uint32_t{1} << i;
    }
  }
  ForEachPhraseOccurrence(
      words.size(), phrase.size(),
      [&masks](size_t i, size_t at) { return (masks[at] >> i & 1U) != 0; },
      [&](size_t start) {
        std::fill_n(inside->begin() + static_cast<std::ptrdiff_t>(start), phrase.size(), true);
      });
}

std::span<const USHORT> FromVerseMarker(std::span<const USHORT> values) {
  size_t first = 0;
  while (first < values.size() && values[first] != TV_END && !IsMarkerValue(values[first])) ++first;
  return values.subspan(first);
}

PhraseMarks::PhraseMarks(const FILESET& fs, HighlightWords phrase, std::span<const USHORT> values) {
  values = FromVerseMarker(values);
  std::vector<USHORT> words;
  CollectVerseWords(
      values.size(), [values](size_t at) { return values[at]; }, &words);
  MarkPhraseWords(fs, phrase, words, &inside_);
}

bool PhraseMarks::Next(USHORT w) {
  if (w == TV_EMPTY_WORD) return false;
  const size_t at = next_++;
  return at < inside_.size() && inside_[at];
}

}  // namespace qv

qv::HighlightWords SearchHighlights() {
  const int entries = std::clamp<int>(qv::Slots().Sr.usNumWordsToHighlight, 0, kHighlightWords);
  return qv::HighlightWords(qv::Slots().Sr.aszWordsToHighlight, static_cast<size_t>(entries));
}

qv::HighlightWords SearchPhraseWords() {
  const int words = std::clamp<int>(qv::Slots().Sr.usNumPhraseWords, 0, kHighlightWords);
  return qv::HighlightWords(qv::Slots().Sr.aszPhraseWords, static_cast<size_t>(words));
}

BOOL fnStrInHighlightList(HWND hwnd, USHORT usWordNum) {
  const SHORT k = ResolveActiveLiveSlot(hwnd);
  if (k < 0) return 1;
  return qv::InHighlightList(qv::Slots().Wn[k], SearchHighlights(), usWordNum) ? TRUE : FALSE;
}

qv::PhraseMarks fnPhraseMarks(HWND hwnd, std::span<const USHORT> values) {
  const SHORT k = ResolveActiveLiveSlot(hwnd);
  if (k < 0) return {};
  return qv::PhraseMarks(qv::Slots().Wn[k], SearchPhraseWords(), values);
}
