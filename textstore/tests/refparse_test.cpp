// Reference parsing: splitting and matching typed references, turning them
// into verse numbers, the range fields of the search dialog, StrReplace.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"

namespace qv::testing {
namespace {

// Books with numbered names and one beginning with "Is"; every book's
// chapters are numbered from 1. Verses 1..15, recorded count 16.
//   Gen 1:1-3 = 1-3, Gen 2:1-2 = 4-5, 1 Kin 1:1-2 = 6-7, 2 Kin 1:1 = 8,
//   3 John 1:1 = 9, Isa 1:1-2 = 10-11, Rev 1:1 = 12, Rev 2:1-3 = 13-15.
ImageInput ReferenceInput() {
  // A verse row gives the book's 1-based position in the book list, the chapter and the text; its
  // verse number is its place in the row order. {5, 1, "Ten."} is the tenth row, hence verse 10,
  // Isa 1:1, and a row put in the middle shifts the numbers the tests below expect.
  return MakeInput("Reference Test Bible", "REF",
                   {{"Genesis", "Gen", 'O'},
                    {"1 Kings", "1 Kin", 'O'},
                    {"2 Kings", "2 Kin", 'O'},
                    {"3 John", "3 John", 'N'},
                    {"Isaiah", "Isa", 'O'},
                    {"Revelation", "Rev", 'N'}},
                   {{1, 1, "One."},
                    {1, 1, "Two."},
                    {1, 1, "Three."},
                    {1, 2, "Four."},
                    {1, 2, "Five."},
                    {2, 1, "Six."},
                    {2, 1, "Seven."},
                    {3, 1, "Eight."},
                    {4, 1, "Nine."},
                    {5, 1, "Ten."},
                    {5, 1, "Eleven."},
                    {6, 1, "Twelve."},
                    {6, 2, "Thirteen."},
                    {6, 2, "Fourteen."},
                    {6, 2, "Fifteen."}});
}

class RefParseTest : public ::testing::Test {
 protected:
  // The text store's state, fresh for each test.
  std::optional<FreshSlotState> state_;
  // The state has to be fresh and the files written before OpenTestSlot can load REF. A fatal
  // failure here keeps the test body from running with a null client_.
  void SetUp() override {
    state_.emplace();
    WriteTranslation(ReferenceInput(), dir_.path());
    client_ = OpenTestSlot(0, "REF");
    ASSERT_NE(client_, NULLHANDLE);
  }
  // Members are destroyed in reverse order of declaration, which would remove dir_ before state_;
  // resetting here ends the state while its files still exist.
  void TearDown() override { state_.reset(); }

  // A field outside any translation window, as in the search dialog.
  static HWND Field(USHORT id, const std::string& text) {
    // The parent is the desktop and there is no owner, so no translation frame can be reached from
    // the field. The caller owns the window.
    return WinCreateWindow(HWND_DESKTOP, WC_ENTRYFIELD, text.c_str(), 0, 0, 0, 200, 20, NULLHANDLE,
                           HWND_TOP, id, nullptr, nullptr);
  }
  static std::string TextOf(HWND field) {
    CHAR text[256] = {};
    WinQueryWindowText(field, sizeof text, text);
    return text;
  }

  TempDir dir_;
  HWND client_ = NULLHANDLE;
};

TEST(SplitReference, CutsBookChapterAndVerse) {
  // The numbers come back as digit strings, so a missing one can be told from a zero and a long
  // one cannot overflow.
  struct Case {
    const char* name;
    std::string reference, book, chapter, verse;
  } cases[] = {
      {"plain", "Gen 2:3", "GEN", "2", "3"},
      {"numbered book gets its space", "1kin 2:3", "1 KIN", "2", "3"},
      {"roman III", "iii john 1", "3 JOHN", "1", ""},
      {"roman II without space", "IIKin", "2 KIN", "", ""},
      {"leading I becomes 1", "Ikin 4", "1 KIN", "4", ""},
      {"IS keeps its I", "isa 6:8", "ISA", "6", "8"},
      {"tab ends the book", "Gen\t3\t4", "GEN", "3", "4"},
      {"anything between numbers", "Gen 3 v. 4 and 9", "GEN", "3", "4"},
      // Only later characters mark a letter as seen, so "I 5" is all book.
      {"single letter then non-letter", "I 5", "1 5", "", ""},
      {"single digit", "1", "1", "", ""},
      {"empty", "", "", "", ""},
      {"book cut to 14", "Revelationxxxxxxxxxxxxxxxxxxxx 22:2", "REVELATIONXXXX", "22", "2"},
      {"numbers cut to 14 digits", "Gen " + std::string(40, '9') + ":" + std::string(40, '8'),
       "GEN", std::string(14, '9'), std::string(14, '8')},
      {"a cut chapter does not spill into the verse", "Gen " + std::string(40, '1'), "GEN",
       std::string(14, '1'), ""},
      {"reference cut to 99", "Gen 1:" + std::string(100, ' ') + "3", "GEN", "1", ""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // In the last row "Gen 1:" and 100 spaces put the 3 at character 107, beyond the 99 that are
    // read, so the verse stays empty.
    const ReferenceParts parts = SplitReference(c.reference);
    EXPECT_EQ(parts.book, c.book);
    EXPECT_EQ(parts.chapter_digits, c.chapter);
    EXPECT_EQ(parts.verse_digits, c.verse);
  }
}

TEST_F(RefParseTest, MatchBookTakesTheFirstShortNameThatAgrees) {
  // The answer is the book's 1-based position, 0 for none. The texts need to agree only as far as
  // the shorter one goes: "G" and "GENESIS" both meet "Gen", "GEM" fails at its third letter, and
  // the empty text meets the first book. "1KIN" fails against "1 Kin", so the space SplitReference
  // puts in is needed here.
  struct Case {
    const char* book_part;
    int book;
  } cases[] = {{"", 1},       {"G", 1}, {"GENESIS", 1}, {"1 K", 2},  {"2 KINGS", 3}, {"3 J", 4},
               {"ISAIAH", 5}, {"R", 6}, {"REVE", 6},    {"1KIN", 0}, {"X", 0},       {"GEM", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.book_part);
    EXPECT_EQ(MatchBook(qv::Slots().Tr[0], c.book_part), c.book);
  }
}

TEST_F(RefParseTest, ConvertsReferencesForgivingly) {
  // A number too high is brought down to the last chapter or verse, and a zero or missing one
  // counts as 1: "Gen 9:1" becomes Gen 2:1, verse 4. The rows giving 0 are those whose book
  // matches nothing; the book part of "G 2:1" is not cut at the space and so differs from "Gen".
  struct Case {
    const char* name;
    std::string reference;
    USHORT verse;
  } cases[] = {
      {"empty is book 1", "", 1},
      {"book alone", "Gen", 1},
      {"lower case", "gen 1:2", 2},
      {"upper case", "GEN 1:2", 2},
      {"mixed case", "gEN 1:2", 2},
      {"any prefix", "Ge 2:1", 4},
      {"one letter and a space run on into the book part", "G 2:1", 0},
      {"longer than the short name", "Genesis 2:2", 5},
      {"numbered book", "1 Kin 1:2", 7},
      {"numbered book without space", "1kings 1:2", 7},
      {"roman I with space", "I Kings 1:2", 7},
      {"roman I without space", "Ikings 1:2", 7},
      {"roman II", "II Kings 1:1", 8},
      {"roman III", "iii john", 9},
      {"IS is not 1S", "Isaiah 1:2", 11},
      {"IS abbreviated", "is 1:2", 11},
      {"chapter beyond the book", "Gen 9:1", 4},
      {"verse beyond the chapter", "Gen 1:99", 3},
      {"zero numbers", "Gen 0:0", 1},
      {"last chapter", "Rev 2:2", 14},
      {"verse beyond the last chapter", "Rev 2:99", 15},
      {"14-digit chapter", "Gen 99999999999999:2", 5},
      {"single digit names the first numbered book", "1", 6},
      {"single digit without such a book", "4", 0},
      {"unknown book", "Xyz 1:1", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ConvertRefToVerse(client_, c.reference.c_str()), c.verse);
  }
}

TEST_F(RefParseTest, OverLongReferencesAreCutNotOverrun) {
  // What is left after the cut is resolved as usual. With 80 spaces the verse digit is character
  // 87 and still counts; with 100 it is lost, leaving verse 1. Forty nines in both places fall to
  // the last chapter and verse of Genesis, 5; forty ones without a verse give that chapter's
  // first, 4.
  struct Case {
    const char* name;
    std::string reference;
    USHORT verse;
  } cases[] = {
      {"within 99 characters", "Gen 1:" + std::string(80, ' ') + "3", 3},
      {"150 characters: the verse lies beyond 99",
       "Gen 1:" + std::string(100, ' ') + "3" + std::string(43, ' '), 1},
      {"30-character book part", "Revelationxxxxxxxxxxxxxxxxxxxx 2:2", 14},
      {"30-character book part before a letter", "1" + std::string(29, ' ') + "Kin 1:2", 0},
      {"40-digit chapter and verse", "Gen " + std::string(40, '9') + ":" + std::string(40, '9'), 5},
      {"40-digit chapter, no verse", "Gen " + std::string(40, '1'), 4},
      {"150 roman numerals", std::string(150, 'I'), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(ConvertRefToVerse(client_, c.reference.c_str()), c.verse);
  }
  // A full 99-character buffer without a terminator is read within its width.
  std::array<CHAR, 99> unterminated;
  // No element is zero, so only the width can stop the reading. A book part of Gs differs from
  // "Gen" at the second letter, hence 0.
  unterminated.fill('G');
  EXPECT_EQ(ConvertRefToVerse(client_, unterminated.data()), 0);
}

TEST_F(RefParseTest, RangeFieldsAreResolvedAndRewritten) {
  // A book alone means its first verse in From and its last in To, so "Gen" gives 1 or 5. On
  // success the field is rewritten with the short name as the translation spells it and a trailing
  // space; an unknown book returns -1, sets the limit to 0 and leaves the typed text.
  struct Case {
    const char* name;
    USHORT id;
    const char* typed;
    SHORT result;
    USHORT limit;
    const char* shown;
  } cases[] = {
      {"From verse", kFromFieldId, "gen 1:2", 0, 2, "Gen 1:2 "},
      {"To verse", kToFieldId, "Gen 1:2", 0, 2, "Gen 1:2 "},
      {"From book alone starts the book", kFromFieldId, "Gen", 0, 1, "Gen 1:1 "},
      {"To book alone ends the book", kToFieldId, "Gen", 0, 5, "Gen 2:2 "},
      {"To numbered book alone", kToFieldId, "2kin", 0, 8, "2 Kin 1:1 "},
      {"To last book alone", kToFieldId, "Rev", 0, 17, "Rev 2:3 "},
      {"clamped", kToFieldId, "gen 2:9", 0, 5, "Gen 2:2 "},
      {"empty leaves the range open", kFromFieldId, "", 0, 0, ""},
      {"unknown book", kToFieldId, "Xyz 1:1", -1, 0, "Xyz 1:1"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // No row expects 99, so it shows whether a limit was written at all, even the 0 of an empty or
    // unknown field.
    qv::Slots().Sr.usFromVerse = qv::Slots().Sr.usToVerse = 99;
    const HWND field = Field(c.id, c.typed);
    ASSERT_NE(field, NULLHANDLE);
    EXPECT_EQ(ValidateRefField(field, field, c.id), c.result);
    EXPECT_EQ(c.id == kFromFieldId ? qv::Slots().Sr.usFromVerse : qv::Slots().Sr.usToVerse,
              c.limit);
    EXPECT_EQ(c.id == kFromFieldId ? qv::Slots().Sr.usToVerse : qv::Slots().Sr.usFromVerse, 99)
        << "other limit kept";
    EXPECT_EQ(TextOf(field), c.shown);
    WinDestroyWindow(field);
  }
}

TEST_F(RefParseTest, NoLiveSlotBeepsAndLeavesTheFieldAlone) {
  // The field is made while the slot is open, and the recorder after the slot is closed, so that
  // it holds the beeps of the two calls below and no others.
  const HWND field = Field(kToFieldId, "Gen 1:2");
  CloseTestSlot(0);
  pm::RecordingServices rec;
  qv::Slots().Sr.usFromVerse = qv::Slots().Sr.usToVerse = 99;
  // 1 is also the number of the first verse, so the result alone does not tell this failure; the
  // beep does.
  EXPECT_EQ(ConvertRefToVerse(field, "Gen 1:2"), 1);
  EXPECT_EQ(ValidateRefField(field, field, kToFieldId), 1);
  EXPECT_EQ(qv::Slots().Sr.usToVerse, 99);
  EXPECT_EQ(TextOf(field), "Gen 1:2");
  ASSERT_EQ(rec.beeps.size(), 2u);
  for (const auto& beep : rec.beeps) {
    EXPECT_EQ(beep.frequency, 800u);
    EXPECT_EQ(beep.duration_ms, 1000u);
  }
}

TEST(StrReplace, ReplacesUntilNoOccurrenceIsLeft) {
  // The search goes on over the changed text: "abbb" becomes "abb", "ab" and then "a", and "IIIII"
  // becomes "2III" and then "22I". A replacement that holds the pattern would never run out of
  // matches, so there the limit of 254 characters has to end the work.
  struct Case {
    const char* name;
    const char* pattern;
    const char* replacement;
    std::string text;
    std::string expected;
  } cases[] = {
      {"at the start", "III", "3", "IIIJOHN", "3JOHN"},
      {"start, middle and end", "ab", "X", "abcabdab", "XcXdX"},
      {"overlapping runs", "II", "2", "IIIII", "22I"},
      {"occurrence made by a replacement", "ab", "a", "abbb", "a"},
      {"none", "xy", "z", "abc", "abc"},
      {"empty pattern", "", "z", "abc", "abc"},
      {"growth cut at 254", "a", "bb", std::string(200, 'a'), std::string(254, 'b')},
      {"input cut at 254", "q", "r", std::string(300, 'a'), std::string(254, 'a')},
      {"a replacement holding the pattern still ends", "a", "aa", "a", std::string(254, 'a')},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // StrReplace works in place and may grow a text to 254 characters, so even the shortest gets
    // 255 bytes; the 300-character row needs 301. memcpy brings no terminator here, the zero fill
    // supplies it.
    std::vector<CHAR> buffer(std::max<size_t>(c.text.size(), 254) + 1, '\0');
    std::memcpy(buffer.data(), c.text.data(), c.text.size());
    EXPECT_EQ(StrReplace(c.pattern, c.replacement, buffer.data()), 0);
    EXPECT_EQ(std::string(buffer.data()), c.expected);
  }
}

}  // namespace
}  // namespace qv::testing
