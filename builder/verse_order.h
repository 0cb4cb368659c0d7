// The order a file source must keep, as the rest of the builder relies on
// it: within a book each verse comes after the one before it (a higher
// chapter, or the same chapter and a higher verse; gaps allowed), and all of
// a book's verses are together. The OSIS and USFM readers share it.
#pragma once

#include <map>
#include <string>

#include "builder/books.h"

namespace qv::build {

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
