// The translation window's pass over one cached chapter, without the layout:
// verse markers become labels, special codes become pending marks, and every
// word becomes its display text with SetFlags, fnCreateSpecialStrings,
// fnConvertWordNum and the special-mark wrapping, in the window's order.
// Benchmarks and fuzz targets use it to convert text as the reader does.
#pragma once

#include <cstdio>
#include <string>

#include "textstore/state.h"
#include "textstore/textstore.h"

namespace qv::testing {

struct ChapterWalk {
  size_t labels = 0;
  size_t words = 0;
};

// Converts the values of `chapter`, a loaded cache slot of the window's slot,
// appending each entry's text to *text. The slot's concordance index must be
// loaded. The chapter's values are followed by at least five zero values, so
// the two values after a special escape near its end are still readable.
inline ChapterWalk WalkChapter(HWND client, const TRANSLATION& tr, const CHAPTER& chapter,
                               std::string* text) {
  ChapterWalk walk;
  const USHORT* values = chapter.pusContents;
  const size_t end = chapter.ulBytesInChp / 2;
  // The labels name the chapter's book; damaged data may name none.
  const char* short_name =
      chapter.bBook >= 1 && chapter.bBook <= kMaxBooks ? tr.Bk[chapter.bBook - 1].szShortName : "?";
  WORDFLAGS flags{};
  USHORT verse = 0;
  CHAR word[kWordTextChars];
  char label[40];
  for (size_t pos = 0; pos < end; ++pos) {
    USHORT value = values[pos];
    if (value == TV_SPECIAL_ESCAPE) {
      (void)fnCreateSpecialStrings(values[pos + 1]);
      pos += 2;
      value = values[pos];
    }
    if (value >= TV_FLAGS) (void)SetFlags(value, &flags);
    if (flags.fMarker) {
      ++verse;
      std::snprintf(label, sizeof label, "%.7s %2d:%d ", short_name, chapter.bChap, verse);
      text->append(label);
      ++walk.labels;
      flags.fMarker = FALSE;
    } else if (value != TV_END && value <= TV_MAX_WORD) {
      (void)fnConvertWordNum(client, value, &flags, &verse, word);
      if (qv::Slots().szSpecialPre[0] != '\0' || qv::Slots().szSpecialTrail[0] != '\0') {
        text->append(WrapInSpecialMarks(word));
      } else {
        text->append(word);
      }
      ++walk.words;
      flags = WORDFLAGS{};
    }
  }
  return walk;
}

// The cache slot holding chapter index `chapter` read whole, or nullptr.
inline const CHAPTER* LoadedChapter(const TRANSWIN& wn, USHORT chapter) {
  for (const CHAPTER& c : wn.aChapters) {
    if (c.usFlag == CHAPTER_LOADED && c.usChapter == chapter) return &c;
  }
  return nullptr;
}

}  // namespace qv::testing
