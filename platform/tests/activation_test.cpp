// Activation follows the focus through child frames: each frame around the
// old focus that does not hold the new one hears WM_ACTIVATE(FALSE),
// innermost first, then each frame around the new focus that did not hold
// the old one WM_ACTIVATE(TRUE), outermost first; frames pass it to their
// clients. Also the notices of enabling and showing.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/tests/test_support.h"

namespace pm_test {
namespace {

// Moves the focus through a fixed tree of frames and compares the exact order of the messages this
// causes. The fixture builds the frames and puts a recorder in front of each one's procedure;
// frames and clients append to one shared Events() list, so their relative order can be checked. A
// test sets a starting focus, clears the list, makes its move and compares what was added since.
// Later checks look at the raising of frames, at the backend's notices and at painting.
PFNWP frame_proc = nullptr;  // the predefined frame procedure, chained to

// Records before it chains on. The frame procedure passes WM_ACTIVATE to the client from inside
// this call, so recording afterwards would put the client's entry ahead of its frame's.
MRESULT FrameRecorder(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  Events().push_back(Event{hwnd, msg, mp1, mp2});
  return frame_proc(hwnd, msg, mp1, mp2);
}

class ActiveBackend : public pm::Backend {
 public:
  // The object is the backend for as long as it lives. The destructor clears the pointer so the
  // core does not keep one to a dead object.
  ActiveBackend() { pm::SetBackend(this); }
  ~ActiveBackend() override { pm::SetBackend(nullptr); }
  void ActiveChanged(HWND hwnd) override { changed.push_back(hwnd); }
  std::vector<HWND> changed;
};

// Main frame M (client MC) holding child frames A (client AC) and B (BC);
// A's client holds frame A2 (A2C). A second top-level frame N (NC).
class ActivationTest : public WindowTest {
 protected:
  // Outer frames come first because their client handles are the parents of the inner ones.
  // Creation sends messages too, hence the clear at the end.
  void SetUp() override {
    WindowTest::SetUp();
    m_ = Frame(HWND_DESKTOP, &mc_);
    a_ = Frame(mc_, &ac_);
    b_ = Frame(mc_, &bc_);
    a2_ = Frame(ac_, &a2c_);
    n_ = Frame(HWND_DESKTOP, &nc_);
    Events().clear();
  }

  static HWND Frame(HWND parent, HWND* client) {
    ULONG flags = FCF_TITLEBAR | FCF_SYSMENU;
    const HWND frame =
        WinCreateStdWindow(parent, WS_VISIBLE, &flags, kRecorderClass, "f", 0, 0, 1, client);
    EXPECT_NE(frame, NULLHANDLE);
    // One pointer serves the five frames: each call overwrites it, so chaining relies on their
    // having had the same procedure before.
    frame_proc = WinSubclassWindow(frame, FrameRecorder);
    return frame;
  }

  // WM_ACTIVATE as the frames received it.
  std::vector<Event> FrameActivations() const {
    // Clients record WM_ACTIVATE too, when their frame passes it on. Filtering by handle leaves
    // one entry per frame and change.
    std::vector<Event> out;
    for (const Event& e : EventsOf(WM_ACTIVATE)) {
      if (e.hwnd == m_ || e.hwnd == a_ || e.hwnd == b_ || e.hwnd == a2_ || e.hwnd == n_) {
        out.push_back(e);
      }
    }
    return out;
  }

  // The second parameter is the frame itself, also in the copy its client gets, as the client
  // entries in the next test show.
  static Event Act(HWND frame, bool active) {
    return Event{frame, WM_ACTIVATE, static_cast<MPARAM>(active ? TRUE : FALSE), frame};
  }

  HWND m_ = 0, mc_ = 0, a_ = 0, ac_ = 0, b_ = 0, bc_ = 0, a2_ = 0, a2c_ = 0, n_ = 0, nc_ = 0;
};

TEST_F(ActivationTest, FramesLoseInnermostFirstAndGainOutermostFirst) {
  struct Step {
    const char* name;
    HWND focus;
    std::vector<Event> expected;
  };
  // The steps build on each other: each starts from the focus the last one left, so they cannot be
  // reordered. From a2c_ to mc_, for example, the old chain is A2, A, M; M holds the new focus, so
  // just A2 and A hear FALSE.
  const Step steps[] = {
      {"into a child frame", ac_, {Act(m_, true), Act(a_, true)}},
      {"to its sibling", bc_, {Act(a_, false), Act(b_, true)}},
      {"into a frame inside the other", a2c_, {Act(b_, false), Act(a_, true), Act(a2_, true)}},
      {"out to the main client", mc_, {Act(a2_, false), Act(a_, false)}},
      {"to another top-level frame", nc_, {Act(m_, false), Act(n_, true)}},
      {"back into the nested frame",
       a2c_,
       {Act(n_, false), Act(m_, true), Act(a_, true), Act(a2_, true)}},
      {"from nested to a sibling", bc_, {Act(a2_, false), Act(a_, false), Act(b_, true)}},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.name);
    Events().clear();
    ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, step.focus));
    EXPECT_EQ(FrameActivations(), step.expected);
  }
  // The focus ends in bc_. M and B are both active, since activation covers the whole chain, while
  // the active window of the desktop is the top-level one. The client bc_ has the focus but does
  // not count as active.
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), m_);
  for (HWND active : {m_, b_}) EXPECT_TRUE(pm::IsWindowActive(active));
  for (HWND inactive : {a_, a2_, n_, bc_}) EXPECT_FALSE(pm::IsWindowActive(inactive));
}

TEST_F(ActivationTest, FocusLeavesBeforeAndArrivesAfterActivationAndClientsHearIt) {
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, ac_));
  // Made after the first focus change, so its list holds the second one alone.
  ActiveBackend backend;
  Events().clear();
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, bc_));
  std::vector<Event> seen;
  for (const Event& e : Events()) {
    if (e.msg == WM_SETFOCUS || e.msg == WM_ACTIVATE) seen.push_back(e);
  }
  // In WM_SETFOCUS the first parameter is the other window and the second tells whether the
  // receiver gains the focus.
  EXPECT_EQ(seen, (std::vector<Event>{{ac_, WM_SETFOCUS, bc_, FALSE},
                                      Act(a_, false),
                                      {ac_, WM_ACTIVATE, FALSE, a_},
                                      Act(b_, true),
                                      {bc_, WM_ACTIVATE, TRUE, b_},
                                      {bc_, WM_SETFOCUS, ac_, TRUE}}));
  // One notice for each frame that changed, losing or gaining. M holds both clients and is not
  // reported.
  EXPECT_EQ(backend.changed, (std::vector<HWND>{a_, b_}));
}

TEST_F(ActivationTest, ClearedFocusKeepsActivationAndADestroyedFrameIsSkipped) {
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, ac_));
  Events().clear();
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, NULLHANDLE));
  EXPECT_TRUE(FrameActivations().empty());
  EXPECT_TRUE(pm::IsWindowActive(a_));
  EXPECT_EQ(WinQueryActiveWindow(HWND_DESKTOP), m_);

  ASSERT_TRUE(WinDestroyWindow(a_));
  // Drops what the destruction itself sent. After it A can hear no FALSE, and M, still active,
  // gets no second TRUE.
  Events().clear();
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, bc_));
  EXPECT_EQ(FrameActivations(), (std::vector<Event>{Act(b_, true)}));
}

TEST_F(ActivationTest, UserActivationRaisesTheFrameAndFocusesItsClientUnlessAlreadyInside) {
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, mc_));
  // B was made after A and lies on top, so raising A is a visible change.
  ASSERT_EQ(WinQueryWindow(mc_, QW_TOP), b_);
  pm::InputActivate(a_);
  EXPECT_EQ(WinQueryWindow(mc_, QW_TOP), a_);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), ac_);
  EXPECT_TRUE(pm::IsWindowActive(a_));

  const HWND inside = MakeWindow(ac_);
  ASSERT_TRUE(WinSetFocus(HWND_DESKTOP, inside));
  pm::InputActivate(a_);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), inside) << "the focus was already inside";
  pm::InputActivate(b_);
  EXPECT_EQ(WinQueryFocus(HWND_DESKTOP), bc_);
  EXPECT_EQ(WinQueryWindow(mc_, QW_TOP), b_);
}

TEST_F(ActivationTest, EnablingIsToldAndShowingMarksTheTreeForPainting) {
  pm::RecordingBackend backend;
  const HWND parent = MakeWindow(HWND_DESKTOP, 0, 0);
  const HWND child = MakeWindow(parent);
  // Paints what creation left pending, so the later list comes from showing alone.
  pm::PaintPending();
  ASSERT_TRUE(WinEnableWindow(child, FALSE));
  char notice[32];
  std::snprintf(notice, sizeof notice, "enabled 0x%x 0", static_cast<unsigned>(child));
  EXPECT_EQ(backend.notices.back(), notice);

  Events().clear();
  ASSERT_TRUE(WinShowWindow(parent, TRUE));
  pm::PaintPending();
  std::vector<HWND> painted;
  for (const Event& e : EventsOf(WM_PAINT)) painted.push_back(e.hwnd);
  // Showing the parent also paints the child inside it, parent first.
  EXPECT_EQ(painted, (std::vector<HWND>{parent, child}));
}

}  // namespace
}  // namespace pm_test
