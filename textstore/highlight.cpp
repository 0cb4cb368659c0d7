// Whether a concordance word is one of the last search's highlight words.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "platform/core/pm.h"
#include "textstore/core.h"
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

}  // namespace

namespace qv {

bool InHighlightList(const FILESET& fs, HighlightWords words, USHORT usWordNum) {
  std::string word;
  if (!SpellWord(fs, usWordNum, &word)) return false;
  for (const auto& entry : words) {
    if (EntryMatches(std::string_view(entry, strnlen(entry, kHighlightEntryBytes)), word)) {
      return true;
    }
  }
  return false;
}

}  // namespace qv

qv::HighlightWords SearchHighlights() {
  const int entries = std::clamp<int>(qv::Slots().Sr.usNumWordsToHighlight, 0, kHighlightWords);
  return qv::HighlightWords(qv::Slots().Sr.aszWordsToHighlight, static_cast<size_t>(entries));
}

BOOL fnStrInHighlightList(HWND hwnd, USHORT usWordNum) {
  const SHORT k = ResolveActiveLiveSlot(hwnd);
  if (k < 0) return 1;
  return qv::InHighlightList(qv::Slots().Wn[k], SearchHighlights(), usWordNum) ? TRUE : FALSE;
}
