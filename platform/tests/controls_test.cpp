// Buttons, entry fields, multi-line edits, spin buttons and scroll bars: the
// state the core keeps for them, the user's input, and the notices to the
// owner and the backend.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_dlg.h"
#include "platform/core/pm_input.h"
#include "platform/core/pm_menu.h"
#include "platform/core/pm_testing.h"
#include "platform/tests/test_support.h"

namespace {

using pm_test::Events;
using pm_test::EventsOf;

// Drives each kind of control with window messages and with the pm::Input calls that act for the
// user, then checks its state, its text and what its owner heard. The fixture makes one recording
// owner window and creates the controls as its children, told apart by id. What the owner receives
// gathers in the shared Events() list until a test clears it, so counts of notices are totals for
// the test so far. Sent messages take effect at once, while a push button's command shows up after
// pm::DispatchPending.
std::string TextOf(HWND hwnd) {
  char buffer[256];
  WinQueryWindowText(hwnd, sizeof buffer, buffer);
  return buffer;
}

// Counts the backend's control notices per window.
class ControlNotices : public pm::Backend {
 public:
  ControlNotices() { pm::SetBackend(this); }
  ~ControlNotices() override { pm::SetBackend(nullptr); }
  void ControlChanged(HWND hwnd) override { changed.push_back(hwnd); }
  // One entry per notice with repeats kept, so a test can count them for a window.
  std::vector<HWND> changed;
};

class ControlsTest : public pm_test::WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    owner_ = MakeWindow();
    ASSERT_NE(owner_, NULLHANDLE);
  }
  // The owner is also the parent, so notices reach the recorder. HWND_BOTTOM puts each new control
  // behind the earlier ones: sibling order is creation order, which the radio button indexes below
  // follow.
  HWND Make(PCSZ cls, ULONG style, USHORT id, PCSZ text = "") {
    return WinCreateWindow(owner_, cls, text, WS_VISIBLE | style, 0, 0, 50, 20, owner_, HWND_BOTTOM,
                           id, nullptr, nullptr);
  }
  // WM_CONTROL packs the id in the low half of its first parameter and the notice code in the high
  // half, so one comparison matches both.
  std::vector<pm_test::Event> Notices(USHORT id, USHORT code) {
    std::vector<pm_test::Event> out;
    for (const pm_test::Event& e : EventsOf(WM_CONTROL)) {
      if (e.mp1 == MPFROM2SHORT(id, code)) out.push_back(e);
    }
    return out;
  }
  static USHORT Check(HWND button) { return SHORT1FROMMR(WinSendMsg(button, BM_QUERYCHECK, 0, 0)); }
  HWND owner_ = NULLHANDLE;
};

// ---- buttons ------------------------------------------------------------------
TEST_F(ControlsTest, SetCheckReturnsTheOldState) {
  const HWND box = Make(WC_BUTTON, BS_CHECKBOX, 10);
  EXPECT_EQ(WinSendMsg(box, BM_SETCHECK, MPFROMSHORT(1), 0), 0u);
  EXPECT_EQ(WinSendMsg(box, BM_SETCHECK, MPFROMSHORT(0), 0), 1u);
  EXPECT_EQ(Check(box), 0);
}

TEST_F(ControlsTest, AutoRadioButtonsKeepOneCheckedInTheirGroup) {
  const HWND r0 = Make(WC_BUTTON, BS_AUTORADIOBUTTON, 20);
  const HWND box = Make(WC_BUTTON, BS_AUTOCHECKBOX, 21);  // between them, not in the group
  const HWND r1 = Make(WC_BUTTON, BS_AUTORADIOBUTTON, 22);
  const HWND r2 = Make(WC_BUTTON, BS_AUTORADIOBUTTON, 23);
  // No button is checked yet. The answer is a 16-bit -1 in an unsigned result, so it must be cast
  // back to SHORT before comparing.
  EXPECT_EQ(static_cast<SHORT>(WinSendMsg(r0, BM_QUERYCHECKINDEX, 0, 0)), -1);
  WinSendMsg(box, BM_SETCHECK, MPFROMSHORT(1), 0);
  pm::InputButton(r0);
  pm::InputButton(r2);
  EXPECT_EQ(Check(r0), 0);
  EXPECT_EQ(Check(r1), 0);
  EXPECT_EQ(Check(r2), 1);
  EXPECT_EQ(Check(box), 1);
  // The index counts radio buttons and passes over the check box: r0 is 0, r1 is 1, r2 is 2.
  EXPECT_EQ(static_cast<SHORT>(WinSendMsg(r0, BM_QUERYCHECKINDEX, 0, 0)), 2);
  // A sent click works like the user's: it checks r1, clears r2 and notifies the owner. The index
  // is then asked of r2, as any button of the group can answer for it.
  WinSendMsg(r1, BM_CLICK, 0, 0);
  EXPECT_EQ(static_cast<SHORT>(WinSendMsg(r2, BM_QUERYCHECKINDEX, 0, 0)), 1);
  EXPECT_EQ(Notices(20, BN_CLICKED).size(), 1u);
  EXPECT_EQ(Notices(23, BN_CLICKED).size(), 1u);
  EXPECT_EQ(Notices(22, BN_CLICKED).size(), 1u);
}

TEST_F(ControlsTest, CheckBoxesToggleOnlyWithTheAutoStyle) {
  const HWND automatic = Make(WC_BUTTON, BS_AUTOCHECKBOX, 30);
  const HWND manual = Make(WC_BUTTON, BS_CHECKBOX, 31);
  pm::InputButton(automatic);
  pm::InputButton(manual);
  EXPECT_EQ(Check(automatic), 1);
  EXPECT_EQ(Check(manual), 0);  // its owner decides
  EXPECT_EQ(Notices(31, BN_CLICKED).size(), 1u);
  pm::InputButton(automatic);
  EXPECT_EQ(Check(automatic), 0);
}

TEST_F(ControlsTest, PushButtonPostsItsCommandUnlessOutOfReach) {
  const HWND ok = Make(WC_BUTTON, BS_PUSHBUTTON, DID_OK);
  pm::InputButton(ok);
  EXPECT_TRUE(EventsOf(WM_COMMAND).empty());  // posted, not sent
  pm::DispatchPending();
  ASSERT_EQ(EventsOf(WM_COMMAND).size(), 1u);
  EXPECT_EQ(EventsOf(WM_COMMAND)[0].mp1, MPFROMSHORT(DID_OK));
  EXPECT_EQ(SHORT1FROMMP(EventsOf(WM_COMMAND)[0].mp2), CMDSRC_PUSHBUTTON);

  Events().clear();
  WinEnableWindow(ok, FALSE);
  pm::InputButton(ok);
  // Enabled again so that the second attempt fails for one reason alone, the hidden owner. The
  // first was stopped by the button being disabled.
  WinEnableWindow(ok, TRUE);
  WinShowWindow(owner_, FALSE);
  WinSendMsg(ok, BM_CLICK, 0, 0);
  pm::DispatchPending();
  EXPECT_TRUE(EventsOf(WM_COMMAND).empty());
}

TEST_F(ControlsTest, OneDefaultButtonAmongSiblings) {
  const HWND ok = Make(WC_BUTTON, BS_PUSHBUTTON | BS_DEFAULT, DID_OK);
  const HWND other = Make(WC_BUTTON, BS_PUSHBUTTON, 40);
  EXPECT_TRUE(pm::ControlStateOf(ok).is_default);
  EXPECT_FALSE(pm::ControlStateOf(other).is_default);
  // Making one button the default takes the mark from its sibling; nothing has to clear the old
  // one.
  WinSendMsg(other, BM_SETDEFAULT, TRUE, 0);
  EXPECT_FALSE(pm::ControlStateOf(ok).is_default);
  EXPECT_TRUE(pm::ControlStateOf(other).is_default);
}

// ---- entry fields and multi-line edits ----------------------------------------
TEST_F(ControlsTest, EntryFieldKeeps32CharactersUntilTheLimitChanges) {
  const HWND entry = Make(WC_ENTRYFIELD, ES_MARGIN, 50);
  const std::string forty(40, 'x');
  WinSetDlgItemText(owner_, 50, forty.c_str());
  EXPECT_EQ(TextOf(entry), std::string(32, 'x'));
  // The leading y shows which end is cut: of 41 characters the first 32 stay, y and 31 x.
  WinSetWindowText(entry, ("y" + forty).c_str());
  EXPECT_EQ(TextOf(entry), "y" + std::string(31, 'x'));
  WinSendMsg(entry, EM_SETTEXTLIMIT, MPFROMSHORT(100), 0);
  // The text has to be set again, since raising the limit does not bring back what was cut.
  WinSetDlgItemText(owner_, 50, forty.c_str());
  EXPECT_EQ(TextOf(entry), forty);
  WinSendMsg(entry, EM_SETTEXTLIMIT, MPFROMSHORT(5), 0);  // cuts what is there
  EXPECT_EQ(TextOf(entry), "xxxxx");
  pm::InputText(entry, "abcdefgh");
  EXPECT_EQ(TextOf(entry), "abcde");
}

TEST_F(ControlsTest, UserEditsNotifyAndMarkTheFieldChanged) {
  const HWND entry = Make(WC_ENTRYFIELD, 0, 51, "Gen 1:1");
  // Text given at creation does not count as a change.
  EXPECT_EQ(WinSendMsg(entry, EM_QUERYCHANGED, 0, 0), static_cast<MRESULT>(FALSE));
  pm::InputText(entry, "John 3:16");
  EXPECT_EQ(TextOf(entry), "John 3:16");
  EXPECT_EQ(Notices(51, EN_CHANGE).size(), 1u);
  EXPECT_EQ(WinSendMsg(entry, EM_QUERYCHANGED, 0, 0), static_cast<MRESULT>(TRUE));
  // Asking clears the mark, so the second query in a row answers FALSE.
  EXPECT_EQ(WinSendMsg(entry, EM_QUERYCHANGED, 0, 0), static_cast<MRESULT>(FALSE));

  EXPECT_EQ(WinSendMsg(entry, EM_SETREADONLY, TRUE, 0), static_cast<MRESULT>(FALSE));
  pm::InputText(entry, "Rev 1:1");
  EXPECT_EQ(TextOf(entry), "John 3:16");
  // Still the one notice from before: input into a read-only field changes nothing and tells the
  // owner nothing.
  EXPECT_EQ(Notices(51, EN_CHANGE).size(), 1u);

  // Read-only stops edits, not selecting. The two halves are the start and end of the selection.
  WinSendMsg(entry, EM_SETSEL, MPFROM2SHORT(0, 4), 0);
  EXPECT_EQ(WinSendMsg(entry, EM_QUERYSEL, 0, 0), MRFROM2SHORT(0, 4));
}

TEST_F(ControlsTest, MultiLineEditAppendsDeletesAndLimits) {
  const HWND mle = Make(WC_MLE, MLS_WORDWRAP, 60);
  // The result is the number of characters put in. Inserts land at the end here, so the next one
  // brings the length to 16 + 4 = 20, the line break counting as one.
  EXPECT_EQ(WinSendMsg(mle, MLM_INSERT, MPFROMP("In the beginning"), 0), 16u);
  WinSendMsg(mle, MLM_INSERT, MPFROMP("\nGod"), 0);
  EXPECT_EQ(TextOf(mle), "In the beginning\nGod");
  EXPECT_EQ(WinSendMsg(mle, MLM_QUERYTEXTLENGTH, 0, 0), 20u);
  EXPECT_EQ(WinSendMsg(mle, MLM_DELETE, MPFROMLONG(0), MPFROMLONG(7)), 7u);
  EXPECT_EQ(TextOf(mle), "beginning\nGod");
  // Takes a start and a count. The text has 13 characters, so from offset 10 just 3 are left to
  // delete, and the result tells the real number, not the 99 asked for.
  EXPECT_EQ(WinSendMsg(mle, MLM_DELETE, MPFROMLONG(10), MPFROMLONG(99)), 3u);
  EXPECT_EQ(TextOf(mle), "beginning\n");
  WinSendMsg(mle, MLM_SETTEXTLIMIT, MPFROMLONG(12), 0);
  // With 10 characters present and a limit of 12, two fit: the insert is cut to "cr" rather than
  // refused.
  EXPECT_EQ(WinSendMsg(mle, MLM_INSERT, MPFROMP("created"), 0), 2u);
  EXPECT_EQ(TextOf(mle), "beginning\ncr");
  EXPECT_EQ(WinSendMsg(mle, MLM_SETREADONLY, TRUE, 0), static_cast<MRESULT>(FALSE));
  EXPECT_TRUE(pm::ControlStateOf(mle).read_only);
}

// ---- spin buttons -----------------------------------------------------------------
LONG SpinValue(HWND spin) {
  // A start value outside the limits used here, so a query that wrote nothing would show up as a
  // failure.
  LONG value = -999;
  WinSendMsg(spin, SPBM_QUERYVALUE, MPFROMP(&value), 0);
  return value;
}

TEST_F(ControlsTest, SpinValueStaysInsideTheLimits) {
  const HWND spin = Make(WC_SPINBUTTON, SPBS_NUMERICONLY, 70);
  // The upper limit goes in the first parameter and the lower in the second.
  WinSendMsg(spin, SPBM_SETLIMITS, MPFROMLONG(50), MPFROMLONG(1));
  struct Case {
    LONG set;
    LONG kept;
  };
  for (const Case& c : {Case{7, 7}, Case{51, 50}, Case{0, 1}, Case{-3, 1}, Case{50, 50}}) {
    SCOPED_TRACE(c.set);
    // Going through ULONG keeps the bits of a negative value, so -3 arrives as -3 and is raised to
    // 1, not taken as a huge number and cut to 50.
    WinSendMsg(spin, SPBM_SETCURRENTVALUE, MPFROMLONG(static_cast<ULONG>(c.set)), 0);
    EXPECT_EQ(SpinValue(spin), c.kept);
    EXPECT_EQ(TextOf(spin), std::to_string(c.kept));
  }
  WinSendMsg(spin, SPBM_SETLIMITS, MPFROMLONG(20), MPFROMLONG(1));  // the value moves inside
  EXPECT_EQ(SpinValue(spin), 20);
  LONG upper = 0, lower = 0;
  WinSendMsg(spin, SPBM_QUERYLIMITS, MPFROMP(&upper), MPFROMP(&lower));
  EXPECT_EQ(upper, 20);
  EXPECT_EQ(lower, 1);
  WinSendMsg(spin, SPBM_SPINUP, MPFROMLONG(1), 0);  // past the top: round to the bottom
  EXPECT_EQ(SpinValue(spin), 1);
  // Wraps the other way: two steps down from 1 go to 20 and then 19.
  WinSendMsg(spin, SPBM_SPINDOWN, MPFROMLONG(2), 0);
  EXPECT_EQ(SpinValue(spin), 19);
  // The user's value is clamped, not wrapped: 99 becomes 20.
  pm::InputSpin(spin, 99);
  EXPECT_EQ(SpinValue(spin), 20);
  // The one notice is for the user's input. Values set and steps made by message before it sent
  // none.
  EXPECT_EQ(Notices(70, SPBN_CHANGE).size(), 1u);
}

TEST_F(ControlsTest, SpinOverAnArrayCountsItsTexts) {
  const HWND spin = Make(WC_SPINBUTTON, SPBS_READONLY, 71);
  const char* const texts[] = {"Old", "New", "Both"};
  // An array replaces the numeric limits with its indexes, here 0 to 2, and the value becomes an
  // index: 7 is clamped to 2, and one step up from there wraps to 0.
  WinSendMsg(spin, SPBM_SETARRAY, MPFROMP(texts), MPFROMLONG(3));
  EXPECT_EQ(SpinValue(spin), 0);
  EXPECT_EQ(TextOf(spin), "Old");
  WinSendMsg(spin, SPBM_SETCURRENTVALUE, MPFROMLONG(7), 0);
  EXPECT_EQ(SpinValue(spin), 2);
  EXPECT_EQ(TextOf(spin), "Both");
  WinSendMsg(spin, SPBM_SPINUP, MPFROMLONG(1), 0);
  EXPECT_EQ(TextOf(spin), "Old");
  EXPECT_EQ(pm::ControlStateOf(spin).spin_array, (std::vector<std::string>{"Old", "New", "Both"}));
}

// ---- scroll bars --------------------------------------------------------------------
TEST_F(ControlsTest, ScrollBarPositionIsClampedToItsRange) {
  const HWND bar = Make(WC_SCROLLBAR, SBS_VERT, 80);
  struct Case {
    const char* name;
    USHORT pos, first, last, kept;
  };
  // The last case guards against signed comparison: as a SHORT, 50000 is -15536 and would fall
  // below the first position, 1.
  const Case cases[] = {
      {"inside", 5, 1, 10, 5},
      {"below", 0, 1, 10, 1},
      {"above", 11, 1, 10, 10},
      {"unsigned 16-bit", 50000, 1, 60000, 50000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WinSendMsg(bar, SBM_SETSCROLLBAR, MPFROMSHORT(c.pos), MPFROM2SHORT(c.first, c.last));
    EXPECT_EQ(WinSendMsg(bar, SBM_QUERYPOS, 0, 0), c.kept);
    EXPECT_EQ(WinSendMsg(bar, SBM_QUERYRANGE, 0, 0), MRFROM2SHORT(c.first, c.last));
  }
  WinSendMsg(bar, SBM_SETSCROLLBAR, MPFROMSHORT(3), MPFROM2SHORT(1, 31));
  // Setting the position alone keeps to the range set before: 40 becomes 31, and 0 becomes 1.
  WinSendMsg(bar, SBM_SETPOS, MPFROMSHORT(40), 0);
  EXPECT_EQ(WinSendMsg(bar, SBM_QUERYPOS, 0, 0), 31u);
  WinSendMsg(bar, SBM_SETPOS, MPFROMSHORT(0), 0);
  EXPECT_EQ(WinSendMsg(bar, SBM_QUERYPOS, 0, 0), 1u);
}

TEST_F(ControlsTest, UserScrollingTellsTheOwner) {
  const HWND bar = Make(WC_SCROLLBAR, SBS_VERT, 81);
  WinSendMsg(bar, SBM_SETSCROLLBAR, MPFROMSHORT(10), MPFROM2SHORT(1, 60));
  // A slider position is taken by the bar itself, clamped from 70 to 60 before the owner is told,
  // so both see the same number.
  pm::InputScroll(bar, SB_SLIDERPOSITION, 70);
  pm::InputScroll(bar, SB_LINEDOWN, 0);
  const auto scrolls = EventsOf(WM_VSCROLL);
  ASSERT_EQ(scrolls.size(), 2u);
  EXPECT_EQ(scrolls[0].mp1, MPFROMSHORT(81));
  // The position is in the low half and the command in the high half.
  EXPECT_EQ(scrolls[0].mp2, MPFROM2SHORT(60, SB_SLIDERPOSITION));
  EXPECT_EQ(SHORT2FROMMP(scrolls[1].mp2), SB_LINEDOWN);
  EXPECT_EQ(WinSendMsg(bar, SBM_QUERYPOS, 0, 0), 60u);  // a line command leaves it to the owner

  // The style picks the message: a horizontal bar sends WM_HSCROLL instead.
  const HWND horz = Make(WC_SCROLLBAR, SBS_HORZ, 82);
  pm::InputScroll(horz, SB_PAGEUP, 0);
  EXPECT_EQ(EventsOf(WM_HSCROLL).size(), 1u);
}

// ---- sliders (the progress indicator) ----------------------------------------------
TEST_F(ControlsTest, SliderArmStaysOnItsShaft) {
  const HWND slider = Make(WC_SLIDER, SLS_READONLY | SLS_RIBBONSTRIP, 83);
  // Attribute and unit share the first parameter. Positions are counted in increments throughout
  // this test.
  const auto set = [slider](USHORT attribute, USHORT value) {
    return WinSendMsg(slider, SLM_SETSLIDERINFO, MPFROM2SHORT(attribute, SMA_INCREMENTVALUE),
                      MPFROMSHORT(value));
  };
  const auto arm = [slider] {
    return SHORT1FROMMR(WinSendMsg(slider, SLM_QUERYSLIDERINFO,
                                   MPFROM2SHORT(SMA_SLIDERARMPOSITION, SMA_INCREMENTVALUE), 0));
  };
  EXPECT_EQ(arm(), 0) << "a new slider";
  // The call succeeds even though the arm stays put: a position past the end is clamped, not
  // refused.
  EXPECT_EQ(set(SMA_SLIDERARMPOSITION, 5), MRFROMSHORT(TRUE));
  EXPECT_EQ(arm(), 0) << "one increment: the arm cannot move";
  struct Case {
    const char* name;
    USHORT increments, position, kept;
  };
  // Positions run from 0 to one less than the increments, so 67 of them end at 66. The slider is
  // kept between cases: the last one shrinks a shaft whose arm stands at 66, which ends at 9.
  const Case cases[] = {
      {"inside", 67, 12, 12},
      {"the last increment", 67, 66, 66},
      {"past the end", 67, 70, 66},
      {"fewer increments move the arm back", 10, 66, 9},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    set(SMA_SHAFTINCREMENTS, c.increments);
    set(SMA_SLIDERARMPOSITION, c.position);
    EXPECT_EQ(arm(), c.kept);
    EXPECT_EQ(SHORT1FROMMR(
                  WinSendMsg(slider, SLM_QUERYSLIDERINFO, MPFROM2SHORT(SMA_SHAFTINCREMENTS, 0), 0)),
              c.increments);
  }
  EXPECT_EQ(set(SMA_SHAFTINCREMENTS, 0), MRFROMSHORT(FALSE)) << "a shaft has an increment";
  // The refused 0 left the shaft of the last case as it was: 10 increments, the last being 9.
  EXPECT_EQ(pm::ControlStateOf(slider).last, 9);
}

TEST_F(ControlsTest, FrameScrollBarReachesTheClient) {
  ULONG flags = FCF_TITLEBAR | FCF_VERTSCROLL;
  HWND client = NULLHANDLE;
  const HWND frame = WinCreateStdWindow(HWND_DESKTOP, WS_VISIBLE, &flags, pm_test::kRecorderClass,
                                        "T", 0, 0, 1, &client);
  ASSERT_NE(frame, NULLHANDLE);
  // The frame made this bar because of FCF_VERTSCROLL; its fixed id is the way to find it.
  const HWND bar = WinWindowFromID(frame, FID_VERTSCROLL);
  WinSendMsg(bar, SBM_SETSCROLLBAR, MPFROMSHORT(1), MPFROM2SHORT(1, 100));
  Events().clear();
  pm::InputScroll(bar, SB_SLIDERPOSITION, 42);
  const auto scrolls = EventsOf(WM_VSCROLL);
  ASSERT_EQ(scrolls.size(), 1u);
  // The bar reports to its frame, which hands the message on. The frame does not record here, so
  // the single entry is the client's.
  EXPECT_EQ(scrolls[0].hwnd, client);
  EXPECT_EQ(SHORT1FROMMP(scrolls[0].mp2), 42);
}

// ---- the backend hears of content changes, not of queries ---------------------------
TEST_F(ControlsTest, BackendIsToldOfEachContentChange) {
  // Made before the controls, so it would also hear of any change while they are created.
  ControlNotices backend;
  const HWND list = Make(WC_LISTBOX, 0, 90);
  const HWND bar = Make(WC_SCROLLBAR, SBS_VERT, 91);
  const HWND box = Make(WC_BUTTON, BS_AUTOCHECKBOX, 92);
  // LIT_END is negative, so it is narrowed to 16 bits before being packed as an unsigned short.
  WinSendMsg(list, LM_INSERTITEM, MPFROMSHORT(static_cast<USHORT>(LIT_END)), MPFROMP("a"));
  WinSendMsg(list, LM_QUERYITEMCOUNT, 0, 0);
  WinSendMsg(bar, SBM_SETSCROLLBAR, MPFROMSHORT(5), MPFROM2SHORT(1, 10));
  WinSendMsg(bar, SBM_QUERYPOS, 0, 0);
  pm::InputButton(box);
  EXPECT_EQ(std::count(backend.changed.begin(), backend.changed.end(), list), 1);
  // At least one, as setting a scroll bar changes both range and position and the number of
  // notices for that is left open. The list and the check box must give exactly one, which also
  // shows that the item count query adds none.
  EXPECT_GE(std::count(backend.changed.begin(), backend.changed.end(), bar), 1);
  EXPECT_EQ(std::count(backend.changed.begin(), backend.changed.end(), box), 1);
  EXPECT_TRUE(pm::ControlStateOf(box).check);
}

}  // namespace
