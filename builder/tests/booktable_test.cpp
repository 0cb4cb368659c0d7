// The book table: names chosen for real canons pass the reader's reference
// rules, and a table that breaks them is refused with the book named.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/books.h"
#include "builder/booktable.h"

namespace qv::build {
namespace {

// Turns a braced list of literals into strings, so that short canons can be written inline.
std::vector<std::string> Ids(std::initializer_list<const char*> ids) {
  return std::vector<std::string>(ids.begin(), ids.end());
}

// Filters the table by testament and keeps its order, giving the base list into which the wider
// canons insert their books.
std::vector<std::string> Protestant66() {
  std::vector<std::string> out;
  for (const BookInfo& b : AllBooks()) {
    if (b.testament != 'A') out.push_back(b.osis);
  }
  return out;
}

// The order of the SWORD World English Bible with Deuterocanon (NRSVA).
std::vector<std::string> WebOrder() {
  std::vector<std::string> out = Protestant66();
  // One past Malachi is the insertion point, which puts the additional books between the
  // testaments. Malachi must be in the list, since the search result is used unchecked.
  const auto mal = std::find(out.begin(), out.end(), "Mal") + 1;
  out.insert(mal, {"Tob", "Jdt", "EsthGr", "Wis", "Sir", "Bar", "1Macc", "2Macc", "1Esd", "PrMan",
                   "AddPs", "3Macc", "2Esd", "4Macc"});
  return out;
}

// A KJV-with-Apocrypha order, with the additions as separate books.
std::vector<std::string> KjvaOrder() {
  std::vector<std::string> out = Protestant66();
  const auto mal = std::find(out.begin(), out.end(), "Mal") + 1;
  out.insert(mal, {"1Esd", "2Esd", "Tob", "Jdt", "AddEsth", "Wis", "Sir", "Bar", "EpJer", "PrAzar",
                   "Sus", "Bel", "PrMan", "1Macc", "2Macc", "AddDan"});
  return out;
}

// For each canon, names are chosen, the table is checked, and then every chosen name is typed back
// and must resolve to its own book. The small canons matter because the names are chosen for the
// books given, not for a fixed set.
TEST(BookTableTest, ChosenNamesFindTheirBooks) {
  const struct {
    const char* name;
    std::vector<std::string> order;
  } canons[] = {{"66 books", Protestant66()},
                {"World English Bible order", WebOrder()},
                {"KJV with Apocrypha order", KjvaOrder()},
                {"a single book", Ids({"Phlm"})},
                {"New Testament only", Ids({"Matt", "Mark", "Luke", "John", "Phil", "Phlm"})}};
  for (const auto& canon : canons) {
    SCOPED_TRACE(canon.name);
    std::vector<BookEntry> books;
    const Status s = ChooseBookNames(canon.order, &books);
    ASSERT_TRUE(s.ok()) << s.message();
    // The loop below indexes canon.order with positions from books, so the sizes must agree first.
    ASSERT_EQ(books.size(), canon.order.size());
    EXPECT_TRUE(CheckBookTable(books).ok()) << CheckBookTable(books).message();
    for (size_t b = 0; b < books.size(); ++b) {
      SCOPED_TRACE(books[b].names.long_name);
      EXPECT_EQ(books[b].osis, canon.order[b]);
      EXPECT_LE(books[b].names.long_name.size(), 19u);
      EXPECT_LE(books[b].names.short_name.size(), 6u);
      // ResolveTypedBook numbers books from one, so the book at index 0 must come back as 1.
      EXPECT_EQ(ResolveTypedBook(books, books[b].names.long_name), static_cast<int>(b) + 1);
      EXPECT_EQ(ResolveTypedBook(books, books[b].names.short_name), static_cast<int>(b) + 1);
    }
    for (const QuickReference& q : kQuickReferences) {
      for (size_t b = 0; b < books.size(); ++b) {
        // A quick reference is tested only where the canon contains its book; the Philemon-only
        // canon skips those for other books.
        if (books[b].osis == q.osis) {
          EXPECT_EQ(ResolveTypedBook(books, q.typed), static_cast<int>(b) + 1) << q.typed;
        }
      }
    }
  }
}

TEST(BookTableTest, TypicalNamesOfThe66) {
  std::vector<BookEntry> books;
  ASSERT_TRUE(ChooseBookNames(Protestant66(), &books).ok());
  // Returns "?" for an id that is not in the table, so a missing book shows up as a failed
  // comparison.
  const auto short_of = [&](const std::string& osis) {
    for (const BookEntry& b : books) {
      if (b.osis == osis) return b.names.short_name;
    }
    return std::string("?");
  };
  EXPECT_EQ(short_of("Gen"), "Gen");
  EXPECT_EQ(short_of("1Sam"), "1 Sam");  // numbered books need the space
  EXPECT_EQ(short_of("Song"), "Song");
  EXPECT_EQ(short_of("Matt"), "Matt");
  EXPECT_NE(short_of("Phil"), "Phil");  // it would take Philemon
  // Typed as users type them, with roman numerals and without the space.
  EXPECT_EQ(books[ResolveTypedBook(books, "II Kings 3") - 1].osis, "2Kgs");
  // The resolved number counts from one, hence the minus one before indexing. The chapter and
  // verse after the name must not disturb the match.
  EXPECT_EQ(books[ResolveTypedBook(books, "1sam 2:3") - 1].osis, "1Sam");
  EXPECT_EQ(books[ResolveTypedBook(books, "philemon") - 1].osis, "Phlm");
  EXPECT_EQ(books[ResolveTypedBook(books, "Isa 53") - 1].osis, "Isa");
}

TEST(BookTableTest, BadTablesAreRefusedNamingTheBook) {
  // Every entry gets testament N, even Genesis, since the cases here turn on names and on the
  // number of books.
  const auto entry = [](const char* osis, const char* long_name, const char* short_name) {
    return BookEntry{osis, EncodedBook{long_name, short_name, 'N'}};
  };
  // Each table breaks one rule, and message is a fragment the error must contain. In the first,
  // "Phil" also begins "Philemon", so the earlier book would capture the later one. In the third,
  // "Jas" does not begin "James". In the fourth, the typed "Gen" also begins "Gentiles", which
  // stands before Genesis.
  const struct {
    const char* name;
    std::vector<BookEntry> books;
    const char* message;
  } cases[] = {
      {"a short name shadowing a later book",
       {entry("Phil", "Philippians", "Phil"), entry("Phlm", "Philemon", "Phm")},
       "\"Philemon\""},
      {"a numbered short name without the space",
       {entry("1Sam", "1 Samuel", "1Sam")},
       "\"1 Samuel\""},
      {"a short name that is not a prefix of the long name",
       {entry("Jas", "James", "Jas")},
       "\"James\""},
      {"a quick reference taken by an earlier book",
       {entry("Gal", "Gentiles", "Gent"), entry("Gen", "Genesis", "Gene")},
       "quick reference \"Gen\""},
      {"a long name too long", {entry("Gen", "The First Book of Moses", "Gen")}, "does not fit"},
      {"no books", {}, "1 to 100 books"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Status s = CheckBookTable(c.books);
    // The message is examined only after the table is known to be refused.
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.message().find(c.message), std::string::npos) << s.message();
  }
}

// One known id comes before the unknown one, so the error must name the id at fault and not just
// the first in the list.
TEST(BookTableTest, UnknownBookIsRefused) {
  std::vector<BookEntry> books;
  const Status s = ChooseBookNames(Ids({"Gen", "Hezek"}), &books);
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.message().find("\"Hezek\""), std::string::npos) << s.message();
}

}  // namespace
}  // namespace qv::build
