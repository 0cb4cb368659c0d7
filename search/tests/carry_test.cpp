// Result verses carried into another translation's numbering by reference:
// book (long name, else short name), chapter, verse within the chapter.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "search/search.h"
#include "search/tests/engine_fixture.h"
#include "textstore/testing/book_tables.h"
#include "transwin/transwin.h"

namespace qv::testing {
namespace {

// The table with four chapters of Malachi and no Tobit; the rows below depend on those differences
// from Web().
const TRANSLATION& Kjv() {
  return KjvLike();
}
const TRANSLATION& Web() {
  return WebLike();
}

// A row gives the verse number in the source table and the number expected in the other, where 0
// means the reference does not exist there. Zero itself and sNumVersesInBible also carry to 0, so
// neither counts as a usable verse.
TEST(CarryVerseTest, AVerseKeepsItsReferenceOrIsLackingInTheOtherTable) {
  const struct {
    const char* name;
    bool kjv_to_web;
    USHORT verse;     // in the source table
    USHORT expected;  // in the other
  } rows[] = {
      {"first verse", true, At(Kjv(), "Genesis", 1, 1), At(Web(), "Genesis", 1, 1)},
      {"end of a chapter", true, At(Kjv(), "Genesis", 2, 25), At(Web(), "Genesis", 2, 25)},
      {"by short name", true, At(Kjv(), "Song of Solomon", 1, 17),
       At(Web(), "Song of Songs", 1, 17)},
      {"by long name", true, At(Kjv(), "Matthew", 2, 23), At(Web(), "Matthew", 2, 23)},
      {"same chapter", true, At(Kjv(), "Malachi", 3, 18), At(Web(), "Malachi", 3, 18)},
      {"chapter lacking", true, At(Kjv(), "Malachi", 4, 1), 0},
      {"last verse", true, At(Kjv(), "3 John", 1, 14), At(Web(), "3 John", 1, 14)},
      {"no verse", true, 0, 0},
      {"past the last", true, Kjv().sNumVersesInBible, 0},
      {"book lacking", false, At(Web(), "Tobit", 1, 1), 0},
      {"verse lacking", false, At(Web(), "Malachi", 3, 24), 0},
      {"last verse lacking", false, At(Web(), "3 John", 1, 15), 0},
      {"back by long name", false, At(Web(), "Matthew", 1, 1), At(Kjv(), "Matthew", 1, 1)},
      {"back by short name", false, At(Web(), "Song of Songs", 1, 1),
       At(Kjv(), "Song of Solomon", 1, 1)},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // The flag picks the direction, so one loop covers references lacking on either side.
    const TRANSLATION& from = r.kjv_to_web ? Kjv() : Web();
    const TRANSLATION& to = r.kjv_to_web ? Web() : Kjv();
    EXPECT_EQ(CarryVerse(from, r.verse, to), r.expected);
    // Where it lands, it comes back.
    if (r.expected != 0) {
      // Rows that expect 0 are left out of the return trip, because 0 names no verse to come back
      // from.
      EXPECT_EQ(CarryVerse(to, r.expected, from), r.verse);
    }
  }
  // Guards the rows above: if both tables gave Genesis 1:1 the same number, merely copying numbers
  // could pass for carrying.
  EXPECT_NE(At(Kjv(), "Genesis", 1, 1), At(Web(), "Genesis", 1, 1));  // the numbers differ
}

// Slot 0 keeps the tiny translation of twelve verses, slot 1 numbers the same verses two higher,
// and slot 2 stops at verse 11. The tests rely on this slot order.
class CarryTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    // TNX: a book of two verses before the tiny books; TNZ: without Rev 22:3.
    WriteTranslation(TinyWithTobit(), dir_.path());
    ImageInput shorter = TinyTranslation();
    shorter.name = "Tiny Without The Grace";
    shorter.abbreviation = "TNZ";
    // Drops the last verse, so number 12 of slot 0 has no counterpart in TNZ while 1 to 11 keep
    // their numbers.
    shorter.verses.pop_back();
    WriteTranslation(shorter, dir_.path());
    OpenSlot(1, "TNX");
    OpenSlot(2, "TNZ");
    // Starts every test with slot 0 active, after two more translations have been opened.
    qv::Slots().sActiveTransOffset = 0;
  }
};

// The extra book shifts numbers by two: verse 8 of slot 0 is verse 10 of slot 1, and 10 carries
// back to 8.
TEST_F(CarryTest, TheTinyTranslationAndItsVariants) {
  for (USHORT v = 1; v <= kTinyLast; ++v) {
    SCOPED_TRACE(v);
    EXPECT_EQ(CarryVerse(qv::Slots().Tr[0], v, qv::Slots().Tr[1]), v + 2);
    EXPECT_EQ(CarryVerse(qv::Slots().Tr[1], static_cast<USHORT>(v + 2), qv::Slots().Tr[0]), v);
    // Verse 12 is the one that slot 2 lacks.
    EXPECT_EQ(CarryVerse(qv::Slots().Tr[0], v, qv::Slots().Tr[2]), v < kTinyLast ? v : 0);
  }
  // Verses 1 and 2 of slot 1 belong to the extra book, so slot 0 has nowhere to put them.
  EXPECT_EQ(CarryVerse(qv::Slots().Tr[1], 1, qv::Slots().Tr[0]), 0);
  EXPECT_EQ(CarryVerse(qv::Slots().Tr[1], 2, qv::Slots().Tr[0]), 0);
}

TEST_F(CarryTest, ResultsAreTheSlotsOwnVersesWhereverTheyAreUsed) {
  ASSERT_EQ(Search("jesus"), 8);  // John 11, Rev 22, their first and third verses
  // The result numbers are in this translation's numbering; the name kept in Sr tells the carrying
  // code which one that is.
  EXPECT_STREQ(qv::Slots().Sr.szSearchedName, "Tiny Test Bible");
  EXPECT_TRUE(SlotShowsSearched(0));
  EXPECT_FALSE(SlotShowsSearched(1));
  // The results are verses 8 and 12. Index 1 gives 0 in slot 2, which lacks verse 12; index 2 is
  // past the two results, and slots -1 and 3 hold no translation.
  const struct {
    USHORT index;
    SHORT slot;
    USHORT expected;
  } rows[] = {{0, 0, 8}, {1, 0, 12}, {0, 1, 10}, {1, 1, 14}, {0, 2, 8},
              {1, 2, 0}, {2, 0, 0},  {0, -1, 0}, {0, 3, 0}};
  for (const auto& r : rows) {
    EXPECT_EQ(ResultVerseInSlot(r.index, r.slot), r.expected) << r.index << " in " << r.slot;
  }
  // Red hits: the first verse of John 11 is a result in every slot that has it.
  EXPECT_TRUE(fnVerseInSearchList(qv::Slots().Wn[0].hwndClient, 4, 11, 1));
  // John is book 5 here and book 4 in the other slots, because the extra book comes first.
  EXPECT_TRUE(fnVerseInSearchList(qv::Slots().Wn[1].hwndClient, 5, 11, 1));
  EXPECT_FALSE(fnVerseInSearchList(qv::Slots().Wn[1].hwndClient, 5, 11, 2));
  EXPECT_FALSE(fnVerseInSearchList(qv::Slots().Wn[1].hwndClient, 1, 1, 1));
  EXPECT_TRUE(fnVerseInSearchList(qv::Slots().Wn[2].hwndClient, 4, 11, 1));
  // The searched window closed: its numbering is still known.
  CloseTestSlot(0);
  // Still 10, not the raw 8, so carrying does not depend on slot 0 staying open.
  EXPECT_EQ(ResultVerseInSlot(0, 1), 10);
  EXPECT_TRUE(fnVerseInSearchList(qv::Slots().Wn[1].hwndClient, 5, 11, 1));
}

// Without a name there is no source numbering to carry from, so each slot is treated as the
// searched one.
TEST_F(CarryTest, AListThatNamesNoTranslationIsTakenAsItIs) {
  ASSERT_EQ(Search("jesus"), 8);
  // Clears the whole array, which leaves an empty name.
  std::memset(qv::Slots().Sr.szSearchedName, 0, sizeof qv::Slots().Sr.szSearchedName);
  EXPECT_EQ(ResultVerseInSlot(0, 1), 8);
  // Verse 12 comes back although slot 2 ends at 11: the number is not checked against the slot's
  // table in this case.
  EXPECT_EQ(ResultVerseInSlot(1, 2), 12);
  EXPECT_TRUE(SlotShowsSearched(1));
}

}  // namespace
}  // namespace qv::testing
