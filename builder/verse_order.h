// What the readers of OSIS and USFM files share: the order a file source
// must keep, as the rest of the builder relies on it (within a book each
// verse comes after the one before it: a higher chapter, or the same chapter
// and a higher verse, gaps allowed; all of a book's verses are together),
// the limit on a verse's text (source.h), and the line numbers of their messages.
#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <string_view>

#include "builder/books.h"
#include "builder/source.h"  // kMaxVerseTextBytes, VerseTextSizeFault

namespace qv::build {

// A chapter or verse number: 1 to 6 decimal digits, nothing else.
bool ParseSourceNumber(std::string_view digits, long* value);

// Line numbers of positions in a text, counted on from the last position
// asked about (asking in order costs one pass over the text).
class LineCounter {
 public:
  explicit LineCounter(std::string_view text) : text_(text) {}
  size_t LineAt(size_t pos);

 private:
  std::string_view text_;
  size_t pos_ = 0;
  size_t line_ = 1;
};

class VerseOrder {
 public:
  // Empty when the verse may come next, else the complaint. `place` names
  // where the verse stands ("line 12", "GEN.usfm:12") for later complaints.
  std::string Next(const BookInfo& book, int chapter, int verse, const std::string& place);

 private:
  const BookInfo* last_book_ = nullptr;  // borrowed from the static book table
  int last_chapter_ = 0;
  int last_verse_ = 0;
  std::string last_place_;
  std::map<std::string, std::string> first_place_;  // book id → place of its first verse
};

}  // namespace qv::build
