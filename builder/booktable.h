// The book table of a translation: long names (at most 19 characters) and
// short names (at most 6) chosen so that references typed as the reader
// parses them find every book.
//
// The reader matches a typed book against the short names in table order
// and takes the first that agrees on the shorter of the two lengths, after
// upper-casing, turning a leading roman numeral into a digit and putting a
// space after a leading 1, 2 or 3. So a short name shadows every later book
// whose typed name it is a prefix of ("Phil" would take "Philemon"), and a
// numbered book's short name needs the space ("1 Ki").
#pragma once

#include <string>
#include <vector>

#include "textstore/encoder.h"
#include "textstore/status.h"

namespace qv::build {

struct BookEntry {
  std::string osis;  // the source's book id
  EncodedBook names;
};

// The references every table must resolve to their books when those books
// are present: the reader's quick ranges.
struct QuickReference {
  const char* typed;
  const char* osis;
};
inline constexpr QuickReference kQuickReferences[] = {
    {"Gen", "Gen"}, {"Mal", "Mal"}, {"Matt", "Matt"}, {"Rev", "Rev"}};

// Names for the books in source order (OSIS ids): the book list's long name,
// or a listed alternative when an earlier book's name would capture it; the
// first short name (the book list's abbreviations, then prefixes of the long
// name) that keeps every rule for this and every later book. Fails naming
// the first book that cannot be named or is not in the book list.
[[nodiscard]] Status ChooseBookNames(const std::vector<std::string>& osis_in_order,
                                     std::vector<BookEntry>* out);

// Checks a table under the reference rules: each book's long name and short
// name, typed, resolve to that book, and the quick references to theirs.
// Fails naming the first book (or quick reference) that does not.
[[nodiscard]] Status CheckBookTable(const std::vector<BookEntry>& books);

// The 1-based book a typed text names in the table by the short-name rules
// the reader applies first (the reader's abbreviation table comes after
// them and is not consulted here); 0 for none.
int ResolveTypedBook(const std::vector<BookEntry>& books, const std::string& typed);

}  // namespace qv::build
