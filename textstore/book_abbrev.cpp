// The abbreviation table and its lookup. Sources and the reasons for what is
// left out: docs/abbreviations.md. Forms that the short-name rule already
// gives to another book ("Ez" is Ezra, "Jud" Judges, "Ecclus" Ecclesiastes)
// are not listed: that rule is asked first, so such an entry could never be
// reached.
#include "textstore/book_abbrev.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace qv {
namespace {

// Each row gives a book's name, its other full names, then its abbreviations. Abbreviations of
// numbered books must be written without a space ("1Kgs"), because the typed text loses its space
// before the comparison; full names keep theirs ("1 Kings"), because they are compared with the
// translation's long names as they stand. The table is built on the first call and lives until the
// program ends, so pointers and spans into it stay valid.
const std::vector<AbbreviatedBook>& Table() {
  static const std::vector<AbbreviatedBook> kTable{
      // Old Testament.
      {"Genesis", {}, {"Gen", "Gn", "Ge"}},
      {"Exodus", {}, {"Exod", "Exo", "Ex"}},
      {"Leviticus", {}, {"Lev", "Lv", "Le"}},
      {"Numbers", {}, {"Num", "Nm", "Nu"}},
      {"Deuteronomy", {}, {"Deut", "Dt", "Deu", "De"}},
      {"Joshua", {}, {"Josh", "Jos"}},
      {"Judges", {}, {"Judg", "Jdg", "Jgs", "Jg"}},
      {"Ruth", {}, {"Ruth", "Rut", "Ru"}},
      {"1 Samuel", {}, {"1Sam", "1Sm", "1Sa", "1S"}},
      {"2 Samuel", {}, {"2Sam", "2Sm", "2Sa", "2S"}},
      {"1 Kings", {}, {"1Kgs", "1Kg", "1Ki", "1Kin", "1K"}},
      {"2 Kings", {}, {"2Kgs", "2Kg", "2Ki", "2Kin", "2K"}},
      {"1 Chronicles", {}, {"1Chr", "1Chron", "1Ch"}},
      {"2 Chronicles", {}, {"2Chr", "2Chron", "2Ch"}},
      {"Ezra", {}, {"Ezra", "Ezr"}},
      {"Nehemiah", {}, {"Neh", "Ne"}},
      {"Esther", {}, {"Esth", "Est", "Es"}},
      {"Job", {}, {"Job", "Jb"}},
      {"Psalms", {}, {"Ps", "Pss", "Psa", "Psm", "Pslm"}},
      {"Proverbs", {}, {"Prov", "Prv", "Pro", "Pr"}},
      {"Ecclesiastes", {}, {"Eccl", "Eccles", "Ecc", "Ec", "Qoh"}},
      {"Song of Solomon", {}, {"Song", "Sng", "Sg", "SoS", "Cant"}},
      {"Isaiah", {}, {"Isa", "Is"}},
      {"Jeremiah", {}, {"Jer", "Je"}},
      {"Lamentations", {}, {"Lam", "La"}},
      {"Ezekiel", {}, {"Ezek", "Ezk", "Eze"}},
      {"Daniel", {}, {"Dan", "Dn", "Da"}},
      {"Hosea", {}, {"Hos", "Ho"}},
      {"Joel", {}, {"Joel", "Jol", "Jl"}},
      {"Amos", {}, {"Amos", "Amo", "Am"}},
      {"Obadiah", {}, {"Obad", "Oba", "Ob"}},
      {"Jonah", {}, {"Jonah", "Jon", "Jnh"}},
      {"Micah", {}, {"Mic", "Mi"}},
      {"Nahum", {}, {"Nah", "Nam", "Na"}},
      {"Habakkuk", {}, {"Hab", "Hb"}},
      {"Zephaniah", {}, {"Zeph", "Zep"}},
      {"Haggai", {}, {"Hag", "Hg"}},
      {"Zechariah", {}, {"Zech", "Zec"}},
      {"Malachi", {}, {"Mal", "Ml"}},
      // New Testament.
      {"Matthew", {}, {"Matt", "Mat", "Mt"}},
      {"Mark", {}, {"Mark", "Mrk", "Mk", "Mr"}},
      {"Luke", {}, {"Luke", "Luk", "Lk", "Lu"}},
      {"John", {}, {"John", "Joh", "Jhn", "Jn"}},
      {"Acts", {}, {"Acts", "Act", "Ac"}},
      {"Romans", {}, {"Rom", "Ro", "Rm"}},
      {"1 Corinthians", {}, {"1Cor", "1Co"}},
      {"2 Corinthians", {}, {"2Cor", "2Co"}},
      {"Galatians", {}, {"Gal", "Ga"}},
      {"Ephesians", {}, {"Eph", "Ephes"}},
      {"Philippians", {}, {"Phil", "Php"}},
      {"Colossians", {}, {"Col"}},
      {"1 Thessalonians", {}, {"1Thess", "1Thes", "1Th"}},
      {"2 Thessalonians", {}, {"2Thess", "2Thes", "2Th"}},
      {"1 Timothy", {}, {"1Tim", "1Tm", "1Ti"}},
      {"2 Timothy", {}, {"2Tim", "2Tm", "2Ti"}},
      {"Titus", {}, {"Titus", "Tit", "Ti"}},
      {"Philemon", {}, {"Phlm", "Philem", "Phm"}},
      {"Hebrews", {}, {"Heb"}},
      {"James", {}, {"Jas", "Jam", "Jm"}},
      {"1 Peter", {}, {"1Pet", "1Pt", "1Pe", "1P"}},
      {"2 Peter", {}, {"2Pet", "2Pt", "2Pe", "2P"}},
      {"1 John", {}, {"1John", "1Jhn", "1Jn", "1Jo", "1J"}},
      {"2 John", {}, {"2John", "2Jhn", "2Jn", "2Jo", "2J"}},
      {"3 John", {}, {"3John", "3Jhn", "3Jn", "3Jo", "3J"}},
      {"Jude", {}, {"Jude"}},
      {"Revelation", {}, {"Rev", "Rv", "Re"}},
      // Deuterocanon and apocrypha.
      {"Tobit", {}, {"Tob", "Tb"}},
      {"Judith", {}, {"Jdt", "Jth"}},
      {"Additions to Esther", {"Rest of Esther"}, {"AddEsth", "AddEst", "AEst"}},
      {"Esther (Greek)", {"Greek Esther"}, {"GkEsth", "EstGr", "Esg"}},
      {"Wisdom of Solomon", {}, {"Wis", "Wisd", "Ws"}},
      {"Sirach", {}, {"Sir"}},
      {"Baruch", {}, {"Bar"}},
      {"Letter of Jeremiah", {"Epistle of Jeremy"}, {"EpJer", "LetJer", "LJe"}},
      {"Additions to Daniel", {"Greek Daniel"}, {"ADan"}},
      {"Prayer of Azariah", {"Azariah"}, {"PrAzar", "Aza"}},
      {"Susanna", {}, {"Sus"}},
      {"Bel and the Dragon", {}, {"Bel"}},
      {"1 Maccabees", {}, {"1Macc", "1Mac", "1Mc", "1Ma"}},
      {"2 Maccabees", {}, {"2Macc", "2Mac", "2Mc", "2Ma"}},
      {"3 Maccabees", {}, {"3Macc", "3Mac", "3Mc", "3Ma"}},
      {"4 Maccabees", {}, {"4Macc", "4Mac", "4Mc", "4Ma"}},
      {"1 Esdras", {}, {"1Esd", "1Es"}},
      {"2 Esdras", {}, {"2Esd", "2Es"}},
      {"Prayer of Manasseh", {"Manasseh"}, {"PrMan", "Man"}},
      {"Psalm 151", {"Additional Psalm"}, {"AddPs"}},
  };
  return kTable;
}

// Changes ASCII letters only, whatever the locale; other bytes, including those of accented
// letters, pass through and must match exactly.
char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

// The sizes are compared first, which keeps std::equal from running past the end of b. It also
// means that a prefix is no match: "Gene" does not find "Gen".
bool EqualIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                            [](char x, char y) { return Upper(x) == Upper(y); });
}

// The form abbreviations are compared in: a space after a leading number
// dropped, so that "1 KGS" and "1KGS" are one form.
std::string_view WithoutNumberSpace(std::string_view book_part, std::string* storage) {
  // Only one digit followed by one space counts, with something after it: "1 K" becomes "1K",
  // while "1 " and "12 K" stay as they are.
  const bool numbered =
      book_part.size() > 2 && book_part[0] >= '0' && book_part[0] <= '9' && book_part[1] == ' ';
  // Here the result views the caller's text; otherwise it views storage. Both must therefore
  // outlive the returned view.
  if (!numbered) return book_part;
  // Appended piece by piece: GCC 12 reports a false -Wrestrict overlap for
  // the copy inside operator+ of two temporaries and inside assign.
  storage->clear();
  storage->push_back(book_part[0]);
  storage->append(book_part.substr(2));
  return *storage;
}

}  // namespace

std::span<const AbbreviatedBook> BookAbbreviationTable() {
  return Table();
}

// Returns a pointer into the static table, which the caller must not free, or null when no
// abbreviation equals the whole text.
const AbbreviatedBook* FindAbbreviation(std::string_view book_part) {
  // Declared here because typed may point into it for the rest of the function.
  std::string storage;
  const std::string_view typed = WithoutNumberSpace(book_part, &storage);
  if (typed.empty()) return nullptr;
  // Rows are tried in table order and the first match wins, so a form listed under two books would
  // always give the earlier one.
  for (const AbbreviatedBook& book : Table()) {
    for (std::string_view abbreviation : book.abbreviations) {
      if (EqualIgnoringCase(typed, abbreviation)) return &book;
    }
  }
  return nullptr;
}

// Returns the book's number in this translation, counted from 1, so that 0 can mean that the
// translation does not have it.
int FindBookByName(const TRANSLATION& tr, const AbbreviatedBook& book) {
  // A negative count is treated as no books, and a count above kMaxBooks is cut to it, so a bad
  // sNumBooks cannot push the index past that limit.
  const int books = std::clamp<int>(tr.sNumBooks, 0, kMaxBooks);
  for (int b = 0; b < books; ++b) {
    // strnlen stops at the size of the field, so a long name that fills it with no terminating NUL
    // is still read correctly.
    const std::string_view long_name(tr.Bk[b].szLongName,
                                     strnlen(tr.Bk[b].szLongName, sizeof tr.Bk[b].szLongName));
    // The translation's books form the outer loop, so its first book that fits either the main
    // name or one of the others is taken; the main name has no priority over a book that comes
    // earlier.
    if (EqualIgnoringCase(long_name, book.name)) return b + 1;
    for (std::string_view other : book.other_names) {
      if (EqualIgnoringCase(long_name, other)) return b + 1;
    }
  }
  return 0;
}

// Works in two steps, so that the number follows the translation's own book order. "1 KGS" is
// reduced to "1KGS", which finds the row "1 Kings"; if that is the 11th long name in tr, the
// result is 11. A 0 means either that the abbreviation is unknown or that the translation lacks
// the book.
int MatchAbbreviation(const TRANSLATION& tr, std::string_view book_part) {
  const AbbreviatedBook* book = FindAbbreviation(book_part);
  return book == nullptr ? 0 : FindBookByName(tr, *book);
}

}  // namespace qv
