#include "builder/verse_order.h"

#include "builder/source_repairs.h"

namespace qv::build {

std::string VerseOrder::Next(const BookInfo& book, int chapter, int verse,
                             const std::string& place) {
  const std::string here = VerseReference(book.osis, chapter, verse);
  if (&book != last_book_) {
    if (const auto it = first_place_.find(book.osis); it != first_place_.end()) {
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
  last_book_ = &book;
  last_chapter_ = chapter;
  last_verse_ = verse;
  last_place_ = place;
  return {};
}

}  // namespace qv::build
