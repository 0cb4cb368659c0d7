// A phrase search's results in the translation window: Right and Left
// step through the verses the phrase stands in, and its words are red there.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "resources/ids.h"
#include "search/search.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"
#include "transwin/tests/transwin_fixture.h"

namespace qv::testing {
namespace {

class PhraseResultsTest : public TranswinTest {
 protected:
  void SetUp() override {
    TranswinTest::SetUp();
    ASSERT_EQ(Open("TNY"), 0);
    // "of life": Rev 22:1 (verse 10, "water of life") and Rev 22:2 (verse
    // 11, "tree of life"); Gen 1:2 holds "of" and verse 9 neither.
    ASSERT_EQ(MakeSearchList(qv::Slots().Wn[0].hwndClient, "\"of life\"", 1, 12), 10);
    Settle();
  }
};

TEST_F(PhraseResultsTest, RightAndLeftStepThroughTheVersesThePhraseStandsIn) {
  Show(0, 1);
  Command(0, IDM_NEXTRESULT);
  EXPECT_EQ(qv::Slots().Wn[0].usCurrVerse, 10);
  Command(0, IDM_NEXTRESULT);
  EXPECT_EQ(qv::Slots().Wn[0].usCurrVerse, 11);
  Command(0, IDM_PREVRESULT);
  EXPECT_EQ(qv::Slots().Wn[0].usCurrVerse, 10);
}

TEST_F(PhraseResultsTest, ThePhrasesWordsAreRedInItsVerses) {
  const ULONG red = pm::ColorToRgb(CLR_RED);
  Show(0, 10);
  std::vector<std::string> reds;
  for (const pm::DrawOp& op : Repaint(0)) {
    if (op.kind == pm::DrawOp::kText && op.rgb == red) reds.push_back(op.text);
  }
  // Rev 22:1 "... a pure river of water of life, clear as crystal." and
  // Rev 22:2 "In the midst of the street of it ... the tree of life ...":
  // the "of"s outside "of life" stay black.
  EXPECT_EQ(reds, (std::vector<std::string>{"of ", "life, ", "of ", "life "}));
}

// Isa 6:3 and 6:5 hold "LORD of hosts", Isa 6:3 an "of" besides; the third
// verse holds the words out of order.
class LordOfHostsTest : public TranswinTest {
 protected:
  void SetUp() override {
    TranswinTest::SetUp();
    WriteTranslation(
        MakeInput(
            "Hosts Test Bible", "HST", {{"Isaiah", "Isa", 'O'}},
            {
                {1, 6,
                 "Holy, holy, holy, is the LORD of hosts: the whole earth is full of his glory."},
                {1, 6,
                 "Then said I, Woe is me! for mine eyes have seen the King, the LORD of hosts."},
                {1, 6, "Hosts of the lord."},
            },
            {"THE", "OF", "IS"}),
        dir_.path());
    ASSERT_EQ(Open("HST"), 0);
    ASSERT_EQ(MakeSearchList(qv::Slots().Wn[0].hwndClient, "lord of hosts", 1, 3), 1);
    Settle();
  }
};

// Each word drawn and whether it was red, in order.
std::vector<std::string> DrawnWords(const std::vector<pm::DrawOp>& ops) {
  const ULONG red = pm::ColorToRgb(CLR_RED);
  std::vector<std::string> words;
  for (const pm::DrawOp& op : ops) {
    if (op.kind == pm::DrawOp::kText) words.push_back((op.rgb == red ? "red " : "") + op.text);
  }
  return words;
}

TEST_F(LordOfHostsTest, OnlyThePhrasesOwnWordsAreRedInTheWindow) {
  Show(0, 1);
  const std::vector<std::string> words = DrawnWords(Repaint(0));
  const std::vector<std::string> expected = {
      "Isa  6:1 ", "Holy, ",      "holy, ",  "holy, ",    "is ",       "the ",    "red LORD ",
      "red of ",   "red hosts: ", "the ",    "whole ",    "earth ",    "is ",     "full ",
      "of ",       "his ",        "glory. ", "Isa  6:2 ", "Then ",     "said ",   "I, ",
      "Woe ",      "is ",         "me! ",    "for ",      "mine ",     "eyes ",   "have ",
      "seen ",     "the ",        "King, ",  "the ",      "red LORD ", "red of ", "red hosts. ",
      "Isa  6:3 ", "Hosts ",      "of ",     "the ",      "lord. "};
  EXPECT_EQ(words, expected);
}

// The results window's rows mark the words with "*" for red.
TEST_F(LordOfHostsTest, OnlyThePhrasesOwnWordsAreMarkedInTheResultRows) {
  CHAR text[512] = "";
  ASSERT_EQ(fnGetVerseText(qv::Slots().Wn[0].hwndClient, 1, text), 0);
  EXPECT_NE(std::strstr(text, "is the *LORD *of *hosts: the whole earth is full of his"), nullptr)
      << text;
  ASSERT_EQ(fnGetVerseText(qv::Slots().Wn[0].hwndClient, 2, text), 0);
  EXPECT_NE(std::strstr(text, "the King, the *LORD *of *hosts."), nullptr) << text;
  // A search of words marks them wherever they stand, as before.
  ASSERT_EQ(MakeSearchList(qv::Slots().Wn[0].hwndClient, "& lord hosts", 1, 3), 1);
  ASSERT_EQ(fnGetVerseText(qv::Slots().Wn[0].hwndClient, 3, text), 0);
  EXPECT_STREQ(text, "*Hosts of the *lord. ");
}

}  // namespace
}  // namespace qv::testing
