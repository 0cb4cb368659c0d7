// Search results in a window of another translation than the one searched:
// the next and previous result commands and the red hits go by the
// results' references, not their bare numbers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "resources/ids.h"
#include "search/search.h"
#include "transwin/tests/transwin_fixture.h"

namespace qv::testing {
namespace {

// Verse v of the tiny translation is verse v + kShift in "TNX".
constexpr USHORT kShift = kTobitVerses;

class SearchCarryTest : public TranswinTest {
 protected:
  void SetUp() override {
    TranswinTest::SetUp();
    WriteTranslation(TinyWithTobit(), dir_.path());
    ASSERT_EQ(Open("TNY"), 0);
    ASSERT_EQ(Open("TNX"), 1);
    // "jesus" in the tiny translation: verses 8 (John 11) and 12 (Rev 22).
    qv::Slots().sActiveTransOffset = 0;
    ASSERT_EQ(MakeSearchList(qv::Slots().Wn[0].hwndClient, "jesus", 1, 12), 8);
    Settle();
  }
};

TEST_F(SearchCarryTest, NextAndPreviousResultStepThroughTheSameReferences) {
  const struct {
    SHORT slot;
    USHORT start;
    USHORT command;
    USHORT expected;
    size_t alarms;
  } rows[] = {
      {0, 1, IDM_NEXTRESULT, 8, 0},
      {0, 8, IDM_NEXTRESULT, 12, 0},
      {1, 1, IDM_NEXTRESULT, 8 + kShift, 0},
      {1, 8 + kShift, IDM_NEXTRESULT, 12 + kShift, 0},
      {1, 12 + kShift, IDM_NEXTRESULT, 12 + kShift, 1},
      {1, 12 + kShift, IDM_PREVRESULT, 8 + kShift, 0},
      {1, 9, IDM_PREVRESULT, 9, 1},
      {0, 12, IDM_PREVRESULT, 8, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::Message() << "slot " << r.slot << " from " << r.start);
    qv::Slots().sActiveTransOffset = r.slot;
    Show(r.slot, r.start);
    services_->Clear();
    Command(r.slot, r.command);
    EXPECT_EQ(qv::Slots().Wn[r.slot].usCurrVerse, r.expected);
    EXPECT_EQ(services_->alarms.size(), r.alarms);
  }
}

TEST_F(SearchCarryTest, TheHitsAreRedInTheVersesOfTheResultsReferences) {
  const ULONG red = pm::ColorToRgb(CLR_RED);
  qv::Slots().sActiveTransOffset = 1;
  Show(1, 8 + kShift);  // John 11 in this translation
  std::vector<ULONG> colors;
  for (const pm::DrawOp& op : Repaint(1)) {
    if (op.kind == pm::DrawOp::kText && op.text == "Jesus ") colors.push_back(op.rgb);
  }
  // Verse 10 (John 11's first verse) and verse 14 (Rev 22:3) both show "Jesus".
  ASSERT_FALSE(colors.empty());
  EXPECT_EQ(colors.front(), red);
  for (ULONG c : colors) EXPECT_EQ(c, red);
}

}  // namespace
}  // namespace qv::testing
