/*
 * Parses chapter and verse numbers, turns text offsets into line numbers, and checks each verse
 * against the last one accepted; the latter two carry state from call to call.
 */
#include "builder/verse_order.h"

#include <algorithm>

#include "builder/source_repairs.h"

namespace qv::build {

bool ParseSourceNumber(std::string_view digits, long* value) {
  // Six digits cap the value at 999999, which fits even a 32-bit long; on failure *value stays
  // untouched.
  if (digits.empty() || digits.size() > 6) return false;
  long v = 0;
  for (const char c : digits) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *value = v;
  return true;
}

size_t LineCounter::LineAt(size_t pos) {
  pos = std::min(pos, text_.size());
  if (pos < pos_) {
    pos_ = 0;
    line_ = 1;
  }
  line_ += static_cast<size_t>(std::count(text_.begin() + static_cast<std::ptrdiff_t>(pos_),
                                          text_.begin() + static_cast<std::ptrdiff_t>(pos), '\n'));
  pos_ = pos;
  return line_;
}

std::string VerseOrder::Next(const BookInfo& book, int chapter, int verse,
                             const std::string& place) {
  const std::string here = VerseReference(book.osis, chapter, verse);
  // Compared by address: a copy of the same book's BookInfo would be refused as the book appearing
  // again.
  if (&book != last_book_) {
    if (const auto it = first_place_.find(book.osis); it != first_place_.end()) {
      // last_book_ is set here, since first_place_ gains entries only with accepted verses.
      return "book " + book.osis + " appears again after " + last_book_->osis +
             " (its verses began at " + it->second + ")";
    }
    first_place_.emplace(book.osis, place);
  } else if (chapter == last_chapter_ && verse == last_verse_) {
    return "duplicate verse " + here + " (also at " + last_place_ + ")";
  } else if (chapter < last_chapter_) {
    return "chapter goes backwards: " + here + " after " +
           VerseReference(book.osis, last_chapter_, last_verse_);
  } else if (chapter == last_chapter_ && verse < last_verse_) {
    return "verse goes backwards: " + here + " after " +
           VerseReference(book.osis, last_chapter_, last_verse_);
  }
  // A refused verse never gets here, so after 3:5, a refused 3:4 still leaves 3:6 acceptable.
  last_book_ = &book;
  last_chapter_ = chapter;
  last_verse_ = verse;
  last_place_ = place;
  return {};
}

}  // namespace qv::build
