// The search results window headless: rows (reference, excerpt, red hits),
// pages of 1000 with Prev and More, going to a result, Cancel, its place
// and sizing limits on the screen, its menu and font.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "folder/folder.h"
#include "platform/core/pm.h"
#include "platform/core/pm_backend.h"
#include "platform/core/pm_testing.h"
#include "resources/results_ids.h"
#include "search/search.h"
#include "shell/saveapp.h"
#include "shell/shell.h"
#include "shell/testing/reader_fixture.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"

namespace qv::testing {
namespace {

// One book "1 Thes" of 25 chapters of 100 verses: verse v is chapter
// (v - 1) / 100 + 1, verse (v - 1) % 100 + 1.
constexpr UCHAR kBigChapters = 25;
constexpr USHORT kBigVerses = kBigChapters * 100;

ImageInput BigTranslation() {
  std::vector<FixtureVerse> verses;
  for (UCHAR chapter = 1; chapter <= kBigChapters; ++chapter) {
    for (int v = 0; v < 100; ++v) verses.push_back({1, chapter, "Grace and peace be unto you."});
  }
  return MakeInput("Big Test Bible", "BIG", {{"First Thessalonians", "1 Thes", 'N'}}, verses);
}

constexpr RECTL kRow{0, 0, 400, 16};

class ResultsTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    WriteTiny();
    WriteTranslation(BigTranslation(), dir_.path());
  }

  void TearDown() override {
    pm::SetDesktopSize(1024, 768, RECTL{0, 0, 1024, 768});
    ReaderTest::TearDown();
  }

  // A clean program state between the cases of one test (the files stay).
  void Restart() {
    backend_.reset();
    services_.reset();
    ResetReaderWindows();
    services_ = std::make_unique<pm::RecordingServices>();
    backend_ = std::make_unique<pm::RecordingBackend>();
  }

  // The main window, then a recording translation slot on the prefix with
  // its indexes loaded (the active slot).
  HWND Begin(const std::string& prefix, int slot = 0) {
    EXPECT_EQ(StartMain(), 0);
    const HWND client = OpenRecordingSlot(slot, prefix);
    EXPECT_NE(client, NULLHANDLE);
    EXPECT_EQ(fnLoadIndices(client), 0);
    return client;
  }

  // A result list as the engine leaves it (owned by Sr) and its phrase.
  void SetResults(const std::vector<USHORT>& verses, const char* highlight = "") {
    PVOID block = nullptr;
    ASSERT_EQ(DosAllocMem(&block, static_cast<ULONG>((verses.size() + 10) * sizeof(USHORT)),
                          PAG_COMMIT | PAG_READ | PAG_WRITE),
              NO_ERROR);
    auto* list = static_cast<USHORT*>(block);
    std::copy(verses.begin(), verses.end(), list);
    qv::Slots().Sr.paSearchList = list;
    qv::Slots().Sr.usVersesInSearchList = static_cast<USHORT>(verses.size());
    std::snprintf(qv::Slots().Sr.szOriginalSearchPhrase,
                  sizeof qv::Slots().Sr.szOriginalSearchPhrase, "%s", "grace");
    qv::Slots().Sr.usNumWordsToHighlight = highlight[0] != '\0' ? 1 : 0;
    std::snprintf(qv::Slots().Sr.aszWordsToHighlight[0],
                  sizeof qv::Slots().Sr.aszWordsToHighlight[0], "%s", highlight);
  }

  static std::vector<USHORT> Range(USHORT first, USHORT last) {
    std::vector<USHORT> out;
    for (LONG v = first; v <= last; ++v) out.push_back(static_cast<USHORT>(v));
    return out;
  }

  // Opens the results window from slot 0's client and runs what it posts.
  HWND Show() {
    fnSelectFromList(qv::Slots().Wn[0].hwndClient);
    pm::DispatchPending();
    return qv::Slots().Sr.hwndListFrame;
  }

  HWND Child(USHORT id) const { return WinWindowFromID(qv::Slots().Sr.hwndListClient, id); }
  HWND List() const { return Child(IDC_RESULTS_LIST); }

  std::vector<std::string> Rows() const {
    std::vector<std::string> out;
    for (const pm::ListItemState& item : pm::ControlStateOf(List()).items) out.push_back(item.text);
    return out;
  }

  // What drawing row `row` of the list puts on the screen.
  std::vector<pm::DrawOp> PaintRow(SHORT row, bool selected, RECTL rcl = kRow) {
    backend_->ClearOps();
    std::unique_ptr<pm::Surface> surface = backend_->CreateSurface(List());
    pm::PaintListItem(List(), row, *surface, rcl, selected);
    std::vector<pm::DrawOp> texts;
    for (const pm::DrawOp& op : backend_->OpsOf(List())) {
      if (op.kind == pm::DrawOp::kText) texts.push_back(op);
    }
    return texts;
  }

  bool Shown(USHORT id) const { return WinIsWindowVisible(Child(id)) != 0; }
  bool Enabled(USHORT id) const { return WinIsWindowEnabled(Child(id)) != 0; }

  SWP FramePos() const {
    SWP swp{};
    WinQueryWindowPos(qv::Slots().Sr.hwndListFrame, &swp);
    return swp;
  }

  // The last UM_SHOWVERSE a recording client received; 0 for none.
  static USHORT LastShownVerse() {
    const std::vector<ReceivedMsg> shown = ReceivedOf(UM_SHOWVERSE);
    return shown.empty() ? 0 : SHORT1FROMMP(shown.back().mp1);
  }
};

// ---- rows ------------------------------------------------------------------------------

TEST_F(ResultsTest, RowsShowTheReferenceCutOrPaddedToElevenCharacters) {
  struct Case {
    const char* prefix;
    USHORT verse;
    const char* item;   // the list box's text of the row
    const char* drawn;  // what the row shows of it
  };
  const Case cases[] = {
      {"TNY", 1, "Gen  1:1 ", "Gen  1:1   "},
      {"TNY", 9, "John 11:2 ", "John 11:2  "},
      {"TNY", 12, "Rev 22:3 ", "Rev 22:3   "},
      {"BIG", 1200, "1 Thes 12:100 ", "1 Thes 12:1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.prefix) + " " + std::to_string(c.verse));
    Restart();
    Begin(c.prefix);
    SetResults({c.verse});
    ASSERT_NE(Show(), NULLHANDLE);
    ASSERT_EQ(Rows(), std::vector<std::string>{c.item});
    const std::vector<pm::DrawOp> texts = PaintRow(0, false);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, c.drawn);
    EXPECT_EQ(texts[0].x, kRow.xLeft);
  }
}

TEST_F(ResultsTest, ExcerptFollowsTheReferenceWithTheSearchedWordsInRed) {
  Begin("TNY");
  SetResults({8, 9}, "wept");
  ASSERT_NE(Show(), NULLHANDLE);
  const std::vector<pm::DrawOp> texts = PaintRow(0, false);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1].text, "Jesus ");
  EXPECT_EQ(texts[2].text, "wept. ");
  // The excerpt starts past the widest reference of the page, "John 11:2"
  // (54, six a character at the default 10 point), and a blank (6).
  EXPECT_EQ(texts[1].x, kRow.xLeft + 60);
  EXPECT_GT(texts[2].x, texts[1].x);
  EXPECT_EQ(texts[0].rgb, pm::ColorToRgb(SYSCLR_WINDOWTEXT));
  EXPECT_EQ(texts[1].rgb, pm::ColorToRgb(SYSCLR_WINDOWTEXT));
  EXPECT_EQ(texts[2].rgb, pm::ColorToRgb(CLR_RED));
  // The marks of the highlight words are not drawn.
  for (const pm::DrawOp& op : PaintRow(1, false)) {
    EXPECT_EQ(op.text.find('*'), std::string::npos) << op.text;
  }
}

TEST_F(ResultsTest, APhrasesWordsAreRedInItsRows) {
  Begin("TNY");
  ASSERT_EQ(MakeSearchList(qv::Slots().Wn[0].hwndClient, "\"jesus wept\"", 1, 12), 8);
  ASSERT_NE(Show(), NULLHANDLE);
  EXPECT_EQ(Rows(), std::vector<std::string>{"John 11:1 "});
  const std::vector<pm::DrawOp> texts = PaintRow(0, false);
  ASSERT_EQ(texts.size(), 3u);
  EXPECT_EQ(texts[1].text, "Jesus ");
  EXPECT_EQ(texts[2].text, "wept. ");
  EXPECT_EQ(texts[1].rgb, pm::ColorToRgb(CLR_RED));
  EXPECT_EQ(texts[2].rgb, pm::ColorToRgb(CLR_RED));
}

// A surface whose digits are an em wide (as wide as "M"), as many screen
// fonts draw them: a reference of eleven characters is then wider than
// seven em.
class WideDigitsSurface : public pm::RecordingSurface {
 public:
  using pm::RecordingSurface::RecordingSurface;
  LONG TextWidth(std::string_view text) override {
    const auto digits =
        std::count_if(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
    return pm::RecordingSurface::TextWidth(text) + 4 * static_cast<LONG>(digits);
  }
};

class WideDigitsBackend : public pm::RecordingBackend {
 public:
  std::unique_ptr<pm::Surface> CreateSurface(HWND hwnd) override {
    return std::make_unique<WideDigitsSurface>(hwnd, &ops);
  }
};

// The excerpt of every row starts where the widest reference of the page,
// as the list's font draws it, ends, and a blank after it.
TEST_F(ResultsTest, ExcerptsStartPastTheWidestReferenceOfThePage) {
  struct Case {
    const char* name;
    std::vector<USHORT> verses;
    LONG column;  // the widest reference's width and a blank
  };
  const Case cases[] = {
      // "1 Thes 12:1" of 1200 (cut to 11): 66, four digits 16 more.
      {"a reference cut to eleven", {1, 9, 1200}, 66 + 16 + 6},
      // "1 Thes  2:1": 66 and three digits 12.
      {"short references only", {1, 101}, 66 + 12 + 6},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    backend_.reset();  // one backend at a time
    backend_ = std::make_unique<WideDigitsBackend>();
    Begin("BIG");
    SetResults(c.verses);
    ASSERT_NE(Show(), NULLHANDLE);
    for (SHORT row = 0; row < static_cast<SHORT>(c.verses.size()); ++row) {
      SCOPED_TRACE(row);
      const std::vector<pm::DrawOp> texts = PaintRow(row, row == 0);
      ASSERT_GE(texts.size(), 2u);
      EXPECT_EQ(texts[1].x, kRow.xLeft + c.column);
    }
  }
}

// The contrast of two colours as the web's accessibility rules reckon it
// (1 for the same colour, 21 for black on white).
double Contrast(ULONG a, ULONG b) {
  const auto luminance = [](ULONG rgb) {
    const auto channel = [](ULONG c) {
      const double v = c / 255.0;
      return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel((rgb >> 16) & 0xFF) + 0.7152 * channel((rgb >> 8) & 0xFF) +
           0.0722 * channel(rgb & 0xFF);
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// A selected row is in the highlight colours; its searched word stays red,
// on the list's own background, so that every word of the row can be read.
TEST_F(ResultsTest, SelectedRowUsesTheHighlightColoursAndItsSearchedWordStaysReadable) {
  Begin("TNY");
  SetResults({8}, "wept");
  ASSERT_NE(Show(), NULLHANDLE);
  for (const bool selected : {true, false}) {
    SCOPED_TRACE(selected ? "selected" : "not selected");
    backend_->ClearOps();
    std::unique_ptr<pm::Surface> surface = backend_->CreateSurface(List());
    pm::PaintListItem(List(), 0, *surface, kRow, selected);
    const std::vector<pm::DrawOp> ops = backend_->OpsOf(List());
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops.front().kind, pm::DrawOp::kFill);
    EXPECT_EQ(ops.front().rgb,
              pm::ColorToRgb(selected ? SYSCLR_HILITEBACKGROUND : SYSCLR_ENTRYFIELD));
    std::vector<pm::DrawOp> texts;
    ULONG under = ops.front().rgb;  // what the next text is drawn on
    for (const pm::DrawOp& op : ops) {
      if (op.kind == pm::DrawOp::kFill) under = op.rgb;
      if (op.kind != pm::DrawOp::kText) continue;
      texts.push_back(op);
      EXPECT_GE(Contrast(op.rgb, under), 3.0) << "\"" << op.text << "\" cannot be read";
    }
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1].rgb, pm::ColorToRgb(selected ? SYSCLR_HILITEFOREGROUND : SYSCLR_WINDOWTEXT));
    EXPECT_EQ(texts[2].text, "wept. ");
    EXPECT_EQ(texts[2].rgb, pm::ColorToRgb(CLR_RED));
  }
}

TEST_F(ResultsTest, ExcerptStopsAtTheFirstWordThatWouldPassTheRowsRightEdge) {
  Begin("TNY");
  SetResults({1});
  ASSERT_NE(Show(), NULLHANDLE);
  // 54 for "Gen  1:1" and a blank, then "In " (18) and "the " (24) fit in 115;
  // "beginning " (60) does not.
  const std::vector<pm::DrawOp> texts = PaintRow(0, false, RECTL{0, 0, 115, 16});
  std::vector<std::string> words;
  for (size_t i = 1; i < texts.size(); ++i) words.push_back(texts[i].text);
  EXPECT_EQ(words, (std::vector<std::string>{"In ", "the "}));
}

TEST_F(ResultsTest, UnreadableExcerptDrawsTheReferenceAlone) {
  Begin("TNY");
  SetResults({2});
  ASSERT_NE(Show(), NULLHANDLE);
  pm::InjectFileFault("TNY.DAT", pm::FileOp::kRead, ERROR_READ_FAULT);
  const std::vector<pm::DrawOp> texts = PaintRow(0, false);
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0].text, "Gen  1:2   ");
}

// ---- pages -----------------------------------------------------------------------------

struct PageCase {
  const char* name;
  USHORT first, last;  // the results: verses first .. last
  USHORT current;      // the active window's verse
  size_t rows;
  USHORT first_verse;  // of the first row
  USHORT last_verse;   // of the last row
  bool prev, more;
};

TEST_F(ResultsTest, PagesHoldAtMostOneThousandRowsAroundTheActiveVerse) {
  const PageCase cases[] = {
      {"1000 fit on one page", 101, 1100, 1, 1000, 101, 1100, false, false},
      {"1001, verse before the first", 101, 1101, 1, 1000, 101, 1100, false, true},
      {"1001, verse after the last", 101, 1101, 1200, 500, 602, 1101, true, false},
      // 700 entries are at or before verse 800: the page starts 500 before,
      // at entry 200, and runs to the end.
      {"1001, verse in the middle", 101, 1101, 800, 801, 301, 1101, true, false},
      // 600 entries up to verse 600: entries 100 to 1099.
      {"1200, verse in the middle", 1, 1200, 600, 1000, 101, 1100, true, true},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    Begin("BIG");
    qv::Slots().Wn[0].usCurrVerse = c.current;
    SetResults(Range(c.first, c.last));
    ASSERT_NE(Show(), NULLHANDLE);
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), c.rows);
    CHAR first[40], last[40];
    auto label = [](USHORT v, CHAR* out) {
      std::snprintf(out, 40, "1 Thes %2d:%d ", (v - 1) / 100 + 1, (v - 1) % 100 + 1);
    };
    label(c.first_verse, first);
    label(c.last_verse, last);
    EXPECT_EQ(rows.front(), first);
    EXPECT_EQ(rows.back(), last);
    EXPECT_EQ(Enabled(IDC_RESULTS_PREV), c.prev);
    EXPECT_EQ(Shown(IDC_RESULTS_PREV), c.prev);
    EXPECT_EQ(Enabled(IDC_RESULTS_MORE), c.more);
    EXPECT_EQ(Shown(IDC_RESULTS_MORE), c.more);
    EXPECT_TRUE(WinIsWindowVisible(qv::Slots().Sr.hwndListFrame));
  }
}

TEST_F(ResultsTest, RowsOfAPageDrawTheirOwnVerses) {
  Begin("TNY");
  qv::Slots().Wn[0].usCurrVerse = 5;
  SetResults({1, 5, 8, 12}, "jesus");
  ASSERT_NE(Show(), NULLHANDLE);
  ASSERT_EQ(Rows().size(), 4u);
  // The row at or after the active verse is selected.
  EXPECT_TRUE(pm::ControlStateOf(List()).items[1].selected);
  EXPECT_EQ(qv::Slots().Sr.usCurrIndexInList, 1);
  const std::vector<pm::DrawOp> john = PaintRow(2, false);
  ASSERT_GE(john.size(), 2u);
  EXPECT_EQ(john[1].text, "Jesus ");
  EXPECT_EQ(john[1].rgb, pm::ColorToRgb(CLR_RED));
  const std::vector<pm::DrawOp> kings = PaintRow(1, false);
  ASSERT_GE(kings.size(), 2u);
  EXPECT_EQ(kings[0].text, "1 Kin  1:1 ");
  EXPECT_EQ(kings[1].text, "Now ");
}

TEST_F(ResultsTest, MoreAndPrevTurnThePageWithoutMovingTheWindow) {
  Begin("BIG");
  qv::Slots().Wn[0].usCurrVerse = 1;
  SetResults(Range(101, 1101));
  ASSERT_NE(Show(), NULLHANDLE);
  ReceivedMessages().clear();

  pm::InputButton(Child(IDC_RESULTS_MORE));
  pm::DispatchPending();
  // More shows the last 1000 entries, 1 to 1000, around entry 500 (verse 601).
  std::vector<std::string> rows = Rows();
  ASSERT_EQ(rows.size(), 1000u);
  EXPECT_EQ(rows.front(), "1 Thes  2:2 ");
  EXPECT_EQ(rows.back(), "1 Thes 12:1 ");
  EXPECT_EQ(qv::Slots().Wn[0].usCurrVerse, 601);
  EXPECT_TRUE(Enabled(IDC_RESULTS_PREV));
  EXPECT_FALSE(Enabled(IDC_RESULTS_MORE));

  pm::InputButton(Child(IDC_RESULTS_PREV));
  pm::DispatchPending();
  rows = Rows();
  ASSERT_EQ(rows.size(), 1000u);
  EXPECT_EQ(rows.front(), "1 Thes  2:1 ");
  EXPECT_FALSE(Enabled(IDC_RESULTS_PREV));
  EXPECT_TRUE(ReceivedOf(UM_SHOWVERSE).empty());
}

// Pages follow each other without a gap: More shows the next 1000 entries
// (at the end the last 1000), Prev the 1000 before, and from the second
// page Prev comes back to the first, which starts at the first result and
// shows no Prev.
TEST_F(ResultsTest, PrevAndMoreStepThroughPagesThatMeet) {
  Begin("BIG");
  qv::Slots().Wn[0].usCurrVerse = 1;
  SetResults(Range(1, kBigVerses));  // entry i is verse i + 1
  ASSERT_NE(Show(), NULLHANDLE);
  struct Step {
    USHORT button;  // 0: the page as first shown
    USHORT first_verse, last_verse;
    bool prev, more;
  };
  const Step steps[] = {
      {0, 1, 1000, false, true},
      {IDC_RESULTS_MORE, 1001, 2000, true, true},
      {IDC_RESULTS_PREV, 1, 1000, false, true},
      {IDC_RESULTS_MORE, 1001, 2000, true, true},
      {IDC_RESULTS_MORE, 1501, 2500, true, false},
      {IDC_RESULTS_PREV, 501, 1500, true, true},
      {IDC_RESULTS_PREV, 1, 1000, false, true},
  };
  for (size_t i = 0; i < std::size(steps); ++i) {
    const Step& s = steps[i];
    SCOPED_TRACE("step " + std::to_string(i));
    if (s.button != 0) {
      pm::InputButton(Child(s.button));
      pm::DispatchPending();
    }
    const std::vector<std::string> rows = Rows();
    ASSERT_EQ(rows.size(), static_cast<size_t>(s.last_verse - s.first_verse + 1));
    CHAR first[40], last[40];
    std::snprintf(first, sizeof first, "1 Thes %2d:%d ", (s.first_verse - 1) / 100 + 1,
                  (s.first_verse - 1) % 100 + 1);
    std::snprintf(last, sizeof last, "1 Thes %2d:%d ", (s.last_verse - 1) / 100 + 1,
                  (s.last_verse - 1) % 100 + 1);
    EXPECT_EQ(rows.front(), first);
    EXPECT_EQ(rows.back(), last);
    EXPECT_EQ(Shown(IDC_RESULTS_PREV), s.prev);
    EXPECT_EQ(Enabled(IDC_RESULTS_PREV), s.prev);
    EXPECT_EQ(Shown(IDC_RESULTS_MORE), s.more);
    EXPECT_EQ(Enabled(IDC_RESULTS_MORE), s.more);
  }
}

// Shown again after the active window moved (Right and Left step through
// the results): the row selected is the first at or after its verse, on
// the page kept.
TEST_F(ResultsTest, ShownAgainSelectsTheRowOfTheActiveVerse) {
  Begin("BIG");
  qv::Slots().Wn[0].usCurrVerse = 1;
  SetResults(Range(101, 300));
  ASSERT_NE(Show(), NULLHANDLE);
  const SHORT first =
      SHORT1FROMMR(WinSendMsg(List(), LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0));
  ASSERT_EQ(first, 0);
  struct Case {
    const char* name;
    bool hidden;   // Cancel before the steps
    USHORT verse;  // where the steps left the active window
    SHORT row;     // selected after showing again
  };
  const Case cases[] = {
      {"visible, a result", false, 150, 49},
      {"visible, between results", false, 99, 0},
      {"hidden, a result", true, 201, 100},
      {"visible, past the last", false, 301, LIT_NONE},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.hidden) {
      pm::InputButton(Child(IDC_RESULTS_CANCEL));
      pm::DispatchPending();
    }
    qv::Slots().Wn[0].usCurrVerse = c.verse;
    fnSelectFromList(qv::Slots().Wn[0].hwndClient);
    pm::DispatchPending();
    pm::PaintPending();
    EXPECT_TRUE(WinIsWindowVisible(qv::Slots().Sr.hwndListFrame));
    EXPECT_EQ(static_cast<SHORT>(
                  SHORT1FROMMR(WinSendMsg(List(), LM_QUERYSELECTION, MPFROMSHORT(LIT_FIRST), 0))),
              c.row);
    if (c.row != LIT_NONE) {
      EXPECT_EQ(qv::Slots().Sr.usCurrIndexInList, c.row);
    }
  }
}

// ---- going to a result -----------------------------------------------------------------

TEST_F(ResultsTest, ChoosingARowShowsTheVerseBeforeItInTheActiveWindow) {
  Begin("TNY");
  SetResults({1, 8, 12});
  ASSERT_NE(Show(), NULLHANDLE);
  struct Case {
    SHORT row;
    bool by_ok;
    USHORT shown;
  };
  // Entering a row or pressing OK; the first verse of the Bible gives verse 1.
  for (const Case c : {Case{1, false, 7}, Case{2, true, 11}, Case{0, false, 1}}) {
    SCOPED_TRACE(c.row);
    ReceivedMessages().clear();
    pm::InputListSelect(List(), c.row, true);
    if (c.by_ok) {
      pm::InputButton(Child(IDC_RESULTS_OK));
    } else {
      pm::InputListEnter(List());
    }
    pm::DispatchPending();
    EXPECT_EQ(LastShownVerse(), c.shown);
    ASSERT_EQ(ReceivedOf(UM_SHOWVERSE).size(), 1u);
    EXPECT_EQ(ReceivedOf(UM_SHOWVERSE)[0].hwnd, qv::Slots().Wn[0].hwndClient);
    EXPECT_EQ(qv::Slots().Wn[0].usCurrVerse, c.shown);
  }
}

TEST_F(ResultsTest, NothingSelectedGoesNowhere) {
  Begin("TNY");
  qv::Slots().Wn[0].usCurrVerse = 12;
  SetResults({1, 2});  // every row is before the active verse: none selected
  ASSERT_NE(Show(), NULLHANDLE);
  ReceivedMessages().clear();
  pm::InputButton(Child(IDC_RESULTS_OK));
  pm::DispatchPending();
  EXPECT_TRUE(ReceivedOf(UM_SHOWVERSE).empty());
  EXPECT_EQ(qv::Slots().Wn[0].usCurrVerse, 12);
}

// ---- Cancel, Close, menu, font ----------------------------------------------------------

TEST_F(ResultsTest, CancelHidesKeepsThePageAndForgetsTheSavedSearch) {
  Begin("BIG");
  std::snprintf(qv::Settings().SaveApp.szSRString, sizeof qv::Settings().SaveApp.szSRString, "%s",
                "grace");
  qv::Slots().Wn[0].usCurrVerse = 1;
  SetResults(Range(101, 1101));
  const HWND frame = Show();
  ASSERT_NE(frame, NULLHANDLE);
  pm::InputButton(Child(IDC_RESULTS_MORE));
  pm::DispatchPending();
  ASSERT_EQ(qv::Slots().Wn[0].usCurrVerse, 601);
  const std::vector<std::string> page = Rows();

  pm::InputButton(Child(IDC_RESULTS_CANCEL));
  pm::DispatchPending();
  EXPECT_FALSE(WinIsWindowVisible(frame));
  EXPECT_TRUE(WinIsWindow(0, frame));
  EXPECT_TRUE(qv::Slots().Sr.fListWindow);
  EXPECT_EQ(+qv::Settings().SaveApp.szSRString[0], '\0');
  // The verse before the last More comes back.
  EXPECT_EQ(qv::Slots().Wn[0].usCurrVerse, 1);

  // Shown again through the translation window: the same page, not refilled.
  qv::Slots().Wn[0].usCurrVerse = 1200;
  fnSelectFromList(qv::Slots().Wn[0].hwndClient);
  pm::DispatchPending();
  EXPECT_TRUE(WinIsWindowVisible(frame));
  EXPECT_EQ(Rows(), page);

  // A second Cancel leaves the verse the user went to since.
  pm::InputButton(Child(IDC_RESULTS_CANCEL));
  pm::DispatchPending();
  EXPECT_EQ(qv::Slots().Wn[0].usCurrVerse, 1200);
}

TEST_F(ResultsTest, CloseItemIsDisabledAndClosingDoesNothing) {
  Begin("TNY");
  SetResults({1});
  const HWND frame = Show();
  ASSERT_NE(frame, NULLHANDLE);
  EXPECT_TRUE(MenuItemDisabled(WinWindowFromID(frame, FID_SYSMENU), SC_CLOSE));
  pm::InputClose(frame);
  pm::DispatchPending();
  EXPECT_TRUE(WinIsWindow(0, frame));
  EXPECT_TRUE(WinIsWindowVisible(frame));
}

TEST_F(ResultsTest, WriteToFileIsEnabledOnlyWhileAnOutputFileIsOpen) {
  Begin("TNY");
  SetResults({1});
  const HWND frame = Show();
  ASSERT_NE(frame, NULLHANDLE);
  const HWND menu = WinWindowFromID(frame, FID_MENU);
  EXPECT_TRUE(MenuItemDisabled(menu, IDM_WRITERESULTS));
  EXPECT_FALSE(MenuItemDisabled(menu, IDM_COPYRESULTS));
  EXPECT_FALSE(MenuItemDisabled(menu, IDM_ADDRESULTS));
  std::snprintf(qv::Folder().szExportFilename, sizeof qv::Folder().szExportFilename, "%s",
                "OUT.TXT");
  SendResetMsg(qv::Slots().Wn[0].hwndClient);
  pm::DispatchPending();
  EXPECT_FALSE(MenuItemDisabled(menu, IDM_WRITERESULTS));
}

TEST_F(ResultsTest, MenuKeysAreTheFramesAccelerators) {
  Begin("TNY");
  SetResults({1});
  const HWND frame = Show();
  ASSERT_NE(frame, NULLHANDLE);
  const std::vector<ACCEL> table = pm::AccelTableOf(frame);
  auto has = [&](USHORT fs, USHORT key, USHORT cmd) {
    return std::any_of(table.begin(), table.end(), [&](const ACCEL& a) {
      return (a.fs & fs) == fs && a.key == key && a.cmd == cmd;
    });
  };
  EXPECT_TRUE(has(AF_VIRTUALKEY | AF_CONTROL, VK_INSERT, IDM_COPYRESULTS));
  EXPECT_TRUE(has(AF_CHAR, 'A', IDM_ADDRESULTS));
  EXPECT_TRUE(has(AF_CHAR, 'W', IDM_WRITERESULTS));
}

TEST_F(ResultsTest, ListTakesTheSavedFontAndKeepsANewOne) {
  Begin("TNY");
  std::snprintf(qv::Settings().SaveApp.szSRFontname, sizeof qv::Settings().SaveApp.szSRFontname,
                "%s", "12.Courier");
  SetResults({1});
  ASSERT_NE(Show(), NULLHANDLE);
  EXPECT_EQ(pm::FontOf(List()), "12.Courier");
  EXPECT_EQ(pm::FontOf(Child(IDC_RESULTS_PHRASE)), "12.Courier");
  // Rows are as high as the list font's rows (12 point: 19).
  EXPECT_EQ(pm::MeasureListItem(List()), 19);

  SetFont(List(), "8.Helv");
  WinPostMsg(qv::Slots().Sr.hwndListClient, WM_PRESPARAMCHANGED, MPFROMLONG(PP_FONTNAMESIZE), 0);
  pm::DispatchPending();
  EXPECT_STREQ(qv::Settings().SaveApp.szSRFontname, "8.Helv");
}

// The window says how many verses were found, at the right end of the
// phrase's line, beside the phrase field and clear of it.
TEST_F(ResultsTest, TheWindowSaysHowManyVersesWereFound) {
  struct Case {
    std::vector<USHORT> verses;
    const char* text;
  };
  const Case cases[] = {{{1}, "1 verse found"}, {Range(1, 1200), "1200 verses found"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Restart();
    Begin("BIG");
    SetResults(c.verses);
    ASSERT_NE(Show(), NULLHANDLE);
    CHAR text[40] = "";
    WinQueryWindowText(Child(IDC_RESULTS_COUNT), sizeof text, text);
    EXPECT_STREQ(text, c.text);
    EXPECT_TRUE(Shown(IDC_RESULTS_COUNT));
    for (const LONG width : {330L, 600L}) {
      pm::InputFramePos(qv::Slots().Sr.hwndListFrame, 0, 0, width, 300);
      pm::DispatchPending();
      RECTL client{};
      WinQueryWindowRect(qv::Slots().Sr.hwndListClient, &client);
      SWP count{}, phrase{}, label{};
      WinQueryWindowPos(Child(IDC_RESULTS_COUNT), &count);
      WinQueryWindowPos(Child(IDC_RESULTS_PHRASE), &phrase);
      WinQueryWindowPos(Child(IDC_RESULTS_LABEL), &label);
      // Six a character at the default font.
      EXPECT_EQ(count.cx, static_cast<LONG>(6 * std::strlen(c.text)));
      EXPECT_EQ(count.x + count.cx, client.xRight - 10);
      EXPECT_EQ(count.y, label.y);
      EXPECT_LT(phrase.x + phrase.cx, count.x);
      EXPECT_GT(phrase.cx, 0);
    }
  }
}

TEST_F(ResultsTest, ThePhraseFieldShowsTheWholePhrase) {
  Begin("TNY");
  SetResults({1});
  std::string phrase = "| grace";
  while (phrase.size() + 6 <= sizeof qv::Slots().Sr.szOriginalSearchPhrase - 1) phrase += " peace";
  std::snprintf(qv::Slots().Sr.szOriginalSearchPhrase, sizeof qv::Slots().Sr.szOriginalSearchPhrase,
                "%s", phrase.c_str());
  ASSERT_GT(phrase.size(), 90u);
  ASSERT_NE(Show(), NULLHANDLE);
  CHAR shown[200] = "";
  WinQueryWindowText(Child(IDC_RESULTS_PHRASE), sizeof shown, shown);
  EXPECT_EQ(shown, phrase);
}

// ---- place and size --------------------------------------------------------------------

TEST_F(ResultsTest, OpensWhereTheSavedStateHadIt) {
  Begin("TNY");
  qv::Settings().SaveApp.rclSR = RECTL{100, 80, 500, 380};
  SetResults({1});
  ASSERT_NE(Show(), NULLHANDLE);
  const SWP swp = FramePos();
  EXPECT_EQ(swp.x, 100);
  EXPECT_EQ(swp.y, 80);
  EXPECT_EQ(swp.cx, 400);
  EXPECT_EQ(swp.cy, 300);
  const RECTL saved = qv::Settings().SaveApp.rclSR;
  EXPECT_EQ(saved.xLeft, 100);
  EXPECT_EQ(saved.yTop, 380);
}

TEST_F(ResultsTest, PlaceFollowsTheRoomTheMainClientHasOnScreen) {
  struct Case {
    const char* name;
    LONG screen_cx, screen_cy;
    RECTL saved;
  };
  const Case cases[] = {
      {"default on a large screen", 1920, 1080, RECTL{}},
      {"default on a small screen", 800, 600, RECTL{}},
      {"saved on a larger screen", 800, 600, RECTL{900, 700, 2100, 1500}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    pm::SetDesktopSize(c.screen_cx, c.screen_cy, RECTL{0, 0, c.screen_cx, c.screen_cy});
    Begin("TNY");
    qv::Settings().SaveApp.rclSR = c.saved;
    SetResults({1});
    ASSERT_NE(Show(), NULLHANDLE);
    RECTL room{};
    WinQueryWindowRect(qv::Shell().hwndMainClient, &room);
    const SWP swp = FramePos();
    // Wholly inside the main client, at least the smallest tracking size.
    EXPECT_GE(swp.x, 0);
    EXPECT_GE(swp.y, 0);
    EXPECT_LE(swp.x + swp.cx, room.xRight);
    EXPECT_LE(swp.y + swp.cy, room.yTop);
    EXPECT_GE(swp.cx, std::min<LONG>(320, room.xRight));
    EXPECT_GE(swp.cy, std::min<LONG>(200, room.yTop));
    if (c.saved.xRight == 0) {
      // The old default's share of a 640 x 480 screen, of the room, its
      // offsets (52, 52) from the main client's top left corner.
      EXPECT_EQ(swp.cx, std::max<LONG>(316 * room.xRight / 640, 320));
      EXPECT_EQ(swp.cy, std::max<LONG>(220 * room.yTop / 480, 200));
      EXPECT_EQ(swp.x, 52 * room.xRight / 640);
      EXPECT_EQ(room.yTop - (swp.y + swp.cy), 52 * room.yTop / 480);
    }
  }
}

TEST_F(ResultsTest, SizingIsLimitedByTheRoomNotByAFixedScreen) {
  pm::SetDesktopSize(1920, 1080, RECTL{0, 0, 1920, 1080});
  Begin("TNY");
  SetResults({1});
  const HWND frame = Show();
  ASSERT_NE(frame, NULLHANDLE);
  RECTL room{};
  WinQueryWindowRect(qv::Shell().hwndMainClient, &room);
  ASSERT_GT(room.xRight, 900);
  ASSERT_GT(room.yTop, 600);

  struct Case {
    LONG cx, cy, want_cx, want_cy;
  };
  const Case cases[] = {
      {900, 600, 900, 600},                  // beyond 640 x 480: allowed
      {5000, 4000, room.xRight, room.yTop},  // no larger than the room
      {100, 50, 320, 200},                   // no smaller than 320 x 200
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.cx) + " x " + std::to_string(c.cy));
    pm::InputFramePos(frame, 0, 0, c.cx, c.cy);
    pm::DispatchPending();
    const SWP swp = FramePos();
    EXPECT_EQ(swp.cx, c.want_cx);
    EXPECT_EQ(swp.cy, c.want_cy);
    const RECTL saved = qv::Settings().SaveApp.rclSR;
    EXPECT_EQ(saved.xRight - saved.xLeft, c.want_cx);
    EXPECT_EQ(saved.yTop - saved.yBottom, c.want_cy);
  }
}

TEST_F(ResultsTest, AFrameThatWasOnlyMovedIsSavedWhereItWent) {
  Begin("TNY");
  SetResults({1});
  const HWND frame = Show();
  ASSERT_NE(frame, NULLHANDLE);
  const SWP before = FramePos();
  pm::InputFramePos(frame, 30, 40, before.cx, before.cy);
  pm::DispatchPending();
  const RECTL saved = qv::Settings().SaveApp.rclSR;
  EXPECT_EQ(saved.xLeft, 30);
  EXPECT_EQ(saved.yBottom, 40);
  EXPECT_EQ(saved.xRight, 30 + before.cx);
  EXPECT_EQ(saved.yTop, 40 + before.cy);
}

TEST_F(ResultsTest, LayoutFillsTheClient) {
  Begin("TNY");
  SetResults({1});
  const HWND frame = Show();
  ASSERT_NE(frame, NULLHANDLE);
  pm::InputFramePos(frame, 0, 0, 500, 400);
  pm::DispatchPending();
  RECTL client{};
  WinQueryWindowRect(qv::Slots().Sr.hwndListClient, &client);
  SWP list{}, more{}, label{};
  WinQueryWindowPos(List(), &list);
  WinQueryWindowPos(Child(IDC_RESULTS_MORE), &more);
  WinQueryWindowPos(Child(IDC_RESULTS_LABEL), &label);
  EXPECT_EQ(list.x, 10);
  EXPECT_EQ(list.y, 38);
  EXPECT_EQ(list.cx, client.xRight - 24);
  EXPECT_EQ(label.y, client.yTop - 32);  // two rows of 16
  EXPECT_EQ(list.cy, label.y - 8 - 38);
  EXPECT_EQ(more.x, client.xRight - 84);
  for (USHORT id : {IDC_RESULTS_LABEL, IDC_RESULTS_OK, IDC_RESULTS_CANCEL, IDC_RESULTS_LIST,
                    IDC_RESULTS_PHRASE}) {
    EXPECT_TRUE(Shown(id)) << id;
  }
  EXPECT_EQ(pm::ControlStateOf(Child(IDC_RESULTS_PHRASE)).read_only, true);
  char phrase[40] = "";
  WinQueryWindowText(Child(IDC_RESULTS_PHRASE), sizeof phrase, phrase);
  EXPECT_STREQ(phrase, "grace");
}

}  // namespace
}  // namespace qv::testing
