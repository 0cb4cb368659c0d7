#include "builder/booktable.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "builder/books.h"
#include "textstore/records.h"
#include "textstore/textstore.h"

namespace qv::build {
namespace {

constexpr size_t kShortMax = sizeof(BOOK_TABLE::szShortName) - 1;
constexpr size_t kLongMax = sizeof(BOOK_TABLE::szLongName) - 1;

// Long names for books whose usual name, typed, would find an earlier book
// of the same translation ("Esther (Greek)" reads as Esther, "Psalm 151" as
// Psalms, two "Additions to ..." or "Prayer of ..." books as the first).
struct Alternative {
  const char* osis;
  const char* long_name;
};
constexpr Alternative kAlternativeLongNames[] = {
    {"EsthGr", "Greek Esther"},    {"AddPs", "Additional Psalm"}, {"AddEsth", "Rest of Esther"},
    {"AddDan", "Greek Daniel"},    {"PrAzar", "Azariah"},         {"PrMan", "Manasseh"},
    {"EpJer", "Epistle of Jeremy"}};

char Upper(char c) {
  return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
}

std::string UpperCased(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = Upper(c);
  return out;
}

// The book part of a typed text, as the reader's matcher sees it.
std::string Typed(std::string_view text) {
  return SplitReference(text).book;
}

// The matcher's test of one short name against a typed book part.
bool Agrees(std::string_view short_name, std::string_view book_part) {
  const std::string name = UpperCased(short_name);
  const size_t n = std::min(name.size(), book_part.size());
  return book_part.substr(0, n) == std::string_view(name).substr(0, n);
}

// The position where two texts first differ, or the shorter length.
size_t FirstDifference(std::string_view a, std::string_view b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
  return i;
}

// Whether some short name of book a (a prefix of its typed long name, at
// most six characters) can leave book b's typed long name alone.
bool Separable(const std::string& typed_a, const std::string& typed_b) {
  const size_t limit = std::min({kShortMax, typed_a.size(), typed_b.size()});
  return FirstDifference(typed_a, typed_b) < limit;
}

// "1Sam" as a short name the matcher can find: a space after the leading
// digit, as the matcher puts one into what is typed (and as "4 Maccabees"
// is written).
std::string SpacedAbbreviation(std::string_view abbreviation) {
  std::string s(abbreviation);
  if (s.size() > 1 && s[0] >= '1' && s[0] <= '9' && s[1] != ' ') s.insert(1, 1, ' ');
  return s;
}

bool IsLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

std::vector<std::string> ShortCandidates(const BookInfo& info, const std::string& long_name) {
  std::vector<std::string> out;
  for (const std::string& a : info.abbreviations) out.push_back(SpacedAbbreviation(a));
  // Prefixes of the long name as far as the matcher reads it (up to the space
  // after its first word; "1 Samuel" keeps its number's space).
  size_t end = long_name.size();
  bool letter = false;
  for (size_t i = 0; i < long_name.size(); ++i) {
    const char c = long_name[i];
    if (letter && (c == ' ' || (c >= '0' && c <= '9'))) {
      end = i;
      break;
    }
    if (IsLetter(c)) letter = true;
  }
  // At least three letters ("4 Mac", not "4 M"), unless the word is shorter.
  constexpr size_t kMinLetters = 3;
  size_t letters = 0;
  for (size_t n = 1; n <= std::min(end, kShortMax); ++n) {
    letters += IsLetter(long_name[n - 1]);
    if (long_name[n - 1] == ' ' || (letters < kMinLetters && n < end)) continue;
    out.push_back(long_name.substr(0, n));
  }
  return out;
}

std::unique_ptr<TRANSLATION> TableRecord(const std::vector<BookEntry>& books) {
  auto tr = std::make_unique<TRANSLATION>();
  std::memset(tr.get(), 0, sizeof *tr);
  tr->sNumBooks = static_cast<SHORT>(std::min<size_t>(books.size(), kMaxBooks));
  for (size_t b = 0; b < books.size() && b < static_cast<size_t>(kMaxBooks); ++b) {
    const EncodedBook& n = books[b].names;
    std::strncpy(tr->Bk[b].szLongName, n.long_name.c_str(), kLongMax);
    std::strncpy(tr->Bk[b].szShortName, n.short_name.c_str(), kShortMax);
  }
  return tr;
}

Status Refuse(std::string message) {
  return Status::Error(StatusCode::kBadValue, std::move(message));
}

}  // namespace

int ResolveTypedBook(const std::vector<BookEntry>& books, const std::string& typed) {
  return MatchBook(*TableRecord(books), Typed(typed));
}

Status ChooseBookNames(const std::vector<std::string>& osis_in_order, std::vector<BookEntry>* out) {
  std::vector<const BookInfo*> infos;
  for (const std::string& osis : osis_in_order) {
    const BookInfo* info = FindBook(osis);
    if (info == nullptr) return Refuse("book \"" + osis + "\" is not in the book list");
    infos.push_back(info);
  }

  // Long names first: each must be told apart from every earlier one within
  // the six characters a short name has.
  std::vector<BookEntry> books(infos.size());
  std::vector<std::string> typed_long(infos.size());
  for (size_t b = 0; b < infos.size(); ++b) {
    std::vector<std::string> options = {infos[b]->long_name};
    for (const Alternative& alt : kAlternativeLongNames) {
      if (infos[b]->osis == alt.osis) options.push_back(alt.long_name);
    }
    bool chosen = false;
    for (const std::string& option : options) {
      const std::string typed = Typed(option);
      bool clear = option.size() <= kLongMax && !typed.empty();
      for (size_t a = 0; clear && a < b; ++a) clear = Separable(typed_long[a], typed);
      if (clear) {
        books[b] = BookEntry{infos[b]->osis, EncodedBook{option, "", infos[b]->testament}};
        typed_long[b] = typed;
        chosen = true;
        break;
      }
    }
    if (!chosen) {
      return Refuse("book \"" + infos[b]->long_name + "\" (" + infos[b]->osis +
                    ") cannot be told apart from an earlier book by the reference rules");
    }
  }

  // Short names in order: one must find its own book by itself and by the
  // long name, must not be found first by an earlier short name, must not
  // capture any later book's long name, and must leave the quick references
  // to their books.
  for (size_t b = 0; b < books.size(); ++b) {
    bool chosen = false;
    for (const std::string& s : ShortCandidates(*infos[b], books[b].names.long_name)) {
      if (s.size() > kShortMax) continue;
      const std::string typed_self = Typed(s);
      bool ok = Agrees(s, typed_self) && Agrees(s, typed_long[b]);
      for (size_t a = 0; ok && a < b; ++a) ok = !Agrees(books[a].names.short_name, typed_self);
      for (size_t j = b + 1; ok && j < books.size(); ++j) ok = !Agrees(s, typed_long[j]);
      for (const QuickReference& q : kQuickReferences) {
        if (!ok) break;
        for (size_t j = b; j < books.size(); ++j) {
          if (books[j].osis != q.osis) continue;
          ok = (j == b) == Agrees(s, Typed(q.typed));
        }
      }
      if (ok) {
        books[b].names.short_name = s;
        chosen = true;
        break;
      }
    }
    if (!chosen) {
      return Refuse("no short name of at most 6 characters finds book \"" +
                    books[b].names.long_name + "\" (" + books[b].osis + ") by the reference rules");
    }
  }
  *out = std::move(books);
  return Status::Ok();
}

Status CheckBookTable(const std::vector<BookEntry>& books) {
  if (books.empty() || books.size() > static_cast<size_t>(kMaxBooks)) {
    return Refuse("a book table has 1 to 100 books, this one " + std::to_string(books.size()));
  }
  const auto tr = TableRecord(books);
  for (size_t b = 0; b < books.size(); ++b) {
    const EncodedBook& n = books[b].names;
    if (n.long_name.empty() || n.long_name.size() > kLongMax || n.short_name.empty() ||
        n.short_name.size() > kShortMax) {
      return Refuse("book \"" + n.long_name + "\" / \"" + n.short_name +
                    "\" does not fit the book table (long name 1 to 19, short name 1 to 6 "
                    "characters)");
    }
    for (const std::string* typed : {&n.long_name, &n.short_name}) {
      const int found = MatchBook(*tr, Typed(*typed));
      if (found != static_cast<int>(b) + 1) {
        return Refuse(
            "book table refused: \"" + *typed + "\" typed as a reference finds " +
            (found == 0 ? std::string("no book") : "\"" + books[found - 1].names.long_name + "\"") +
            ", not \"" + n.long_name + "\"");
      }
    }
  }
  for (const QuickReference& q : kQuickReferences) {
    for (size_t b = 0; b < books.size(); ++b) {
      if (books[b].osis != q.osis) continue;
      const int found = MatchBook(*tr, Typed(q.typed));
      if (found != static_cast<int>(b) + 1) {
        return Refuse(std::string("book table refused: the quick reference \"") + q.typed +
                      "\" does not find \"" + books[b].names.long_name + "\"");
      }
    }
  }
  return Status::Ok();
}

}  // namespace qv::build
