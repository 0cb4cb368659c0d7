// The books a source may name, by OSIS id: the protocanon, the
// deuterocanon/apocrypha of the KJVA and NRSVA versifications (the SWORD
// King James and World English Bible modules use KJV and NRSVA), and the
// Letter of Jeremiah and Additions to Daniel as sometimes split out.
#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace qv::build {

struct BookInfo {
  std::string osis;       // OSIS book id, e.g. "1Kgs"
  std::string long_name;  // English display name, at most 19 characters
  // Short names of at most 6 characters, the preferred first. The first is
  // unique in the table; later ones are alternatives a writer may use when
  // the first clashes with something of its own.
  std::vector<std::string> abbreviations;
  char testament;  // 'O' Old Testament, 'N' New Testament, 'A' deuterocanon/apocrypha
};

inline constexpr size_t kMaxLongNameLength = 19;
inline constexpr size_t kMaxAbbreviationLength = 6;

// The book with this OSIS id (exact, case-sensitive, as OSIS ids are), or
// nullptr. The table is static; the pointer stays valid for the program.
const BookInfo* FindBook(std::string_view osis);

// The whole table in canonical order: Old Testament, New Testament, then
// the deuterocanon.
std::span<const BookInfo> AllBooks();

}  // namespace qv::build
