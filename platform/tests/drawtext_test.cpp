// WinDrawText as a recording surface receives it: alignment in the old
// coordinates, extent queries, mnemonics, word breaks, background mixes and
// colours, and the window's font. With the default font (10 points) a
// character is 6 wide, a row 16 high with a descender of 4.

#include <string>
#include <vector>

#include "platform/core/pm_gpi.h"
#include "platform/tests/test_support.h"

namespace pm_test {
namespace {

// The order is left, bottom, right, top, with y growing upwards. A row at the top spans 44 to 60
// and has its baseline at 48.
constexpr RECTL kRect{10, 20, 110, 60};  // 100 wide, 40 high

// Each test draws into a visible window through its own presentation space and then compares what
// the recording backend received.
class DrawTextTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    hwnd_ = WinCreateWindow(HWND_DESKTOP, kRecorderClass, "", WS_VISIBLE, 0, 0, 200, 100,
                            NULLHANDLE, HWND_TOP, 0, nullptr, nullptr);
    ASSERT_NE(hwnd_, NULLHANDLE);
    hps_ = WinGetPS(hwnd_);
    ASSERT_NE(hps_, 0u);
    // Drops whatever was recorded while the window was set up, so a test sees its own operations
    // alone.
    backend_.ClearOps();
  }
  void TearDown() override {
    WinReleasePS(hps_);
    WindowTest::TearDown();
  }

  // As a member it exists before SetUp creates the window and until after TearDown has destroyed
  // it.
  pm::RecordingBackend backend_;
  HWND hwnd_ = NULLHANDLE;
  HPS hps_ = 0;
};

// The parts of a recorded operation that the tests compare. An underline of -1 means none;
// otherwise it is an index into the drawn text.
struct Drawn {
  pm::DrawOp::Kind kind;
  RECTL rcl;
  LONG x, y;
  std::string text;
  ULONG rgb;
  int underline;
};

// Compares the operations one by one, in drawing order, so a fill must come before the text it
// lies under. The sizes are checked first because the loop indexes both lists. Position, string
// and underline are compared for text operations only.
void ExpectOps(const std::vector<pm::DrawOp>& ops, const std::vector<Drawn>& want) {
  ASSERT_EQ(ops.size(), want.size());
  for (size_t i = 0; i < ops.size(); ++i) {
    SCOPED_TRACE("op " + std::to_string(i));
    EXPECT_EQ(ops[i].kind, want[i].kind);
    EXPECT_EQ(ops[i].rcl.xLeft, want[i].rcl.xLeft);
    EXPECT_EQ(ops[i].rcl.yBottom, want[i].rcl.yBottom);
    EXPECT_EQ(ops[i].rcl.xRight, want[i].rcl.xRight);
    EXPECT_EQ(ops[i].rcl.yTop, want[i].rcl.yTop);
    EXPECT_EQ(ops[i].rgb, want[i].rgb);
    if (want[i].kind == pm::DrawOp::kText) {
      EXPECT_EQ(ops[i].x, want[i].x);
      EXPECT_EQ(ops[i].y, want[i].y);
      EXPECT_EQ(ops[i].text, want[i].text);
      EXPECT_EQ(ops[i].underline, want[i].underline);
    }
  }
}

constexpr ULONG kBlue = 0x0000FF;
constexpr ULONG kRed = 0xFF0000;

// The expected rectangle is the one passed to WinDrawText, not the box around the characters.
Drawn Text(LONG x, LONG y, const std::string& text, ULONG rgb = kBlue, int underline = -1) {
  return Drawn{pm::DrawOp::kText, kRect, x, y, text, rgb, underline};
}
Drawn Fill(const RECTL& rcl, ULONG rgb = kRed) {
  return Drawn{pm::DrawOp::kFill, rcl, 0, 0, "", rgb, -1};
}

struct DrawCase {
  const char* name;
  const char* text;
  ULONG flags;
  LONG back_mix;
  // Counts characters used up in the source, not those drawn. "E~xit" returns 5 although "Exit"
  // has 4.
  LONG returned;
  std::vector<Drawn> ops;
};

// Blue on red into kRect. The box of "abc" is 18 wide and 16 high; the
// baseline is 4 above the box's bottom.
TEST_F(DrawTextTest, DrawsWhereTheFlagsPlaceTheText) {
  // For "abcd", 24 wide, centring gives x = 10 + (100 - 24) / 2 = 48 and a baseline of 20 + (40 -
  // 16) / 2 + 4 = 36. The 21 letters need 126, so their fill stops at the rectangle's 110. With
  // word break the four words need 108 and only "one two three", 78 wide, is drawn. The 14
  // returned includes the blank after it, while centring leaves that blank out: 10 + (100 - 78) /
  // 2 = 21.
  const std::vector<DrawCase> cases = {
      {"top left by default", "abc", DT_LEFT | DT_TOP, BM_DEFAULT, 3, {Text(10, 48, "abc")}},
      {"centred both ways", "abcd", DT_CENTER | DT_VCENTER, BM_DEFAULT, 4, {Text(48, 36, "abcd")}},
      {"right bottom", "abc", DT_RIGHT | DT_BOTTOM, BM_DEFAULT, 3, {Text(92, 24, "abc")}},
      {"overpaint fills the text's box",
       "abc",
       DT_LEFT,
       BM_OVERPAINT,
       3,
       {Fill({10, 44, 28, 60}), Text(10, 48, "abc")}},
      {"leave alone fills nothing", "abc", DT_LEFT, BM_LEAVEALONE, 3, {Text(10, 48, "abc")}},
      {"erase rect fills the whole rectangle",
       "abc",
       DT_BOTTOM | DT_ERASERECT,
       BM_LEAVEALONE,
       3,
       {Fill(kRect), Text(10, 24, "abc")}},
      {"overpaint is clipped to the rectangle",
       "abcdefghijklmnopqrstu",
       DT_LEFT,
       BM_OVERPAINT,
       21,
       {Fill({10, 44, 110, 60}), Text(10, 48, "abcdefghijklmnopqrstu")}},
      {"mnemonic strips the tilde and underlines",
       "E~xit",
       DT_MNEMONIC,
       BM_DEFAULT,
       5,
       {Text(10, 48, "Exit", kBlue, 1)}},
      {"double tilde is one tilde",
       "a~~b",
       DT_MNEMONIC,
       BM_DEFAULT,
       4,
       {Text(10, 48, "a~b", kBlue, -1)}},
      {"without the flag the tilde is text",
       "E~xit",
       DT_LEFT,
       BM_DEFAULT,
       5,
       {Text(10, 48, "E~xit")}},
      {"word break draws the whole words that fit",
       "one two three four",
       DT_WORDBREAK,
       BM_DEFAULT,
       14,
       {Text(10, 48, "one two three")}},
      {"word break centres the drawn words",
       "one two three four",
       DT_WORDBREAK | DT_CENTER,
       BM_DEFAULT,
       14,
       {Text(21, 48, "one two three")}},
      {"word break with a first word too wide draws nothing",
       "abcdefghijklmnopqr",
       DT_WORDBREAK,
       BM_OVERPAINT,
       0,
       {}},
      {"word break of text that fits takes all",
       "one two",
       DT_WORDBREAK,
       BM_DEFAULT,
       7,
       {Text(10, 48, "one two")}},
  };
  for (const DrawCase& c : cases) {
    SCOPED_TRACE(c.name);
    backend_.ClearOps();
    // The mix stays with the presentation space, so each case has to set its own.
    ASSERT_TRUE(GpiSetBackMix(hps_, c.back_mix));
    RECTL rcl = kRect;
    // A count of -1 means the text runs to its terminating zero.
    EXPECT_EQ(WinDrawText(hps_, -1, c.text, &rcl, CLR_BLUE, CLR_RED, c.flags), c.returned);
    ExpectOps(backend_.OpsOf(hwnd_), c.ops);
    EXPECT_EQ(rcl.yTop, kRect.yTop) << "the rectangle is left as it was";
  }
}

TEST_F(DrawTextTest, CountLimitsTheTextDrawn) {
  RECTL rcl = kRect;
  EXPECT_EQ(WinDrawText(hps_, 2, "abcdef", &rcl, CLR_BLUE, CLR_RED, DT_LEFT), 2);
  ExpectOps(backend_.OpsOf(hwnd_), {Text(10, 48, "ab")});
}

struct ExtentCase {
  const char* name;
  const char* text;
  ULONG flags;
  RECTL box;
};

TEST_F(DrawTextTest, QueryExtentGivesTheBoxAndDrawsNothing) {
  // Centring "abcd" upright puts the box's bottom at 20 + (40 - 16) / 2 = 32. Empty text keeps the
  // full row height of 16 and only its width is 0.
  const std::vector<ExtentCase> cases = {
      {"bottom", "abc", DT_BOTTOM, {10, 20, 28, 36}},
      {"top", "abc", DT_TOP, {10, 44, 28, 60}},
      {"right bottom", "abc", DT_RIGHT | DT_BOTTOM, {92, 20, 110, 36}},
      {"vcenter", "abcd", DT_VCENTER, {10, 32, 34, 48}},
      {"mnemonic measures without the tilde", "~abc", DT_MNEMONIC | DT_BOTTOM, {10, 20, 28, 36}},
      {"empty text has no width", "", DT_BOTTOM, {10, 20, 10, 36}},
  };
  // Under this mix a real draw would record a fill as well as text, so the empty record at the end
  // rules out both.
  GpiSetBackMix(hps_, BM_OVERPAINT);
  for (const ExtentCase& c : cases) {
    SCOPED_TRACE(c.name);
    RECTL rcl = kRect;
    WinDrawText(hps_, -1, c.text, &rcl, CLR_BLUE, CLR_RED, c.flags | DT_QUERYEXTENT);
    EXPECT_EQ(rcl.xLeft, c.box.xLeft);
    EXPECT_EQ(rcl.yBottom, c.box.yBottom);
    EXPECT_EQ(rcl.xRight, c.box.xRight);
    EXPECT_EQ(rcl.yTop, c.box.yTop);
  }
  EXPECT_TRUE(backend_.ops.empty());
}

TEST_F(DrawTextTest, TextAttrsUseTheSpacesColoursNotTheArguments) {
  // These differ from the blue and red passed below, so the recorded colours show which pair was
  // used.
  ASSERT_TRUE(GpiSetColor(hps_, CLR_DARKBLUE));
  ASSERT_TRUE(GpiSetBackColor(hps_, CLR_YELLOW));
  GpiSetBackMix(hps_, BM_OVERPAINT);
  RECTL rcl = kRect;
  WinDrawText(hps_, -1, "abc", &rcl, CLR_BLUE, CLR_RED, DT_LEFT | DT_TEXTATTRS);
  ExpectOps(backend_.OpsOf(hwnd_),
            {Fill({10, 44, 28, 60}, 0xFFFF00), Text(10, 48, "abc", 0x000080)});
}

TEST_F(DrawTextTest, DefaultColoursAreTheWindowTextOnTheBackground) {
  GpiSetBackMix(hps_, BM_OVERPAINT);
  RECTL rcl = kRect;
  WinDrawText(hps_, -1, "abc", &rcl, 0, 0, DT_LEFT | DT_TEXTATTRS);
  // The text colour is asked from the system, so the test does not depend on its value. The
  // background is expected to be white.
  const ULONG text_rgb = static_cast<ULONG>(WinQuerySysColor(HWND_DESKTOP, SYSCLR_WINDOWTEXT, 0));
  ExpectOps(backend_.OpsOf(hwnd_),
            {Fill({10, 44, 28, 60}, 0xFFFFFF), Text(10, 48, "abc", text_rgb)});
}

// The usual loop over the lines of a paragraph: each call draws what fits
// and the next starts after it, one row lower.
TEST_F(DrawTextTest, WordBreakLoopDrawsAParagraphLineByLine) {
  const std::string text = "In the beginning God created the heaven";
  // "God created" needs 11 characters and is split, while "the heaven" needs exactly 10 and fits.
  RECTL rcl{0, 0, 60, 100};  // ten characters wide
  LONG total = 0;
  while (total < static_cast<LONG>(text.size())) {
    const LONG drawn = WinDrawText(hps_, static_cast<LONG>(text.size()) - total,
                                   text.c_str() + total, &rcl, CLR_BLUE, CLR_RED, DT_WORDBREAK);
    // A word wider than the rectangle would return 0 each time, and the loop would never end
    // without this.
    if (drawn == 0) break;
    total += drawn;
    // Lowering the top by one row moves the next line down. The first baseline is 100 - 16 + 4 =
    // 88, and the others follow 16 apart.
    rcl.yTop -= 16;
  }
  // The blanks at the breaks count as used, so the calls add up as 7 + 10 + 4 + 8 + 10 = 39, the
  // whole text.
  EXPECT_EQ(total, static_cast<LONG>(text.size()));
  std::vector<std::string> lines;
  std::vector<LONG> baselines;
  for (const pm::DrawOp& op : backend_.OpsOf(hwnd_)) {
    lines.push_back(op.text);
    baselines.push_back(op.y);
  }
  EXPECT_EQ(lines,
            (std::vector<std::string>{"In the", "beginning", "God", "created", "the heaven"}));
  EXPECT_EQ(baselines, (std::vector<LONG>{88, 72, 56, 40, 24}));
}

TEST_F(DrawTextTest, TheWindowsFontSetsMetricsAndGeometry) {
  const std::string font = "20.Tms Rmn";
  // The size passed includes the terminating zero. The space was obtained before the font was set,
  // and it must still use the new font.
  ASSERT_TRUE(WinSetPresParam(hwnd_, PP_FONTNAMESIZE, static_cast<ULONG>(font.size() + 1),
                              const_cast<char*>(font.c_str())));
  FONTMETRICS fm{};
  ASSERT_TRUE(GpiQueryFontMetrics(hps_, sizeof fm, &fm));
  EXPECT_EQ(fm.lEmInc, 20);
  EXPECT_EQ(fm.lMaxBaselineExt, 32);
  EXPECT_EQ(fm.lMaxDescender, 8);
  EXPECT_STREQ(fm.szFacename, "Tms Rmn");

  RECTL rcl = kRect;
  WinDrawText(hps_, -1, "ab", &rcl, CLR_BLUE, CLR_RED, DT_RIGHT | DT_BOTTOM);
  const std::vector<pm::DrawOp> ops = backend_.OpsOf(hwnd_);
  ASSERT_EQ(ops.size(), 1u);
  // Twice the point size doubles the geometry: each character is 12 wide, so two take 24, and the
  // descender under the baseline is 8.
  EXPECT_EQ(ops[0].x, 110 - 24);
  EXPECT_EQ(ops[0].y, 20 + 8);
  EXPECT_EQ(ops[0].font, font);
}

TEST_F(DrawTextTest, MetricsOfTheDefaultFont) {
  FONTMETRICS fm{};
  ASSERT_TRUE(GpiQueryFontMetrics(hps_, sizeof fm, &fm));
  EXPECT_EQ(fm.lEmInc, 10);
  EXPECT_EQ(fm.lMaxBaselineExt, 16);
  EXPECT_EQ(fm.lAveCharWidth, 6);
  EXPECT_STREQ(fm.szFacename, "Helv");
}

TEST_F(DrawTextTest, AReleasedSpaceIsNothing) {
  // After the release, drawing, setting a colour and a second release must all fail without
  // reaching the surface.
  ASSERT_TRUE(WinReleasePS(hps_));
  RECTL rcl = kRect;
  EXPECT_EQ(WinDrawText(hps_, -1, "abc", &rcl, CLR_BLUE, CLR_RED, DT_LEFT), 0);
  EXPECT_FALSE(GpiSetColor(hps_, CLR_RED));
  EXPECT_FALSE(WinReleasePS(hps_));
  EXPECT_TRUE(backend_.ops.empty());
  // Gives TearDown a live space to release again.
  hps_ = WinGetPS(hwnd_);
}

TEST_F(DrawTextTest, FillsAndLinesGoToTheSurfaceInTheirColours) {
  const RECTL rcl{1, 2, 3, 4};
  ASSERT_TRUE(WinFillRect(hps_, &rcl, CLR_DARKBLUE));
  // The flag marks the value as a direct colour and not an index, and is gone from the recorded
  // colour. The line's two end points are recorded in the rectangle's four fields.
  ASSERT_TRUE(GpiLine2(hps_, 5, 6, 7, 8, pm::kRgbFlag | 0x123456));
  ExpectOps(backend_.OpsOf(hwnd_),
            {Fill(rcl, 0x000080), Drawn{pm::DrawOp::kLine, {5, 6, 7, 8}, 0, 0, "", 0x123456, -1}});
}

}  // namespace
}  // namespace pm_test
