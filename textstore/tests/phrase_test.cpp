// Which words of a verse stand in a phrase: the marks a phrase search's
// results show, over verses with punctuation, quotation marks, special
// marks and empty words between the words, common words, overlapping and
// repeated occurrences, wildcard words and phrase words standing alone.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "textstore/core.h"
#include "textstore/notice_show.h"
#include "textstore/phrase.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"

namespace qv::testing {
namespace {

struct Case {
  const char* name;
  const char* verse;  // fixture notation
  std::vector<std::string> phrase;
  const char* marked;  // the verse's words in lower case, the marked ones in capitals
};

const Case kCases[] = {
    {"the phrase red, its common word standing alone black",
     "Holy, holy, holy, is the LORD of hosts: the whole earth is full of his glory.",
     {"lord", "of", "hosts"},
     "holy holy holy is the LORD OF HOSTS the whole earth is full of his glory"},
    {"overlapping occurrences of a word twice",
     "Holy, holy, holy, is the LORD of hosts.",
     {"holy", "holy"},
     "HOLY HOLY HOLY is the lord of hosts"},
    {"two occurrences in one verse",
     "The LORD of hosts, the king; the LORD of hosts is his name.",
     {"lord", "of", "hosts"},
     "the LORD OF HOSTS the king the LORD OF HOSTS is his name"},
    {"punctuation, quotation marks, a special mark and an empty word between",
     "He is the \"only\" {0x10}begotten _, Son of God.",
     {"only", "begotten", "son"},
     "he is the ONLY BEGOTTEN SON of god"},
    {"a wildcard word, and its word standing alone",
     "The only begotten Son, begotten of none.",
     {"only", "beg*"},
     "the ONLY BEGOTTEN son begotten of none"},
    {"common words only",
     "Hosts of the lord, of hosts.",
     {"of", "the"},
     "hosts OF THE lord of hosts"},
    {"a lone asterisk stands for the word in its place",
     "Thus saith the LORD of hosts.",
     {"*", "hosts"},
     "thus saith the lord OF HOSTS"},
    {"the words out of order mark nothing",
     "Hosts of the lord.",
     {"lord", "of", "hosts"},
     "hosts of the lord"},
    {"a phrase cut off at the verse's end marks nothing",
     "And the lord of",
     {"lord", "of", "hosts"},
     "and the lord of"},
};

class PhraseMarksTest : public ::testing::Test {
 protected:
  // The text store's state, fresh for each test.
  std::optional<FreshSlotState> state_;
  void SetUp() override {
    state_.emplace();
    std::vector<FixtureVerse> verses;
    for (const Case& c : kCases) verses.push_back({1, 1, c.verse});
    WriteTranslation(
        MakeInput("Marks Test Bible", "MRK", {{"Isaiah", "Isa", 'O'}}, verses, {"THE", "OF"}),
        dir_.path());
    client_ = OpenTestSlot(0, "MRK");
    ASSERT_NE(client_, NULLHANDLE);
    ASSERT_EQ(fnLoadIndices(client_), 0);
  }
  void TearDown() override { state_.reset(); }

  // Verse v's words as the cases write them, the marks asked for in
  // reading order as a conversion asks for them.
  static std::string Marked(USHORT v, const std::vector<std::string>& phrase) {
    CHAR entries[kHighlightWords][17] = {};
    for (size_t i = 0; i < phrase.size(); ++i) {
      std::snprintf(entries[i], sizeof entries[i], "%s", phrase[i].c_str());
    }
    VERSEBLOCK block;
    if (LoadVerse(qv::Slots().Wn[0], v, &block, ReaderNotices()) != 0) return "(unread)";
    PhraseMarks marks(qv::Slots().Wn[0], HighlightWords(entries, phrase.size()), block);
    const std::span<const USHORT> verse = FromVerseMarker(block);
    std::vector<USHORT> words;
    CollectVerseWords(
        verse.size(), [verse](size_t at) { return verse[at]; }, &words);
    std::string out;
    for (const USHORT w : words) {
      CHAR letters[kWordLetters + 1];
      fnExpandWord(qv::Slots().Wn[0].pConcIndex[w - 1].wWord, letters, FALSE);
      std::string word(letters);
      if (marks.Next(w)) {
        for (char& c : word) c = static_cast<char>(c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c);
      }
      if (!out.empty()) out += ' ';
      out += word;
    }
    return out;
  }

  TempDir dir_;
  HWND client_ = NULLHANDLE;
};

TEST_F(PhraseMarksTest, MarksTheWordsOfEachOccurrenceOnly) {
  for (size_t i = 0; i < std::size(kCases); ++i) {
    const Case& c = kCases[i];
    EXPECT_EQ(Marked(static_cast<USHORT>(i + 1), c.phrase), c.marked) << c.name;
  }
}

// The empty word takes no place among the words, though a layout asks for
// it.
TEST_F(PhraseMarksTest, TheEmptyWordTakesNoPlace) {
  CHAR entries[kHighlightWords][17] = {"only", "begotten", "son"};
  VERSEBLOCK block;
  ASSERT_EQ(LoadVerse(qv::Slots().Wn[0], 4, &block, ReaderNotices()), 0);
  PhraseMarks marks(qv::Slots().Wn[0], HighlightWords(entries, 3), block);
  const std::span<const USHORT> verse = FromVerseMarker(block);
  std::vector<USHORT> words;
  CollectVerseWords(
      verse.size(), [verse](size_t at) { return verse[at]; }, &words);
  ASSERT_EQ(words.size(), 8u);  // he is the only begotten son of god
  std::vector<bool> got;
  for (size_t n = 0; n < words.size(); ++n) {
    if (n == 5) {
      EXPECT_FALSE(marks.Next(TV_EMPTY_WORD));  // "_," before "Son"
    }
    got.push_back(marks.Next(words[n]));
  }
  EXPECT_EQ(got, (std::vector<bool>{false, false, false, true, true, true, false, false}));
}

}  // namespace
}  // namespace qv::testing
