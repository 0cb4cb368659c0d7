// The abbreviation table: every entry finds its book in translations whose
// book tables the builder chose (the 66 books, the World English Bible's 80,
// a KJV-with-Apocrypha order of 82), by name and so whatever the book's
// position; a translation without the book has none; and every form the
// short names resolve keeps its book.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "builder/books.h"
#include "builder/booktable.h"
#include "platform/core/pm.h"
#include "textstore/book_abbrev.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"

namespace qv::testing {
namespace {

using build::AllBooks;
using build::BookEntry;
using build::BookInfo;
using build::FindBook;

std::vector<std::string> Protestant66() {
  std::vector<std::string> out;
  for (const BookInfo& b : AllBooks()) {
    if (b.testament != 'A') out.push_back(b.osis);
  }
  return out;
}

std::vector<std::string> WithAfterMalachi(const std::vector<std::string>& extra) {
  std::vector<std::string> out = Protestant66();
  out.insert(std::find(out.begin(), out.end(), "Mal") + 1, extra.begin(), extra.end());
  return out;
}

// The order of the SWORD World English Bible with Deuterocanon (NRSVA).
std::vector<std::string> WebOrder() {
  return WithAfterMalachi({"Tob", "Jdt", "EsthGr", "Wis", "Sir", "Bar", "1Macc", "2Macc", "1Esd",
                           "PrMan", "AddPs", "3Macc", "2Esd", "4Macc"});
}

// A KJV-with-Apocrypha order, the additions as separate books: the books the
// WEB lacks, and the other long names the builder gives some of them.
std::vector<std::string> KjvaOrder() {
  return WithAfterMalachi({"1Esd", "2Esd", "Tob", "Jdt", "AddEsth", "Wis", "Sir", "Bar", "EpJer",
                           "PrAzar", "Sus", "Bel", "PrMan", "1Macc", "2Macc", "AddDan"});
}

struct Canon {
  const char* name;
  std::vector<std::string> order;
};

std::vector<Canon> Canons() {
  return {{"KJV, 66 books", Protestant66()},
          {"WEB, 80 books", WebOrder()},
          {"KJV with Apocrypha, 82 books", KjvaOrder()}};
}

std::string Upper(std::string s) {
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
std::string Lower(std::string s) {
  for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return s;
}

// The ways an abbreviation is typed: as listed, in lower and upper case, and
// for a numbered book with a space after the number and with the number as a
// roman numeral.
std::vector<std::string> TypedForms(std::string_view abbreviation) {
  const std::string a(abbreviation);
  std::vector<std::string> forms = {a, Lower(a), Upper(a)};
  const char n = a[0];
  if (n >= '1' && n <= '4') {
    const std::string rest = a.substr(1);
    forms.push_back(std::string(1, n) + " " + rest);
    forms.push_back(std::string(1, n) + " " + Lower(rest));
    static const char* const kRoman[] = {"", "I", "II", "III"};
    if (n <= '3') forms.push_back(std::string(kRoman[n - '0']) + " " + rest);
    // A joined roman numeral reads as a digit too, except I before S, which
    // stays a letter so that "Isa" stays Isaiah.
    if (n >= '2' && n <= '3') forms.push_back(std::string(kRoman[n - '0']) + rest);
  }
  return forms;
}

// A translation of a canon, its book table chosen by the builder; each book
// has one chapter of two verses, so verse 2 of book b (1-based) is verse 2b.
class AbbreviationTest : public ::testing::Test {
 protected:
  // The text store's state, fresh for each test.
  std::optional<FreshSlotState> state_;
  void SetUp() override { state_.emplace(); }
  void TearDown() override { state_.reset(); }

  // Builds the canon's book table with the builder, writes the translation
  // and opens it in slot 0.
  void Open(const std::vector<std::string>& order) {
    if (client_ != NULLHANDLE) CloseTestSlot(0);
    books_.clear();
    const Status s = build::ChooseBookNames(order, &books_);
    ASSERT_TRUE(s.ok()) << s.message();
    std::vector<EncodedBook> names;
    std::vector<FixtureVerse> verses;
    for (size_t b = 0; b < books_.size(); ++b) {
      names.push_back(books_[b].names);
      verses.push_back({static_cast<UCHAR>(b + 1), 1, "First."});
      verses.push_back({static_cast<UCHAR>(b + 1), 1, "Second."});
    }
    WriteTranslation(MakeInput("Abbreviation Test Bible", "ABB", names, verses), dir_.path());
    client_ = OpenTestSlot(0, "ABB");
    ASSERT_NE(client_, NULLHANDLE);
  }

  // The 1-based position of the book with this OSIS id; 0 when absent.
  int Position(std::string_view osis) const {
    for (size_t b = 0; b < books_.size(); ++b) {
      if (books_[b].osis == osis) return static_cast<int>(b) + 1;
    }
    return 0;
  }
  // The position of the book whose standard name (the builder's book list
  // name, whatever long name its table gives it) is `name`; 0 when absent.
  int PositionOfName(std::string_view name) const {
    for (size_t b = 0; b < books_.size(); ++b) {
      if (FindBook(books_[b].osis)->long_name == name) return static_cast<int>(b) + 1;
    }
    return 0;
  }
  USHORT Convert(const std::string& reference) const {
    return ConvertRefToVerse(client_, reference.c_str());
  }

  TempDir dir_;
  HWND client_ = NULLHANDLE;
  std::vector<BookEntry> books_;
};

TEST(BookAbbreviationTable, EntriesAreWellFormedAndCoverTheBookList) {
  std::set<std::string> seen;
  for (const AbbreviatedBook& book : BookAbbreviationTable()) {
    SCOPED_TRACE(std::string(book.name));
    EXPECT_FALSE(book.abbreviations.empty());
    for (std::string_view a : book.abbreviations) {
      SCOPED_TRACE(std::string(a));
      // A number, then letters only: the book part of a typed reference ends
      // at the first digit or space after a letter, so nothing else is ever
      // looked up.
      const size_t first_letter = (a[0] >= '1' && a[0] <= '4') ? 1 : 0;
      ASSERT_LT(first_letter, a.size());
      for (size_t i = first_letter; i < a.size(); ++i) {
        EXPECT_TRUE(std::isalpha(static_cast<unsigned char>(a[i]))) << "at " << i;
      }
      EXPECT_LE(a.size(), 13u) << "the book part holds 14 characters with the number's space";
      EXPECT_TRUE(seen.insert(Upper(std::string(a))).second) << "listed twice";
    }
    // The standard name is the builder's name of one book.
    const auto all = AllBooks();
    EXPECT_TRUE(std::any_of(all.begin(), all.end(),
                            [&](const BookInfo& info) { return info.long_name == book.name; }));
  }
  for (const BookInfo& info : AllBooks()) {
    SCOPED_TRACE(info.osis);
    const auto table = BookAbbreviationTable();
    const auto found = std::find_if(table.begin(), table.end(), [&](const AbbreviatedBook& book) {
      return book.name == info.long_name;
    });
    EXPECT_NE(found, table.end()) << "book without abbreviations";
  }
}

TEST_F(AbbreviationTest, EveryAbbreviationLandsOnItsBookInEveryCanonThatHasIt) {
  for (const Canon& canon : Canons()) {
    SCOPED_TRACE(canon.name);
    Open(canon.order);
    int books_found = 0;
    for (const AbbreviatedBook& book : BookAbbreviationTable()) {
      const int b = PositionOfName(book.name);
      if (b == 0) continue;
      ++books_found;
      for (std::string_view a : book.abbreviations) {
        for (const std::string& form : TypedForms(a)) {
          SCOPED_TRACE(form);
          EXPECT_EQ(Convert(form + " 1:2"), 2 * b);
          EXPECT_EQ(Convert(form + " 1"), 2 * b - 1);
          EXPECT_EQ(Convert(form), 2 * b - 1);
        }
      }
    }
    EXPECT_EQ(books_found, static_cast<int>(canon.order.size())) << "every book has entries";
  }
}

TEST_F(AbbreviationTest, ShortNameAnswersStayWhereTheyWere) {
  // Forms the short names resolve, some of them abbreviations of another
  // book elsewhere: the short names decide first, in every canon.
  struct Case {
    const char* typed;
    const char* osis;
    int verse;  // of chapter 1
  } cases[] = {
      {"Ez 37:4", "Ezra", 2},    {"Jud 1:2", "Judg", 2},
      {"Ju", "Judg", 1},         {"Jo", "Josh", 1},
      {"Ecclus 1:2", "Eccl", 2}, {"Ecclesiasticus", "Eccl", 1},
      {"Ma", "Mal", 1},          {"Phil 1:2", "Phil", 2},
      {"Ph", "Phil", 1},         {"Philip", "Phil", 1},
      {"Philem", "Phlm", 1},     {"Pr", "Prov", 1},
      {"Es 1:2", "Esth", 2},     {"EsthGr", "Esth", 1},
      {"Ps151", "Ps", 1},        {"Song of Songs", "Song", 1},
      {"1 S", "1Sam", 1},        {"ISam", "Isa", 1},
      {"Jon", "Jonah", 1},       {"Ti 1:2", "Titus", 2},
      {"Jam", "Jas", 1},         {"1 J", "1John", 1},
      {"Re", "Rev", 1},          {"J", "Josh", 1},
  };
  for (const Canon& canon : Canons()) {
    SCOPED_TRACE(canon.name);
    Open(canon.order);
    for (const Case& c : cases) {
      SCOPED_TRACE(c.typed);
      const int b = Position(c.osis);
      ASSERT_NE(b, 0);
      EXPECT_EQ(Convert(c.typed), 2 * b - 2 + c.verse);
    }
  }
}

TEST_F(AbbreviationTest, ATranslationWithoutTheBookNamesNone) {
  struct Case {
    const char* canon;
    std::vector<std::string> order;
    std::vector<const char*> typed;
  } cases[] = {
      {"KJV, 66 books",
       Protestant66(),
       {"Tob 1:1", "Tb", "Jdt", "Wis 1:2", "Sir", "Bar", "1 Macc 2:3", "2Mc", "4Macc", "1 Esd",
        "PrMan", "Man", "Sus", "Bel", "AddEsth", "GkEsth", "EpJer", "AddPs"}},
      {"WEB, 80 books", WebOrder(), {"Sus 1:1", "Bel", "EpJer", "LJe", "Aza", "AEst", "ADan"}},
      {"New Testament only", {"Matt", "Mark", "Luke", "John"}, {"Gn 1:1", "Dt", "Jas", "Rv 2:1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.canon);
    Open(c.order);
    for (const char* typed : c.typed) {
      SCOPED_TRACE(typed);
      EXPECT_NE(FindAbbreviation(SplitReference(typed).book), nullptr) << "a table entry";
      EXPECT_EQ(Convert(typed), 0);
    }
  }
}

TEST_F(AbbreviationTest, RangeFieldsShowTheTranslationsOwnShortName) {
  struct Case {
    USHORT id;
    const char* typed;
    const char* osis;  // "" when the field is refused
    int verse;         // verse of chapter 1 the limit lands on
  } cases[] = {
      {kFromFieldId, "Jn 1:2", "John", 2},
      {kFromFieldId, "1 pt 1", "1Pet", 1},
      {kToFieldId, "Phlm", "Phlm", 2},  // a book alone runs to its end
      {kFromFieldId, "Jdt 1:2", "Jdt", 2},
      {kToFieldId, "IV Macc", "", 0},  // IV is no numeral the parser reads
  };
  Open(WebOrder());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const HWND field = WinCreateWindow(HWND_DESKTOP, WC_ENTRYFIELD, c.typed, 0, 0, 0, 200, 20,
                                       NULLHANDLE, HWND_TOP, c.id, nullptr, nullptr);
    ASSERT_NE(field, NULLHANDLE);
    const int b = Position(c.osis);
    const SHORT rc = ValidateRefField(field, field, c.id);
    CHAR shown[64] = {};
    WinQueryWindowText(field, sizeof shown, shown);
    const USHORT limit =
        c.id == kFromFieldId ? qv::Slots().Sr.usFromVerse : qv::Slots().Sr.usToVerse;
    if (b == 0) {
      EXPECT_EQ(rc, -1);
      EXPECT_EQ(limit, 0);
      EXPECT_STREQ(shown, c.typed);
    } else {
      EXPECT_EQ(rc, 0);
      EXPECT_EQ(limit, 2 * b - 2 + c.verse);
      EXPECT_EQ(std::string(shown),
                books_[b - 1].names.short_name + " 1:" + std::to_string(c.verse) + " ");
    }
    WinDestroyWindow(field);
  }
}

}  // namespace
}  // namespace qv::testing
