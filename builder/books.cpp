/*
 * Holds the fixed list of books and answers two questions from it: which entry has a given id, and
 * what the whole list is. Both answers refer to the one table, which is built on first use and not
 * changed afterwards, so nothing is copied. The choice of book names for a translation keeps such
 * pointers while it works and tries an entry's names in the order they are listed here.
 */
#include "builder/books.h"

namespace qv::build {
namespace {

// A static inside a function is built at the first call, so code that runs during the start-up of
// other files can already use the table. The result is const because pointers and spans into it
// are handed out; adding or moving entries at run time would leave them dangling.
const std::vector<BookInfo>& Table() {
  // The fields go by position: id, long name, short names, testament. The order of the rows is the
  // order callers see, and the order of the short names is a preference, so changing either can
  // change the names a translation gets. "Additions to Esther" fills the 19 characters of a long
  // name exactly. Its id "AddEsth" has seven characters, one too many for a short name, which is
  // why its list starts with "AddEst". Numbered books are written without a space, as in "1Sam";
  // the name chooser puts it in.
  static const std::vector<BookInfo> kTable{
      {"Gen", "Genesis", {"Gen", "Ge", "Gn"}, 'O'},
      {"Exod", "Exodus", {"Exod", "Exo", "Ex"}, 'O'},
      {"Lev", "Leviticus", {"Lev", "Le", "Lv"}, 'O'},
      {"Num", "Numbers", {"Num", "Nu", "Nm"}, 'O'},
      {"Deut", "Deuteronomy", {"Deut", "Deu", "Dt"}, 'O'},
      {"Josh", "Joshua", {"Josh", "Jos"}, 'O'},
      {"Judg", "Judges", {"Judg", "Jdg", "Jg"}, 'O'},
      {"Ruth", "Ruth", {"Ruth", "Ru"}, 'O'},
      {"1Sam", "1 Samuel", {"1Sam", "1Sa", "1S"}, 'O'},
      {"2Sam", "2 Samuel", {"2Sam", "2Sa", "2S"}, 'O'},
      {"1Kgs", "1 Kings", {"1Kgs", "1Ki", "1K"}, 'O'},
      {"2Kgs", "2 Kings", {"2Kgs", "2Ki", "2K"}, 'O'},
      {"1Chr", "1 Chronicles", {"1Chr", "1Ch"}, 'O'},
      {"2Chr", "2 Chronicles", {"2Chr", "2Ch"}, 'O'},
      {"Ezra", "Ezra", {"Ezra", "Ezr"}, 'O'},
      {"Neh", "Nehemiah", {"Neh", "Ne"}, 'O'},
      {"Esth", "Esther", {"Esth", "Est", "Es"}, 'O'},
      {"Job", "Job", {"Job", "Jb"}, 'O'},
      {"Ps", "Psalms", {"Ps", "Psa", "Psalm"}, 'O'},
      {"Prov", "Proverbs", {"Prov", "Pro", "Pr"}, 'O'},
      {"Eccl", "Ecclesiastes", {"Eccl", "Ecc", "Qoh"}, 'O'},
      {"Song", "Song of Solomon", {"Song", "SoS", "Sg"}, 'O'},
      {"Isa", "Isaiah", {"Isa", "Is"}, 'O'},
      {"Jer", "Jeremiah", {"Jer", "Je"}, 'O'},
      {"Lam", "Lamentations", {"Lam", "La"}, 'O'},
      {"Ezek", "Ezekiel", {"Ezek", "Eze", "Ezk"}, 'O'},
      {"Dan", "Daniel", {"Dan", "Da", "Dn"}, 'O'},
      {"Hos", "Hosea", {"Hos", "Ho"}, 'O'},
      {"Joel", "Joel", {"Joel", "Jl"}, 'O'},
      {"Amos", "Amos", {"Amos", "Am"}, 'O'},
      {"Obad", "Obadiah", {"Obad", "Oba", "Ob"}, 'O'},
      {"Jonah", "Jonah", {"Jonah", "Jon"}, 'O'},
      {"Mic", "Micah", {"Mic", "Mi"}, 'O'},
      {"Nah", "Nahum", {"Nah", "Na"}, 'O'},
      {"Hab", "Habakkuk", {"Hab", "Hb"}, 'O'},
      {"Zeph", "Zephaniah", {"Zeph", "Zep"}, 'O'},
      {"Hag", "Haggai", {"Hag", "Hg"}, 'O'},
      {"Zech", "Zechariah", {"Zech", "Zec"}, 'O'},
      {"Mal", "Malachi", {"Mal", "Ml"}, 'O'},
      {"Matt", "Matthew", {"Matt", "Mat", "Mt"}, 'N'},
      {"Mark", "Mark", {"Mark", "Mar", "Mk"}, 'N'},
      {"Luke", "Luke", {"Luke", "Luk", "Lk"}, 'N'},
      {"John", "John", {"John", "Joh", "Jn"}, 'N'},
      {"Acts", "Acts", {"Acts", "Act", "Ac"}, 'N'},
      {"Rom", "Romans", {"Rom", "Ro", "Rm"}, 'N'},
      {"1Cor", "1 Corinthians", {"1Cor", "1Co"}, 'N'},
      {"2Cor", "2 Corinthians", {"2Cor", "2Co"}, 'N'},
      {"Gal", "Galatians", {"Gal", "Ga"}, 'N'},
      {"Eph", "Ephesians", {"Eph", "Ep"}, 'N'},
      {"Phil", "Philippians", {"Phil", "Php"}, 'N'},
      {"Col", "Colossians", {"Col"}, 'N'},
      {"1Thess", "1 Thessalonians", {"1Thess", "1Th"}, 'N'},
      {"2Thess", "2 Thessalonians", {"2Thess", "2Th"}, 'N'},
      {"1Tim", "1 Timothy", {"1Tim", "1Ti"}, 'N'},
      {"2Tim", "2 Timothy", {"2Tim", "2Ti"}, 'N'},
      {"Titus", "Titus", {"Titus", "Tit"}, 'N'},
      {"Phlm", "Philemon", {"Phlm", "Phm"}, 'N'},
      {"Heb", "Hebrews", {"Heb"}, 'N'},
      {"Jas", "James", {"Jas", "Jam", "Jm"}, 'N'},
      {"1Pet", "1 Peter", {"1Pet", "1Pe"}, 'N'},
      {"2Pet", "2 Peter", {"2Pet", "2Pe"}, 'N'},
      {"1John", "1 John", {"1John", "1Jn", "1Jo"}, 'N'},
      {"2John", "2 John", {"2John", "2Jn", "2Jo"}, 'N'},
      {"3John", "3 John", {"3John", "3Jn", "3Jo"}, 'N'},
      {"Jude", "Jude", {"Jude", "Jud"}, 'N'},
      {"Rev", "Revelation", {"Rev", "Re", "Rv"}, 'N'},
      {"Tob", "Tobit", {"Tob", "Tb"}, 'A'},
      {"Jdt", "Judith", {"Jdt", "Jth"}, 'A'},
      {"AddEsth", "Additions to Esther", {"AddEst", "AEst"}, 'A'},
      {"EsthGr", "Esther (Greek)", {"EsthGr", "EstGr", "GkEst"}, 'A'},
      {"Wis", "Wisdom of Solomon", {"Wis", "Ws"}, 'A'},
      {"Sir", "Sirach", {"Sir", "Ecclus"}, 'A'},
      {"Bar", "Baruch", {"Bar"}, 'A'},
      {"EpJer", "Letter of Jeremiah", {"EpJer", "LJe"}, 'A'},
      {"AddDan", "Additions to Daniel", {"AddDan", "ADan"}, 'A'},
      {"PrAzar", "Prayer of Azariah", {"PrAzar", "Aza"}, 'A'},
      {"Sus", "Susanna", {"Sus"}, 'A'},
      {"Bel", "Bel and the Dragon", {"Bel"}, 'A'},
      {"1Macc", "1 Maccabees", {"1Macc", "1Ma"}, 'A'},
      {"2Macc", "2 Maccabees", {"2Macc", "2Ma"}, 'A'},
      {"3Macc", "3 Maccabees", {"3Macc", "3Ma"}, 'A'},
      {"4Macc", "4 Maccabees", {"4Macc", "4Ma"}, 'A'},
      {"1Esd", "1 Esdras", {"1Esd", "1Es"}, 'A'},
      {"2Esd", "2 Esdras", {"2Esd", "2Es"}, 'A'},
      {"PrMan", "Prayer of Manasseh", {"PrMan", "Man"}, 'A'},
      {"AddPs", "Psalm 151", {"AddPs", "Ps151"}, 'A'},
  };
  return kTable;
}

}  // namespace

// Goes through the rows from the top and compares ids only, so "AddEsth" is found but its short
// name "AddEst" is not, nor is "gen". Ids are unique in the table, so the first match is the only
// one.
const BookInfo* FindBook(std::string_view osis) {
  for (const BookInfo& book : Table()) {
    if (book.osis == osis) return &book;
  }
  // An unknown or empty id ends here, and the caller must test for it; the name chooser refuses
  // the book.
  return nullptr;
}

std::span<const BookInfo> AllBooks() {
  // The vector converts to a span over its own storage, which stays valid because the table is
  // static.
  return Table();
}

}  // namespace qv::build
