// The phrase search on a small translation of its own: word order,
// punctuation, quotation marks, special marks and empty words between the
// words, common words, a word twice, wildcard words, the verse boundary,
// the range, and the phrases that are refused.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/pm_testing.h"
#include "search/engine.h"
#include "search/tests/engine_fixture.h"

namespace qv::testing {
namespace {

// Verses 1-3 Isa 6, 4-9 John 3, 10-15 1 Cor 13. THE, OF, IN, AND and IS
// are common words.
ImageInput PhraseTranslation() {
  // The verse numbers expected below are positions in this list, so a verse put in the middle
  // shifts every later one. Verse 5 mixes quotation marks, a special mark and a lone underscore
  // between the words, and verse 2 has a semicolon inside "Lord; of hosts".
  return MakeInput(
      "Phrase Test Bible", "PHR",
      {{"Isaiah", "Isa", 'O'}, {"John", "John", 'N'}, {"1 Corinthians", "1 Cor", 'N'}},
      {
          {1, 6, "Holy, holy, holy, is the LORD of hosts: the whole earth is full of his glory."},
          {1, 6, "Thus saith the Lord; of hosts we speak, and the lord of the hosts."},
          {1, 6, "Hosts of the lord."},
          {2, 3, "For God so loved the world, that he gave his only begotten Son."},
          {2, 3, "He is the \"only\" {0x10}begotten _, Son of God."},
          {2, 3, "The only one, begotten of none."},
          {2, 3, "In the beginning was the Word, and the Word was with God."},
          {2, 3, "Faith"},
          {2, 3, "hope and the word."},
          {3, 13, "And now abideth faith, hope, charity, these three."},
          {3, 13, "Hope, faith, and charity."},
          {3, 13, "Faith to-day hope."},
          {3, 13, "Hope is here, and faith"},
          {3, 13, "hope again, and in"},
          {3, 13, "The end."},
      },
      {"THE", "OF", "IN", "AND", "IS"});
}

// Has to match the number of verses above. Search() ends at verse 12 by default, so these tests
// pass this limit explicitly or verses 13 to 15 would be left out.
constexpr USHORT kPhraseLast = 15;

// Swaps the tiny translation in slot 0 for the phrase text; client_ must follow, since Search()
// goes through it.
class PhraseSearchTest : public EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    CloseTestSlot(0);
    WriteTranslation(PhraseTranslation(), dir_.path());
    client_ = OpenSlot(0, "PHR");
    // Drops whatever the opening recorded, so each test sees its own searches' messages.
    services_->Clear();
  }

  // Keeps the order in which the boxes came up, which the tests compare as well.
  std::vector<std::string> BoxTexts() const {
    std::vector<std::string> texts;
    for (const pm::RecordedBox& b : services_->boxes) texts.push_back(b.text);
    return texts;
  }
};

TEST_F(PhraseSearchTest, PhrasesFindTheVersesWhereTheirWordsStandTogetherInOrder) {
  struct Case {
    const char* name;
    const char* phrase;
    std::vector<USHORT> verses;
    // Counts places, not verses, and places may overlap: "Holy, holy, holy" holds "holy holy" at
    // its first and second word and at its second and third, so 2 in one verse, but "holy holy
    // holy" once. For "* hosts", verse 1 gives one, verse 2 two and verse 3 none, as HOSTS opens
    // it and no word stands before it.
    USHORT matches;  // times the phrase stands in the text
    // A word repeated in the phrase is listed once, and wildcard words keep their asterisk.
    std::vector<std::string> highlights;
  } const cases[] = {
      {"quoted", "\"only begotten\"", {4, 5}, 2, {"only", "begotten"}},
      {"three words without a method", "only begotten son", {4, 5}, 2, {"only", "begotten", "son"}},
      {"quotation marks, a special mark and an empty word between",
       "\"only begotten son\"",
       {4, 5},
       2,
       {"only", "begotten", "son"}},
      {"punctuation between", "\"faith hope\"", {10}, 1, {"faith", "hope"}},
      {"order counts", "\"hope faith\"", {11}, 1, {"hope", "faith"}},
      {"a common word inside", "lord of hosts", {1, 2}, 2, {"lord", "of", "hosts"}},
      {"a common word inside, the other order",
       "hosts of the lord",
       {3},
       1,
       {"hosts", "of", "the", "lord"}},
      {"common words first", "in the beginning", {7}, 1, {"in", "the", "beginning"}},
      {"common words only", "\"of the\"", {2, 3}, 2, {"of", "the"}},
      {"common words only, three", "\"and the word\"", {7, 9}, 2, {"and", "the", "word"}},
      {"twice in a verse", "\"the word\"", {7, 9}, 3, {"the", "word"}},
      {"a word twice", "\"holy holy\"", {1}, 2, {"holy"}},
      {"a word three times", "holy holy holy", {1}, 1, {"holy"}},
      {"a hyphen parts two words", "\"to day hope\"", {12}, 1, {"to", "day", "hope"}},
      {"a wildcard word", "\"only beg*\"", {4, 5}, 2, {"only", "beg*"}},
      {"a wildcard word over a common word", "\"th* word\"", {7, 9}, 3, {"th*", "word"}},
      {"a lone asterisk stands for any word (and marks none)", "\"* hosts\"", {1, 2}, 3, {"hosts"}},
      {"a method word before the marks", "& \"only begotten\"", {4, 5}, 2, {"only", "begotten"}},
      {"commas between the words", "\"faith, and, charity\"", {11}, 1, {"faith", "and", "charity"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    services_->Clear();
    const USHORT first = Search(c.phrase, 1, kPhraseLast);
    EXPECT_EQ(Results(), c.verses);
    // Reads front(), so every case must expect at least one verse; phrases that find nothing have
    // their own test.
    EXPECT_EQ(first, c.verses.front());
    EXPECT_EQ(qv::Slots().Sr.usNumberOfMatches, c.matches);
    EXPECT_EQ(Highlights(), c.highlights);
    // What follows the << is evaluated on failure alone, that is, when there is a box for front()
    // to read.
    EXPECT_TRUE(services_->boxes.empty()) << services_->boxes.front().text;
  }
}

// Each phrase below has its words next to each other across a verse end, so a search that took the
// text as one stream would find it.
TEST_F(PhraseSearchTest, APhraseNeverRunsFromOneVerseIntoTheNext) {
  // Verse 1 ends with GLORY and verse 2 begins with THUS; verse 3 ends with
  // LORD and verse 4 begins with FOR; verse 13 ends with AND FAITH (it holds
  // HOPE too) and verse 14 begins with HOPE; verse 14 ends with AND IN and
  // verse 15 begins with THE (three common words, matched in every verse).
  for (const std::string phrase :
       {"\"glory thus saith\"", "\"lord for god\"", "\"and faith hope\"", "\"and in the\""}) {
    SCOPED_TRACE(phrase);
    services_->Clear();
    EXPECT_EQ(Search(phrase, 1, kPhraseLast), 0);
    EXPECT_TRUE(Results().empty());
    // The message repeats the phrase as typed, with its quotation marks inside the message's own.
    EXPECT_EQ(BoxTexts(), std::vector<std::string>{"No matches on \"" + phrase + "\"."});
  }
}

TEST_F(PhraseSearchTest, TheRangeLimitsAPhraseAsItLimitsAWord) {
  // The phrase stands in verses 1 and 2; a range that starts at 2 leaves the second.
  EXPECT_EQ(Search("lord of hosts", 2, kPhraseLast), 2);
  EXPECT_EQ(Results(), std::vector<USHORT>{2});
  // All its verses lie outside the range: nothing, and no message.
  services_->Clear();
  EXPECT_EQ(Search("\"only begotten\"", 10, kPhraseLast), 0);
  EXPECT_TRUE(Results().empty());
  // The count is taken before the range cuts the list, so it stays 2 although no verse is left.
  // That is also why no "No matches" box comes up: the phrase was found.
  EXPECT_EQ(qv::Slots().Sr.usNumberOfMatches, 2);
  EXPECT_TRUE(services_->boxes.empty());
}

TEST_F(PhraseSearchTest, TwoWordsWithoutMarksAndOneQuotedWordKeepTheirRules) {
  // Two words: the first is taken for the method word.
  EXPECT_EQ(Search("faith hope", 1, kPhraseLast), 9);
  // Verse 8 holds FAITH alone and is missing here, so the first word was not searched for.
  EXPECT_EQ(Results(), (std::vector<USHORT>{9, 10, 11, 12, 13, 14}));
  EXPECT_EQ(Highlights(), std::vector<std::string>{"hope"});
  // One word in marks is that word.
  EXPECT_EQ(Search("\"begotten\"", 1, kPhraseLast), 4);
  // Verse 6 is included: BEGOTTEN stands there, though not directly after ONLY as the quoted pair
  // would need.
  EXPECT_EQ(Results(), (std::vector<USHORT>{4, 5, 6}));
  services_->Clear();
  // A single common word gets the common words message even in marks, whereas a phrase of several
  // words may consist of common words entirely.
  EXPECT_EQ(Search("\"the\"", 1, kPhraseLast), 0);
  EXPECT_EQ(BoxTexts(), (std::vector<std::string>{"The word \"THE\" is in the common words list.",
                                                  "No matches on \"\"the\"\"."}));
}

TEST_F(PhraseSearchTest, RefusedPhrasesSayWhy) {
  struct Case {
    const char* name;
    const char* phrase;
    std::vector<std::string> boxes;
    // Faults in the quotation marks are caught before the old result is given up. A method word
    // inside the phrase, empty marks and words that cannot be looked up are noticed later, when it
    // has already gone.
    bool replaced;  // the previous result went
    // Boxes and log differ: for a word not in the concordance the box names the word, while the
    // log names the whole phrase.
    std::vector<std::string> logged;
  } const cases[] = {
      {"a mark missing",
       "\"only begotten",
       {"A quotation mark is missing in \"\"only begotten\"."},
       false,
       {}},
      {"a word after the marks",
       "\"only\" begotten",
       {"Only one phrase in quotation marks can be searched, and nothing else with it: "
        "\"\"only\" begotten\"."},
       false,
       {}},
      {"two phrases",
       "\"only\" \"begotten\"",
       {"Only one phrase in quotation marks can be searched, and nothing else with it: "
        "\"\"only\" \"begotten\"\"."},
       false,
       {}},
      {"a word before the marks",
       "his \"only begotten\"",
       {"Only one phrase in quotation marks can be searched, and nothing else with it: "
        "\"his \"only begotten\"\"."},
       false,
       {}},
      {"a method word inside",
       "\"faith & hope\"",
       {"A phrase cannot hold \"&\" or \"|\": \"\"faith & hope\"\"."},
       true,
       {}},
      {"a method word among three words",
       "faith | hope",
       {"A phrase cannot hold \"&\" or \"|\": \"faith | hope\"."},
       true,
       {}},
      {"nothing in the marks",
       "\"  \"",
       {"No words found in \"\"  \"\"."},
       true,
       {"No words found in \"\"  \"\"."}},
      {"a word not in the concordance",
       "\"only xyzzy\"",
       {"Word is not in the concordance. \"XYZZY\""},
       true,
       {"Error in phrase search for \"\"only xyzzy\"\"."}},
      {"a wildcard word matching none",
       "\"only xyz*\"",
       {"Could not locate word in concordance >XYZ<.", "No matches on \"\"only xyz*\"\"."},
       true,
       {"Could not locate word in concordance >XYZ<."}},
      {"an asterisk not last",
       "\"only b*n\"",
       {"Asterisk was not final character in \"B*N\".", "No matches on \"\"only b*n\"\"."},
       true,
       {"Asterisk was not final character in \"B*N\"."}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Gives every case a previous result to keep or lose; if this search failed, an empty list
    // afterwards would prove nothing.
    ASSERT_EQ(Search("charity", 1, kPhraseLast), 10);
    // The log is a file that outlives each case, so it is deleted here to leave just the messages
    // of the phrase under test.
    std::remove("ERROR.LOG");
    services_->Clear();
    EXPECT_EQ(Search(c.phrase, 1, kPhraseLast), 0);
    EXPECT_EQ(BoxTexts(), c.boxes);
    // A kept result shows as a list that is not empty, namely the verses of "charity".
    EXPECT_EQ(Results().empty(), c.replaced);
    EXPECT_EQ(LogMessages(), c.logged);
  }
}

TEST_F(PhraseSearchTest, WithoutTheTextOpenAPhraseSearchFailsAndSaysSo) {
  // A file set for searching only, as a tool opens one: no verse index.
  FILESET concordance_only = qv::Slots().Wn[0];
  // Changes the local copy alone; the file set in slot 0 keeps its verse index.
  concordance_only.pBibleIndex = nullptr;
  concordance_only.usNumBibleIndex = 0;
  // Calls the engine directly with the altered file set, because MakeSearchList starts from a
  // window and would use the slot's own.
  const search::Outcome o = search::Search(concordance_only, "lord of hosts", 1, kPhraseLast);
  EXPECT_EQ(o.first_verse, 0);
  EXPECT_FALSE(o.listed);
  ASSERT_EQ(o.told.size(), 2u);
  // The reason comes first, then the notice that names the phrase; the caller gets both in that
  // order.
  EXPECT_EQ(o.told[0].notice.text,
            "The text of the translation is not open; a phrase cannot be searched.");
  EXPECT_EQ(o.told[1].notice.text, "Error in phrase search for \"lord of hosts\".");
  // This question is answered from the phrase alone, without a file set. Three plain words or
  // several words in marks make a phrase, with or without a method word before the marks.
  EXPECT_TRUE(search::IsPhraseSearch("lord of hosts"));
  EXPECT_TRUE(search::IsPhraseSearch("& \"only begotten\""));
  // Not phrases: one word in marks, two plain words of which the first is taken for the method,
  // words after a leading "&", and a phrase whose closing mark is missing.
  EXPECT_FALSE(search::IsPhraseSearch("\"begotten\""));
  EXPECT_FALSE(search::IsPhraseSearch("faith hope"));
  EXPECT_FALSE(search::IsPhraseSearch("& faith hope charity"));
  EXPECT_FALSE(search::IsPhraseSearch("\"faith hope"));
}

}  // namespace
}  // namespace qv::testing
