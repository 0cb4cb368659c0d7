// The layout without a window: chapter text and a verse in, display entries
// out; display entries, a row width and font metrics in, boxes out.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <map>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "textstore/records.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "transwin/layout.h"

namespace qv::transwin {
namespace {

// A value with TV_FLAGS set is not a word: its bits apply to the word after it, and WF_MARKER
// among them starts a new verse. The layout turns such a marker into a label entry.
constexpr USHORT kMarker = TV_FLAGS | WF_MARKER;
constexpr USHORT Flags(USHORT bits) {
  return static_cast<USHORT>(TV_FLAGS | bits);
}

// Word numbers of the fixture's concordance.
enum Word : USHORT { kIn = 1, kThe, kBeginning, kGod, kCreated, kLight, kAnd, kLord, kMoses };

// Two books, three chapters: Gen 1 (verses 1-3), Gen 2 (4-5), Ex 1 (6-7).
// Verse 1 capitalises its first word and ends in a period; verse 3 wraps
// "lord" in special marks and has the empty word with a comma.
const std::vector<std::vector<USHORT>>& ChapterValues() {
  // Each verse opens with a marker value, and a flag value stands directly before the word it
  // changes. Verse 1 takes five values but yields four entries, because the period flag only
  // alters the text of "beginning". The table is static since the ChapterText objects made from it
  // refer to these vectors.
  static const std::vector<std::vector<USHORT>> chapters = {
      {Flags(WF_MARKER | WF_CAPFIRST), kIn, kThe, Flags(WF_TRAILPERIOD), kBeginning,  // 1:1
       Flags(WF_MARKER | WF_CAPFIRST), kGod, kCreated, kLight,                        // 1:2
       kMarker, TV_SPECIAL_ESCAPE, SC_ASTERISKS, kLord, Flags(WF_TRAILCOMMA),
       TV_EMPTY_WORD},                                                 // 1:3
      {kMarker, kAnd, kLight, kMarker, kThe, kLord},                   // 2:1, 2:2
      {Flags(WF_MARKER | WF_CAPFIRST), kMoses, kMarker, kThe, kGod}};  // Ex 1:1, 1:2
  return chapters;
}

std::unique_ptr<TRANSLATION> FixtureTranslation() {
  auto tr = std::make_unique<TRANSLATION>();
  std::memset(tr.get(), 0, sizeof *tr);
  tr->sNumBooks = 2;
  tr->sNumChapters = 3;
  // One past the last verse: the three chapters hold verses 1 to 7.
  tr->sNumVersesInBible = 8;
  // Book, chapter, first absolute verse, number of verses. The rows must follow on from one
  // another: 1 + 3 gives 4 as the next first verse, and 4 + 2 gives 6.
  tr->Ch[0] = CHAPTER_TABLE{1, 1, 1, 3};
  tr->Ch[1] = CHAPTER_TABLE{1, 2, 4, 2};
  tr->Ch[2] = CHAPTER_TABLE{2, 1, 6, 2};
  std::strcpy(tr->Bk[0].szShortName, "Gen");
  std::strcpy(tr->Bk[1].szShortName, "Ex");
  return tr;
}

// The index is the zero-based row in the chapter table, whereas the verse numbers are absolute and
// start at 1.
ChapterText TextOf(const TRANSLATION& tr, USHORT index) {
  const CHAPTER_TABLE& ch = tr.Ch[index];
  return ChapterText{ChapterValues()[index], ch.bBook, ch.bChapter, ch.usFirstVerse};
}

// A concordance of the fixture's words; a converted word takes the
// capital-first and period and comma flags and a trailing space.
class FakeSource final : public LayoutSource {
 public:
  explicit FakeSource(const TRANSLATION& tr) : tr_(tr) {}

  bool NextChapter(USHORT index, ChapterText* text) override {
    // Recorded before the missing check, so a chapter that cannot be had still counts as asked
    // for.
    asked.push_back(index);
    if (missing.count(index) != 0) return false;
    *text = TextOf(tr_, index);
    return true;
  }

  bool WordText(USHORT value, WORDFLAGS* flags, CHAR* text) override {
    if (value == unconvertible) return false;
    static const std::map<USHORT, std::string> kLetters = {
        {kIn, "in"},        {kThe, "the"},         {kBeginning, "beginning"},
        {kGod, "god"},      {kCreated, "created"}, {kLight, "light"},
        {kAnd, "and"},      {kLord, "lord"},       {kMoses, "moses"},
        {TV_EMPTY_WORD, ""}};
    // at() throws for a number outside the table, so a flag value or a special mark passed on as
    // if it were a word fails the test.
    std::string word = kLetters.at(value);
    // Shifts a lower-case letter to its capital: "in" becomes "In". The empty word has no letter
    // to change.
    if (flags->fCapFirst && !word.empty()) word[0] = static_cast<char>(word[0] - 'a' + 'A');
    if (flags->fTrailPeriod) word += '.';
    if (flags->fTrailComma) word += ',';
    // The space comes after the punctuation and is added to the empty word too, so that word with
    // a comma flag becomes ", ".
    std::snprintf(text, kWordTextChars, "%s ", word.c_str());
    return true;
  }

  bool IsHit(USHORT value, USHORT verse) override { return hits.count({value, verse}) != 0; }

  std::set<USHORT> missing;                  // chapter indexes that cannot be had
  // The default 0 matches none of the Word numbers, so every one of them can be converted unless a
  // test says otherwise.
  USHORT unconvertible = 0;                  // a word number that cannot be converted
  std::set<std::pair<USHORT, USHORT>> hits;  // (word, absolute verse)
  std::vector<USHORT> asked;                 // chapter indexes asked for, in order

 private:
  const TRANSLATION& tr_;
};

// "[label]@verse" for a label, "text@verse" for a word, "!" after a hit.
std::vector<std::string> Describe(std::span<const DISPLAYED_WORD> entries) {
  // The text is written with its trailing space, so "In " in verse 1 reads "In @1" and a lost or
  // doubled space shows in the comparison.
  std::vector<std::string> out;
  for (const DISPLAYED_WORD& e : entries) {
    std::string s = e.fStartsVerse ? "[" + std::string(e.szText) + "]" : e.szText;
    s += "@" + std::to_string(e.usVerseNumber);
    if (e.bHighlight) s += "!";
    out.push_back(s);
  }
  return out;
}

// The 22 entries of the whole fixture. Flags and special marks have no entry of their own: they
// show up in the text, as in "beginning." and "*lord*". Labels sit at 0, 4, 8, 11, 14, 17 and 19;
// the cases below cut their expectations out by these positions.
const std::vector<std::string> kWholeText = {
    "[Gen  1:1 ]@1", "In @1",         "the @1",       "beginning. @1", "[Gen  1:2 ]@2",
    "God @2",        "created @2",    "light @2",     "[Gen  1:3 ]@3", "*lord* @3",
    ", @3",          "[Gen  2:1 ]@4", "and @4",       "light @4",      "[Gen  2:2 ]@5",
    "the @5",        "lord @5",       "[Ex  1:1 ]@6", "Moses @6",      "[Ex  1:2 ]@7",
    "the @7",        "god @7"};

std::vector<std::string> From(size_t first, size_t count = std::string::npos) {
  // npos needs its own branch because adding it to first would wrap around. Otherwise first +
  // count must not exceed the 22 entries.
  const size_t end = count == std::string::npos ? kWholeText.size() : first + count;
  return std::vector<std::string>(kWholeText.begin() + first, kWholeText.begin() + end);
}

TEST(LayOutTextTest, EntriesFromAVerseOn) {
  const testing::FreshSlotState state;  // the pending special marks
  struct Case {
    const char* name;
    USHORT chapter_index;
    USHORT verse;  // absolute
    // The most entries to lay out, labels included.
    size_t limit;
    std::set<USHORT> missing;
    std::set<std::pair<USHORT, USHORT>> hits;
    LayoutEnd end;
    std::vector<std::string> entries;
  };
  const Case cases[] = {
      {"the first verse runs on to the last chapter's end",
       0,
       1,
       1200,
       {},
       {},
       LayoutEnd::kDone,
       kWholeText},
      {"a verse in mid-chapter starts with its label",
       0,
       2,
       1200,
       {},
       {},
       LayoutEnd::kDone,
       From(4)},
      {"the next chapter's labels count its verses from 1",
       1,
       5,
       1200,
       {},
       {},
       LayoutEnd::kDone,
       From(14)},
      {"the array fills on a label", 0, 1, 5, {}, {}, LayoutEnd::kDone, From(0, 5)},
      {"the array fills on a word", 0, 1, 4, {}, {}, LayoutEnd::kDone, From(0, 4)},
      {"the array fills at a chapter's end", 0, 3, 3, {}, {}, LayoutEnd::kDone, From(8, 3)},
      {"a verse its chapter lacks", 0, 4, 1200, {}, {}, LayoutEnd::kVerseNotFound, {}},
      {"a next chapter that cannot be had", 0, 3, 1200, {1}, {}, LayoutEnd::kFailed, {}},
      {"a search hit is marked only in its verse",
       0,
       2,
       1200,
       {},
       {{kLight, 2}},
       LayoutEnd::kDone,
       {"[Gen  1:2 ]@2", "God @2", "created @2", "light @2!", "[Gen  1:3 ]@3", "*lord* @3", ", @3",
        "[Gen  2:1 ]@4", "and @4", "light @4", "[Gen  2:2 ]@5", "the @5", "lord @5", "[Ex  1:1 ]@6",
        "Moses @6", "[Ex  1:2 ]@7", "the @7", "god @7"}},
  };
  const auto tr = FixtureTranslation();
  for (const Case& c : cases) {
    // A new source for each case, since the missing chapters, the hits and the list of chapters
    // asked for belong to one run.
    FakeSource source(*tr);
    source.missing = c.missing;
    source.hits = c.hits;
    std::vector<DISPLAYED_WORD> out(kDisplayEntries);
    // Filled with a non-zero pattern so that an entry the layout neither writes nor clears is
    // noticed below.
    std::memset(out.data(), 0x5A, out.size() * sizeof out[0]);  // stale entries
    const VersePlace at{c.verse, c.chapter_index, tr->Ch[c.chapter_index]};
    const LayoutOutcome laid =
        LayOutText(*tr, TextOf(*tr, c.chapter_index), at, source, c.limit, out);
    EXPECT_EQ(laid.end, c.end) << c.name;
    if (c.end == LayoutEnd::kDone) {
      ASSERT_EQ(laid.entries, c.entries.size()) << c.name;
      EXPECT_EQ(Describe(std::span(out).first(laid.entries)), c.entries) << c.name;
    }
    // Everything past what was laid out is cleared.
    const size_t used = c.end == LayoutEnd::kDone ? laid.entries : 0;
    const DISPLAYED_WORD zero{};
    // After a failure nothing is checked about the array's contents. After kVerseNotFound all of
    // it must be cleared, as used is then 0.
    if (c.end != LayoutEnd::kFailed) {
      for (size_t i = used; i < out.size(); ++i) {
        ASSERT_EQ(std::memcmp(&out[i], &zero, sizeof zero), 0) << c.name << ": entry " << i;
      }
    }
  }
}

TEST(LayOutTextTest, ChaptersAreAskedForInTableOrderOnlyWhenReached) {
  const testing::FreshSlotState state;  // the pending special marks
  const auto tr = FixtureTranslation();
  std::vector<DISPLAYED_WORD> out(kDisplayEntries);
  {
    FakeSource source(*tr);
    (void)LayOutText(*tr, TextOf(*tr, 0), VersePlace{1, 0, tr->Ch[0]}, source, 1200, out);
    // Chapter 0 is handed in by the caller and not asked for. The walk then goes through rows 1
    // and 2 and ends with the table.
    EXPECT_EQ(source.asked, (std::vector<USHORT>{1, 2}));
  }
  {
    FakeSource source(*tr);
    (void)LayOutText(*tr, TextOf(*tr, 0), VersePlace{1, 0, tr->Ch[0]}, source, 5, out);
    // Five entries are the label and three words of verse 1 and the label of verse 2, all inside
    // chapter 0.
    EXPECT_TRUE(source.asked.empty());
  }
  {
    // Full on a label that ends its chapter: the next chapter is not read.
    const std::vector<USHORT> values = {kMarker, kIn, kMarker};
    FakeSource source(*tr);
    const LayoutOutcome laid =
        LayOutText(*tr, ChapterText{values, 1, 1, 1}, VersePlace{1, 0, tr->Ch[0]}, source, 3, out);
    // Three values give exactly three entries: label, word, label. The limit and the chapter's end
    // are reached together, and the limit must win.
    EXPECT_EQ(laid.entries, 3);
    EXPECT_TRUE(source.asked.empty());
  }
}

TEST(LayOutTextTest, LabelsAndWordsKeepTheirTextValues) {
  const testing::FreshSlotState state;  // the pending special marks
  const auto tr = FixtureTranslation();
  FakeSource source(*tr);
  std::vector<DISPLAYED_WORD> out(kDisplayEntries);
  const LayoutOutcome laid =
      LayOutText(*tr, TextOf(*tr, 0), VersePlace{1, 0, tr->Ch[0]}, source, 1200, out);
  ASSERT_EQ(laid.entries, kWholeText.size());
  EXPECT_EQ(out[0].usWordNumber, Flags(WF_MARKER | WF_CAPFIRST));
  EXPECT_TRUE(IsLabel(out[0]));
  // The word's entry keeps the bare word number; the period flag before it went into the text and
  // not into usWordNumber.
  EXPECT_EQ(out[3].usWordNumber, kBeginning);
  EXPECT_FALSE(IsLabel(out[3]));
  EXPECT_EQ(out[10].usWordNumber, TV_EMPTY_WORD);  // the empty word with its comma
  for (size_t i = 0; i < laid.entries; ++i) {
    // Two ways to tell a label, the flag and the text value, must agree for each entry.
    EXPECT_EQ(out[i].fStartsVerse == 1, IsLabel(out[i])) << i;
    EXPECT_FALSE(HasBox(out[i])) << "boxes come from the paint: " << i;
  }
}

TEST(LayOutTextTest, FailuresAndLimitsOfTheOutput) {
  const testing::FreshSlotState state;  // the pending special marks
  const auto tr = FixtureTranslation();
  const VersePlace first{1, 0, tr->Ch[0]};
  {
    FakeSource source(*tr);
    // "created" stands in verse 2, so the conversion fails after entries have already been laid
    // out, and the whole layout still counts as failed.
    source.unconvertible = kCreated;
    std::vector<DISPLAYED_WORD> out(kDisplayEntries);
    EXPECT_EQ(LayOutText(*tr, TextOf(*tr, 0), first, source, 1200, out).end, LayoutEnd::kFailed);
  }
  {
    // The output's size bounds the limit.
    FakeSource source(*tr);
    // Three entries of room against a limit of 1200: the smaller of the two holds, and running out
    // of room is a normal end.
    std::vector<DISPLAYED_WORD> out(3);
    const LayoutOutcome laid = LayOutText(*tr, TextOf(*tr, 0), first, source, 1200, out);
    EXPECT_EQ(laid.end, LayoutEnd::kDone);
    EXPECT_EQ(Describe(out), From(0, 3));
  }
  {
    // Marks left pending by another conversion do not wrap the first word.
    std::strcpy(qv::Slots().szSpecialPre, "<");
    std::strcpy(qv::Slots().szSpecialTrail, ">");
    FakeSource source(*tr);
    std::vector<DISPLAYED_WORD> out(kDisplayEntries);
    (void)LayOutText(*tr, TextOf(*tr, 0), first, source, 1200, out);
    // Entry 0 is the label, so the first word is entry 1. With the stale marks it would have come
    // out wrapped in "<" and ">".
    EXPECT_STREQ(out[1].szText, "In ");
    qv::Slots().szSpecialPre[0] = qv::Slots().szSpecialTrail[0] = '\0';
  }
}

// ---- placing entries on rows ---------------------------------------------------------

DISPLAYED_WORD Label(const char* text) {
  // Sets both signs of a label, the marker value and fStartsVerse, as the layout does.
  DISPLAYED_WORD e{};
  std::snprintf(e.szText, sizeof e.szText, "%s", text);
  e.usWordNumber = kMarker;
  e.fStartsVerse = 1;
  return e;
}

DISPLAYED_WORD WordEntry(const char* text) {
  DISPLAYED_WORD e{};
  std::snprintf(e.szText, sizeof e.szText, "%s", text);
  // The same number whatever the text, because these tests place entries by their text's width and
  // only need a value that is no marker.
  e.usWordNumber = kGod;
  return e;
}

// A font of fixed metrics: every character 6 wide, rows 16 high, an em of 10.
constexpr LONG kCharWidth = 6;
constexpr LONG kRow = 16;
constexpr LONG kEm = 10;

// Takes the box's left bottom corner as the origin and sets its right and top. The trailing space
// counts: "In " is 3 * 6 = 18 wide, so from x = 59 it ends at 77.
void MeasureFixed(const char* text, RECTL* rcl) {
  const LONG width = kCharWidth * static_cast<LONG>(std::strlen(text));
  *rcl = RECTL{rcl->xLeft, rcl->yBottom, rcl->xLeft + width, rcl->yBottom + kRow};
}

// A verse's values in its chapter, as the window's phrase marks read them.
TEST(VerseValuesTest, FromItsMarkerToTheNextVersesMarker) {
  const std::vector<USHORT>& gen1 = ChapterValues()[0];
  const ChapterText text{gen1, 1, 1, 1};
  const ChapterText later{ChapterValues()[1], 1, 2, 4};
  struct Case {
    const char* name;
    const ChapterText* chapter;
    USHORT verse;
    size_t begin;
    size_t count;
  } const cases[] = {
      {"the chapter's first verse", &text, 1, 0, 5},
      {"a verse between two", &text, 2, 5, 4},
      {"the chapter's last verse runs to its end", &text, 3, 9, 6},
      {"a verse past the chapter", &text, 4, 0, 0},
      {"a verse before the chapter", &later, 3, 0, 0},
      {"a later chapter's first verse", &later, 4, 0, 3},
  };
  for (const Case& c : cases) {
    const std::span<const USHORT> got = VerseValues(*c.chapter, c.verse);
    const std::span<const USHORT> all = c.chapter->values;
    EXPECT_EQ(got.size(), c.count) << c.name;
    // Compares addresses, not contents: the result must be a view into the chapter's own values.
    // For an empty result no address is checked.
    if (c.count != 0 && got.size() == c.count) {
      EXPECT_EQ(got.data(), all.data() + c.begin) << c.name;
    }
  }
}

TEST(PlaceEntriesTest, BoxesOnRowsOfTheWindowsWidth) {
  const testing::FreshSlotState state;  // the pending special marks
  // Window 0..166 wide (right margin at 158), rows from y = 100 - 10 - 16 = 74 down.
  const RECTL window{0, 0, 166, 100};
  const LONG top = window.yTop;
  struct Case {
    const char* name;
    RECTL window;
    std::vector<DISPLAYED_WORD> entries;
    std::vector<RECTL> boxes;
    // The number of entries handled before the rows ran out, which is also the index of the first
    // entry left without a box.
    USHORT reached;
    // Counts labels that open a further row; the label on the first row is not counted, nor is one
    // that finds no room.
    USHORT new_rows;
  };
  // Labels start at x = 5 and wrapped words at 20. In the first case "the " ends at 101 and
  // "beginning. " is 66 wide; 167 would pass the margin at 158, so it wraps to 20..86. A word of
  // 25 characters takes 150 and ends at 170 even on a fresh row, and is placed there all the same.
  // The single-character entry gets a box up to the margin and the window's top, but the next word
  // still starts at 59.
  const Case cases[] = {
      {"a row takes words until one does not fit",
       window,
       {Label("Gen  1:1 "), WordEntry("In "), WordEntry("the "), WordEntry("beginning. "),
        WordEntry("God ")},
       {{5, 74, 59, 90}, {59, 74, 77, 90}, {77, 74, 101, 90}, {20, 58, 86, 74}, {86, 58, 110, 74}},
       5,
       0},
      {"a label opens a row at the left edge",
       window,
       {Label("Gen  1:1 "), WordEntry("In "), Label("Gen  1:2 "), WordEntry("God ")},
       {{5, 74, 59, 90}, {59, 74, 77, 90}, {5, 58, 59, 74}, {59, 58, 83, 74}},
       4,
       1},
      {"a word wider than a row runs past the margin on its own row",
       window,
       {Label("Ps  1:1 "), WordEntry("righteousnessesrighteous "), WordEntry("and ")},
       {{5, 74, 53, 90}, {20, 58, 170, 74}, {20, 42, 44, 58}},
       3,
       0},
      {"single-character entries take no room",
       window,
       {Label("Gen  1:3 "), WordEntry(" "), WordEntry("and ")},
       {{5, 74, 59, 90}, {59, 74, 158, top}, {59, 74, 83, 90}},
       3,
       0},
      {"entries below the last row get no box",
       RECTL{0, 0, 166, 64},  // rows at 38 and 22
       {Label("Gen  1:1 "), WordEntry("In "), Label("Gen  1:2 "), WordEntry("God "),
        Label("Gen  1:3 "), WordEntry("and ")},
       {{5, 38, 59, 54}, {59, 38, 77, 54}, {5, 22, 59, 38}, {59, 22, 83, 38}, {}, {}},
       4,
       1},
      {"a wrap below the last row ends the placing",
       RECTL{0, 0, 166, 64},
       {Label("Gen  1:1 "), WordEntry("beginning. "), WordEntry("created, "), WordEntry("light ")},
       {{5, 38, 59, 54}, {59, 38, 125, 54}, {20, 22, 74, 38}, {74, 22, 110, 38}},
       4,
       0},
      {"a wrap below the last row leaves that entry without a box",
       RECTL{0, 0, 166, 48},  // one row, at 22
       {Label("Gen  1:1 "), WordEntry("beginning. "), WordEntry("created, "), WordEntry("light ")},
       {{5, 22, 59, 38}, {59, 22, 125, 38}, {}, {}},
       2,
       0},
  };
  for (const Case& c : cases) {
    // PlaceEntries writes the boxes into the entries themselves, so the constant case is copied
    // first.
    std::vector<DISPLAYED_WORD> entries = c.entries;
    // The old boxes are neither empty nor expected anywhere, so an entry that gets no place must
    // have its box cleared to match the empty one.
    for (DISPLAYED_WORD& e : entries) e.rclPos = RECTL{1, 2, 3, 4};  // an earlier paint's
    const Placement placed = PlaceEntries(entries, RowGeometry{c.window, kEm, kRow}, MeasureFixed);
    EXPECT_EQ(placed.reached, c.reached) << c.name;
    EXPECT_EQ(placed.verses_on_new_rows, c.new_rows) << c.name;
    // Fatal, because the loop indexes both lists by the same number.
    ASSERT_EQ(entries.size(), c.boxes.size()) << c.name;
    for (size_t i = 0; i < entries.size(); ++i) {
      const RECTL& got = entries[i].rclPos;
      const RECTL& want = c.boxes[i];
      EXPECT_TRUE(got.xLeft == want.xLeft && got.yBottom == want.yBottom &&
                  got.xRight == want.xRight && got.yTop == want.yTop)
          << c.name << ": entry " << i << " \"" << entries[i].szText << "\" at (" << got.xLeft
          << ", " << got.yBottom << ", " << got.xRight << ", " << got.yTop << ")";
    }
  }
}

// The layout and the placing together, as a window shows a verse: from a
// chapter's text, a verse and a row width to entries with boxes.
TEST(PlaceEntriesTest, ALaidOutVerseOnANarrowWindow) {
  const testing::FreshSlotState state;  // the pending special marks
  const auto tr = FixtureTranslation();
  FakeSource source(*tr);
  // "light" also stands in verse 2, but the hit is for verse 4 alone.
  source.hits = {{kLight, 4}};
  std::vector<DISPLAYED_WORD> out(kDisplayEntries);
  const LayoutOutcome laid =
      LayOutText(*tr, TextOf(*tr, 1), VersePlace{4, 1, tr->Ch[1]}, source, 1200, out);
  ASSERT_EQ(laid.end, LayoutEnd::kDone);
  // A view over out without a copy, so the boxes set by the placing are the ones read below.
  const std::span<DISPLAYED_WORD> entries = std::span(out).first(laid.entries);
  // 100 wide: the right margin at 92; rows from 74 down to 26.
  const Placement placed =
      PlaceEntries(entries, RowGeometry{RECTL{0, 0, 100, 100}, kEm, kRow}, MeasureFixed);
  // Six of the eleven entries laid out find room; the layout runs to the end of the text without
  // knowing the window's height.
  EXPECT_EQ(Describe(entries.first(placed.reached)),
            (std::vector<std::string>{"[Gen  2:1 ]@4", "and @4", "light @4!", "[Gen  2:2 ]@5",
                                      "the @5", "lord @5"}));
  std::vector<LONG> rows;
  for (const DISPLAYED_WORD& e : entries.first(placed.reached)) rows.push_back(e.rclPos.yBottom);
  // "and" fits beside the label, "light" wraps; the next label opens a row,
  // "lord" wraps again; the row for Exodus would be below the margin.
  EXPECT_EQ(rows, (std::vector<LONG>{74, 74, 58, 42, 42, 26}));
  // The label of Gen 2:2 is the one that opens a further row; the wraps of "light" and "lord" do
  // not count.
  EXPECT_EQ(placed.verses_on_new_rows, 1);
  for (const DISPLAYED_WORD& e : entries.subspan(placed.reached)) EXPECT_FALSE(HasBox(e));
}

}  // namespace
}  // namespace qv::transwin
