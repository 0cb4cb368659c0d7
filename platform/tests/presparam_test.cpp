// Presentation parameters: own and inherited values, the order of the ids
// asked for, the change message reaching exactly the windows that inherit,
// removal, the font in effect and the font string's form.

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/pm_gpi.h"
#include "platform/core/pm_testing.h"
#include "platform/tests/test_support.h"

namespace pm_test {
namespace {

// Checks how presentation parameters are stored, inherited and reported, using windows whose
// procedure logs each message it gets. SetFont and SetRgb store a value; Told then reads the
// shared event log, while Notice builds the text a recording backend should hold for the same
// change. A test that compares whole lists empties the logs after building its windows, because
// the setup leaves entries of its own. The table at the end checks the font string parser alone,
// without a window.
class PresParamTest : public WindowTest {
 protected:
  // The byte count includes the terminating null, so "8.Courier" is stored as 10 bytes. A failed
  // ASSERT_TRUE returns from this helper only; the calling test carries on with the failure
  // recorded.
  static void SetFont(HWND hwnd, const std::string& font) {
    ASSERT_TRUE(WinSetPresParam(hwnd, PP_FONTNAMESIZE, static_cast<ULONG>(font.size() + 1),
                                const_cast<char*>(font.c_str())));
  }
  // Taking rgb by value gives the call a local variable to point at, so a test can pass a literal.
  static void SetRgb(HWND hwnd, ULONG id, ULONG rgb) {
    ASSERT_TRUE(WinSetPresParam(hwnd, id, sizeof rgb, &rgb));
  }
  // The windows that heard WM_PRESPARAMCHANGED for id, in order.
  static std::vector<HWND> Told(ULONG id) {
    std::vector<HWND> out;
    // The first message parameter carries the id of the parameter that changed, so changes to
    // other ids are skipped.
    for (const Event& e : EventsOf(WM_PRESPARAMCHANGED)) {
      if (LONGFROMMP(e.mp1) == id) out.push_back(e.hwnd);
    }
    return out;
  }
  static std::string Notice(HWND hwnd, ULONG id) {
    char buf[48];
    // The handle is printed in hex and the id in decimal, so handle 26 and id 15 give "presparam
    // 0x1a 15". The longest result needs 32 bytes with its null, which fits the 48.
    std::snprintf(buf, sizeof buf, "presparam 0x%x %u", static_cast<unsigned>(hwnd),
                  static_cast<unsigned>(id));
    return buf;
  }
};

// parent; own (with its own font) and its child; plain and its child.
TEST_F(PresParamTest, ChangeReachesOnlyTheWindowsThatInherit) {
  pm::RecordingBackend backend;
  const HWND parent = MakeWindow();
  const HWND own = MakeWindow(parent);
  const HWND own_child = MakeWindow(own);
  const HWND plain = MakeWindow(parent);
  const HWND plain_child = MakeWindow(plain);
  SetFont(own, "8.Courier");
  // Creating the windows and setting the font of own may have filled both logs; only the change to
  // the parent is to be compared.
  Events().clear();
  backend.notices.clear();

  SetFont(parent, "12.Tms Rmn");
  // The walk goes parent first and then down the tree. It stops at own, whose value hides the
  // parent's, so own_child is not told either.
  EXPECT_EQ(Told(PP_FONTNAMESIZE), (std::vector<HWND>{parent, plain, plain_child}));
  // The backend must be notified for the same windows in the same order, with 15 as the id of the
  // font parameter.
  EXPECT_EQ(backend.notices, (std::vector<std::string>{Notice(parent, 15), Notice(plain, 15),
                                                       Notice(plain_child, 15)}));
  EXPECT_EQ(pm::FontOf(plain_child), "12.Tms Rmn");
  EXPECT_EQ(pm::FontOf(own_child), "8.Courier");

  // Removing the own value hands the subtree back to the parent's.
  Events().clear();
  ASSERT_TRUE(WinRemovePresParam(own, PP_FONTNAMESIZE));
  // The window that lost its value is told as well as its child, because the font in effect
  // changes for both.
  EXPECT_EQ(Told(PP_FONTNAMESIZE), (std::vector<HWND>{own, own_child}));
  EXPECT_EQ(pm::FontOf(own_child), "12.Tms Rmn");
  EXPECT_FALSE(WinRemovePresParam(own, PP_FONTNAMESIZE)) << "nothing left to remove";
}

TEST_F(PresParamTest, QueryFindsOwnThenInheritedUnlessNoInherit) {
  const HWND parent = MakeWindow();
  const HWND child = MakeWindow(parent);
  SetRgb(parent, PP_BACKGROUNDCOLOR, 0x112233);
  // A start value that is no expected result shows that the query itself writes the id.
  ULONG id = 99;
  ULONG rgb = 0;
  // The result is the number of bytes copied, here the 4 of one colour, and the id reports which
  // parameter was found.
  EXPECT_EQ(WinQueryPresParam(child, PP_BACKGROUNDCOLOR, 0, &id, sizeof rgb, &rgb, 0), 4u);
  EXPECT_EQ(id, PP_BACKGROUNDCOLOR);
  EXPECT_EQ(rgb, 0x112233u);
  // With QPF_NOINHERIT the search ends at the child, which has no value yet. The miss returns 0
  // and also sets the id to 0 instead of leaving the one from the query before.
  EXPECT_EQ(WinQueryPresParam(child, PP_BACKGROUNDCOLOR, 0, &id, sizeof rgb, &rgb, QPF_NOINHERIT),
            0u);
  EXPECT_EQ(id, 0u);
  SetRgb(child, PP_BACKGROUNDCOLOR, 0x445566);
  EXPECT_EQ(WinQueryPresParam(child, PP_BACKGROUNDCOLOR, 0, &id, sizeof rgb, &rgb, QPF_NOINHERIT),
            4u);
  EXPECT_EQ(rgb, 0x445566u);
}

// The search goes window by window and tries both ids on one before moving to its parent. Distance
// therefore counts more than the order of the ids, which decides only between two values on the
// same window.
TEST_F(PresParamTest, TheNearestWindowDecidesAndId1BeforeId2) {
  const HWND parent = MakeWindow();
  const HWND child = MakeWindow(parent);
  SetRgb(parent, PP_FOREGROUNDCOLOR, 0x0000AA);
  SetRgb(child, PP_BACKGROUNDCOLOR, 0x00BB00);
  ULONG id = 0;
  ULONG rgb = 0;
  WinQueryPresParam(child, PP_FOREGROUNDCOLOR, PP_BACKGROUNDCOLOR, &id, sizeof rgb, &rgb, 0);
  EXPECT_EQ(id, PP_BACKGROUNDCOLOR) << "the child's own id2 before the parent's id1";
  EXPECT_EQ(rgb, 0x00BB00u);
  // Now the child holds both colours, so id1 wins.
  SetRgb(child, PP_FOREGROUNDCOLOR, 0xCC0000);
  WinQueryPresParam(child, PP_FOREGROUNDCOLOR, PP_BACKGROUNDCOLOR, &id, sizeof rgb, &rgb, 0);
  EXPECT_EQ(id, PP_FOREGROUNDCOLOR);
  EXPECT_EQ(rgb, 0xCC0000u);
}

TEST_F(PresParamTest, QueryCopiesAtMostTheBuffer) {
  const HWND hwnd = MakeWindow();
  SetFont(hwnd, "10.System Monospaced");
  char buf[6];
  // The filler makes a write past the 4 bytes offered visible.
  std::memset(buf, 'x', sizeof buf);
  ULONG id = 0;
  // The result is the count copied, not the full length of the value.
  EXPECT_EQ(WinQueryPresParam(hwnd, PP_FONTNAMESIZE, 0, &id, 4, buf, 0), 4u);
  // The value is cut to "10.S" without a terminating null, and the fifth byte is still the filler.
  // The explicit length is needed for that reason.
  EXPECT_EQ(std::string(buf, 5), "10.Sx");
  char whole[32];
  // The 20 characters and their null make 21 bytes.
  EXPECT_EQ(WinQueryPresParam(hwnd, PP_FONTNAMESIZE, 0, &id, sizeof whole, whole, 0), 21u);
  EXPECT_STREQ(whole, "10.System Monospaced");
}

TEST_F(PresParamTest, ColourIndexIsGivenAsRgbWhenAsked) {
  const HWND hwnd = MakeWindow();
  const LONG index = CLR_DARKBLUE;
  // What is stored under the RGB colour's id is a colour index, not an RGB value.
  ASSERT_TRUE(WinSetPresParam(hwnd, PP_FOREGROUNDCOLOR, sizeof index, const_cast<LONG*>(&index)));
  ULONG id = 0;
  ULONG rgb = 0;
  // The flag marks the value of id1 as an index, so the query translates it: CLR_DARKBLUE becomes
  // 0x000080.
  WinQueryPresParam(hwnd, PP_FOREGROUNDCOLOR, 0, &id, sizeof rgb, &rgb, QPF_ID1COLORINDEX);
  EXPECT_EQ(rgb, 0x000080u);
}

TEST_F(PresParamTest, FontOfFollowsTheTree) {
  const HWND parent = MakeWindow();
  const HWND child = MakeWindow(parent);
  EXPECT_EQ(pm::FontOf(child), pm::kDefaultFont);
  SetFont(parent, "14.Helv");
  EXPECT_EQ(pm::FontOf(child), "14.Helv");
  SetFont(child, "9.Courier");
  EXPECT_EQ(pm::FontOf(child), "9.Courier");
  EXPECT_EQ(pm::FontOf(parent), "14.Helv");
  // The child's own value still hides the parent's even though it has no size and dot. The result
  // is the default font, not the parent's "14.Helv".
  SetFont(child, "Courier");
  EXPECT_EQ(pm::FontOf(child), pm::kDefaultFont) << "a value that is no font string";
  EXPECT_EQ(pm::FontOf(child + 1000), pm::kDefaultFont) << "no such window";
}

TEST_F(PresParamTest, AFaceTheSurfaceCannotFindIsInEffectAsTheDefaultFace) {
  pm::FaceSetBackend backend({"Helv"}, false);  // only "Helv", other faces kept as named
  const HWND hwnd = MakeWindow();
  SetFont(hwnd, "12.Elsewhere");
  EXPECT_EQ(pm::FontOf(hwnd), "12.Elsewhere") << "the parameter itself stays";
  // Only the face is replaced. The size of 12 asked for is kept, and the metrics read below must
  // agree with this string.
  EXPECT_EQ(pm::FontInEffect(hwnd), "12.Helv");
  const HPS hps = WinGetPS(hwnd);
  FONTMETRICS fm{};
  ASSERT_TRUE(GpiQueryFontMetrics(hps, sizeof fm, &fm));
  WinReleasePS(hps);
  EXPECT_STREQ(fm.szFacename, "Helv");
  EXPECT_EQ(fm.lEmInc, 12);
  SetFont(hwnd, "9.Helv");
  EXPECT_EQ(pm::FontInEffect(hwnd), "9.Helv");
}

TEST_F(PresParamTest, SettingFailsOnADeadWindowOrMissingBytes) {
  const HWND hwnd = MakeWindow();
  // A byte count of 4 with no data to copy is refused.
  EXPECT_FALSE(WinSetPresParam(hwnd, PP_FONTNAMESIZE, 4, nullptr));
  EXPECT_FALSE(WinSetPresParam(hwnd + 1000, PP_FONTNAMESIZE, 3, const_cast<char*>("1.X")));
}

// One row of the parser table. The size and face are compared only when ok is true; a refused row
// checks the result alone.
struct FontCase {
  const char* text;
  bool ok;
  int points;
  const char* face;
};

// An accepted string is a run of digits, a dot and a face, with a size from 1 to 999. Leading
// zeros are read as decimal, so "012.Courier" gives 12, while signs, blanks and a number too long
// for an int are refused.
TEST(ParseFontStringTest, Table) {
  const std::vector<FontCase> cases = {
      {"10.Helv", true, 10, "Helv"},
      {"10.System Monospaced", true, 10, "System Monospaced"},
      {"8.Tms Rmn", true, 8, "Tms Rmn"},
      {"1.X", true, 1, "X"},
      {"999.X", true, 999, "X"},
      {"012.Courier", true, 12, "Courier"},
      {"Helv", false, 0, ""},
      {"", false, 0, ""},
      {".Helv", false, 0, ""},
      {"0.Helv", false, 0, ""},
      {"1000.Helv", false, 0, ""},
      {"99999999999.Helv", false, 0, ""},
      {"-5.Helv", false, 0, ""},
      {"+5.Helv", false, 0, ""},
      {" 5.Helv", false, 0, ""},
      {"10Helv", false, 0, ""},
      {"1a.Helv", false, 0, ""},
  };
  for (const FontCase& c : cases) {
    SCOPED_TRACE(c.text);
    // No accepted row expects these start values, so a parser that returns true without filling
    // both outputs fails.
    int points = -1;
    std::string face = "unchanged";
    EXPECT_EQ(pm::ParseFontString(c.text, &points, &face), c.ok);
    if (c.ok) {
      EXPECT_EQ(points, c.points);
      EXPECT_EQ(face, c.face);
    }
  }
}

}  // namespace
}  // namespace pm_test
