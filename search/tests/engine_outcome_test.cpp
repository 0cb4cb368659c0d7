// The engine without windows: what qv::search::Search returns for a phrase
// (its result list, highlight words, count and the notices with how far the
// search had got at each), and how MakeSearchList shows that outcome: Sr
// reads, while each box is up, as far as the search had got.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/pm_testing.h"
#include "search/engine.h"
#include "search/tests/engine_fixture.h"

namespace qv::testing {
namespace {

struct ToldRow {
  std::string text;
  const char* caption;  // nullptr: no box
  bool alarm;
  bool log;
  size_t highlights;  // highlight words found when it was told
  bool counted;
};

struct OutcomeCase {
  const char* name;
  std::string phrase;
  USHORT from, to;
  USHORT first_verse;
  bool copied, replaced, counted, listed;
  USHORT matches;
  std::vector<USHORT> verses;
  std::vector<std::string> highlights;
  std::vector<ToldRow> told;
};

const std::vector<OutcomeCase>& OutcomeCases() {
  static const std::vector<OutcomeCase> cases = {
      {"AND with a common word",
       "& god the earth",
       1,
       12,
       1,
       true,
       true,
       true,
       true,
       1,
       {1},
       {"god", "earth"},
       {{"The word \"THE\" is in the common words list.", "Info", false, false, 1, false}}},
      {"a word twice in a verse", "light", 1, 12, 3, true, true, true, true, 2, {3}, {"light"}, {}},
      {"its only verse outside the range",
       "light",
       4,
       12,
       0,
       true,
       true,
       true,
       true,
       2,
       {},
       {"light"},
       {}},
      {"illegal character",
       "love2",
       1,
       12,
       0,
       true,
       false,
       false,
       false,
       0,
       {},
       {},
       {{"Illegal char #4 in \"LOVE2\".", "Error", true, true, 0, false}}},
      {"too long for the working copy",
       "god" + std::string(97, ' '),
       1,
       12,
       0,
       false,
       false,
       false,
       false,
       0,
       {},
       {},
       {{"The search phrase is longer than 99 characters.", "Warning", true, false, 0, false}}},
      {"AND whose words share no verse",
       "& jesus god",
       1,
       12,
       0,
       true,
       true,
       false,
       false,
       0,
       {},
       {"jesus", "god"},
       {{"No matches on \"& jesus god\".", "Info", true, false, 2, false}}},
      {"a phrase found nowhere",
       "god earth light",
       1,
       12,
       0,
       true,
       true,
       false,
       false,
       0,
       {},
       {"god", "earth", "light"},
       {{"No matches on \"god earth light\".", "Info", true, false, 3, false}}},
      {"a phrase with a common word",
       "\"and the\"",
       1,
       12,
       1,
       true,
       true,
       true,
       true,
       5,
       {1, 2, 4, 7, 11},
       {"and", "the"},
       {}},
      {"AND with a missing word",
       "& god xyzzy",
       1,
       12,
       0,
       true,
       true,
       false,
       false,
       0,
       {},
       {"god"},
       {{"Word is not in the concordance. \"XYZZY\"", "Error", true, false, 1, false},
        {"Error in AND search for \"& god xyzzy\".", nullptr, false, true, 1, false}}},
  };
  return cases;
}

class EngineOutcomeTest : public EngineTest {};

TEST_F(EngineOutcomeTest, TheOutcomeHoldsTheListTheWordsAndWhatToTellInOrder) {
  for (const OutcomeCase& c : OutcomeCases()) {
    SCOPED_TRACE(c.name);
    services_->Clear();
    const search::Outcome o = search::Search(qv::Slots().Wn[0], c.phrase, c.from, c.to);
    EXPECT_EQ(o.first_verse, c.first_verse);
    EXPECT_EQ(o.copied, c.copied);
    EXPECT_EQ(o.replaced, c.replaced);
    EXPECT_EQ(o.counted, c.counted);
    EXPECT_EQ(o.listed, c.listed);
    if (c.counted) {
      EXPECT_EQ(o.matches, c.matches);
    }
    EXPECT_EQ(std::vector<USHORT>(o.verses.begin(), o.verses.end()), c.verses);
    EXPECT_EQ(o.highlights, c.highlights);
    ASSERT_EQ(o.told.size(), c.told.size());
    for (size_t i = 0; i < c.told.size(); ++i) {
      SCOPED_TRACE(c.told[i].text);
      const search::Told& t = o.told[i];
      EXPECT_EQ(t.notice.text, c.told[i].text);
      if (c.told[i].caption == nullptr) {
        EXPECT_EQ(t.notice.caption, nullptr);
      } else {
        ASSERT_NE(t.notice.caption, nullptr);
        EXPECT_STREQ(t.notice.caption, c.told[i].caption);
      }
      EXPECT_EQ(t.notice.alarm, c.told[i].alarm);
      EXPECT_EQ(t.notice.log, c.told[i].log);
      EXPECT_EQ(t.highlights, c.told[i].highlights);
      EXPECT_EQ(t.counted, c.told[i].counted);
    }
    // The engine itself shows nothing and leaves the reader's record alone.
    EXPECT_TRUE(services_->boxes.empty());
    EXPECT_TRUE(services_->alarms.empty());
    EXPECT_EQ(qv::Slots().Sr.paSearchList, nullptr);
    EXPECT_EQ(qv::Slots().Sr.usNumWordsToHighlight, 0);
  }
}

// What Sr holds while each box is up.
class SnoopingServices final : public pm::RecordingServices {
 public:
  struct Seen {
    std::string text;
    USHORT highlights;
    bool list;
    USHORT matches;
  };
  ULONG MessageBox(HWND parent, HWND owner, const std::string& text, const std::string& caption,
                   ULONG id, ULONG style) override {
    seen.push_back({text, qv::Slots().Sr.usNumWordsToHighlight,
                    qv::Slots().Sr.paSearchList != nullptr, qv::Slots().Sr.usNumberOfMatches});
    return RecordingServices::MessageBox(parent, owner, text, caption, id, style);
  }
  std::vector<Seen> seen;
};

TEST_F(EngineOutcomeTest, WhileABoxIsUpSrHoldsWhatTheSearchHadFoundByThen) {
  Search("jesus");  // a previous result: 2 matches
  SnoopingServices snoop;
  EXPECT_EQ(Search("& god the earth"), 1);
  ASSERT_EQ(snoop.seen.size(), 1u);
  // The previous list is gone, the first word is highlighted, nothing counted yet.
  EXPECT_EQ(snoop.seen[0].highlights, 1);
  EXPECT_FALSE(snoop.seen[0].list);
  EXPECT_EQ(snoop.seen[0].matches, 2);
  EXPECT_EQ(Highlights(), (std::vector<std::string>{"god", "earth"}));
  EXPECT_EQ(qv::Slots().Sr.usNumberOfMatches, 1);

  snoop.seen.clear();
  pm::FailAllocation(2);  // the word's list, then the range limit's copy
  EXPECT_EQ(Search("light"), 3);
  pm::ClearFaults();
  ASSERT_EQ(snoop.seen.size(), 1u);
  EXPECT_EQ(snoop.seen[0].text, "Error 8 allocating list");
  // Counted before the range limit failed; the list comes after the box.
  EXPECT_EQ(snoop.seen[0].matches, 2);
  EXPECT_EQ(snoop.seen[0].highlights, 1);
  EXPECT_FALSE(snoop.seen[0].list);
  EXPECT_EQ(Results(), (std::vector<USHORT>{3, 3}));
}

}  // namespace
}  // namespace qv::testing
