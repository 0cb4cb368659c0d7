// A phrase search's results in the translation window: Right and Left
// step through the verses the phrase stands in, and its words are red there.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "resources/ids.h"
#include "search/search.h"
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
  // Rev 22:2 "In the midst of the street of it ... the tree of life ...".
  ASSERT_GE(reds.size(), 4u);
  EXPECT_EQ(reds[0], "of ");
  EXPECT_EQ(reds[1], "of ");
  EXPECT_EQ(reds[2], "life, ");
  EXPECT_NE(std::find(reds.begin(), reds.end(), "life "), reds.end());
}

}  // namespace
}  // namespace qv::testing
