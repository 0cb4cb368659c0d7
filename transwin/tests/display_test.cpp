// Laying a verse out into display entries and painting them: the entries,
// the geometry in window coordinates, the colours, and a chapter that
// cannot be shown.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "resources/ids.h"
#include "shell/shell.h"
#include "textstore/textstore.h"
#include "transwin/tests/transwin_fixture.h"
#include "transwin/transwin.h"

namespace qv::testing {
namespace {

using DisplayTest = TranswinTest;

std::vector<std::string> EntryTexts(SHORT k) {
  std::vector<std::string> out;
  for (USHORT i = 0; i < qv::Slots().Wn[k].usWordsInArray; ++i)
    out.push_back(qv::Slots().Wn[k].dwDisplay[i].szText);
  return out;
}

int IndexOf(SHORT k, const std::string& text, int from = 0) {
  for (int i = from; i < qv::Slots().Wn[k].usWordsInArray; ++i) {
    if (text == qv::Slots().Wn[k].dwDisplay[i].szText) return i;
  }
  return -1;
}

// The tiny translation: Gen 1 (verses 1-3), Gen 2 (4), 1 Kin 1 (5, 6),
// Esth 8 (7), John 11 (8, 9), Rev 22 (10-12).
TEST_F(DisplayTest, LayoutStartsAtTheVerseAndRunsAcrossChapters) {
  struct Case {
    const char* name;
    USHORT verse;
    std::vector<std::string> first;  // the first entries
  };
  const Case cases[] = {
      {"first verse of a chapter", 4, {"Gen  2:1 ", "Thus ", "the ", "heavens "}},
      {"second verse of a chapter", 6, {"1 Kin  1:2 ", "Wherefore ", "his "}},
      {"into the next chapter",
       3,
       {"Gen  1:3 ", "And ", "God ", "said, ", "\"Let ", "there ", "be ", "light\": ", "and ",
        "there ", "was ", "light. ", "Gen  2:1 ", "Thus "}},
  };
  ASSERT_EQ(Open("TNY"), 0);
  for (const Case& c : cases) {
    Show(0, c.verse);
    const auto texts = EntryTexts(0);
    ASSERT_GE(texts.size(), c.first.size()) << c.name;
    EXPECT_EQ(std::vector<std::string>(texts.begin(), texts.begin() + c.first.size()), c.first)
        << c.name;
    EXPECT_EQ(qv::Slots().Wn[0].dwDisplay[0].fStartsVerse, 1) << c.name;
    EXPECT_EQ(qv::Slots().Wn[0].dwDisplay[0].usVerseNumber, c.verse) << c.name;
  }
  // The label of the next chapter carries that chapter's verse number.
  Show(0, 3);
  const int next = IndexOf(0, "Gen  2:1 ");
  ASSERT_GT(next, 0);
  EXPECT_EQ(qv::Slots().Wn[0].dwDisplay[next].usVerseNumber, 4);
  EXPECT_EQ(qv::Slots().Wn[0].dwDisplay[next - 1].usVerseNumber, 3);
}

TEST_F(DisplayTest, VerseFiveOfAChapterStartsWithItsLabel) {
  WriteTranslation(NavTranslation(), dir_.path());
  ASSERT_EQ(Open("NAV"), 0);
  Show(0, NavVerse(2, 1, 5));
  EXPECT_STREQ(qv::Slots().Wn[0].dwDisplay[0].szText, "Bet  1:5 ");
  EXPECT_STREQ(qv::Slots().Wn[0].dwDisplay[1].szText, "Gamma ");
  EXPECT_STREQ(qv::Slots().Wn[0].dwDisplay[4].szText, "Bet  2:1 ");
}

TEST_F(DisplayTest, TheLastChapterEndsTheLayout) {
  ASSERT_EQ(Open("TNY"), 0);
  Show(0, 12);
  const auto texts = EntryTexts(0);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "Rev 22:3 ");
  EXPECT_EQ(texts.back(), "Amen. ");
  for (size_t i = 1; i < texts.size(); ++i)
    EXPECT_EQ(qv::Slots().Wn[0].dwDisplay[i].fStartsVerse, 0);
  EXPECT_TRUE(BoxesCaptioned("Error").empty());
}

TEST_F(DisplayTest, ASpecialStringWrapsItsWord) {
  ASSERT_EQ(Open("TNY"), 0);
  Show(0, 11);
  EXPECT_GE(IndexOf(0, "*LORD* "), 0);
  EXPECT_GE(IndexOf(0, ", "), 0);  // the empty word with its comma
}

// ---- painting -------------------------------------------------------------------

struct Box {
  LONG left, bottom, right, top;
};

// The first paint of the run draws nothing; the window's text must still
// appear without anything else touching the window.
TEST_F(DisplayTest, TheFirstWindowShowsItsTextAfterTheFirstPaint) {
  ASSERT_TRUE(qv::Transwin().fFirstTime);
  backend_->ClearOps();
  ASSERT_EQ(Open("TNY"), 0);
  const auto texts = Texts(backend_->OpsOf(qv::Slots().Wn[0].hwndClient));
  EXPECT_FALSE(qv::Transwin().fFirstTime);
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front(), "Gen  1:1 ");
}

TEST_F(DisplayTest, FullPaintPlacesLabelsRowsAndContinuations) {
  ASSERT_EQ(Open("TNY"), 0);
  Show(0, 6);  // 1 Kin 1:2, then Esther's long verse wraps several rows
  const auto ops = Repaint(0);
  RECTL w{};
  WinQueryWindowRect(qv::Slots().Wn[0].hwndClient, &w);
  EXPECT_EQ(qv::Transwin().cxCaps, 10);
  EXPECT_EQ(qv::Transwin().cyChar, 16);
  const TRANSWIN& wn = qv::Slots().Wn[0];
  const RECTL& first = wn.dwDisplay[0].rclPos;
  EXPECT_EQ(first.xLeft, 5);
  EXPECT_EQ(first.yBottom, w.yTop - qv::Transwin().cxCaps - 16);

  int continuation_rows = 0;
  int labels_on_new_rows = 0;
  size_t text_op = 0;
  std::vector<std::string> drawn;
  for (USHORT i = 0; i < wn.usWordsInArray; ++i) {
    const DISPLAYED_WORD& e = wn.dwDisplay[i];
    if (e.rclPos.yBottom < 16) break;  // below the last row: not painted
    if (i > 0) {
      const RECTL& prev = wn.dwDisplay[i - 1].rclPos;
      if (e.rclPos.yBottom == prev.yBottom) {
        EXPECT_EQ(e.rclPos.xLeft, prev.xRight) << e.szText;  // no gap within a row
      } else {
        EXPECT_EQ(e.rclPos.yBottom, prev.yBottom - qv::Transwin().cyChar) << e.szText;
        if (e.fStartsVerse) {
          EXPECT_EQ(e.rclPos.xLeft, 5) << e.szText;
          ++labels_on_new_rows;
        } else {
          EXPECT_EQ(e.rclPos.xLeft, 20) << e.szText;
          ++continuation_rows;
        }
      }
    }
    EXPECT_EQ(e.rclPos.yTop - e.rclPos.yBottom, qv::Transwin().cyChar) << e.szText;
    drawn.push_back(e.szText);
    // Each entry is drawn once, at its box, on its row's baseline.
    ASSERT_LT(text_op, ops.size());
    while (ops[text_op].kind != pm::DrawOp::kText) ++text_op;
    EXPECT_EQ(ops[text_op].text, e.szText);
    EXPECT_EQ(ops[text_op].x, e.rclPos.xLeft) << e.szText;
    EXPECT_EQ(ops[text_op].y, e.rclPos.yBottom + 4) << e.szText;  // the descender
    ++text_op;
  }
  EXPECT_GE(continuation_rows, 2);
  EXPECT_EQ(labels_on_new_rows, qv::Transwin().usVersesPainted);
  EXPECT_GE(qv::Transwin().usVersesPainted, 1);
  EXPECT_EQ(Texts(ops), drawn);
}

TEST_F(DisplayTest, SingleCharacterEntriesTakeNoRoom) {
  WriteTranslation(NavTranslation(), dir_.path());
  ASSERT_EQ(Open("NAV"), 0);
  Show(0, 1);
  const auto ops = Repaint(0);
  const int blank = IndexOf(0, " ");
  ASSERT_GT(blank, 0);
  const TRANSWIN& wn = qv::Slots().Wn[0];
  EXPECT_EQ(wn.dwDisplay[blank + 1].rclPos.xLeft, wn.dwDisplay[blank - 1].rclPos.xRight);
  EXPECT_EQ(wn.dwDisplay[blank].rclPos.xLeft, wn.dwDisplay[blank - 1].rclPos.xRight);
  for (const auto& text : Texts(ops)) EXPECT_NE(text, " ");
}

TEST_F(DisplayTest, NarrowerWindowRewrapsWithoutANewLayout) {
  ASSERT_EQ(Open("TNY"), 0);
  Show(0, 5);
  Repaint(0);
  const USHORT wide = qv::Transwin().usVersesPainted;
  const std::string first_word = qv::Slots().Wn[0].dwDisplay[1].szText;
  SWP swp{};
  WinQueryWindowPos(qv::Slots().Wn[0].hwndFrame, &swp);
  WinSetWindowPos(qv::Slots().Wn[0].hwndFrame, NULLHANDLE, 0, 0, 150, swp.cy, SWP_SIZE);
  Repaint(0);
  EXPECT_LT(qv::Transwin().usVersesPainted, wide);
  EXPECT_EQ(qv::Slots().Wn[0].dwDisplay[1].szText, first_word);
}

ULONG Rgb(LONG color) {
  return pm::ColorToRgb(color);
}

// The colours a text was drawn in, in order.
std::vector<ULONG> ColorsOf(const std::vector<pm::DrawOp>& ops, const std::string& text) {
  std::vector<ULONG> out;
  for (const auto& op : ops) {
    if (op.kind == pm::DrawOp::kText && op.text == text) out.push_back(op.rgb);
  }
  return out;
}

TEST_F(DisplayTest, MarkedLabelsAreBlueAndSearchHitsRedOnlyInResultVerses) {
  ASSERT_EQ(Open("TNY"), 0);
  // "light" occurs in verse 3 twice; verse 3 is a result, verse 1 is not.
  qv::Slots().Sr.usNumWordsToHighlight = 2;
  std::strcpy(qv::Slots().Sr.aszWordsToHighlight[0], "light");
  std::strcpy(qv::Slots().Sr.aszWordsToHighlight[1], "heav*");
  SetResults({3});
  qv::Slots().Wn[0].usFirstMarkedVerse = 2;
  qv::Slots().Wn[0].usLastMarkedVerse = 3;
  Show(0, 1);
  const auto ops = Repaint(0);
  const ULONG normal = ColorsOf(ops, "In ").at(0);
  EXPECT_EQ(ColorsOf(ops, "Gen  1:1 "), std::vector<ULONG>{normal});
  EXPECT_EQ(ColorsOf(ops, "Gen  1:2 "), (std::vector<ULONG>{normal, Rgb(CLR_BLUE)}));
  EXPECT_EQ(ColorsOf(ops, "Gen  1:3 "), (std::vector<ULONG>{normal, Rgb(CLR_DARKBLUE)}));
  EXPECT_EQ(ColorsOf(ops, "light. "), std::vector<ULONG>{Rgb(CLR_RED)});
  EXPECT_EQ(ColorsOf(ops, "light\": "), std::vector<ULONG>{Rgb(CLR_RED)});
  // "heaven" begins with "heav" but verse 1 is no result; nor is verse 4.
  EXPECT_EQ(ColorsOf(ops, "heaven "), std::vector<ULONG>{normal});
  EXPECT_EQ(ColorsOf(ops, "heavens "), std::vector<ULONG>{normal});
  EXPECT_NE(normal, Rgb(CLR_RED));
}

TEST_F(DisplayTest, ASingleVerseMarkShowsItsLabelBlue) {
  ASSERT_EQ(Open("TNY"), 0);
  qv::Slots().Wn[0].usFirstMarkedVerse = qv::Slots().Wn[0].usLastMarkedVerse = 2;
  Show(0, 1);
  const auto colors = ColorsOf(Repaint(0), "Gen  1:2 ");
  ASSERT_EQ(colors.size(), 2u);
  EXPECT_EQ(colors[1], Rgb(CLR_BLUE));
}

TEST_F(DisplayTest, AClickRepaintsOnlyTheSelection) {
  ASSERT_EQ(Open("TNY"), 0);
  Show(0, 1);
  Repaint(0);
  const RECTL word = qv::Slots().Wn[0].dwDisplay[2].rclPos;  // "the "
  backend_->ClearOps();
  pm::InputClick(qv::Slots().Wn[0].hwndClient, word.xLeft + 1, word.yBottom + 1, 1, 0);
  Settle();
  const auto ops = backend_->OpsOf(qv::Slots().Wn[0].hwndClient);
  const auto texts = Texts(ops);
  ASSERT_EQ(texts, std::vector<std::string>{"the "});
  EXPECT_EQ(ColorsOf(ops, "the "), std::vector<ULONG>{Rgb(SYSCLR_HILITEFOREGROUND)});
  for (const auto& op : ops) {
    if (op.kind == pm::DrawOp::kFill) {
      EXPECT_EQ(op.rgb, Rgb(SYSCLR_HILITEBACKGROUND));
    }
  }
  // A label click redraws the old selection normally and every label.
  const RECTL label = qv::Slots().Wn[0].dwDisplay[0].rclPos;
  backend_->ClearOps();
  pm::InputClick(qv::Slots().Wn[0].hwndClient, label.xLeft + 1, label.yBottom + 1, 1, 0);
  Settle();
  const auto again = Texts(backend_->OpsOf(qv::Slots().Wn[0].hwndClient));
  EXPECT_EQ(again.front(), "the ");
  EXPECT_NE(std::find(again.begin(), again.end(), "Gen  1:2 "), again.end());
  EXPECT_EQ(again.back(), "Gen  1:1 ");
}

// ---- mended: a chapter that cannot be read does not end the program -------------

TEST_F(DisplayTest, AnUnreadableChapterKeepsTheWindowAtItsVerse) {
  ASSERT_EQ(Open("TNY"), 0);
  Show(0, 2);
  const std::string before = qv::Slots().Wn[0].dwDisplay[0].szText;
  // The layout has cached every chapter of so small a text; a flushed cache
  // (as after the 21st chapter) makes the next show read the file.
  FreeChapterCache(0);
  pm::InjectFileFault("TNY.DAT", pm::FileOp::kRead, ERROR_READ_FAULT);
  Show(0, 8);
  pm::ClearFaults();
  const auto errors = BoxesCaptioned("Error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].text.find("TNY.DAT"), std::string::npos) << errors[0].text;
  EXPECT_FALSE(pm::QuitPosted());
  EXPECT_EQ(qv::Slots().Wn[0].usCurrVerse, 2);
  EXPECT_EQ(qv::Slots().Wn[0].dwDisplay[0].szText, before);
  EXPECT_TRUE(WinIsWindowVisible(qv::Slots().Wn[0].hwndFrame));
  EXPECT_EQ(pm::ControlStateOf(qv::Slots().Wn[0].hwndVScroll).value, 2);
  // Still usable.
  Command(0, IDM_NEXTVERSE);
  EXPECT_EQ(qv::Slots().Wn[0].usCurrVerse, 3);
  EXPECT_STREQ(qv::Slots().Wn[0].dwDisplay[0].szText, "Gen  1:3 ");
  EXPECT_FALSE(pm::QuitPosted());
}

TEST_F(DisplayTest, AChapterThatCannotBeLaidOutKeepsTheLayout) {
  ASSERT_EQ(Open("TNY"), 0);
  Show(0, 1);
  const USHORT words = qv::Slots().Wn[0].usWordsInArray;
  // A verse the chapter does not have: the marker count runs out.
  qv::Slots().Wn[0].usCurrVerse = 3;
  qv::Slots().Wn[0].CurrVerseInfo = qv::Slots().Tr[0].Ch[0];
  qv::Slots().Wn[0].CurrVerseInfo.usFirstVerse = 0;  // verse 4 of Gen 1 asked for
  WinPostMsg(qv::Slots().Wn[0].hwndClient, UM_BUILDDISPLAY, 0, 0);
  Settle();
  EXPECT_EQ(BoxesCaptioned("Error").size(), 1u);
  EXPECT_FALSE(pm::QuitPosted());
  EXPECT_EQ(qv::Slots().Wn[0].usCurrVerse, 1);
  EXPECT_EQ(qv::Slots().Wn[0].usWordsInArray, words);
  EXPECT_STREQ(qv::Slots().Wn[0].dwDisplay[0].szText, "Gen  1:1 ");
}

// Shows queued one after the other (keys pressed before the first was
// shown): a layout that runs across more chapters than the cache holds
// empties it, and the next show lays out from its chapter read again.
TEST_F(DisplayTest, QueuedShowsAfterALayoutThatEmptiedTheCache) {
  std::vector<FixtureVerse> verses;
  constexpr int kChapters = 3 * kCacheSlots;
  for (int c = 1; c <= kChapters; ++c) {
    verses.push_back({1, static_cast<UCHAR>(c), "Short verse here."});
  }
  WriteTranslation(MakeInput("Short Chapters", "SHC", {{"Short", "Sh", 'O'}}, verses), dir_.path());
  ASSERT_EQ(Open("SHC"), 0);
  for (const USHORT id : {IDM_NEXTVERSE, IDM_NEXTVERSE}) {
    WinPostMsg(qv::Slots().Wn[0].hwndClient, WM_COMMAND, MPFROMSHORT(id),
               MPFROM2SHORT(CMDSRC_MENU, FALSE));
  }
  Settle();
  EXPECT_TRUE(BoxesCaptioned("Error").empty()) << BoxesCaptioned("Error")[0].text;
  EXPECT_EQ(qv::Slots().Wn[0].usCurrVerse, 3);
  EXPECT_STREQ(qv::Slots().Wn[0].dwDisplay[0].szText, "Sh  3:1 ");
  EXPECT_EQ(qv::Slots().Wn[0].usWordsInArray, 4 * (kChapters - 2));
}

// A show that fails between two that do not (a page up into a chapter that
// cannot be read, then the page down back): the last one asked for is laid
// out, not refused for the chapter of the verse the failure went back to.
TEST_F(DisplayTest, AFailedShowQueuedBetweenTwoOthersLeavesTheLastOneShown) {
  ASSERT_EQ(Open("TNY"), 0);
  Show(0, 2);
  Repaint(0);
  ASSERT_GE(qv::Transwin().usVersesPainted, 1);
  ASSERT_LT(qv::Transwin().usVersesPainted, 8);  // a page up from verse 8 lands before John 11
  FreeChapterCache(0);
  // Showing verse 8 reads John 11 and Rev 22; the page up's chapter fails.
  pm::InjectFileFault("TNY.DAT", pm::FileOp::kRead, ERROR_READ_FAULT, 2);
  WinPostMsg(qv::Slots().Wn[0].hwndClient, UM_SHOWVERSE, MPFROMSHORT(8), 0);
  WinPostMsg(qv::Slots().Wn[0].hwndClient, UM_PAGEUP, 0, 0);
  WinPostMsg(qv::Slots().Wn[0].hwndClient, UM_PAGEDOWN, 0, 0);
  Settle();
  pm::ClearFaults();
  const auto errors = BoxesCaptioned("Error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].text.find("TNY.DAT cannot be read"), std::string::npos) << errors[0].text;
  EXPECT_EQ(qv::Slots().Wn[0].usCurrVerse, 8);
  EXPECT_STREQ(qv::Slots().Wn[0].dwDisplay[0].szText, "John 11:1 ");
  EXPECT_EQ(pm::ControlStateOf(qv::Slots().Wn[0].hwndVScroll).value, 8);
}

TEST_F(DisplayTest, AWindowThatNeverShowedAVerseIsClosedInstead) {
  WriteTinyAs("TWO", "Second Test Bible");
  ASSERT_EQ(Open("TNY"), 0);
  pm::InjectFileFault("TWO.DAT", pm::FileOp::kRead, ERROR_READ_FAULT);
  EXPECT_EQ(Open("TWO"), -1);
  pm::ClearFaults();
  EXPECT_EQ(BoxesCaptioned("Error").size(), 1u);
  EXPECT_FALSE(pm::QuitPosted());
  EXPECT_FALSE(qv::Slots().Wn[1].fActive);
  EXPECT_EQ(qv::Shell().sNumActiveWindows, 1);
  EXPECT_EQ(qv::Slots().sActiveTransOffset, 0);
}

}  // namespace
}  // namespace qv::testing
