// The search engine on the tiny translation: what each kind of search
// finds, the range and duplicates, and every message sequence.
//
// The tiny translation's verses: 1 Gen 1:1 (god, earth), 2 Gen 1:2 (earth),
// 3 Gen 1:3 (god, light twice), 4 Gen 2:1 (earth), 5-6 1 Kin 1 (6: lord),
// 7 Esth 8 (king's, "according" four times), 8 John 11 (jesus), 9 the next
// verse (loved, lord's, love), 10-12 Rev 22 (11: lord, 12: lord, jesus).
// THE is a common word.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/pm_testing.h"
#include "search/engine.h"
#include "search/tests/engine_fixture.h"

namespace qv::testing {
namespace {

// Runs phrases through the search engine and checks what each leaves behind: the return value, the
// result and highlight lists in the shared Sr slot, and the boxes, alarms and log lines the
// fixture records. One table of cases drives both the result test and the leak test; the other
// tests cover the range, duplicates, the two index lookups and injected faults. Sr, the recorder
// and ERROR.LOG outlive a single search, so a test resets them between cases, or leaves Sr alone
// where the engine's handling of an earlier result is the point.
struct Box {
  std::string text;
  std::string caption;
  // Holds only the icon bits of the box's style; Boxes() masks out the rest.
  ULONG icon;
};
bool operator==(const Box& a, const Box& b) {
  return a.text == b.text && a.caption == b.caption && a.icon == b.icon;
}
// GoogleTest prints a Box through this when a comparison fails. The switch back to decimal matters
// because std::hex stays set on the stream and would alter later numbers.
std::ostream& operator<<(std::ostream& os, const Box& b) {
  return os << "{\"" << b.text << "\", " << b.caption << ", " << std::hex << b.icon << std::dec
            << "}";
}

constexpr ULONG kWarn = MB_WARNING;
constexpr ULONG kInfo = MB_INFORMATION;

class EngineSearchTest : public EngineTest {
 protected:
  // The list is freed before the memset, which would otherwise wipe the pointer needed to free it.
  // The reset keeps cases apart: a refused phrase such as "love2" leaves Sr untouched, so without
  // it that case would still show {8, 12} from the case before.
  static void ClearSr() {
    if (qv::Slots().Sr.paSearchList != nullptr) DosFreeMem(qv::Slots().Sr.paSearchList);
    std::memset(&qv::Slots().Sr, 0, sizeof qv::Slots().Sr);
  }
  std::vector<Box> Boxes() const {
    std::vector<Box> out;
    for (const pm::RecordedBox& b : services_->boxes) {
      // MB_ERROR is in the mask although no case expects it, so a box with that icon shows up as a
      // mismatch.
      out.push_back({b.text, b.caption, b.style & (MB_WARNING | MB_INFORMATION | MB_ERROR)});
      // The low four bits choose the buttons, and a plain OK box is expected. EXPECT rather than
      // ASSERT is needed here, because ASSERT returns without a value and this method returns a
      // vector.
      EXPECT_EQ(b.style & 0x000F, MB_OK) << b.text;
    }
    return out;
  }
};

// Every search the tiny translation shows: its return, boxes (in order),
// alarms, log lines, result list and highlight list.
struct Case {
  const char* name;
  const char* phrase;
  // The first verse of the result list, or 0 when nothing was found.
  USHORT returned;
  std::vector<Box> boxes;
  // Not simply the number of boxes: the common-word notice and the boxes captioned "Message" ring
  // nothing, while the "Error" boxes and "No matches" ring once each. "lovx*" thus shows four
  // boxes but gives three alarms.
  size_t alarms;
  // Not a copy of the box texts. For "xyzzy" the box says the word is not in the concordance,
  // while the log names the kind of search and the phrase.
  std::vector<std::string> logged;
  // Ascending verse numbers, each listed once.
  std::vector<USHORT> results;
  // Lower-case words in the order typed, repeats included. They are stored while the search runs,
  // so one that fails midway keeps the earlier ones: "& god xyzzy" leaves "god".
  std::vector<std::string> highlights;
};

// Neighbouring cases mark the limits. A wildcard may have 16 characters counting its asterisk, so
// 15 letters and "*" are looked up and 16 letters and "*" are too long. A plain missing word fails
// an AND, but a wildcard without a match is dropped: "& god lovx* earth" still joins god and earth
// to verse 1.
const std::vector<Case>& Cases() {
  static const std::vector<Case> cases = {
      {"one word", "god", 1, {}, 0, {}, {1, 3}, {"god"}},
      {"case does not matter", "GoD", 1, {}, 0, {}, {1, 3}, {"god"}},
      {"a word twice in a verse is listed once", "light", 3, {}, 0, {}, {3}, {"light"}},
      {"AND", "& god earth", 1, {}, 0, {}, {1}, {"god", "earth"}},
      {"AND of three", "& light god light", 3, {}, 0, {}, {3}, {"light", "god", "light"}},
      {"OR", "| god earth", 1, {}, 0, {}, {1, 2, 3, 4}, {"god", "earth"}},
      {"two words search the second", "god earth", 1, {}, 0, {}, {1, 2, 4}, {"earth"}},
      {"method word with one word", "& jesus", 8, {}, 0, {}, {8, 12}, {"jesus"}},
      {"wildcard", "lov*", 9, {}, 0, {}, {9}, {"lov*"}},
      {"wildcard over an apostrophe word", "lord*", 6, {}, 0, {}, {6, 9, 11, 12}, {"lord*"}},
      {"apostrophe word", "lord's", 9, {}, 0, {}, {9}, {"lord's"}},
      {"apostrophe word in Esther", "King's", 7, {}, 0, {}, {7}, {"king's"}},
      {"OR with a wildcard", "| jesus lov*", 8, {}, 0, {}, {8, 9, 12}, {"jesus", "lov*"}},
      {"AND with a common word",
       "& god the earth",
       1,
       {{"The word \"THE\" is in the common words list.", "Info", kInfo}},
       0,
       {},
       {1},
       {"god", "earth"}},
      {"OR with a common word",
       "| the jesus",
       8,
       {{"The word \"THE\" is in the common words list.", "Info", kInfo}},
       0,
       {},
       {8, 12},
       {"jesus"}},
      {"illegal character",
       "love2",
       0,
       {{"Illegal char #4 in \"LOVE2\".", "Error", kWarn}},
       1,
       {"Illegal char #4 in \"LOVE2\"."},
       {},
       {}},
      {"no words",
       " ,\t ",
       0,
       {{"No words found in \" ,\t \".", "Error", kWarn}},
       1,
       {"No words found in \" ,\t \"."},
       {},
       {}},
      {"three words are a phrase",
       "god earth light",
       0,
       {{"No matches on \"god earth light\".", "Info", kInfo}},
       1,
       {},
       {},
       {"god", "earth", "light"}},
      {"a phrase", "\"the earth\"", 1, {}, 0, {}, {1, 2, 4}, {"the", "earth"}},
      {"word not in the concordance",
       "xyzzy",
       0,
       {{"Word is not in the concordance. \"XYZZY\"", "Error", kWarn}},
       1,
       {"Error in single search for \"xyzzy\"."},
       {},
       {}},
      {"apostrophe shown as its key when not found",
       "god's",
       0,
       {{"Word is not in the concordance. \"GOD~S\"", "Error", kWarn}},
       1,
       {"Error in single search for \"god's\"."},
       {},
       {}},
      {"AND with a missing word fails",
       "& god xyzzy",
       0,
       {{"Word is not in the concordance. \"XYZZY\"", "Error", kWarn}},
       1,
       {"Error in AND search for \"& god xyzzy\"."},
       {},
       {"god"}},
      {"OR with a missing word fails",
       "| god xyzzy",
       0,
       {{"Word is not in the concordance. \"XYZZY\"", "Error", kWarn}},
       1,
       {"Error in OR search for \"| god xyzzy\"."},
       {},
       {"god"}},
      {"common word alone",
       "| the",
       0,
       {{"The word \"THE\" is in the common words list.", "Info", kInfo},
        {"No matches on \"| the\".", "Info", kInfo}},
       1,
       {},
       {},
       {"the"}},
      {"AND whose words share no verse",
       "& jesus god",
       0,
       {{"No matches on \"& jesus god\".", "Info", kInfo}},
       1,
       {},
       {},
       {"jesus", "god"}},
      {"OR of common words only",
       "| the the",
       0,
       {{"The word \"THE\" is in the common words list.", "Info", kInfo},
        {"The word \"THE\" is in the common words list.", "Info", kInfo},
        {"No words found.", "Error", kWarn}},
       1,
       {"Error in OR search for \"| the the\"."},
       {},
       {}},
      {"wildcard without an index entry",
       "lovx*",
       0,
       {{"Could not locate word in concordance >LOVX<.", "Error", kWarn},
        {"Could not find any matches for \"LOVX*\".", "Error", kWarn},
        {"Could not find any matches for \"LOVX*\".", "Message", kWarn},
        {"No matches on \"lovx*\".", "Info", kInfo}},
       3,
       {"Could not locate word in concordance >LOVX<.",
        "Could not find any matches for \"LOVX*\"."},
       {},
       {}},
      {"asterisk not last",
       "l*ve",
       0,
       {{"Asterisk was not final character in \"L*VE\".", "Error", kWarn},
        {"Could not find any matches for \"L*VE\".", "Message", kWarn},
        {"No matches on \"l*ve\".", "Info", kInfo}},
       2,
       {"Asterisk was not final character in \"L*VE\"."},
       {},
       {}},
      {"two asterisks",
       "lo**",
       0,
       {{"Too many asterisks found in \"LO**\".", "Error", kWarn},
        {"Could not find any matches for \"LO**\".", "Message", kWarn},
        {"No matches on \"lo**\".", "Info", kInfo}},
       2,
       {"Too many asterisks found in \"LO**\"."},
       {},
       {}},
      {"wildcard of 17 characters",
       "abcdefghijklmnop*",
       0,
       {{"String too long \"ABCDEFGHIJKLMNOP*\".", "Error", kWarn},
        {"Could not find any matches for \"ABCDEFGHIJKLMNOP*\".", "Message", kWarn},
        {"No matches on \"abcdefghijklmnop*\".", "Info", kInfo}},
       2,
       {"String too long \"ABCDEFGHIJKLMNOP*\"."},
       {},
       {}},
      {"wildcard of 16 characters is looked up",
       "abcdefghijklmno*",
       0,
       {{"Could not locate word in concordance >ABCDEFGHIJKLMNO<.", "Error", kWarn},
        {"Could not find any matches for \"ABCDEFGHIJKLMNO*\".", "Error", kWarn},
        {"Could not find any matches for \"ABCDEFGHIJKLMNO*\".", "Message", kWarn},
        {"No matches on \"abcdefghijklmno*\".", "Info", kInfo}},
       3,
       {"Could not locate word in concordance >ABCDEFGHIJKLMNO<.",
        "Could not find any matches for \"ABCDEFGHIJKLMNO*\"."},
       {},
       {}},
      {"AND with an unmatched wildcard drops it",
       "& god lovx* earth",
       1,
       {{"Could not locate word in concordance >LOVX<.", "Error", kWarn},
        {"Could not find any matches for \"LOVX*\".", "Error", kWarn}},
       2,
       {"Could not locate word in concordance >LOVX<.",
        "Could not find any matches for \"LOVX*\"."},
       {1},
       {"god", "earth"}},
  };
  return cases;
}

TEST_F(EngineSearchTest, EachSearchGivesItsResultBoxesAlarmsAndLogLines) {
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    // The recorder and the log file keep what earlier searches added, so both are emptied before
    // the search whose output is compared.
    services_->Clear();
    std::remove("ERROR.LOG");
    ClearSr();
    EXPECT_EQ(Search(c.phrase), c.returned);
    EXPECT_EQ(Boxes(), c.boxes);
    EXPECT_EQ(services_->alarms.size(), c.alarms);
    EXPECT_EQ(LogMessages(), c.logged);
    EXPECT_EQ(Results(), c.results);
    EXPECT_EQ(Highlights(), c.highlights);
    // ClearSr set this to 0, so the check shows that a search does not move the current position.
    EXPECT_EQ(qv::Slots().Sr.usCurrIndexInList, 0);
    EXPECT_TRUE(services_->beeps.empty());
  }
}

// The count comes from the joined list before repeated verses are removed. "light" stands twice in
// verse 3, giving 2 matches but one result. For "| light god" the lists {3, 3} and {1, 3} give 3
// matches, not 4, because the OR join does not add up the two lengths.
TEST_F(EngineSearchTest, NumberOfMatchesCountsOccurrencesBeforeDuplicatesGo) {
  const struct {
    const char* phrase;
    USHORT matches;
    std::vector<USHORT> results;
  } rows[] = {
      {"light", 2, {3}},
      {"according", 4, {7}},
      // AND keeps A's repeats: both "light"s of verse 3 are in god's list.
      {"& light god", 2, {3}},
      {"| light god", 3, {1, 3}},
      {"jesus", 2, {8, 12}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.phrase);
    Search(r.phrase);
    EXPECT_EQ(qv::Slots().Sr.usNumberOfMatches, r.matches);
    EXPECT_EQ(Results(), r.results);
  }
}

// Verses 8 and 12 hold "jesus", so 8..8 and 12..12 show that both ends belong to the range, and
// 9..11 falls between them. The rows run on one Sr, so 1..7 must also replace the {12} left by the
// row before it.
TEST_F(EngineSearchTest, TheRangeIsInclusiveAndAnEmptyRangeIsSilent) {
  const struct {
    USHORT from, to, returned;
    std::vector<USHORT> results;
  } rows[] = {
      {1, 12, 8, {8, 12}}, {8, 8, 8, {8}}, {9, 12, 12, {12}}, {12, 12, 12, {12}},
      {1, 7, 0, {}},       {9, 11, 0, {}}, {13, 40, 0, {}},   {8, 12, 8, {8, 12}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(::testing::Message() << r.from << ".." << r.to);
    services_->Clear();
    EXPECT_EQ(Search("jesus", r.from, r.to), r.returned);
    EXPECT_EQ(Results(), r.results);
    // The count stays 2 even for 13..40, as it is taken before the range is applied.
    EXPECT_EQ(qv::Slots().Sr.usNumberOfMatches, 2);
    // A word that occurs only outside the range brings no "No matches" box, unlike a phrase with
    // no match at all.
    EXPECT_TRUE(services_->boxes.empty());
    EXPECT_TRUE(services_->alarms.empty());
  }
}

// The digit in "jesus1" is refused before Sr is touched, so list and highlights both stay. "xyzzy"
// passes the character check, so the old result is dropped before the lookup fails.
TEST_F(EngineSearchTest, ARefusedCharacterLeavesThePreviousResultAnyOtherSearchReplacesIt) {
  Search("jesus");
  ASSERT_EQ(Results(), (std::vector<USHORT>{8, 12}));
  Search("jesus1");
  EXPECT_EQ(Results(), (std::vector<USHORT>{8, 12}));
  EXPECT_EQ(Highlights(), std::vector<std::string>{"jesus"});
  Search("xyzzy");
  // The pointer must be null as well as the count 0, since ClearSr and later searches would
  // otherwise meet a block already freed.
  EXPECT_EQ(qv::Slots().Sr.paSearchList, nullptr);
  EXPECT_EQ(qv::Slots().Sr.usVersesInSearchList, 0);
  EXPECT_TRUE(Highlights().empty());
}

// Sr is deliberately not cleared between cases, so each search has to release the list of the one
// before.
TEST_F(EngineSearchTest, NoBlockIsLeftBehindBySearchesThatSucceedOrFail) {
  Search("god");  // Sr's list exists from here on
  const size_t base = pm::LiveAllocations();
  for (const Case& c : Cases()) {
    SCOPED_TRACE(c.name);
    Search(c.phrase);
    // base counts Sr's own list, so base - 1 is everything else. The pointer decides whether one
    // is added, not the table's results: "love2" lists none there, but here it keeps the previous
    // search's block.
    EXPECT_EQ(pm::LiveAllocations(), base - 1 + (qv::Slots().Sr.paSearchList != nullptr ? 1 : 0));
  }
}

TEST_F(EngineSearchTest, TheExactLookupFindsEveryEntryAndNothingBetween) {
  const TRANSWIN& wn = qv::Slots().Wn[0];
  // Guards against a pass on an empty or tiny index, and gives the lookup a first, a last and at
  // least one inner entry.
  ASSERT_GT(wn.usNumConcIndex, 2);
  for (USHORT i = 0; i < wn.usNumConcIndex; ++i) {
    CHAR word[kWordLetters + 1];
    fnExpandWord(wn.pConcIndex[i].wWord, word, TRUE);
    SCOPED_TRACE(word);
    CONCORD_INDEX found{};
    // A new run for each entry starts with no messages, which the checks on told rely on.
    search::SearchRun run = Run();
    ASSERT_EQ(fnQueryConcWordInfo(run, word, &found), 0);
    EXPECT_TRUE(run.told.empty());
    // Compares the whole entry, so a lookup that succeeds but returns a neighbour is caught.
    EXPECT_EQ(std::memcmp(&found, &wn.pConcIndex[i], sizeof found), 0);
    // The word with a letter after it sorts between entries or past the last.
    const std::string longer = std::string(word) + "Q";
    // WordNumberIn gives 0 for a word that is not in the index. The longer word is skipped if it
    // is too long for a word or happens to be an entry itself.
    if (longer.size() <= kWordLetters && WordNumberIn(0, longer) == 0) {
      EXPECT_EQ(fnQueryConcWordInfo(run, longer.c_str(), &found), -1);
      ASSERT_EQ(run.told.size(), 1u);
      // The message shows the word's key form, in which an apostrophe appears as "~": GOD'S
      // becomes GOD~S.
      EXPECT_EQ(run.told[0].notice.text,
                "Word is not in the concordance. \"" + search::KeyOf(longer) + "\"");
    }
  }
}

// "LORD" is itself an entry and counts as its own first match, ahead of longer words. The empty
// prefix fits every entry and so gives the first of the index.
TEST_F(EngineSearchTest, ThePrefixLookupGivesTheFirstEntryWithThePrefix) {
  const struct {
    const char* prefix;
    const char* first;
  } rows[] = {{"LOV", "LOVE"}, {"LORD", "LORD"}, {"L", "LANGUAGE"}, {"", "A"}, {"YOUN", "YOUNG"}};
  for (const auto& r : rows) {
    SCOPED_TRACE(r.prefix);
    // A start value no entry can have: 0xFFFF + 1 is 65536 in int arithmetic, so an untouched
    // result cannot equal a word number, nor the 0 of a missing word.
    USHORT at = 0xFFFF;
    search::SearchRun run = Run();
    ASSERT_EQ(fnQueryIndexPartialMatch(run, r.prefix, &at), 0);
    // The lookup gives an index from 0, WordNumberIn a number from 1.
    EXPECT_EQ(at + 1, WordNumberIn(0, r.first));
  }
}

TEST_F(EngineSearchTest, AFailedAllocationOrReadIsReportedAndLeavesNoResult) {
  const struct {
    const char* name;
    const char* phrase;
    // Which allocation of the search fails, counting from 1. For "& god earth" the first two are
    // the words' lists and the third is the joined list; "lov*" likewise joins the lists of its
    // matching words.
    int failing_allocation;  // 0: the read fails instead
    std::vector<Box> boxes;
    std::vector<std::string> logged;
  } rows[] = {
      {"list of one word",
       "god",
       1,
       {{"Error 8 allocating conc list", "Error", kWarn}},
       {"Error 8 allocating conc list", "Error in single search for \"god\"."}},
      {"AND join",
       "& god earth",
       3,
       {{"Error 8 allocating conc list", "Error", kWarn}},
       {"Error 8 allocating conc list", "Error in AND search for \"& god earth\"."}},
      {"OR join",
       "| god earth",
       3,
       {{"Error 8 allocating conc list", "Error", kWarn}},
       {"Error 8 allocating conc list", "Error in OR search for \"| god earth\"."}},
      {"OR join inside a wildcard word",
       "lov*",
       3,
       {{"Error 8 allocating conc list", "Error", kWarn},
        {"Error -1 joining lists.", "Error", kWarn}},
       {"Error 8 allocating conc list", "Error -1 joining lists.",
        "Error in single search for \"lov*\"."}},
      {"reading the list",
       "god",
       0,
       {{"Error 30 reading concordance file.", "Error", kWarn}},
       {"Error 30 reading concordance file.", "Error in single search for \"god\"."}},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    // Leaves a list in Sr, so the failing search must also be seen to remove an older result.
    Search("jesus");
    services_->Clear();
    std::remove("ERROR.LOG");
    pm::ClearFaults();
    // Taken while the list for "jesus" is alive, hence the base - 1 expected at the end.
    const size_t base = pm::LiveAllocations();
    if (r.failing_allocation != 0) {
      pm::FailAllocation(r.failing_allocation);
    } else {
      pm::InjectFileFault(qv::Slots().Wn[0].szConcordanceFilename, pm::FileOp::kRead,
                          ERROR_READ_FAULT);
    }
    EXPECT_EQ(Search(r.phrase), 0);
    // Removes a fault that was not used up, so it cannot strike the next row's "jesus" search.
    pm::ClearFaults();
    EXPECT_EQ(Boxes(), r.boxes);
    EXPECT_EQ(LogMessages(), r.logged);
    EXPECT_EQ(services_->alarms.size(), r.boxes.size());
    EXPECT_EQ(qv::Slots().Sr.paSearchList, nullptr);
    EXPECT_EQ(qv::Slots().Sr.usVersesInSearchList, 0);
    EXPECT_EQ(pm::LiveAllocations(), base - 1);  // jesus's list went, nothing else stays
  }
}

TEST_F(EngineSearchTest, AFailedRangeLimitKeepsTheListAsItWas) {
  pm::FailAllocation(2);  // the word's list, then the range limit's copy
  // Failing to copy the list is reported but does not fail the search, which still returns its
  // first verse.
  EXPECT_EQ(Search("light"), 3);
  pm::ClearFaults();
  // ASSERT stops the test here, because the next lines read boxes[0].
  ASSERT_EQ(services_->boxes.size(), 1u);
  EXPECT_EQ(services_->boxes[0].text, "Error 8 allocating list");
  EXPECT_EQ(services_->boxes[0].caption, "Error");
  EXPECT_EQ(LogMessages(), std::vector<std::string>{"Error 8 allocating list"});
  // Verse 3 stands twice, once for each "light", where an undisturbed search gives {3}: with the
  // copy missing, the duplicates are not removed either.
  EXPECT_EQ(Results(), (std::vector<USHORT>{3, 3}));
}

}  // namespace
}  // namespace qv::testing
