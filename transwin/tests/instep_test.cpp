// Translation windows kept in step: the follow rule over a KJV-like and a
// WEB-like table, and three windows of translations numbered differently
// following the one the user moves.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "resources/ids.h"
#include "resources/results_ids.h"
#include "resources/search_ids.h"
#include "search/search.h"
#include "textstore/testing/book_tables.h"
#include "transwin/handlers.h"
#include "transwin/instep.h"
#include "transwin/tests/transwin_fixture.h"

namespace qv::testing {
namespace {

using transwin::FollowVerse;
using transwin::WindowsInStep;

TEST(FollowVerseTest, TheSameReferenceOrTheNearestVerseBeforeIt) {
  const TRANSLATION& kjv = KjvLike();
  const TRANSLATION& web = WebLike();
  const struct {
    const char* name;
    bool kjv_to_web;
    USHORT verse;     // in the leader's table
    USHORT expected;  // in the follower's
  } rows[] = {
      {"first verse", true, At(kjv, "Genesis", 1, 1), At(web, "Genesis", 1, 1)},
      {"Matthew's first verse", true, At(kjv, "Matthew", 1, 1), At(web, "Matthew", 1, 1)},
      {"in Matthew", true, At(kjv, "Matthew", 2, 7), At(web, "Matthew", 2, 7)},
      {"back in Matthew", false, At(web, "Matthew", 2, 23), At(kjv, "Matthew", 2, 23)},
      {"by the short name", true, At(kjv, "Song of Solomon", 1, 4), At(web, "Song of Songs", 1, 4)},
      {"a verse lacking: the chapter's last", false, At(web, "Malachi", 3, 24),
       At(kjv, "Malachi", 3, 18)},
      {"a chapter lacking: the chapter before's last", true, At(kjv, "Malachi", 4, 3),
       At(web, "Malachi", 3, 18)},
      {"a book lacking: the book before's last", false, At(web, "1 Maccabees", 2, 9),
       At(kjv, "Malachi", 3, 18)},
      {"the last verse lacking", false, At(web, "3 John", 1, 15), At(kjv, "3 John", 1, 14)},
      {"a first book lacking: nothing before", false, At(web, "Tobit", 1, 5), 0},
      {"no verse", true, 0, 0},
      {"past the last", true, kjv.sNumVersesInBible, 0},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    const TRANSLATION& from = r.kjv_to_web ? kjv : web;
    const TRANSLATION& to = r.kjv_to_web ? web : kjv;
    EXPECT_EQ(FollowVerse(from, r.verse, to), r.expected);
  }
  // Matthew on, the two number their verses differently.
  EXPECT_NE(At(kjv, "Matthew", 1, 1), At(web, "Matthew", 1, 1));
}

// The tiny translation without Esther ("TNZ"): verses 1..6 as in the tiny
// one, then John and Revelation as verses 7..11.
ImageInput TinyWithoutEsther() {
  ImageInput in = TinyTranslation();
  in.name = "Tiny Without Esther";
  in.abbreviation = "TNZ";
  constexpr UCHAR kEsther = 3;
  in.books.erase(in.books.begin() + (kEsther - 1));
  std::erase_if(in.verses, [](const EncodedVerse& v) { return v.book == kEsther; });
  for (EncodedVerse& v : in.verses) {
    if (v.book > kEsther) --v.book;
  }
  return in;
}

// Tiny verse v (1..12) as TNX numbers it, and as TNZ shows it: Esther 8:9
// (verse 7) lacking there, the verse before it (1 Kings 1:2) stands for it.
USHORT InTnx(USHORT v) {
  return static_cast<USHORT>(v + kTobitVerses);
}
USHORT InTnz(USHORT v) {
  return v <= 6 ? v : static_cast<USHORT>(v == 7 ? 6 : v - 1);
}

// Slot 0 the tiny translation, slot 1 TNX, slot 2 TNZ, each at its first
// verse; slot 0 active with the focus, the windows kept in step.
class InStepTest : public TranswinTest {
 protected:
  void SetUp() override {
    TranswinTest::SetUp();
    WriteTranslation(TinyWithTobit(), dir_.path());
    WriteTranslation(TinyWithoutEsther(), dir_.path());
    ASSERT_EQ(Open("TNY"), 0);
    ASSERT_EQ(Open("TNX"), 1);
    ASSERT_EQ(Open("TNZ"), 2);
    Activate(0);
    WindowsInStep().on = true;
  }

  void Activate(SHORT k) {
    WinSetFocus(HWND_DESKTOP, qv::Slots().Wn[k].hwndFrame);
    qv::Slots().sActiveTransOffset = k;
    Settle();
  }

  // The slots' verses as they were last laid out.
  static std::vector<USHORT> Shown() {
    return {transwin::LastShownVerse(0), transwin::LastShownVerse(1), transwin::LastShownVerse(2)};
  }
  static std::vector<USHORT> InStepAt(USHORT tiny_verse) {
    return {tiny_verse, InTnx(tiny_verse), InTnz(tiny_verse)};
  }

  void Scroll(SHORT k, USHORT how, USHORT position = 0) {
    WinPostMsg(qv::Slots().Wn[k].hwndClient, WM_VSCROLL, 0, MPFROM2SHORT(position, how));
    Settle();
  }

  // A command to slot k and what follows from it, within a bound: windows
  // that led each other in turn would move without end.
  void MoveBy(SHORT k, USHORT id) {
    WinPostMsg(qv::Slots().Wn[k].hwndClient, WM_COMMAND, MPFROMSHORT(id),
               MPFROM2SHORT(CMDSRC_MENU, FALSE));
    constexpr int kRounds = 20;
    constexpr int kMessagesARound = 200;
    for (int round = 0; round < kRounds; ++round) {
      if (pm::DispatchPending(kMessagesARound) == 0 && pm::PaintPending() == 0) return;
    }
    ADD_FAILURE() << "the windows go on moving each other";
  }

  void JumpTo(SHORT k, const char* reference) {
    pm::QueueDialogAction(IDD_JUMPTO, [reference](HWND dlg) {
      pm::InputButton(WinWindowFromID(dlg, IDC_JT_TYPEMODE));
      pm::DispatchPending();
      pm::InputText(WinWindowFromID(dlg, IDC_JT_REFERENCE), reference);
      pm::DispatchPending();
      pm::InputButton(WinWindowFromID(dlg, DID_OK));
    });
    Command(k, IDM_JUMPTO);
  }

  void ChooseResult(SHORT row) {
    fnSelectFromList(qv::Slots().Wn[qv::Slots().sActiveTransOffset].hwndClient);
    Settle();
    const HWND list = WinWindowFromID(qv::Slots().Sr.hwndListClient, IDC_RESULTS_LIST);
    pm::InputListSelect(list, row, true);
    pm::InputListEnter(list);
    Settle();
  }
};

TEST_F(InStepTest, EveryMoveOfTheActiveWindowBringsTheOthersToItsReference) {
  SetResults({8, 12});  // John 11:35, Rev 22:3 of the tiny translation
  const struct {
    const char* name;
    USHORT from;  // slot 0's verse before the move (the others stay at 1)
    std::function<void()> move;
    USHORT to;  // slot 0's verse after it
  } rows[] = {
      {"next verse", 1, [this] { Command(0, IDM_NEXTVERSE); }, 2},
      {"previous verse", 9, [this] { Command(0, IDM_PREVVERSE); }, 8},
      {"next chapter", 1, [this] { Command(0, IDM_NEXTCHAPTER); }, 4},
      {"next book into one lacking", 5, [this] { Command(0, IDM_NEXTBOOK); }, 7},
      {"previous book", 8, [this] { Command(0, IDM_PREVBOOK); }, 7},
      {"page down", 1, [this] { Command(0, IDM_PAGEDOWN); }, 0},
      {"scroll bar line", 2, [this] { Scroll(0, SB_LINEDOWN); }, 3},
      {"scroll bar slider", 1, [this] { Scroll(0, SB_SLIDERPOSITION, 10); }, 10},
      {"next result", 1, [this] { Command(0, IDM_NEXTRESULT); }, 8},
      {"previous result", 12, [this] { Command(0, IDM_PREVRESULT); }, 8},
      {"Jump To", 1, [this] { JumpTo(0, "1 Kin 1:2"); }, 6},
      {"a chosen result: the verse before it", 1, [this] { ChooseResult(0); }, 7},
  };
  for (const auto& r : rows) {
    SCOPED_TRACE(r.name);
    for (SHORT k = 0; k < kNumSlots; ++k) Show(k, k == 0 ? r.from : 1);
    Activate(0);
    const HWND focus = WinQueryFocus(HWND_DESKTOP);
    // Marks of a follower's own.
    qv::Slots().Wn[1].usFirstMarkedVerse = 3;
    qv::Slots().Wn[1].usLastMarkedVerse = 5;
    r.move();
    const USHORT to =
        r.to != 0 ? r.to : qv::Slots().Wn[0].usCurrVerse;  // a page: as far as it painted
    ASSERT_NE(qv::Slots().Wn[0].usCurrVerse, r.from) << "the window did not move";
    EXPECT_EQ(Shown(), InStepAt(to));
    EXPECT_EQ(qv::Slots().Wn[1].usCurrVerse, InTnx(to));
    EXPECT_EQ(qv::Slots().Wn[1].usFirstMarkedVerse, 3);
    EXPECT_EQ(qv::Slots().Wn[1].usLastMarkedVerse, 5);
    EXPECT_EQ(qv::Slots().sActiveTransOffset, 0);
    EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), focus) << "a follower took the focus";
  }
}

TEST_F(InStepTest, MovingAFollowerMakesItTheOneTheOthersFollowWithoutFollowingBack) {
  MoveBy(0, IDM_NEXTVERSE);
  ASSERT_EQ(Shown(), InStepAt(2));
  // TNZ moved by the user: it becomes the active window and leads.
  MoveBy(2, IDM_NEXTCHAPTER);  // TNZ's Gen 2:1, tiny verse 4
  EXPECT_EQ(qv::Slots().sActiveTransOffset, 2);
  EXPECT_EQ(Shown(), InStepAt(4));
  // Into Esther: TNZ stays at the verse before it; had its follow led in
  // turn, it would have pulled the leader back there.
  MoveBy(0, IDM_NEXTBOOK);
  MoveBy(0, IDM_NEXTBOOK);
  EXPECT_EQ(qv::Slots().sActiveTransOffset, 0);
  EXPECT_EQ(Shown(), InStepAt(7));
  EXPECT_EQ(qv::Slots().Wn[0].usCurrVerse, 7);
}

TEST_F(InStepTest, WithTheSettingOffOrAWindowsOwnShowNoOneFollows) {
  WindowsInStep().on = false;
  Command(0, IDM_NEXTCHAPTER);
  EXPECT_EQ(Shown(), (std::vector<USHORT>{4, 1, 1}));
  WindowsInStep().on = true;
  // A window's own show (its start, a restore) moves no one else.
  Show(0, 9);
  EXPECT_EQ(Shown(), (std::vector<USHORT>{9, 1, 1}));
}

TEST_F(InStepTest, TheCheckItemTurnsTheSettingOverInEveryWindowsMenu) {
  WindowsInStep().on = false;
  const auto checked = [](SHORT k) {
    const std::optional<ULONG> attr =
        MenuItemAttribute(WinWindowFromID(qv::Slots().Wn[k].hwndFrame, FID_MENU), IDM_KEEPINSTEP);
    return attr.has_value() && (*attr & MIA_CHECKED) != 0;
  };
  for (const bool on : {true, false}) {
    SCOPED_TRACE(on);
    Command(1, IDM_KEEPINSTEP);
    EXPECT_EQ(WindowsInStep().on, on);
    for (SHORT k = 0; k < kNumSlots; ++k) EXPECT_EQ(checked(k), on) << "slot " << k;
  }
}

// A window opened while the windows are kept in step opens at the active
// window's reference; with the setting off, at its first verse as before.
class InStepOpeningTest : public TranswinTest {
 protected:
  void SetUp() override {
    TranswinTest::SetUp();
    WriteTranslation(TinyWithTobit(), dir_.path());
    ASSERT_EQ(Open("TNY"), 0);
    Show(0, 8);  // John 11:35
    WinSetFocus(HWND_DESKTOP, qv::Slots().Wn[0].hwndFrame);
    qv::Slots().sActiveTransOffset = 0;
    Settle();
  }
};

TEST_F(InStepOpeningTest, ANewWindowOpensWhereTheActiveOneIs) {
  WindowsInStep().on = true;
  ASSERT_EQ(Open("TNX"), 1);
  Settle();
  EXPECT_EQ(qv::Slots().Wn[1].usCurrVerse, InTnx(8));
  EXPECT_EQ(transwin::LastShownVerse(1), InTnx(8));
  EXPECT_EQ(transwin::LastShownVerse(0), 8) << "the opening moved the active window";
}

TEST_F(InStepOpeningTest, WithTheSettingOffANewWindowOpensAtItsStart) {
  WindowsInStep().on = false;
  ASSERT_EQ(Open("TNX"), 1);
  Settle();
  EXPECT_EQ(transwin::LastShownVerse(1), 1);
}

}  // namespace
}  // namespace qv::testing
