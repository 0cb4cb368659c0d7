// The book table: the limits the data files put on names, and coverage of
// every book the SWORD versifications of the supported modules can yield.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "builder/books.h"

#ifdef QV_HAVE_SWORD
#include <swmgr.h>
#include <swmodule.h>
#include <versekey.h>
#endif

namespace qv::build {
namespace {

// Collects ids and first abbreviations in sets, where a failed insert reveals a duplicate across
// the table.
TEST(BooksTest, EveryEntryFitsTheDataFileLimits) {
  std::set<std::string> ids;
  std::set<std::string> first_abbreviations;
  int counts[3] = {0, 0, 0};
  for (const BookInfo& book : AllBooks()) {
    SCOPED_TRACE(book.osis);
    EXPECT_TRUE(ids.insert(book.osis).second) << "duplicate OSIS id";
    EXPECT_FALSE(book.long_name.empty());
    EXPECT_LE(book.long_name.size(), kMaxLongNameLength) << book.long_name;
    // An assertion rather than an expectation, because front() on an empty list below would be
    // undefined.
    ASSERT_FALSE(book.abbreviations.empty());
    EXPECT_TRUE(first_abbreviations.insert(book.abbreviations.front()).second)
        << "first abbreviation " << book.abbreviations.front() << " shared with another book";
    for (const std::string& a : book.abbreviations) {
      EXPECT_FALSE(a.empty());
      EXPECT_LE(a.size(), kMaxAbbreviationLength) << a;
      EXPECT_EQ(a.find(' '), std::string::npos) << a;
    }
    // The counting line below treats whatever is neither O nor N as A, so other letters must be
    // stopped here.
    ASSERT_TRUE(book.testament == 'O' || book.testament == 'N' || book.testament == 'A');
    ++counts[book.testament == 'O' ? 0 : book.testament == 'N' ? 1 : 2];
    // Compares addresses: the lookup must return the table entry itself, not an equal copy. The
    // TSV reader's order check depends on this.
    EXPECT_EQ(FindBook(book.osis), &book);
  }
  EXPECT_EQ(counts[0], 39);
  EXPECT_EQ(counts[1], 27);
}

TEST(BooksTest, FindBookIsExact) {
  ASSERT_NE(FindBook("1Kgs"), nullptr);
  EXPECT_EQ(FindBook("1Kgs")->long_name, "1 Kings");
  EXPECT_EQ(FindBook("1Kgs")->testament, 'O');
  EXPECT_EQ(FindBook("Tob")->testament, 'A');
  EXPECT_EQ(FindBook("Rev")->testament, 'N');
  // Near misses: wrong case, the long name, a trailing space, a shortened id and a plural. None
  // may be trimmed, folded or completed into a match.
  for (const char* id : {"", "gen", "Genesis", "Gen ", "1Kg", "Psalms"}) {
    SCOPED_TRACE(id);
    EXPECT_EQ(FindBook(id), nullptr);
  }
}

#ifdef QV_HAVE_SWORD
// Every book of a versification is in the table; the books of the
// protocanon carry the testament libsword gives them.
void ExpectVersificationCovered(const std::string& versification) {
  SCOPED_TRACE(versification);
  sword::VerseKey key;
  key.setVersificationSystem(versification.c_str());
  // Reads the name back, so that a name libsword did not take cannot leave the loops checking some
  // other versification.
  ASSERT_EQ(std::string(key.getVersificationSystem()), versification);
  int books = 0;
  for (int testament = 1; testament <= 2; ++testament) {
    // The testament is set first because getBookMax counts the books of the current testament.
    key.setTestament(static_cast<char>(testament));
    for (int b = 1; b <= key.getBookMax(); ++b) {
      key.setBook(static_cast<char>(b));
      const std::string id = key.getOSISBookName();
      const BookInfo* book = FindBook(id);
      ASSERT_NE(book, nullptr) << id;
      if (book->testament != 'A') {
        EXPECT_EQ(book->testament, testament == 1 ? 'O' : 'N') << id;
      }
      ++books;
    }
  }
  // 39 and 27 books make 66; this also fails if the loops visited too little.
  EXPECT_GE(books, 66);
}

TEST(BooksTest, CoversTheModulesVersifications) {
  for (const char* v : {"KJV", "KJVA", "NRSVA"}) ExpectVersificationCovered(v);
  // And whatever the installed modules declare, should that ever change.
  sword::SWMgr manager;
  for (const char* name : {"engKJV2006eb", "engWEB2015eb"}) {
    const sword::SWModule* module = manager.getModule(name);
    // A module that is not installed is skipped, so the test does not depend on the machine.
    if (module == nullptr) continue;
    const char* v = module->getConfigEntry("Versification");
    ExpectVersificationCovered(v != nullptr ? v : "KJV");
  }
}
#endif

}  // namespace
}  // namespace qv::build
