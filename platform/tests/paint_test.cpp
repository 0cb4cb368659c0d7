// Painting: WM_PAINT made by the core for invalid windows (once per
// invalidation, parents before children, visible windows only, after the
// queued messages and before the clock moves), the spaces that WinBeginPaint
// gives, erasing, immediate updates, a backend that paints itself, and the
// colour table.

#include <cstdio>
#include <string>
#include <vector>

#include "platform/core/pm_gpi.h"
#include "platform/core/pm_input.h"
#include "platform/tests/test_support.h"

namespace pm_test {
namespace {

// Tests how invalid windows become WM_PAINT messages and what is drawn for them, with and without
// a backend. PainterProc records the message, erases and writes the window text, so one paint
// leaves an event and, on a recording surface, two draw operations. HeadlessPaintTest registers
// that class and PaintTest adds a recording backend; tests then invalidate windows and let
// RunLoop, pm::PaintPending or WinUpdateWindow reach the procedure. A window is painted again
// after a new invalidation, as painting validates it. The closing tests cover the colour table.
constexpr PCSZ kPainterClass = "TEST_PAINTER";

// Records WM_PAINT and paints: erase, then the window text at the top left.
MRESULT PainterProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  // WM_PAINT must not go on to RecordingProc, which would record it a second time and leave it to
  // the default procedure.
  if (msg != WM_PAINT) return RecordingProc(hwnd, msg, mp1, mp2);
  Events().push_back(Event{hwnd, msg, mp1, mp2});
  RECTL rcl;
  // WinBeginPaint validates the window. Without it a direct call of this procedure would leave the
  // window invalid and due for another paint.
  const HPS hps = WinBeginPaint(hwnd, 0, &rcl);
  GpiErase(hps);
  char text[64];
  WinQueryWindowText(hwnd, sizeof text, text);
  // A length of -1 means that the text runs to its terminating zero. The rectangle is the one
  // WinBeginPaint filled in, the whole window.
  WinDrawText(hps, -1, text, &rcl, CLR_BLACK, CLR_BACKGROUND, DT_LEFT | DT_TOP);
  WinEndPaint(hps);
  return 0;
}

// No backend: the core paints through measuring surfaces.
class HeadlessPaintTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    ASSERT_TRUE(WinRegisterClass(0, kPainterClass, PainterProc, 0, 0));
  }

  static HWND Painter(HWND parent, PCSZ text, ULONG style = WS_VISIBLE) {
    // HWND_BOTTOM puts each new window behind its siblings, so creation order is also the order
    // from front to back, which the painting order tests rely on.
    return WinCreateWindow(parent, kPainterClass, text, style, 0, 0, 100, 50, NULLHANDLE,
                           HWND_BOTTOM, 0, nullptr, nullptr);
  }

  // Runs the loop as a program does, until it ends (headless: nothing left).
  static void RunLoop() {
    // No WM_QUIT is needed: without timers, WinGetMsg returns FALSE once the queue is empty and no
    // visible window is invalid.
    QMSG qmsg;
    while (WinGetMsg(0, &qmsg, NULLHANDLE, 0, 0)) WinDispatchMsg(0, &qmsg);
  }

  static std::vector<HWND> Painted() {
    std::vector<HWND> out;
    // Events keep their order of arrival, so the result also shows the order of painting.
    for (const Event& e : EventsOf(WM_PAINT)) out.push_back(e.hwnd);
    return out;
  }
};

class PaintTest : public HeadlessPaintTest {
 protected:
  // As a fixture member the backend is built before SetUp runs and lives until the fixture is
  // destroyed, so it is there for the whole test.
  pm::RecordingBackend backend_;
};

TEST_F(PaintTest, OneWmPaintPerInvalidationAndNoneOnceValid) {
  const HWND hwnd = Painter(HWND_DESKTOP, "a");
  RunLoop();
  EXPECT_TRUE(Painted().empty()) << "nothing is invalid yet";
  WinInvalidateRect(hwnd, nullptr, FALSE);
  // The second invalidation comes before any paint, so it merges with the first and a single
  // WM_PAINT is expected.
  WinInvalidateRect(hwnd, nullptr, FALSE);
  RunLoop();
  EXPECT_EQ(Painted(), (std::vector<HWND>{hwnd}));
  RunLoop();
  EXPECT_EQ(Painted().size(), 1u) << "not again after validation";
  WinInvalidateRect(hwnd, nullptr, FALSE);
  RunLoop();
  EXPECT_EQ(Painted().size(), 2u);
}

TEST_F(PaintTest, PaintDrawsThroughTheBackendsSurface) {
  const HWND hwnd = Painter(HWND_DESKTOP, "Hello");
  WinInvalidateRect(hwnd, nullptr, FALSE);
  // PaintPending returns the number of windows it painted, without needing a message loop.
  ASSERT_EQ(pm::PaintPending(), 1);
  const std::vector<pm::DrawOp> ops = backend_.OpsOf(hwnd);
  ASSERT_EQ(ops.size(), 2u);
  EXPECT_EQ(ops[0].kind, pm::DrawOp::kFill);
  EXPECT_EQ(ops[0].rcl.xRight, 100);
  EXPECT_EQ(ops[0].rcl.yTop, 50);
  EXPECT_EQ(ops[0].rgb, pm::ColorToRgb(SYSCLR_WINDOW));
  EXPECT_EQ(ops[1].kind, pm::DrawOp::kText);
  EXPECT_EQ(ops[1].text, "Hello");
  EXPECT_EQ(ops[1].y, 50 - 16 + 4);
  EXPECT_EQ(ops[1].font, pm::kDefaultFont);
  EXPECT_EQ(pm::PaintPending(), 0);
}

// Erasing clears to the window colour, whatever background colour the
// window has or inherits as a presentation parameter.
TEST_F(PaintTest, EraseFillsWithTheWindowColourNotTheBackgroundPresParam) {
  // The three windows cover a colour set on the window itself, one inherited from the parent, and
  // one that overrides the parent's.
  const HWND parent = Painter(HWND_DESKTOP, "");
  const HWND inherits = Painter(parent, "");
  const HWND own = Painter(parent, "");
  ULONG rgb = 0x336699;
  ASSERT_TRUE(WinSetPresParam(parent, PP_BACKGROUNDCOLOR, sizeof rgb, &rgb));
  rgb = 0xC40000;
  ASSERT_TRUE(WinSetPresParam(own, PP_BACKGROUNDCOLOR, sizeof rgb, &rgb));
  for (HWND hwnd : {parent, inherits, own}) WinInvalidateRect(hwnd, nullptr, FALSE);
  pm::PaintPending();
  for (HWND hwnd : {parent, inherits, own}) {
    const std::vector<pm::DrawOp> ops = backend_.OpsOf(hwnd);
    ASSERT_FALSE(ops.empty());
    EXPECT_EQ(ops[0].kind, pm::DrawOp::kFill);
    EXPECT_EQ(ops[0].rgb, pm::ColorToRgb(SYSCLR_WINDOW)) << "window " << hwnd;
  }
}

TEST_F(PaintTest, ParentsArePaintedBeforeChildrenInZOrder) {
  const HWND parent = Painter(HWND_DESKTOP, "p");
  const HWND first = Painter(parent, "1");
  const HWND second = Painter(parent, "2");
  const HWND grandchild = Painter(first, "g");
  // The windows are invalidated out of order on purpose, so the expected result can come just from
  // walking the tree: parent, first with its grandchild, then second.
  WinInvalidateRect(grandchild, nullptr, FALSE);
  WinInvalidateRect(second, nullptr, FALSE);
  WinInvalidateRect(parent, nullptr, FALSE);
  WinInvalidateRect(first, nullptr, FALSE);
  RunLoop();
  EXPECT_EQ(Painted(), (std::vector<HWND>{parent, first, grandchild, second}));
}

TEST_F(PaintTest, IncludeChildrenInvalidatesTheWholeTree) {
  const HWND parent = Painter(HWND_DESKTOP, "p");
  const HWND child = Painter(parent, "c");
  // With FALSE the child stays valid; the same call with TRUE further down takes it along.
  WinInvalidateRect(parent, nullptr, FALSE);
  pm::PaintPending();
  EXPECT_EQ(Painted(), (std::vector<HWND>{parent}));
  Events().clear();
  WinInvalidateRect(parent, nullptr, TRUE);
  pm::PaintPending();
  EXPECT_EQ(Painted(), (std::vector<HWND>{parent, child}));
}

TEST_F(PaintTest, HiddenWindowsAreNotPaintedUntilShown) {
  const HWND hidden = Painter(HWND_DESKTOP, "h", 0);
  // The child has WS_VISIBLE itself, but a hidden parent is enough to keep it from being painted.
  const HWND child_of_hidden = Painter(hidden, "c");
  WinInvalidateRect(hidden, nullptr, TRUE);
  RunLoop();
  EXPECT_TRUE(Painted().empty());
  WinShowWindow(hidden, TRUE);
  RunLoop();
  EXPECT_EQ(Painted(), (std::vector<HWND>{hidden, child_of_hidden}));
}

TEST_F(HeadlessPaintTest, QueuedMessagesComeFirstAndPaintComesBeforeTheClockMoves) {
  const HWND hwnd = Painter(HWND_DESKTOP, "a");
  WinStartTimer(0, hwnd, 7, 100);
  WinPostMsg(hwnd, WM_USER, 0, 0);
  WinInvalidateRect(hwnd, nullptr, FALSE);
  // The clock is simulated: it stands still while a message or a paint is waiting and then jumps
  // to the next timer, so the test needs no real delay and the times are exact.
  const ULONG start = pm::NowMs();
  QMSG qmsg;
  ASSERT_TRUE(WinGetMsg(0, &qmsg, NULLHANDLE, 0, 0));
  EXPECT_EQ(qmsg.msg, WM_USER);
  ASSERT_TRUE(WinGetMsg(0, &qmsg, NULLHANDLE, 0, 0));
  EXPECT_EQ(qmsg.msg, WM_PAINT);
  EXPECT_EQ(qmsg.hwnd, hwnd);
  EXPECT_EQ(pm::NowMs(), start);
  WinDispatchMsg(0, &qmsg);
  ASSERT_TRUE(WinGetMsg(0, &qmsg, NULLHANDLE, 0, 0));
  EXPECT_EQ(qmsg.msg, WM_TIMER);
  // Nothing was left but the timer, so the clock moved by its full interval of 100.
  EXPECT_EQ(pm::NowMs(), start + 100);
}

TEST_F(HeadlessPaintTest, WithoutABackendPaintingMeasures) {
  const HWND hwnd = Painter(HWND_DESKTOP, "a");
  WinInvalidateRect(hwnd, nullptr, FALSE);
  // A space from WinGetPS is for measuring or drawing outside WM_PAINT and does not validate, so
  // one paint is still pending after its release.
  const HPS hps = WinGetPS(hwnd);
  FONTMETRICS fm{};
  ASSERT_TRUE(GpiQueryFontMetrics(hps, sizeof fm, &fm));
  EXPECT_EQ(fm.lMaxBaselineExt, 16);
  RECTL rcl{0, 0, 100, 50};
  WinDrawText(hps, -1, "abc", &rcl, CLR_BLACK, CLR_BACKGROUND, DT_QUERYEXTENT | DT_BOTTOM);
  // DT_QUERYEXTENT shrinks the rectangle to the text instead of drawing: three characters of width
  // 6 end at 18, not at 100.
  EXPECT_EQ(rcl.xRight, 18);
  EXPECT_TRUE(WinReleasePS(hps));
  EXPECT_EQ(pm::PaintPending(), 1);
  EXPECT_EQ(Painted(), (std::vector<HWND>{hwnd}));
}

TEST_F(PaintTest, FiltersApplyToPaint) {
  const HWND painted = Painter(HWND_DESKTOP, "a");
  const HWND other = Painter(HWND_DESKTOP, "b");
  WinInvalidateRect(painted, nullptr, FALSE);
  QMSG qmsg;
  // A refused look must leave the window invalid, or the unfiltered look further down would find
  // nothing.
  EXPECT_FALSE(WinPeekMsg(0, &qmsg, other, 0, 0, PM_REMOVE)) << "another window's filter";
  EXPECT_FALSE(WinPeekMsg(0, &qmsg, NULLHANDLE, WM_USER, WM_USER, PM_REMOVE)) << "a range";
  EXPECT_TRUE(WinPeekMsg(0, &qmsg, NULLHANDLE, 0, 0, PM_NOREMOVE));
  EXPECT_TRUE(WinPeekMsg(0, &qmsg, painted, WM_PAINT, WM_PAINT, PM_NOREMOVE))
      << "looking leaves the window invalid";
  EXPECT_TRUE(WinPeekMsg(0, &qmsg, painted, 0, 0, PM_REMOVE));
  EXPECT_EQ(qmsg.msg, WM_PAINT);
  EXPECT_FALSE(WinPeekMsg(0, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE)) << "taking it validates";
}

TEST_F(PaintTest, TheDefaultProcedureValidates) {
  const HWND hwnd = MakeWindow();  // records and leaves WM_PAINT to the default
  WinInvalidateRect(hwnd, nullptr, FALSE);
  EXPECT_EQ(pm::PaintPending(), 1);
  WinInvalidateRect(hwnd, nullptr, FALSE);
  // A WM_PAINT sent directly, outside the loop, validates as well when the default procedure
  // handles it.
  WinSendMsg(hwnd, WM_PAINT, 0, 0);
  EXPECT_EQ(pm::PaintPending(), 0);
}

TEST_F(PaintTest, BeginPaintValidatesAndGivesTheWholeWindow) {
  const HWND hwnd = Painter(HWND_DESKTOP, "a");
  WinInvalidateRect(hwnd, nullptr, FALSE);
  RECTL rcl{};
  // WinBeginPaint is called here without a WM_PAINT: the validation comes from the call and not
  // from the message.
  const HPS hps = WinBeginPaint(hwnd, 0, &rcl);
  ASSERT_NE(hps, 0u);
  EXPECT_EQ(rcl.xRight, 100);
  EXPECT_EQ(rcl.yTop, 50);
  EXPECT_TRUE(WinEndPaint(hps));
  EXPECT_FALSE(WinEndPaint(hps)) << "the space ended with the paint";
  EXPECT_EQ(pm::PaintPending(), 0);
}

TEST_F(PaintTest, UpdateWindowPaintsTheInvalidTreeNow) {
  const HWND parent = Painter(HWND_DESKTOP, "p");
  const HWND child = Painter(parent, "c");
  const HWND elsewhere = Painter(HWND_DESKTOP, "e");
  EXPECT_TRUE(WinUpdateWindow(parent));
  EXPECT_TRUE(Painted().empty()) << "a valid window is not painted";
  // Invalidating the desktop with its children marks all three windows, so the update has
  // something outside its tree to leave alone.
  WinInvalidateRect(HWND_DESKTOP, nullptr, TRUE);
  EXPECT_TRUE(WinUpdateWindow(parent));
  EXPECT_EQ(Painted(), (std::vector<HWND>{parent, child}));
  EXPECT_EQ(pm::PaintPending(), 2) << "the desktop and the window outside are still invalid";
  // Parents come first, so the desktop is painted before elsewhere, which is therefore the last
  // one recorded.
  EXPECT_EQ(Painted().back(), elsewhere);
}

TEST_F(PaintTest, InvalidationIsToldToTheBackend) {
  const HWND hwnd = Painter(HWND_DESKTOP, "a");
  // Creating the window may leave notices; they are dropped because the whole list is compared
  // below.
  backend_.notices.clear();
  WinInvalidateRect(hwnd, nullptr, FALSE);
  char want[32];
  std::snprintf(want, sizeof want, "invalidated 0x%x", static_cast<unsigned>(hwnd));
  EXPECT_EQ(backend_.notices, (std::vector<std::string>{want}));
  EXPECT_FALSE(WinInvalidateRect(hwnd + 1000, nullptr, FALSE));
}

// A screen backend: paints in its own paint events.
class SelfPaintingBackend : public pm::RecordingBackend {
 public:
  // This answer keeps the core from making WM_PAINT messages itself; an invalid window waits for
  // pm::PaintWindow.
  bool PaintsItself() const override { return true; }
  // The request is noted and nothing is painted, so the window stays invalid until the test plays
  // the paint event.
  void UpdateNow(HWND hwnd) override { updated.push_back(hwnd); }
  std::vector<HWND> updated;
};

TEST(SelfPaintingBackendTest, PaintsOnlyInItsPaintEventsOnItsSurface) {
  // This test has no fixture to set up the windowing state, so it resets that state and the shared
  // event list by hand, and resets again at the end while the backend still exists.
  pm::ResetWindowing();
  Events().clear();
  SelfPaintingBackend backend;
  ASSERT_TRUE(WinRegisterClass(0, kPainterClass, PainterProc, 0, 0));
  const HWND hwnd = WinCreateWindow(HWND_DESKTOP, kPainterClass, "Qt", WS_VISIBLE, 0, 0, 100, 50,
                                    NULLHANDLE, HWND_TOP, 0, nullptr, nullptr);
  WinInvalidateRect(hwnd, nullptr, FALSE);
  QMSG qmsg;
  EXPECT_FALSE(WinPeekMsg(0, &qmsg, NULLHANDLE, 0, 0, PM_REMOVE));
  EXPECT_TRUE(EventsOf(WM_PAINT).empty());

  EXPECT_TRUE(WinUpdateWindow(hwnd));
  EXPECT_EQ(backend.updated, (std::vector<HWND>{hwnd}));

  std::vector<pm::DrawOp> screen;
  // The surface writes to its own list, separate from backend.ops, so the checks below can tell
  // which of the two received the drawing.
  pm::RecordingSurface surface(hwnd, &screen);
  pm::PaintWindow(hwnd, surface);
  ASSERT_EQ(EventsOf(WM_PAINT).size(), 1u);
  ASSERT_EQ(screen.size(), 2u) << "erase and text went to the paint event's surface";
  EXPECT_EQ(screen[1].text, "Qt");
  EXPECT_TRUE(backend.ops.empty());
  // Updating a valid window succeeds without asking the backend, so the count stays at 1.
  EXPECT_TRUE(WinUpdateWindow(hwnd));
  EXPECT_EQ(backend.updated.size(), 1u) << "valid after its paint event";
  pm::ResetWindowing();
}

struct ColorCase {
  LONG clr;
  ULONG rgb;
};

TEST(ColorsTest, PaletteAndMarkedRgbValues) {
  // A value marked with kRgbFlag skips the palette: the flag is removed and the remaining 0x123456
  // is the colour itself.
  const std::vector<ColorCase> cases = {
      {CLR_BLUE, 0x0000FF},     {CLR_RED, 0xFF0000},
      {CLR_DARKBLUE, 0x000080}, {CLR_BACKGROUND, 0xFFFFFF},
      {CLR_BLACK, 0x000000},    {CLR_WHITE, 0xFFFFFF},
      {CLR_YELLOW, 0xFFFF00},   {pm::kRgbFlag | 0x123456, 0x123456},
  };
  for (const ColorCase& c : cases) {
    EXPECT_EQ(pm::ColorToRgb(c.clr), c.rgb) << c.clr;
    EXPECT_EQ(static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, c.clr, 0)), c.rgb) << c.clr;
  }
  EXPECT_EQ(pm::ColorToRgb(CLR_DEFAULT), pm::ColorToRgb(SYSCLR_WINDOWTEXT));
  // An index outside the table gives the error value instead of some default colour.
  EXPECT_EQ(WinQuerySysColor(HWND_DESKTOP, 12345, 0), CLR_ERROR);
}

// Selected text must stay readable: white on a blue that is clearly blue.
TEST(ColorsTest, HighlightIsWhiteOnBlue) {
  const ULONG back = pm::ColorToRgb(SYSCLR_HILITEBACKGROUND);
  EXPECT_EQ(pm::ColorToRgb(SYSCLR_HILITEFOREGROUND), 0xFFFFFFu);
  // The colour is packed as 0xRRGGBB, so shifting by 16 and by 8 brings red and green down to the
  // low byte.
  const ULONG red = back >> 16, green = (back >> 8) & 0xFF, blue = back & 0xFF;
  // The margin is added to red rather than subtracted from blue, since the values are unsigned and
  // a subtraction could wrap below zero.
  EXPECT_GT(blue, red + 64);
  EXPECT_GT(blue, green);
  // The limit is 3 * 192 = 576 for the sum, which means an average below 0xC0 per channel.
  EXPECT_LT(red + green + blue, 3u * 0xC0) << "dark enough for white text";
}

}  // namespace
}  // namespace pm_test
