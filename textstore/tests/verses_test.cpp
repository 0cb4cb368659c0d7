// Verse numbering over the chapter table, and the three slot rules.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "textstore/testing/fixture.h"
#include "textstore/tests/tiny_slot_test.h"
#include "textstore/textstore.h"

namespace qv {
namespace {

using testing::FixtureVerse;

using testing::LogMessages;

class VersesTest : public testing::TinySlotTest {
 protected:
  // Replaces slot 0's chapter table: one entry per (book, chapter, first verse).
  void SetTable(const std::vector<CHAPTER_TABLE>& chapters, USHORT verses_in_bible) {
    // The whole array is cleared first, so no entry of Tiny stays behind the new ones. The verse
    // count is one more than the last verse, as Tiny's 13 is for 12 verses.
    std::memset(qv::Slots().Tr[0].Ch, 0, sizeof qv::Slots().Tr[0].Ch);
    std::copy(chapters.begin(), chapters.end(), qv::Slots().Tr[0].Ch);
    qv::Slots().Tr[0].sNumChapters = static_cast<SHORT>(chapters.size());
    qv::Slots().Tr[0].sNumVersesInBible = verses_in_bible;
  }
};

// Tiny: Gen 1 (verses 1-3), Gen 2 (4), 1 Kin 1 (5-6), Esth 8 (7), John 11 (8-9),
// Rev 22 (10-12); sNumVersesInBible 13.
TEST_F(VersesTest, VerseToBookChapterAndVerse) {
  // in_chapter is what the call leaves in usFirstVerse: the verse's place within its chapter, not
  // the chapter's first verse. For verse 9 the chapter at index 4 starts at 8, so 9 - 8 + 1 = 2.
  // Verses pass up to the count plus one: 14 gives 14 - 10 + 1 = 5, and 15 is refused.
  struct Row {
    const char* name;
    USHORT verse;
    SHORT result;
    UCHAR book, chapter;
    USHORT in_chapter, index;
  };
  const Row rows[] = {
      {"verse 0 is none", 0, 1, 0, 0, 0, 0},
      {"first verse", 1, 0, 1, 1, 1, 0},
      {"end of a chapter", 3, 0, 1, 1, 3, 0},
      {"one-verse chapter", 4, 0, 1, 2, 1, 1},
      {"start of a book", 5, 0, 2, 1, 1, 2},
      {"middle", 9, 0, 4, 11, 2, 4},
      {"last verse", 12, 0, 5, 22, 3, 5},
      {"the verse count itself", 13, 0, 5, 22, 4, 5},
      {"one past the verse count is accepted", 14, 0, 5, 22, 5, 5},
      {"two past is refused", 15, 1, 0, 0, 0, 0},
      {"far beyond", 0xFFFF, 1, 0, 0, 0, 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // No row expects these values, so a refused call that wrote to out or to the slot's current
    // chapter would show.
    CHAPTER_TABLE out{0xEE, 0xEE, 0xEEEE, 0xEEEE};
    qv::Slots().Wn[0].usCurrVerseChapter = 0x7777;
    ASSERT_EQ(fnCnvtVerseToBook(client_, row.verse, &out), row.result);
    if (row.result != 0) {
      EXPECT_EQ(out.bBook, 0xEE);  // left as it was
      EXPECT_EQ(out.usFirstVerse, 0xEEEE);
      EXPECT_EQ(qv::Slots().Wn[0].usCurrVerseChapter, 0x7777);
      continue;
    }
    EXPECT_EQ(out.bBook, row.book);
    EXPECT_EQ(out.bChapter, row.chapter);
    EXPECT_EQ(out.usFirstVerse, row.in_chapter);
    EXPECT_EQ(out.usNumVerses, qv::Slots().Tr[0].Ch[row.index].usNumVerses);
    EXPECT_EQ(qv::Slots().Wn[0].usCurrVerseChapter, row.index);
  }
  // A refused verse is silent; the beep and the log line belong to the case where no slot is live.
  EXPECT_TRUE(services_->beeps.empty());
  EXPECT_TRUE(testing::ReadFile("ERROR.LOG").empty());
}

// Chapter tables of 1 to 40 entries of uneven lengths, every verse checked
// against a linear reading of the table.
TEST_F(VersesTest, LocateChapterMatchesALinearScanForEveryVerse) {
  for (int n = 1; n <= 40; ++n) {
    SCOPED_TRACE("chapters " + std::to_string(n));
    std::vector<CHAPTER_TABLE> table;
    USHORT first = static_cast<USHORT>(1 + n % 3);  // a table may start above verse 1
    for (int c = 0; c < n; ++c) {
      table.push_back({1, static_cast<UCHAR>(c + 1), first, 0});
      // Each chapter gets 1 to 5 verses, so the first verses rise strictly and no two entries
      // start at the same verse. With n = 1 the only chapter starts at 2, and first ends at 2 + 1
      // + 1 = 4.
      first = static_cast<USHORT>(first + 1 + (c * 7 + n) % 5);
    }
    SetTable(table, first);
    for (USHORT v = 0; v < first + 5; ++v) {
      // A verse before the table is answered with the chapter count plus 10, which is no index of
      // an entry in use. From the first entry on, the last one starting at or before v is the
      // right one.
      int expected = n + 10;  // below the first entry
      for (int c = 0; c < n; ++c) {
        if (table[c].usFirstVerse <= v) expected = c;
      }
      ASSERT_EQ(fnLocateChapter(client_, v), expected) << "verse " << v;
    }
  }
}

TEST_F(VersesTest, SingleChapterHoldsEveryVerseFromItsFirstOn) {
  // With one entry, a verse before the table gives 1 + 10 = 11. The verse count of 9 sets no upper
  // bound here, as 100 and 65535 still give index 0; refusing high verses is left to
  // fnCnvtVerseToBook.
  SetTable({{1, 1, 5, 0}}, 9);
  EXPECT_EQ(fnLocateChapter(client_, 4), 11);
  for (USHORT v : {5, 6, 9, 100, 0xFFFF}) EXPECT_EQ(fnLocateChapter(client_, v), 0) << v;
}

TEST_F(VersesTest, BookAndChapterToIndex) {
  // Books 1-4 with gaps in the chapter numbers, so absent pairs fall between entries.
  std::vector<CHAPTER_TABLE> table;
  USHORT first = 1;
  for (UCHAR b = 1; b <= 4; ++b) {
    // Odd books step by 2 and even ones by 1: book 1 has chapters 1 and 3, book 2 has 1 to 6, book
    // 3 the odd ones up to 9, and book 4 has 1 to 12. That makes 25 entries of two verses each.
    for (UCHAR c = 1; c <= 3 * b; c = static_cast<UCHAR>(c + (b % 2 ? 2 : 1))) {
      table.push_back({b, c, first, 0});
      first = static_cast<USHORT>(first + 2);
    }
  }
  SetTable(table, first);
  const int n = static_cast<int>(table.size());
  for (UCHAR b = 0; b <= 6; ++b) {
    for (UCHAR c = 0; c <= 14; ++c) {
      int expected = n + 10;
      for (int i = 0; i < n; ++i) {
        if (table[i].bBook == b && table[i].bChapter == c) expected = i;
      }
      EXPECT_EQ(BookChapToNumber(client_, b, c), expected) << int(b) << ":" << int(c);
      // For a missing pair this function gives 0xFFFF where BookChapToNumber gives the count plus
      // 10, here 35.
      EXPECT_EQ(fnFindChapIndex(client_, b, c), expected == n + 10 ? 0xFFFF : expected);
    }
  }
}

TEST_F(VersesTest, ChapterAndVerseCounts) {
  struct Row {
    const char* name;
    USHORT book, chapter, verses;
  };
  // The last chapter has no following entry to end it, so its length comes from the verse count:
  // 13 - 10 = 3. A chapter or book that is not in the table answers 1, whereas the count of
  // chapters below answers 0 for a missing book.
  const Row rows[] = {
      {"three verses", 1, 1, 3},
      {"one verse", 1, 2, 1},
      {"two verses", 2, 1, 2},
      {"long single verse", 3, 8, 1},
      {"last chapter counts its own verses", 5, 22, 3},
      {"missing chapter", 1, 3, 1},
      {"missing book", 9, 1, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(fnNumberOfVersesInChapter(client_, row.book, row.chapter), row.verses);
  }
  EXPECT_EQ(fnNumberOfChaptersInBook(client_, 1), 2);
  EXPECT_EQ(fnNumberOfChaptersInBook(client_, 5), 1);
  EXPECT_EQ(fnNumberOfChaptersInBook(client_, 6), 0);
  EXPECT_EQ(fnNumberOfChaptersInBook(client_, 0), 0);
}

// A verse count of 65535 is a large count, not -1: nothing wraps.
TEST_F(VersesTest, VerseCountAbove32767) {
  // Index 5 is Rev 22, the last chapter. Verse 65535 is then number 65535 - 65000 + 1 = 536 within
  // it, and its length is 65535 - 65000 = 535.
  qv::Slots().Tr[0].Ch[5].usFirstVerse = 65000;
  qv::Slots().Tr[0].sNumVersesInBible = 65535;
  CHAPTER_TABLE out{};
  ASSERT_EQ(fnCnvtVerseToBook(client_, 65535, &out), 0);
  EXPECT_EQ(out.bBook, 5);
  EXPECT_EQ(out.usFirstVerse, 536);
  EXPECT_EQ(fnNumberOfVersesInChapter(client_, 5, 22), 535);
  // 40000 would be negative as a signed 16-bit number. It has to fall in John 11, which starts at
  // 8 and now reaches up to 64999.
  EXPECT_EQ(fnCnvtVerseToBook(client_, 40000, &out), 0);
  EXPECT_EQ(out.bBook, 4);
}

// A damaged count never lets a scan leave the table.
TEST_F(VersesTest, ChapterCountOutsideTheTable) {
  for (SHORT count : {SHORT{0}, SHORT{-5}}) {
    qv::Slots().Tr[0].sNumChapters = count;
    // The not-found value follows the stored count, giving 10 and then 5, although the entries
    // themselves are still in the array.
    EXPECT_EQ(fnLocateChapter(client_, 3), static_cast<USHORT>(count + 10));
    EXPECT_EQ(BookChapToNumber(client_, 1, 1), static_cast<USHORT>(count + 10));
    EXPECT_EQ(fnNumberOfChaptersInBook(client_, 1), 0);
    CHAPTER_TABLE out{};
    EXPECT_EQ(fnCnvtVerseToBook(client_, 3, &out), 1);
  }
  // A count beyond the 2000 entries reads only those (the file set refuses
  // such a record; under the sanitizers a read past the table would fail).
  qv::Slots().Tr[0].sNumChapters = 32000;
  EXPECT_EQ(fnFindChapIndex(client_, 77, 1), 0xFFFF);
}

// Slot 0 is Tiny (Gen has 2 chapters, verse 3 is in chapter index 0); slot 1
// is Other (Gen has 3 chapters of one verse, verse 3 in index 2) and active.
class SlotRuleTest : public VersesTest {
 protected:
  void SetUp() override {
    VersesTest::SetUp();
    testing::WriteTranslation(testing::MakeInput("Other Bible", "OTH", {{"Genesis", "Gen", 'O'}},
                                                 {{1, 1, "a"}, {1, 2, "b"}, {1, 3, "c"}}),
                              dir_.path());
    // Opened second, which makes slot 1 the active one, as the last check demands. Only then can a
    // fallback to the active slot be told from a window's own slot 0.
    client1_ = testing::OpenTestSlot(1, "OTH");
    ASSERT_NE(client1_, NULLHANDLE);
    ASSERT_EQ(qv::Slots().sActiveTransOffset, 1);
  }
  // Which slot the live rule chose, and which the active-live rule chose.
  int LiveSlot(HWND hwnd) {
    // The index found for verse 3 differs between the two translations and so names the slot. The
    // 1 returned when no slot is live becomes -1.
    const USHORT c = fnLocateChapter(hwnd, 3);
    return c == 0 ? 0 : c == 2 ? 1 : -1;
  }
  int ActiveLiveSlot(HWND hwnd) {
    // Uses the chapter count of Genesis in the same way, through a function that takes the
    // window's own slot only if it is also marked active.
    const SHORT n = fnNumberOfChaptersInBook(hwnd, 1);
    return n == 2 ? 0 : n == 3 ? 1 : -1;
  }
  HWND client1_ = NULLHANDLE;
};

TEST_F(SlotRuleTest, SlotOfWindowReadsTheParentFramesWord) {
  EXPECT_EQ(SlotOfWindow(client_), 0);
  EXPECT_EQ(SlotOfWindow(client1_), 1);
  EXPECT_EQ(SlotOfWindow(NULLHANDLE), -1);
  ULONG flags = FCF_TITLEBAR;
  HWND client = NULLHANDLE;
  const HWND frame =
      WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "QV_TEST_CLIENT", "x", 0, 0, 99, &client);
  // 7 names no slot, so the frame's word has to be checked for its range before it is returned.
  WinSetWindowULong(frame, QWL_USER, 7);
  EXPECT_EQ(SlotOfWindow(client), -1);
}

TEST_F(SlotRuleTest, OwnSlotOrTheActiveOne) {
  ULONG flags = FCF_TITLEBAR;
  HWND list_client = NULLHANDLE;
  // A frame that is no translation window; its user word happens to read 0.
  WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "QV_TEST_CLIENT", "list", 0, 0, 98, &list_client);
  const HWND dialog = WinCreateWindow(HWND_DESKTOP, "QV_TEST_CLIENT", "dlg", 0, 0, 0, 10, 10,
                                      HWND_DESKTOP, HWND_TOP, 97, nullptr, nullptr);
  struct Row {
    const char* name;
    HWND hwnd;
    BOOL slot0_active;
    int live, active_live;
  };
  // The foreign frame's word reads 0, yet slot 1 is chosen: the word alone does not make a window
  // belong to slot 0. The last row separates the two rules, since the live rule keeps slot 0
  // without its active mark and the other goes to slot 1.
  const Row rows[] = {
      {"own client", client_, TRUE, 0, 0},
      {"the other client", client1_, TRUE, 1, 1},
      {"a window in a foreign frame", list_client, TRUE, 1, 1},
      {"a dialog on the desktop", dialog, TRUE, 1, 1},
      {"own slot not marked active", client_, FALSE, 0, 1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    qv::Slots().Wn[0].fActive = row.slot0_active;
    EXPECT_EQ(LiveSlot(row.hwnd), row.live);
    EXPECT_EQ(ActiveLiveSlot(row.hwnd), row.active_live);
  }
  qv::Slots().Wn[0].fActive = TRUE;
  EXPECT_TRUE(services_->beeps.empty());
}

TEST_F(SlotRuleTest, DeadFrameFallsBackToTheActiveSlot) {
  WinDestroyWindow(qv::Slots().Wn[0].hwndFrame);
  // Destroying a frame destroys its client too, so client_ is now a dead handle; both rules then
  // turn to slot 1.
  EXPECT_EQ(LiveSlot(client_), 1);
  EXPECT_EQ(ActiveLiveSlot(client_), 1);
  CHAPTER_TABLE out{};
  ASSERT_EQ(fnCnvtVerseToBook(client_, 3, &out), 0);
  EXPECT_EQ(out.bChapter, 3);
  // The current chapter is recorded in the slot that answered, not in the one client_ once
  // belonged to.
  EXPECT_EQ(qv::Slots().Wn[1].usCurrVerseChapter, 2);
  EXPECT_TRUE(services_->beeps.empty());
}

TEST_F(SlotRuleTest, NoLiveSlotBeepsAndFails) {
  WinDestroyWindow(qv::Slots().Wn[0].hwndFrame);
  WinDestroyWindow(qv::Slots().Wn[1].hwndFrame);
  CHAPTER_TABLE out{0xEE, 0xEE, 0xEEEE, 0xEEEE};
  EXPECT_EQ(fnCnvtVerseToBook(client_, 3, &out), 1);
  EXPECT_EQ(out.bBook, 0xEE);
  EXPECT_EQ(LogMessages(), std::vector<std::string>{"Bad window offset"});
  // 1 can also be a real index or count, so for these calls it is the beep that tells the failure.
  EXPECT_EQ(fnLocateChapter(client_, 3), 1);
  EXPECT_EQ(fnFindChapIndex(client_, 1, 1), 1);
  EXPECT_EQ(fnNumberOfVersesInChapter(client_, 1, 1), 1);
  EXPECT_EQ(fnNumberOfChaptersInBook(client_, 1), 1);
  ASSERT_EQ(services_->beeps.size(), 5u);
  for (const auto& beep : services_->beeps) {
    EXPECT_EQ(beep.frequency, 800u);
    EXPECT_EQ(beep.duration_ms, 1000u);
  }
  EXPECT_EQ(LogMessages().size(), 1u);  // only the verse conversion logs
}

}  // namespace
}  // namespace qv
