// What the engine does where a list, the parse table or the highlight list
// would otherwise overflow: occurrence lists together over 65535 entries, a
// wildcard word's count, phrases too long for the parse table, highlight
// entries longer than 16 letters.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "search/engine.h"
#include "search/tests/engine_fixture.h"
#include "textstore/encoder.h"

namespace qv::testing {
namespace {

// 40 books of 50 chapters of 30 verses: 60000 verses. Verses 1..30000 hold
// "alpha" twice, 30001..60000 "alphb" twice, and every verse "gamma" once:
// each word has at most 60000 occurrences, two of them together 120000.
constexpr USHORT kBigVerses = 60000;
// The last verse with "alpha"; verse 30001 is the first with "alphb". One word's count, 2 * 30000
// = 60000, still fits a USHORT, so it must be reported exactly.
constexpr USHORT kHalf = 30000;

// Built on the first call and kept in a static, so the tests share one build of the 60000 verses.
const TranslationImage& BigImage() {
  static const TranslationImage image = [] {
    std::vector<EncodedBook> books;
    std::vector<FixtureVerse> verses;
    for (int b = 1; b <= 40; ++b) {
      books.push_back({"Book " + std::to_string(b), "B" + std::to_string(b), 'O'});
      for (int c = 1; c <= 50; ++c) {
        for (int v = 0; v < 30; ++v) {
          // Read before the push, so it is the zero-based index: sizes 0 to 29999 become verses 1
          // to 30000.
          const bool first_half = verses.size() < kHalf;
          verses.push_back({static_cast<UCHAR>(b), static_cast<UCHAR>(c),
                            first_half ? "alpha alpha gamma." : "alphb alphb gamma."});
        }
      }
    }
    TranslationImage img;
    const Status s = BuildTranslationImage(MakeInput("Big", "BIG", books, verses), &img);
    EXPECT_TRUE(s.ok()) << s.message();
    return img;
  }();
  return image;
}

// Puts the big translation in slot 0 in place of the tiny one, so the inherited helpers work on it
// unchanged.
class BigListTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    const TranslationImage& img = BigImage();
    const auto names = TranslationFileNames("BIG");
    // Must stand in the same order as the names from TranslationFileNames, because the loop pairs
    // them by index.
    const std::vector<std::uint8_t>* files[] = {&img.cnf, &img.dat, &img.inx, &img.conc_dat,
                                                &img.conc_inx};
    for (size_t i = 0; i < names.size(); ++i) WriteFile(dir_.File(names[i]), *files[i]);
    CloseTestSlot(0);
    // Search() passes client_ to the engine, so it has to be replaced along with the slot.
    client_ = OpenSlot(0, "BIG");
    services_->Clear();
  }
};

TEST_F(BigListTest, ListsTogetherOverTheCountLimitStillGiveEveryVerse) {
  const struct {
    const char* phrase;
    USHORT from, to;
    // The count is taken before the range is applied and stops at 0xFFFF. "alph*" over 29991 to
    // 30011 lists 21 verses but still counts 65535, and "alpha" from verse 30000 lists one verse
    // but counts 60000.
    USHORT matches;
    ULONG verses;
    USHORT first, last;
  } rows[] = {
      {"| alpha alphb", 1, kBigVerses, 0xFFFF, kBigVerses, 1, kBigVerses},
      {"alph*", 1, kBigVerses, 0xFFFF, kBigVerses, 1, kBigVerses},
      {"| gamma alpha alphb", 1, kBigVerses, 0xFFFF, kBigVerses, 1, kBigVerses},
      {"alph*", kHalf - 9, kHalf + 11, 0xFFFF, 21, kHalf - 9, kHalf + 11},
      {"& gamma alpha", 1, kBigVerses, kHalf, kHalf, 1, kHalf},
      {"& alph* gamma", 1, kBigVerses, 0xFFFF, kBigVerses, 1, kBigVerses},
      {"alpha", kHalf, kBigVerses, 2 * kHalf, 1, kHalf, kHalf},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.phrase);
    EXPECT_EQ(Search(r.phrase, r.from, r.to), r.first);
    EXPECT_EQ(qv::Slots().Sr.usNumberOfMatches, r.matches);
    // Fatal on a mismatch, because the lines below index the list by r.verses.
    ASSERT_EQ(qv::Slots().Sr.usVersesInSearchList, r.verses);
    EXPECT_EQ(qv::Slots().Sr.paSearchList[0], r.first);
    EXPECT_EQ(qv::Slots().Sr.paSearchList[r.verses - 1], r.last);
    // Every verse of the range, ascending, once.
    for (ULONG i = 1; i < r.verses; ++i) {
      // Steps of exactly one, together with the checked first and last entries, rule out gaps and
      // repeats.
      ASSERT_EQ(qv::Slots().Sr.paSearchList[i], qv::Slots().Sr.paSearchList[i - 1] + 1) << i;
    }
    EXPECT_TRUE(services_->boxes.empty());
  }
}

TEST_F(BigListTest, AWildcardWordsCountIsItsMergedListsLength) {
  // Starts at a value other than success, so the 0 checked below must have been set by the call.
  SHORT status = -1;
  CONCORD_INDEX composite{};
  search::SearchRun run = Run();
  // The word is given in capitals, the form in which the engine's own messages quote the words it
  // looks up.
  search::VerseList list = fnLoadWildWordList(run, "ALPH*", &status, &composite);
  EXPECT_EQ(status, 0);
  // No verse holds both words, so the merge drops nothing: 60000 entries of each make 120000, more
  // than the USHORT count can express.
  EXPECT_EQ(list.size(), 2ul * kBigVerses);
  EXPECT_EQ(composite.usNumOcc, 0xFFFF);  // saturated, not wrapped
}

class EngineMendsTest : public EngineTest {};

TEST_F(EngineMendsTest, AWildcardWordsCountIsItsMergedListsLength) {
  // LOVE and LOVED both occur once, in the same verse: the union has one entry.
  SHORT status = -1;
  CONCORD_INDEX composite{};
  search::SearchRun run = Run();
  search::VerseList list = fnLoadWildWordList(run, "LOV*", &status, &composite);
  EXPECT_EQ(status, 0);
  EXPECT_EQ(list.size(), 1u);
  // Adding the two words' own counts would give 2; the count must follow the merged list.
  EXPECT_EQ(composite.usNumOcc, 1);
  EXPECT_EQ(Search("lov*"), 9);
  EXPECT_EQ(qv::Slots().Sr.usNumberOfMatches, 1);
  EXPECT_EQ(qv::Slots().Sr.usVersesInSearchList, 1);
}

TEST_F(EngineMendsTest, APhraseTheParseTableCannotHoldIsRefusedWhole) {
  // Sized around the limit: "god" and 97 spaces make 100 characters, and with one space fewer 99.
  // The blanks count towards the length although they add no word.
  const std::string spaces97(97, ' ');
  std::string twenty_one = "|";
  // The "|" takes a place in the parse table too, so twenty words after it make 21.
  for (int i = 0; i < 20; ++i) twenty_one += " god";
  // Cuts the last " god", four characters, which leaves "|" and 19 words: exactly 20.
  const std::string twenty = twenty_one.substr(0, twenty_one.size() - 4);
  const struct {
    const char* name;
    std::string phrase;
    std::string refusal;  // empty: searched
  } rows[] = {
      {"100 characters", "god" + spaces97, "The search phrase is longer than 99 characters."},
      {"99 characters", "god" + spaces97.substr(1), ""},
      {"21 words", twenty_one, "The search phrase has more than 20 words."},
      {"20 words", twenty, ""},
      {"a word of 81 characters", "god " + std::string(81, 'a'),
       "A word of the search phrase is longer than 80 characters."},
      {"a word of 80 characters", "& god " + std::string(80, 'a'), ""},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Leaves a known result, verses 8 and 12, which a refused phrase must not disturb.
    Search("jesus");
    services_->Clear();
    const USHORT found = Search(r.phrase);
    if (r.refusal.empty()) {
      // A phrase that fits may still bring up a box, as the word of 80 letters does for not being
      // found; it must not be one of the refusals.
      EXPECT_TRUE(services_->boxes.empty() ||
                  services_->boxes[0].text.find("not in the concordance") != std::string::npos);
      continue;
    }
    EXPECT_EQ(found, 0);
    // Fatal on a mismatch, because boxes[0] is read next.
    ASSERT_EQ(services_->boxes.size(), 1u);
    EXPECT_EQ(services_->boxes[0].text, r.refusal);
    EXPECT_EQ(services_->boxes[0].caption, "Warning");
    EXPECT_EQ(services_->boxes[0].style & MB_WARNING, MB_WARNING);
    EXPECT_EQ(services_->alarms.size(), 1u);
    // Nothing changed: the previous result stays.
    EXPECT_EQ(Results(), (std::vector<USHORT>{8, 12}));
  }
}

TEST_F(EngineMendsTest, TheWordsThatFitAreSearched) {
  std::string twenty = "|";
  // Ten times "god" and nine times "jesus"; with the "|" the parse table is exactly full.
  for (int i = 0; i < 19; ++i) twenty += i % 2 == 0 ? " god" : " jesus";
  EXPECT_EQ(Search(twenty), 1);
  EXPECT_EQ(Results(), (std::vector<USHORT>{1, 3, 8, 12}));
  // Repeated words each keep their own highlight entry in an OR search, unlike in a phrase.
  EXPECT_EQ(qv::Slots().Sr.usNumWordsToHighlight, 19);
  // The longest word accepted: it is looked up and reported missing in full, not refused or cut.
  const std::string eighty(80, 'w');
  EXPECT_EQ(Search(eighty), 0);
  ASSERT_FALSE(services_->boxes.empty());
  EXPECT_EQ(services_->boxes.back().text,
            "Word is not in the concordance. \"" + std::string(80, 'W') + "\"");
}

// Calls the parser directly, past the check that refuses such phrases, to show that it stays
// within its table by itself.
TEST_F(EngineMendsTest, TheParseTableTakesNoMoreThanItHolds) {
  std::string many;
  for (int i = 0; i < 25; ++i) many += "W" + std::to_string(i) + " ";
  many += std::string(120, 'X');
  search::ParseTable table;
  fnParse(many.c_str(), &table);
  // Of the 25 numbered words, W0 to W19 are kept; the rest and the long one are dropped.
  EXPECT_EQ(table.sNumParsedWords, kMaxParsedWords);
  EXPECT_STREQ(table.aszParsedWords[19], "W19");
  fnParse(std::string(120, 'X').c_str(), &table);
  // The same table is used again, so the count must start over and not go on from 20.
  EXPECT_EQ(table.sNumParsedWords, 1);
  EXPECT_EQ(std::string(table.aszParsedWords[0]), std::string(80, 'X'));
}

TEST_F(EngineMendsTest, HighlightEntriesAreCutAtSixteenLetters) {
  // Both wildcard words are too long and give no list: the last one is
  // still the AND search's highlight word.
  Search("& abcdefghijklmnopqrs* xyzabcdefghijklmnopq*");
  ASSERT_EQ(qv::Slots().Sr.usNumWordsToHighlight, 1);
  // Compares the whole entry: 16 letters, "xyz" and "a" to "m", and the closing zero that fills
  // its last place.
  EXPECT_EQ(std::string(qv::Slots().Sr.aszWordsToHighlight[0],
                        sizeof qv::Slots().Sr.aszWordsToHighlight[0]),
            std::string("xyzabcdefghijklm") + '\0');
  // The entry after it must be untouched, which shows that the cut word did not run on into it.
  const CHAR zeros[sizeof qv::Slots().Sr.aszWordsToHighlight[1]] = {};
  EXPECT_EQ(std::memcmp(qv::Slots().Sr.aszWordsToHighlight[1], zeros, sizeof zeros), 0);
}

TEST(VerseListTest, NoEntryIsWrittenBeyondTheCapacity) {
  search::VerseList list;
  ASSERT_EQ(list.Allocate(3), NO_ERROR);
  EXPECT_TRUE(list.Append(5));
  EXPECT_TRUE(list.Append(6));
  EXPECT_TRUE(list.Append(7));
  // A refused entry is reported by the return value, and the size stays at 3.
  EXPECT_FALSE(list.Append(8));
  EXPECT_EQ(list.size(), 3u);
  // The spare entries after the capacity stay zero: the list ends there.
  for (ULONG i = 3; i < 3 + search::kSpareEntries; ++i) EXPECT_EQ(list.data()[i], 0) << i;
}

}  // namespace
}  // namespace qv::testing
