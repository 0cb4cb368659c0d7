// The highlight test: a concordance word against the search's highlight list.
#include <gtest/gtest.h>

#include <cstdio>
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

// The highlight test turns a word number into its text through the loaded concordance index, so
// the set is loaded before each test. The highlight list belongs to the search state, not to a
// slot, and each test fills it itself.
class HighlightTest : public ::testing::Test {
 protected:
  // The text store's state, fresh for each test.
  std::optional<FreshSlotState> state_;
  void SetUp() override {
    state_.emplace();
    WriteTranslation(TinyTranslation(), dir_.path());
    client_ = OpenTestSlot(0, "TNY");
    ASSERT_NE(client_, NULLHANDLE);
    ASSERT_EQ(fnLoadIndices(client_), 0);
  }
  void TearDown() override { state_.reset(); }

  // The word number of a word of the tiny translation (0 if it has none).
  static USHORT WordNumber(const std::string& word) { return WordNumberIn(0, word); }
  // The count is passed apart from the entries so that a case can store more words than it
  // declares. The whole table is cleared first, so nothing from an earlier case remains behind a
  // shorter list.
  static void SetList(const std::vector<std::string>& entries, int count) {
    std::memset(qv::Slots().Sr.aszWordsToHighlight, 0, sizeof qv::Slots().Sr.aszWordsToHighlight);
    for (size_t i = 0; i < entries.size(); ++i) {
      std::snprintf(qv::Slots().Sr.aszWordsToHighlight[i],
                    sizeof qv::Slots().Sr.aszWordsToHighlight[i], "%s", entries[i].c_str());
    }
    qv::Slots().Sr.usNumWordsToHighlight = static_cast<USHORT>(count);
  }

  TempDir dir_;
  HWND client_ = NULLHANDLE;
};

// An entry ending in an asterisk matches words that begin with the letters before it; other
// entries must equal the word. So "lov*" takes "love" and "loved" but not "lord", and "loved*" is
// too long for "love".
TEST_F(HighlightTest, MatchesExactWordsAndPrefixes) {
  struct Case {
    const char* name;
    std::vector<std::string> entries;
    int count;
    const char* word;  // nullptr: the empty word
    BOOL expected;
  } cases[] = {
      {"exact", {"god", "love"}, 2, "love", TRUE},
      {"exact is not a prefix", {"love"}, 1, "loved", FALSE},
      {"exact word with apostrophe", {"lord's"}, 1, "lord's", TRUE},
      {"wildcard covers the stem", {"lov*"}, 1, "love", TRUE},
      {"wildcard covers longer words", {"lov*"}, 1, "loved", TRUE},
      {"wildcard needs its whole stem", {"lov*"}, 1, "lord", FALSE},
      {"wildcard longer than the word", {"loved*"}, 1, "love", FALSE},
      {"a lone asterisk covers every word", {"*"}, 1, "earth", TRUE},
      {"later entry matches", {"earth", "light", "god"}, 3, "god", TRUE},
      {"no match", {"god", "earth"}, 2, "light", FALSE},
      {"entries beyond the count are ignored", {"god", "light"}, 1, "light", FALSE},
      {"empty list", {}, 0, "god", FALSE},
      {"empty word equals an empty entry", {"god", ""}, 2, nullptr, TRUE},
      {"empty word under a lone asterisk", {"*"}, 1, nullptr, TRUE},
      {"empty word is no stem's word", {"lov*", "god"}, 2, nullptr, FALSE},
      {"case is compared as stored", {"God"}, 1, "god", FALSE},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    SetList(c.entries, c.count);
    const USHORT number = c.word == nullptr ? TV_EMPTY_WORD : WordNumber(c.word);
    // WordNumber gives 0 for a word the translation lacks, and 0 matches nothing. Without this
    // check a misspelt word would let the FALSE cases pass for the wrong reason.
    ASSERT_NE(number, 0) << "word missing from the fixture";
    EXPECT_EQ(fnStrInHighlightList(client_, number), c.expected);
  }
}

TEST_F(HighlightTest, NumbersThatNameNoWordDoNotMatch) {
  // A lone asterisk matches any real word, even the empty one, so a FALSE below can come only from
  // the number itself. Numbers count from 1, which makes usNumConcIndex the last valid one and the
  // next the first beyond it.
  SetList({"*"}, 1);
  for (USHORT number : {USHORT{0}, static_cast<USHORT>(qv::Slots().Wn[0].usNumConcIndex + 1),
                        static_cast<USHORT>(TV_FLAGS | WF_MARKER)}) {
    SCOPED_TRACE(number);
    EXPECT_EQ(fnStrInHighlightList(client_, number), FALSE);
  }
}

TEST_F(HighlightTest, DialogWindowUsesTheActiveSlot) {
  SetList({"god"}, 1);
  // This window belongs to no slot, so the call has to fall back on the active one, slot 0, to
  // find the word's text.
  const HWND dialog = WinCreateWindow(HWND_DESKTOP, WC_STATIC, "", 0, 0, 0, 10, 10, NULLHANDLE,
                                      HWND_TOP, 77, nullptr, nullptr);
  ASSERT_NE(dialog, NULLHANDLE);
  EXPECT_EQ(fnStrInHighlightList(dialog, WordNumber("god")), TRUE);
}

TEST_F(HighlightTest, NoLiveSlotBeepsAndAnswersOne) {
  SetList({"god"}, 1);
  // The number is looked up while the slot is open, since it comes from the slot's index. The old
  // client handle is kept to stand for a window whose slot has gone.
  const USHORT god = WordNumber("god");
  const HWND stale = client_;
  CloseTestSlot(0);
  // Installed after the slot is closed, so the one beep counted comes from the call below. That
  // beep is also what tells this answer of 1 from a real match, as "god" is on the list.
  pm::RecordingServices rec;
  EXPECT_EQ(fnStrInHighlightList(stale, god), 1);
  ASSERT_EQ(rec.beeps.size(), 1u);
  EXPECT_EQ(rec.beeps[0].frequency, 800u);
  EXPECT_EQ(rec.beeps[0].duration_ms, 1000u);
}

}  // namespace
}  // namespace qv::testing
