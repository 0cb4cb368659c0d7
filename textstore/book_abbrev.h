// The common abbreviations of the books of the Bible, as one table of data
// (docs/abbreviations.md lists its sources), and the lookup that reference
// parsing falls back on when no short name of the translation agrees with a
// typed book.
//
// An abbreviation names a book by its standard name, never by a position:
// the translation's book is the one whose long name is that name (or one of
// the other long names a book table gives that book), so one table serves
// translations of any canon, and a translation without the book has none.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "textstore/records.h"

namespace qv {

struct AbbreviatedBook {
  // The book's standard English name, as book tables write it: "1 Kings".
  std::string_view name;
  // Other long names a book table gives the same book ("Greek Esther" where
  // "Esther (Greek)" would read as Esther).
  std::vector<std::string_view> other_names;
  // As people type them, in any case; a leading number is written joined
  // ("1Kgs") and matches with or without one space after it. Each is a
  // number 1-4 or nothing, then letters only.
  std::vector<std::string_view> abbreviations;
};

// The whole table, in canonical order: Old Testament, New Testament, then
// the deuterocanon. No abbreviation appears twice.
std::span<const AbbreviatedBook> BookAbbreviationTable();

// The table's book that a typed book part (as SplitReference gives it:
// upper case, roman numerals replaced) abbreviates; nullptr for none.
const AbbreviatedBook* FindAbbreviation(std::string_view book_part);

// The 1-based book of `tr` whose long name is one of `book`'s names (any
// case), the first in table order; 0 when the translation has no such book.
int FindBookByName(const TRANSLATION& tr, const AbbreviatedBook& book);

// The 1-based book of `tr` that the book part abbreviates; 0 for none.
int MatchAbbreviation(const TRANSLATION& tr, std::string_view book_part);

}  // namespace qv
