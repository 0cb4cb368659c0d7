// Translation records made from a list of books and their chapters' verse
// counts, for tests of rules over two translations' tables; and a pair like
// the KJV and the WEB, whose absolute verse numbers differ from Genesis on.
#pragma once

#include <cstring>
#include <vector>

#include "textstore/records.h"

namespace qv::testing {

struct BookSpec {
  const char* long_name;
  const char* short_name;
  std::vector<int> verses;  // verses per chapter
};

inline TRANSLATION MakeTable(const char* name, const std::vector<BookSpec>& books) {
  TRANSLATION tr{};
  std::strncpy(tr.szName, name, sizeof tr.szName - 1);
  USHORT next = 1;
  int c = 0;
  for (size_t b = 0; b < books.size(); ++b) {
    std::strncpy(tr.Bk[b].szLongName, books[b].long_name, sizeof tr.Bk[b].szLongName - 1);
    std::strncpy(tr.Bk[b].szShortName, books[b].short_name, sizeof tr.Bk[b].szShortName - 1);
    for (size_t ch = 0; ch < books[b].verses.size(); ++ch, ++c) {
      const USHORT count = static_cast<USHORT>(books[b].verses[ch]);
      tr.Ch[c] = CHAPTER_TABLE{static_cast<UCHAR>(b + 1), static_cast<UCHAR>(ch + 1), next, count};
      next = static_cast<USHORT>(next + count);
    }
  }
  tr.sNumBooks = static_cast<SHORT>(books.size());
  tr.sNumChapters = static_cast<SHORT>(c);
  tr.sNumVersesInBible = next;
  return tr;
}

// The absolute number of a reference in the table (0 when it has none).
inline USHORT At(const TRANSLATION& tr, const char* book, int chapter, int verse) {
  for (int c = 0; c < tr.sNumChapters; ++c) {
    const CHAPTER_TABLE& ch = tr.Ch[c];
    if (std::strcmp(tr.Bk[ch.bBook - 1].szLongName, book) == 0 && ch.bChapter == chapter &&
        verse <= ch.usNumVerses) {
      return static_cast<USHORT>(ch.usFirstVerse + verse - 1);
    }
  }
  return 0;
}

// A KJV-like and a WEB-like table: the WEB has a book the KJV lacks before
// the others and one between the testaments, a shorter Malachi with a
// longer third chapter, another short name for Matthew, another long name
// for the Song, a longer 3 John.
inline const TRANSLATION& KjvLike() {
  static const TRANSLATION tr = MakeTable("King James Like", {{"Genesis", "Gen", {31, 25}},
                                                              {"Song of Solomon", "Song", {17}},
                                                              {"Malachi", "Mal", {14, 17, 18, 6}},
                                                              {"Matthew", "Matt", {25, 23}},
                                                              {"3 John", "3 John", {14}}});
  return tr;
}
inline const TRANSLATION& WebLike() {
  static const TRANSLATION tr = MakeTable("World English Like", {{"Tobit", "Tob", {22}},
                                                                 {"Genesis", "Gen", {31, 25}},
                                                                 {"Song of Songs", "Song", {17}},
                                                                 {"Malachi", "Mal", {14, 17, 24}},
                                                                 {"1 Maccabees", "1Ma", {64, 70}},
                                                                 {"Matthew", "Mat", {25, 23}},
                                                                 {"3 John", "3 John", {15}}});
  return tr;
}

}  // namespace qv::testing
