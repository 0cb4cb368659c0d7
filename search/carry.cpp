// Result verses in another translation's numbering. Absolute verse numbers
// belong to one translation (translations differ in books and verse
// counts), so a result is carried over by its reference: book, chapter,
// verse within the chapter.
#include <strings.h>
#include <algorithm>
#include <cstring>
#include <string_view>

#include "search/engine.h"
#include "search/search.h"

namespace qv {
namespace {

TRANSLATION& Remembered() {
  return qv::Slots().searched_record;
}

int ChapterCount(const TRANSLATION& tr) {
  return std::clamp<int>(tr.sNumChapters, 0, kMaxChapters);
}

int BookCount(const TRANSLATION& tr) {
  return std::clamp<int>(tr.sNumBooks, 0, kMaxBooks);
}

// One past the last verse of chapter index c.
ULONG ChapterEnd(const TRANSLATION& tr, int c) {
  return c + 1 < ChapterCount(tr) ? tr.Ch[c + 1].usFirstVerse : ULONG{tr.sNumVersesInBible};
}

template <size_t N>
std::string_view Field(const CHAR (&text)[N]) {
  return std::string_view(text, strnlen(text, N));
}

bool SameName(std::string_view a, std::string_view b) {
  return !a.empty() && a.size() == b.size() && strncasecmp(a.data(), b.data(), a.size()) == 0;
}

// The 1-based book of `to` that is book `book` of `from`: by long name,
// else by short name; 0 for none.
int MatchingBook(const TRANSLATION& from, int book, const TRANSLATION& to) {
  if (book < 1 || book > kMaxBooks) return 0;
  const BOOK_TABLE& b = from.Bk[book - 1];
  for (int j = 0; j < BookCount(to); ++j) {
    if (SameName(Field(b.szLongName), Field(to.Bk[j].szLongName))) return j + 1;
  }
  for (int j = 0; j < BookCount(to); ++j) {
    if (SameName(Field(b.szShortName), Field(to.Bk[j].szShortName))) return j + 1;
  }
  return 0;
}

bool Named(const char* name) {
  return name[0] != '\0';
}

bool SameTranslation(const TRANSLATION& tr) {
  return std::strncmp(tr.szName, qv::Slots().Sr.szSearchedName,
                      sizeof qv::Slots().Sr.szSearchedName) == 0;
}

}  // namespace

USHORT CarryVerse(const TRANSLATION& from, USHORT verse, const TRANSLATION& to) {
  if (verse == 0 || verse >= from.sNumVersesInBible) return 0;
  const CHAPTER_TABLE* first = from.Ch;
  const CHAPTER_TABLE* last = from.Ch + ChapterCount(from);
  // The last chapter that starts at or before the verse.
  const CHAPTER_TABLE* at = std::upper_bound(
      first, last, verse, [](USHORT v, const CHAPTER_TABLE& c) { return v < c.usFirstVerse; });
  if (at == first) return 0;
  --at;
  const ULONG within = verse - at->usFirstVerse + 1;
  const int book = MatchingBook(from, at->bBook, to);
  if (book == 0) return 0;
  for (int c = 0; c < ChapterCount(to); ++c) {
    if (to.Ch[c].bBook != book || to.Ch[c].bChapter != at->bChapter) continue;
    const ULONG start = to.Ch[c].usFirstVerse;
    const ULONG end = ChapterEnd(to, c);
    if (start == 0 || start + within - 1 >= end) return 0;
    return static_cast<USHORT>(start + within - 1);
  }
  return 0;
}

bool SlotShowsSearched(SHORT sSlot) {
  if (!Named(qv::Slots().Sr.szSearchedName)) return true;
  return sSlot >= 0 && sSlot < kNumSlots && SameTranslation(qv::Slots().Tr[sSlot]);
}

const TRANSLATION* SearchedTranslation() {
  if (!Named(qv::Slots().Sr.szSearchedName)) return nullptr;
  if (SameTranslation(Remembered())) return &Remembered();
  for (int k = 0; k < kNumSlots; ++k) {
    if (SameTranslation(qv::Slots().Tr[k])) return &qv::Slots().Tr[k];
  }
  return nullptr;
}

USHORT ResultVerseInSlot(USHORT usIndex, SHORT sSlot) {
  if (sSlot < 0 || sSlot >= kNumSlots || qv::Slots().Sr.paSearchList == nullptr ||
      usIndex >= qv::Slots().Sr.usVersesInSearchList) {
    return 0;
  }
  const USHORT verse = qv::Slots().Sr.paSearchList[usIndex];
  if (SlotShowsSearched(sSlot)) return verse;
  const TRANSLATION* searched = SearchedTranslation();
  return searched != nullptr ? CarryVerse(*searched, verse, qv::Slots().Tr[sSlot]) : USHORT{0};
}

namespace search {

void RememberSearchedTranslation(const TRANSLATION& tr) {
  Remembered() = tr;
}

void ForgetSearchedTranslation() {
  Remembered() = TRANSLATION{};
}

}  // namespace search
}  // namespace qv
