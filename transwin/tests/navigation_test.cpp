// Moving through a translation (menu commands, keys, forwarded tool bar
// buttons, the scroll bar, search results), clicks and word selection, the
// folder command and the menu item states.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "folder/folder.h"
#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "resources/ids.h"
#include "shell/shell.h"
#include "transwin/tests/transwin_fixture.h"
#include "transwin/transwin.h"

namespace qv::testing {
namespace {

// NAV: verses 1..45, N = 46; NavVerse(book, chapter, verse).
constexpr USHORT kLast = kNavVerses;  // N - 1

class NavigationTest : public TranswinTest {
 protected:
  void SetUp() override {
    TranswinTest::SetUp();
    // The files have to exist before the window opens on them. If the opening fails, the assertion
    // in SetUp keeps the test body from running with an unusable slot.
    WriteTranslation(NavTranslation(), dir_.path());
    k_ = Open("NAV", RECTL{0, 0, 600, 460});
    ASSERT_EQ(k_, 0);
  }
  SHORT k_ = -1;
};

// The same move can reach the window by different roads: a menu or tool bar command, a key sent to
// the focus window, the scroll bar, or a message posted straight to the client. The value tells
// the loop below which one to use and how to read the field "what".
enum class Via { kCommand, kKey, kScroll, kPost };

// The members with defaults come last, so a row may stop as soon as the rest are at their usual
// values. The order of the fields matters, because the rows are filled in by position.
struct Move {
  const char* name;
  USHORT start;
  Via via;
  USHORT what;  // command id, VK_ key, SB_ command or posted message
  // Only the rows that drag the slider give a position; the other scroll commands leave it at 0.
  USHORT position = 0;
  USHORT painted = 0;  // the page step, set after the start is shown
  std::vector<USHORT> results = {};
  USHORT expect = 0;
  // The number of alarms must match exactly, so a row that leaves this at 0 also checks that the
  // move was silent.
  size_t alarms = 0;
  USHORT index = 0xFFFF;  // Sr.usCurrIndexInList afterwards (0xFFFF: not looked at)
};

TEST_F(NavigationTest, MovesStayInsideTheTranslation) {
  const USHORT alp32 = NavVerse(1, 3, 2), bet11 = NavVerse(2, 1, 1), bet32 = NavVerse(2, 3, 2);
  const USHORT gam12 = NavVerse(3, 1, 2), gam31 = NavVerse(3, 3, 1);
  const std::vector<USHORT> r = {10, 20, 30};
  // Page moves are held at the ends: 3 less a step of 5 gives 1, and 43 plus 5 gives 45. Result
  // moves look for the nearest entry beyond the current verse: with {10, 20, 30}, next from 20
  // finds 30 at index 2. From 35 there is none, so the verse stays, an alarm sounds and the index
  // rests on the last entry. The previous book command first returns to the start of the current
  // book and goes a book back only from its first chapter.
  const Move moves[] = {
      {"prev verse at 1 shows 1", 1, Via::kCommand, IDM_PREVVERSE, 0, 0, {}, 1},
      {"prev verse", 7, Via::kCommand, IDM_PREVVERSE, 0, 0, {}, 6},
      {"next verse", 7, Via::kCommand, IDM_NEXTVERSE, 0, 0, {}, 8},
      {"next verse at N-1 does nothing", kLast, Via::kCommand, IDM_NEXTVERSE, 0, 0, {}, kLast},
      {"page up at 1 does nothing", 1, Via::kCommand, IDM_PAGEUP, 0, 4, {}, 1},
      {"page up near the start lands on 1", 3, Via::kCommand, IDM_PAGEUP, 0, 5, {}, 1},
      {"page up", 20, Via::kCommand, IDM_PAGEUP, 0, 5, {}, 15},
      {"page down", 20, Via::kCommand, IDM_PAGEDOWN, 0, 5, {}, 25},
      {"page down near the end stops at N-1", 43, Via::kCommand, IDM_PAGEDOWN, 0, 5, {}, kLast},
      {"next chapter crosses a book", alp32, Via::kCommand, IDM_NEXTCHAPTER, 0, 0, {}, bet11},
      {"prev chapter crosses a book",
       bet11,
       Via::kCommand,
       IDM_PREVCHAPTER,
       0,
       0,
       {},
       NavVerse(1, 3, 1)},
      {"next chapter at the last does nothing",
       gam31 + 2,
       Via::kCommand,
       IDM_NEXTCHAPTER,
       0,
       0,
       {},
       gam31 + 2},
      {"prev chapter at the first does nothing", 3, Via::kCommand, IDM_PREVCHAPTER, 0, 0, {}, 3},
      {"prev book from chapter 3 starts the book",
       bet32,
       Via::kCommand,
       IDM_PREVBOOK,
       0,
       0,
       {},
       bet11},
      {"prev book from chapter 1 goes a book back",
       gam12,
       Via::kCommand,
       IDM_PREVBOOK,
       0,
       0,
       {},
       bet11},
      {"prev book in book 1 shows verse 1", 12, Via::kCommand, IDM_PREVBOOK, 0, 0, {}, 1},
      {"prev book at 1 does nothing", 1, Via::kCommand, IDM_PREVBOOK, 0, 0, {}, 1},
      {"next book", 12, Via::kCommand, IDM_NEXTBOOK, 0, 0, {}, bet11},
      {"next book in the last book does nothing",
       gam12,
       Via::kCommand,
       IDM_NEXTBOOK,
       0,
       0,
       {},
       gam12},
      {"next result", 20, Via::kCommand, IDM_NEXTRESULT, 0, 0, r, 30, 0, 2},
      {"prev result", 20, Via::kCommand, IDM_PREVRESULT, 0, 0, r, 10, 0, 0},
      {"next result after the last alarms", 35, Via::kCommand, IDM_NEXTRESULT, 0, 0, r, 35, 1, 2},
      {"prev result after the last", 35, Via::kCommand, IDM_PREVRESULT, 0, 0, r, 30, 0, 2},
      {"prev result before the first alarms", 5, Via::kCommand, IDM_PREVRESULT, 0, 0, r, 5, 1, 0},
      {"next result without results alarms", 5, Via::kCommand, IDM_NEXTRESULT, 0, 0, {}, 5, 1, 0},
      {"tool bar next result", 20, Via::kCommand, IDB_NEXTRESULT, 0, 0, r, 30},
      {"tool bar prev result", 20, Via::kCommand, IDB_PREVRESULT, 0, 0, r, 10},
      {"key Down", 7, Via::kKey, VK_DOWN, 0, 0, {}, 8},
      {"key Up", 7, Via::kKey, VK_UP, 0, 0, {}, 6},
      {"key End", 7, Via::kKey, VK_END, 0, 0, {}, bet11},
      {"key PgDn", 7, Via::kKey, VK_PAGEDOWN, 0, 3, {}, 10},
      {"key Right", 20, Via::kKey, VK_RIGHT, 0, 0, r, 30},
      {"scroll line up at 1 does nothing", 1, Via::kScroll, SB_LINEUP, 0, 0, {}, 1},
      {"scroll line down", 7, Via::kScroll, SB_LINEDOWN, 0, 0, {}, 8},
      {"scroll line down at N-1 stays", kLast, Via::kScroll, SB_LINEDOWN, 0, 0, {}, kLast},
      {"scroll page up", 9, Via::kScroll, SB_PAGEUP, 0, 4, {}, 5},
      {"scroll page up near the start", 3, Via::kScroll, SB_PAGEUP, 0, 4, {}, 1},
      {"scroll page down", 9, Via::kScroll, SB_PAGEDOWN, 0, 4, {}, 13},
      {"scroll page down at N-1 does nothing", kLast, Via::kScroll, SB_PAGEDOWN, 0, 4, {}, kLast},
      {"dragging to N+1 shows N-1", 7, Via::kScroll, SB_SLIDERPOSITION, kLast + 2, 0, {}, kLast},
      {"dragging to 20", 7, Via::kScroll, SB_SLIDERPOSITION, 20, 0, {}, 20},
      {"page down message", 20, Via::kPost, UM_PAGEDOWN, 0, 2, {}, 22},
  };
  for (const Move& m : moves) {
    SCOPED_TRACE(m.name);
    SetResults(m.results);
    Show(k_, m.start);
    ASSERT_EQ(qv::Slots().Wn[k_].usCurrVerse, m.start);
    // The step is set by hand once the start is on screen, so page moves have a known length
    // whatever really fits in the window: 20 with a step of 5 goes to 25.
    qv::Transwin().usVersesPainted = m.painted;
    // No real index has this value, so a row that expects 0 or 2 proves that the move itself wrote
    // it.
    qv::Slots().Sr.usCurrIndexInList = 0xFFFF;
    services_->Clear();
    const HWND client = qv::Slots().Wn[k_].hwndClient;
    switch (m.via) {
      case Via::kCommand:
        Command(k_, m.what);
        break;
      case Via::kKey:
        // Keys go to the window with the focus, so the client must have it before the key is
        // pressed.
        WinSetFocus(HWND_DESKTOP, client);
        pm::InputKey(KC_VIRTUALKEY, 0, m.what);
        Settle();
        break;
      case Via::kScroll:
        pm::InputScroll(qv::Slots().Wn[k_].hwndVScroll, m.what, m.position);
        Settle();
        break;
      case Via::kPost:
        WinPostMsg(client, m.what, 0, 0);
        Settle();
        break;
    }
    EXPECT_EQ(qv::Slots().Wn[k_].usCurrVerse, m.expect);
    // The current verse could be right while the page still showed the old place, so the first
    // entry on display must belong to the same verse.
    EXPECT_EQ(qv::Slots().Wn[k_].dwDisplay[0].usVerseNumber, m.expect);
    EXPECT_EQ(services_->alarms.size(), m.alarms);
    if (m.index != 0xFFFF) {
      EXPECT_EQ(qv::Slots().Sr.usCurrIndexInList, m.index);
    }
    EXPECT_FALSE(pm::QuitPosted());
  }
}

TEST_F(NavigationTest, TheScrollBarFollowsTheVerse) {
  Show(k_, 17);
  const pm::ControlState bar = pm::ControlStateOf(qv::Slots().Wn[k_].hwndVScroll);
  EXPECT_EQ(bar.first, 1);
  // The range goes two past the last verse, to 47 for 45 verses. A drag can therefore end beyond
  // the text, and the slider row with kLast + 2 above checks that this shows verse 45.
  EXPECT_EQ(bar.last, kNavVerses + 2);  // N + 1
  EXPECT_EQ(bar.value, 17);
}

// The tiny translation's books after Genesis start at chapters 1, 8, 11
// and 22: a book is entered at its first chapter, whatever its number.
TEST_F(TranswinTest, BooksThatDoNotStartAtChapterOne) {
  struct Case {
    const char* name;
    USHORT start;
    USHORT command;
    USHORT expect;
  };
  // The books entered here begin at verses 5, 7, 8 and 10. Going back from verse 9 leads to 7 and
  // not to 8: chapter 11 is the first that this translation has of John, so it counts as the start
  // of the book just as a chapter 1 would. A comparison with the chapter number 1 would fail here.
  const Case cases[] = {
      {"next book into Esther 8", 5, IDM_NEXTBOOK, 7},
      {"next book into Revelation 22", 9, IDM_NEXTBOOK, 10},
      {"previous book from inside John 11", 9, IDM_PREVBOOK, 7},
      {"previous book from the start of John 11", 8, IDM_PREVBOOK, 7},
      {"previous book from Esther 8", 7, IDM_PREVBOOK, 5},
  };
  ASSERT_EQ(Open("TNY"), 0);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Show(0, c.start);
    Command(0, c.command);
    EXPECT_EQ(qv::Slots().Wn[0].usCurrVerse, c.expect);
    EXPECT_EQ(qv::Slots().Wn[0].dwDisplay[0].usVerseNumber, c.expect);
  }
}

// ---- clicks -----------------------------------------------------------------------

void ClickEntry(HWND client, const DISPLAYED_WORD& e, int button, USHORT kc) {
  // One pixel in from the lower left corner is enough to fall within the entry, however short its
  // text is.
  pm::InputClick(client, e.rclPos.xLeft + 1, e.rclPos.yBottom + 1, button, kc);
}

// The result points into the window's own display array, so it is good only until that array is
// filled again; the callers look the label up afresh for each click. It is null when the verse
// does not start on the page shown, and entries past usWordsInArray are not looked at.
const DISPLAYED_WORD* Label(SHORT k, USHORT verse) {
  for (USHORT i = 0; i < qv::Slots().Wn[k].usWordsInArray; ++i) {
    const DISPLAYED_WORD& e = qv::Slots().Wn[k].dwDisplay[i];
    if (e.fStartsVerse && e.usVerseNumber == verse) return &e;
  }
  return nullptr;
}

TEST_F(NavigationTest, LabelClicksMarkAFirstAndALastVerse) {
  struct Case {
    const char* name;
    int button;
    USHORT kc;
  };
  // A right click without a key and a left click with Ctrl must do the same thing, so both run
  // through the same steps.
  for (const Case c : {Case{"ctrl click", 1, KC_CTRL}, Case{"right click", 2, 0}}) {
    SCOPED_TRACE(c.name);
    Show(k_, 1);
    // The clicks aim at positions held in the display entries, so the page is painted again before
    // a label is looked up.
    Repaint(k_);
    const HWND client = qv::Slots().Wn[k_].hwndClient;
    ASSERT_NE(Label(k_, 7), nullptr);
    ASSERT_NE(Label(k_, 3), nullptr);
    // A plain click sets both marks to the same verse. It also clears away the 7 and 3 left by the
    // first pass of the loop.
    ClickEntry(client, *Label(k_, 7), 1, 0);
    Settle();
    EXPECT_EQ(qv::Slots().Wn[k_].usFirstMarkedVerse, 7);
    EXPECT_EQ(qv::Slots().Wn[k_].usLastMarkedVerse, 7);
    // This click moves only the last mark, even to a verse before the first one. The window keeps
    // the marks in the order they were made, 7 and then 3; they are put in reading order only when
    // they are added to the folder.
    ClickEntry(client, *Label(k_, 3), c.button, c.kc);
    Settle();
    EXPECT_EQ(qv::Slots().Wn[k_].usFirstMarkedVerse, 7);
    EXPECT_EQ(qv::Slots().Wn[k_].usLastMarkedVerse, 3);
    // The marks survive moving on.
    Command(k_, IDM_NEXTVERSE);
    EXPECT_EQ(qv::Slots().Wn[k_].usFirstMarkedVerse, 7);
  }
}

TEST_F(NavigationTest, AClickBesideEveryEntryChangesNothing) {
  Show(k_, 1);
  Repaint(k_);
  // The point (1, 1) is at the lower left corner of the client, away from the entries.
  pm::InputClick(qv::Slots().Wn[k_].hwndClient, 1, 1, 1, 0);
  Settle();
  EXPECT_EQ(qv::Slots().Wn[k_].usFirstMarkedVerse, kNoMark);
  EXPECT_EQ(qv::Transwin().usItemSelected, kNoItem);
  EXPECT_STREQ(qv::Slots().Wn[k_].szItemSelected, "");
}

class SelectionTest : public TranswinTest {};

// The tiny translation's verse 3: And God said, "Let there be light:" ...
TEST_F(SelectionTest, WordClicksSelectLettersOnly) {
  ASSERT_EQ(Open("TNY", RECTL{0, 0, 600, 460}), 0);
  struct Case {
    USHORT verse;
    const char* entry;
    USHORT kc;
    const char* selected;
  };
  // The selection takes the letters at the front of an entry, in lower case, and stops at the
  // first other character: "Lord's " gives "lord". An entry that begins with a quotation mark or
  // an asterisk therefore gives nothing. Ctrl adds a blank and then the letters, so "'Behold "
  // turns "lord" into "lord " with nothing after the blank. The rows depend on their order,
  // because each Ctrl row extends what the row before it selected.
  const Case cases[] = {
      {3, "said, ", 0, "said"},  {3, "light\": ", KC_CTRL, "said light"}, {3, "\"Let ", 0, ""},
      {9, "Lord's ", 0, "lord"}, {9, "'Behold ", KC_CTRL, "lord "},       {11, "*LORD* ", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.entry);
    // The page is shown again only when the verse changes, so a Ctrl row finds the selection of
    // the row before it untouched.
    if (qv::Slots().Wn[0].usCurrVerse != c.verse) {
      Show(0, c.verse);
      Repaint(0);
    }
    const DISPLAYED_WORD* hit = nullptr;
    for (USHORT i = 0; i < qv::Slots().Wn[0].usWordsInArray && hit == nullptr; ++i) {
      // The whole entry is compared, with its punctuation and its trailing blank, and the first
      // match on the page is taken.
      if (std::strcmp(qv::Slots().Wn[0].dwDisplay[i].szText, c.entry) == 0)
        hit = &qv::Slots().Wn[0].dwDisplay[i];
    }
    ASSERT_NE(hit, nullptr);
    ClickEntry(qv::Slots().Wn[0].hwndClient, *hit, 1, c.kc);
    Settle();
    EXPECT_STREQ(qv::Slots().Wn[0].szItemSelected, c.selected);
  }
}

TEST_F(SelectionTest, ASelectionTooLongBeepsAndStays) {
  ASSERT_EQ(Open("TNY", RECTL{0, 0, 600, 460}), 0);
  Show(0, 1);
  Repaint(0);
  const char* kThirty = "abcdefghij abcdefghij abcdefgh";  // 30 characters
  // The text is written straight into the slot to reach an exact length. By the sum used further
  // down, 30 + 9 + 3 = 42 is not below 40, so the word must be refused whole and not added in
  // part.
  std::strcpy(qv::Slots().Wn[0].szItemSelected, kThirty);
  services_->Clear();
  ClickEntry(qv::Slots().Wn[0].hwndClient, qv::Slots().Wn[0].dwDisplay[3], 1,
             KC_CTRL);  // "beginning " (9)
  Settle();
  // This confirms that entry 3 really is the nine-letter word on which the sums rest.
  EXPECT_STREQ(qv::Slots().Wn[0].dwDisplay[3].szText, "beginning ");
  EXPECT_STREQ(qv::Slots().Wn[0].szItemSelected, kThirty);
  ASSERT_EQ(services_->beeps.size(), 1u);
  EXPECT_EQ(services_->beeps[0].frequency, 880u);
  EXPECT_EQ(services_->beeps[0].duration_ms, 500u);
  // Six characters fewer fit: 24 + 9 + 3 < 40.
  qv::Slots().Wn[0].szItemSelected[24] = '\0';
  ClickEntry(qv::Slots().Wn[0].hwndClient, qv::Slots().Wn[0].dwDisplay[3], 1, KC_CTRL);
  Settle();
  // The 24 characters that were kept, a blank and the nine letters make 34.
  EXPECT_STREQ(qv::Slots().Wn[0].szItemSelected, "abcdefghij abcdefghij ab beginning");
}

// ---- the folder and the handed-over commands ---------------------------------------

TEST_F(NavigationTest, AddingToTheFolderFillsTheNextEntry) {
  // The array has one entry more than the folder may hold. That last one stays zero unless an
  // addition writes past the limit, which is checked at the end.
  FOLDER block[kMaxFolderItems + 1] = {};
  qv::Shell().pFolder = block;
  // Two items are taken as already there, so the additions must land in block[2] and block[3] and
  // leave the earlier entries alone.
  qv::Folder().sNumFolderItems = 2;
  qv::Slots().Wn[k_].usFirstMarkedVerse = 7;
  qv::Slots().Wn[k_].usLastMarkedVerse = 3;
  Command(k_, IDM_ADDTOFOLDER);
  qv::Slots().Wn[k_].usFirstMarkedVerse = qv::Slots().Wn[k_].usLastMarkedVerse = 9;
  Command(k_, IDB_ADDTOFOLDER);  // the tool bar button acts the same
  EXPECT_EQ(qv::Folder().sNumFolderItems, 4);
  EXPECT_STREQ(block[2].szTransAbbrev, "NAV");
  // Marked backwards (7, then 3): the entry holds the verses in reading order.
  EXPECT_EQ(USHORT{block[2].usFirstVerse}, 3);
  EXPECT_EQ(USHORT{block[2].usLastVerse}, 7);
  EXPECT_EQ(BOOL{block[2].fFlag}, FALSE);
  EXPECT_EQ(USHORT{block[3].usFirstVerse}, 9);
  qv::Slots().Wn[k_].usFirstMarkedVerse = qv::Slots().Wn[k_].usLastMarkedVerse = kNoMark;
  Command(k_, IDM_ADDTOFOLDER);  // nothing marked: nothing to add
  EXPECT_EQ(qv::Folder().sNumFolderItems, 4);
  // With the count at its limit and a valid mark set, only the full folder can stop the addition.
  // Neither the count nor the spare entry may change.
  qv::Folder().sNumFolderItems = kMaxFolderItems;
  qv::Slots().Wn[k_].usFirstMarkedVerse = qv::Slots().Wn[k_].usLastMarkedVerse = 9;
  Command(k_, IDM_ADDTOFOLDER);
  EXPECT_EQ(qv::Folder().sNumFolderItems, kMaxFolderItems);
  EXPECT_EQ(USHORT{block[kMaxFolderItems].usFirstVerse}, 0);
  // The folder pointer refers to a local array, so it must be cleared before this function
  // returns; the count goes back to 0 with it.
  qv::Shell().pFolder = nullptr;
  qv::Folder().sNumFolderItems = 0;
}

TEST_F(NavigationTest, HandedOverCommandsKeepTheWindowWhereItIs) {
  Show(k_, 12);
  // These commands are only required not to move the window from verse 12, not to close it and not
  // to quit. What each of them goes on to do is not looked at here.
  for (const USHORT id :
       {IDM_COPYVERSES, IDM_WRITEVERSES, IDM_SELECTFONT, IDM_JUMPTO, IDM_SEARCH, IDM_SHOWRESULTS,
        IDM_OPENFOLDER, IDM_VIEWFOLDER, IDM_COPYFOLDER, IDB_WRITEVERSES, IDB_COPYVERSES,
        IDB_OPENFOLDER, IDB_VIEWFOLDER, IDB_SEARCH, IDB_JUMPTO, IDB_FONT}) {
    Command(k_, id);
    EXPECT_EQ(qv::Slots().Wn[k_].usCurrVerse, 12) << id;
    EXPECT_TRUE(WinIsWindow(0, qv::Slots().Wn[k_].hwndFrame)) << id;
    EXPECT_FALSE(pm::QuitPosted()) << id;
  }
}

// ---- menu item states --------------------------------------------------------------

TEST_F(NavigationTest, MenuItemsFollowThePosition) {
  struct Case {
    const char* name;
    USHORT verse;
    bool results;
    bool output_file;
    std::vector<USHORT> disabled;
  };
  // Each case names only its disabled items, and the loop below expects the rest of this list to
  // be enabled. An item that is wrongly greyed fails just as one that is wrongly left open.
  const std::vector<USHORT> all = {IDM_WRITEVERSES, IDM_NEXTRESULT,  IDM_PREVRESULT,  IDM_NEXTBOOK,
                                   IDM_PREVBOOK,    IDM_NEXTCHAPTER, IDM_PREVCHAPTER, IDM_NEXTVERSE,
                                   IDM_PAGEDOWN,    IDM_PREVVERSE,   IDM_PAGEUP};
  // The two result items depend on whether there are results, not on where they lie: at verse 20
  // the only result is 10, yet the next result item is enabled. Writing verses depends on the
  // export file name. The remaining items follow the position, so in the first chapter of the last
  // book only the next book item is off.
  const Case cases[] = {
      {"at verse 1",
       1,
       false,
       false,
       {IDM_WRITEVERSES, IDM_NEXTRESULT, IDM_PREVRESULT, IDM_PREVBOOK, IDM_PREVCHAPTER,
        IDM_PREVVERSE, IDM_PAGEUP}},
      {"in the middle with results and an output file", 20, true, true, {}},
      {"first chapter of the last book", NavVerse(3, 1, 1), true, true, {IDM_NEXTBOOK}},
      {"at N-1",
       kNavVerses,
       true,
       true,
       {IDM_NEXTBOOK, IDM_NEXTCHAPTER, IDM_NEXTVERSE, IDM_PAGEDOWN}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The results and the file name are set before Show because the states are worked out when a
    // verse is shown; a later change would not be seen until a menu opens.
    SetResults(c.results ? std::vector<USHORT>{10} : std::vector<USHORT>{});
    std::strcpy(qv::Folder().szExportFilename, c.output_file ? "OUT.TXT" : "");
    Show(k_, c.verse);
    for (const USHORT id : all) {
      const bool expect = std::find(c.disabled.begin(), c.disabled.end(), id) != c.disabled.end();
      EXPECT_EQ(Disabled(k_, id), expect) << id;
    }
    for (const USHORT id : {IDM_COPYVERSES, IDM_ADDTOFOLDER, IDM_SELECTFONT, IDM_JUMPTO, IDM_SEARCH,
                            IDM_OPENFOLDER, IDM_VIEWFOLDER}) {
      EXPECT_FALSE(Disabled(k_, id)) << id;
    }
  }
  // The folder state outlives this test, so the file name is emptied again.
  qv::Folder().szExportFilename[0] = '\0';
}

TEST_F(NavigationTest, OpeningAMenuRefreshesTheStates) {
  Show(k_, 20);
  // The results arrive after the verse was shown, so the item is still disabled from before. Only
  // the opening of the menu brings it up to date.
  SetResults({5});
  EXPECT_TRUE(Disabled(k_, IDM_NEXTRESULT));
  pm::InputMenuOpening(WinWindowFromID(qv::Slots().Wn[k_].hwndFrame, FID_MENU), IDM_NAVIGATE);
  Settle();
  EXPECT_FALSE(Disabled(k_, IDM_NEXTRESULT));
}

}  // namespace
}  // namespace qv::testing
