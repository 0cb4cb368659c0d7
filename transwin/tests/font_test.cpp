// Select a Font and the translation window's font handling: the chooser,
// the command's two targets (every translation window, or the results
// window's list), timer 2 spreading the font one slot a tick, the reactions
// to WM_PRESPARAMCHANGED, UM_RESETFONT and WM_SIZE, and a face no installed
// font has.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <deque>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "resources/ids.h"
#include "resources/results_ids.h"
#include "search/search.h"
#include "shell/saveapp.h"
#include "shell/shell.h"
#include "transwin/font.h"
#include "transwin/tests/transwin_fixture.h"
#include "transwin/transwin.h"

namespace qv {
namespace {

using testing::Texts;
using testing::TranswinTest;

// Recorded boxes and tones, and a font chooser that answers from a queue
// (an empty answer cancels) and writes down how it was asked.
class FontServices : public pm::RecordingServices {
 public:
  // The member order matters: ChooseFont fills a Request by position, as title, font, sample.
  struct Request {
    std::string title, font, sample;
  };
  // Follows the platform call's contract as the tests need it: true with *chosen filled in for a
  // choice, false for a cancel, in which case *chosen is left untouched. The request is recorded
  // first, so a cancelled chooser still counts as having been asked.
  bool ChooseFont(HWND, const std::string& title, const std::string& font,
                  const std::string& sample, std::string* chosen) override {
    requests.push_back({title, font, sample});
    // An empty queue cancels just as an empty answer does. A test that queues too few answers
    // therefore gets a cancel instead of reading the front of an empty deque.
    if (answers.empty() || answers.front().empty()) {
      if (!answers.empty()) answers.pop_front();
      return false;
    }
    *chosen = answers.front();
    answers.pop_front();
    return true;
  }
  std::deque<std::string> answers;
  std::vector<Request> requests;
};

// The faces a platform maps; any other face falls back to the default
// family at the same size, as the screen's does.
std::unique_ptr<pm::RecordingBackend> MappedFacesBackend() {
  return std::make_unique<pm::FaceSetBackend>(
      std::set<std::string>{"Helv", "Tms Rmn", "Courier", "System Monospaced"}, true);
}

// The procedure MainWithTimers replaced. It is kept at namespace scope because a window procedure
// is a plain function with no access to the fixture; SetUp must store it before the timers and
// commands of a test run.
PFNWP old_main_proc = nullptr;

// The stand-in main client with the real main window's timers.
MRESULT MainWithTimers(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_TIMER) return fnMainWndProc(hwnd, msg, mp1, mp2);
  return old_main_proc(hwnd, msg, mp1, mp2);
}

constexpr PCSZ kResultsStandIn = "QV_TEST_RESULTS";
std::vector<ULONG> results_presparams;  // mp1 of each WM_PRESPARAMCHANGED the client got

MRESULT ResultsStandInProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == WM_PRESPARAMCHANGED) results_presparams.push_back(LONGFROMMP(mp1));
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

class FontTest : public TranswinTest {
 protected:
  void SetUp() override {
    TranswinTest::SetUp();
    // The fixture's recorder is destroyed before its replacement is constructed. A plain
    // assignment would run the two the other way round, with both alive for a moment.
    services_.reset();
    auto services = std::make_unique<FontServices>();
    // Taken before the move below, because afterwards services_ is the owner. fonts_ only gives
    // typed access to the answers and requests and must not be deleted.
    fonts_ = services.get();
    services_ = std::move(services);
    old_main_proc = WinSubclassWindow(main_, MainWithTimers);
    // The vector outlives a single test, so entries of an earlier one would otherwise be counted.
    results_presparams.clear();
  }

  // Moves the clock on by ms and lets everything that queues run.
  void Wait(ULONG ms) {
    pm::AdvanceClock(ms);
    Settle();
  }

  // A results window as the search makes it: a frame, its client, and the
  // client's list box and entry field.
  void OpenResultsStandIn() {
    WinRegisterClass(0, kResultsStandIn, ResultsStandInProc, 0, 4);
    qv::Slots().Sr.hwndListFrame =
        WinCreateWindow(main_, kResultsStandIn, "", WS_VISIBLE, 0, 0, 300, 150, NULLHANDLE,
                        HWND_TOP, 1700, nullptr, nullptr);
    // The id is FID_CLIENT, so the frame's client can be looked up by id as with a real frame; the
    // list and the entry field below likewise carry their real control ids under this client.
    qv::Slots().Sr.hwndListClient =
        WinCreateWindow(qv::Slots().Sr.hwndListFrame, kResultsStandIn, "", WS_VISIBLE, 0, 0, 300,
                        150, NULLHANDLE, HWND_TOP, FID_CLIENT, nullptr, nullptr);
    list_ = WinCreateWindow(qv::Slots().Sr.hwndListClient, kResultsStandIn, "", WS_VISIBLE, 0, 20,
                            300, 100, NULLHANDLE, HWND_TOP, IDC_RESULTS_LIST, nullptr, nullptr);
    phrase_ = WinCreateWindow(qv::Slots().Sr.hwndListClient, kResultsStandIn, "", WS_VISIBLE, 0, 0,
                              300, 20, NULLHANDLE, HWND_TOP, IDC_RESULTS_PHRASE, nullptr, nullptr);
    // A fatal assertion in a helper returns from the helper only; the calling test goes on.
    ASSERT_NE(phrase_, NULLHANDLE);
  }

  // The font the client window itself has. The slot's szFontFacename is a separate record that can
  // be ahead of it until the timer reaches the slot, which is why the tests check both.
  static std::string FontOfSlot(SHORT k) { return pm::FontOf(qv::Slots().Wn[k].hwndClient); }

  // The set drops repeats, so comparing it with a one-element set checks two things: some text was
  // drawn, and no text was drawn in another font.
  static std::set<std::string> FontsDrawn(const std::vector<pm::DrawOp>& ops) {
    std::set<std::string> fonts;
    for (const pm::DrawOp& op : ops) {
      if (op.kind == pm::DrawOp::kText) fonts.insert(op.font);
    }
    return fonts;
  }

  FontServices* fonts_ = nullptr;
  HWND list_ = NULLHANDLE;
  HWND phrase_ = NULLHANDLE;
};

// ---- the chooser -----------------------------------------------------------------

struct ChooserCase {
  // Becomes part of the test's name, so it has to be unique and may hold only letters, digits and
  // underscores.
  std::string name;
  std::string family_in;  // szFontName on entry
  // Characters without the terminator: the buffer handed over has room for max_chars + 1.
  SHORT max_chars;
  std::string answer;  // "" cancels
  // 0 when a font was chosen, 1 when the chooser was cancelled or its answer could not be used.
  SHORT result;
  std::string font_out;
  std::string start;  // the font the chooser starts at
};

class ChooserTest : public FontTest, public ::testing::WithParamInterface<ChooserCase> {};

TEST_P(ChooserTest, AsksWithTitleAndSampleAndFormatsTheAnswer) {
  const ChooserCase& c = GetParam();
  constexpr char kGuard = '#';
  // Room for the name and its terminator, then eight guard bytes. With max_chars 8 that is 17
  // bytes, of which 9 to 16 must still hold the guard after the call.
  std::vector<CHAR> buffer(static_cast<size_t>(c.max_chars) + 1 + 8, kGuard);
  std::snprintf(buffer.data(), static_cast<size_t>(c.max_chars) + 1, "%s", c.family_in.c_str());
  fonts_->answers.push_back(c.answer);

  // With room for 8 characters "12.System Monospaced" comes back as "12.Syste", its terminator in
  // byte 8 and the guard from byte 9 on untouched.
  EXPECT_EQ(fnSelectFont(main_, buffer.data(), c.max_chars), c.result);
  EXPECT_STREQ(buffer.data(), c.font_out.c_str());
  for (size_t i = static_cast<size_t>(c.max_chars) + 1; i < buffer.size(); ++i) {
    EXPECT_EQ(buffer[i], kGuard) << "written past the buffer at " << i;
  }
  // Fatal, because the lines below index the first request.
  ASSERT_EQ(fonts_->requests.size(), 1u);
  EXPECT_EQ(fonts_->requests[0].title, "Select a Font");
  EXPECT_EQ(fonts_->requests[0].sample, "For God so loved the world,");
  EXPECT_EQ(fonts_->requests[0].font, c.start);
  EXPECT_TRUE(services_->boxes.empty());
}

// The family comes in without a size and the chooser starts at 10 points of it, or at "10.Helv"
// when it is empty. An answer must have the form size, dot, face: "Courier" alone is treated like
// a cancel and empties the name.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChooserTest,
    ::testing::Values(ChooserCase{"TmsRmnAtTen", "", 79, "10.Tms Rmn", 0, "10.Tms Rmn", "10.Helv"},
                      ChooserCase{"StartsAtTheGivenFamily", "Courier", 79, "12.Courier", 0,
                                  "12.Courier", "10.Courier"},
                      ChooserCase{"CancelEmptiesTheName", "Courier", 79, "", 1, "", "10.Courier"},
                      ChooserCase{"AnAnswerThatIsNoFontStringIsNoChoice", "", 79, "Courier", 1, "",
                                  "10.Helv"},
                      ChooserCase{"ALongNameIsCutToTheBuffer", "", 8, "12.System Monospaced", 0,
                                  "12.Syste", "10.Helv"}),
    [](const ::testing::TestParamInfo<ChooserCase>& info) { return info.param.name; });

// ---- the command: translation windows -------------------------------------------------

TEST_F(FontTest, AChosenFontReachesEveryTranslationWindowWithinOneAndAHalfSeconds) {
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Open("TNY"), i);
  // This flag picks the command's target: TRUE for the translation windows, FALSE for the results
  // window's list.
  qv::Transwin().fTransActive = TRUE;
  // Two answers, because the command is given twice: from the menu now and from the tool bar at
  // the end.
  fonts_->answers = {"10.Tms Rmn", "10.Tms Rmn"};

  Command(1, IDM_SELECTFONT);
  ASSERT_EQ(fonts_->requests.size(), 1u);
  // The choice is recorded at once in the settings and in the slot that got the command, here slot
  // 1. The clients themselves get the font only from the timer.
  EXPECT_STREQ(qv::Settings().SaveApp.szTrFontname, "10.Tms Rmn");
  EXPECT_STREQ(qv::Slots().Wn[1].szFontFacename, "10.Tms Rmn");
  // The slot the next tick will serve. It starts at 0 and has reached 3 when every slot has had
  // its turn.
  EXPECT_EQ(qv::Shell().sTemp, 0);
  for (SHORT k = 0; k < 3; ++k) EXPECT_NE(FontOfSlot(k), "10.Tms Rmn") << "before the timer";

  // Each period is waited out and settled by itself, so one tick is fully handled before the next
  // falls due.
  for (int tick = 0; tick < 3; ++tick) Wait(kFontPeriodMs);
  EXPECT_EQ(qv::Shell().sTemp, 3);
  for (SHORT k = 0; k < 3; ++k) {
    EXPECT_EQ(FontOfSlot(k), "10.Tms Rmn") << k;
    EXPECT_STREQ(qv::Slots().Wn[k].szFontFacename, "10.Tms Rmn") << k;
    const std::vector<pm::DrawOp> ops = Repaint(k);
    EXPECT_FALSE(Texts(ops).empty()) << k;
    EXPECT_EQ(FontsDrawn(ops), std::set<std::string>{"10.Tms Rmn"}) << k;
  }
  EXPECT_TRUE(BoxesCaptioned("Error").empty());

  // The tool bar's button is the same command.
  Command(0, IDB_FONT);
  EXPECT_EQ(fonts_->requests.size(), 2u);
}

TEST_F(FontTest, TimerTwoGivesTheFontToOneSlotATickAndStopsAfterTheThird) {
  for (int k = 0; k < 3; ++k) ASSERT_NE(testing::OpenRecordingSlot(k, "TNY"), NULLHANDLE);
  qv::Transwin().fTransActive = TRUE;
  fonts_->answers = {"14.Courier"};
  // Called for slot 2, the last one the timer reaches. Its name is recorded immediately, yet its
  // client has to wait for the third tick.
  EXPECT_EQ(transwin::OnSelectFont(qv::Slots().Wn[2].hwndClient), 0);
  EXPECT_STREQ(qv::Slots().Wn[2].szFontFacename, "14.Courier");

  for (SHORT tick = 0; tick < 3; ++tick) {
    // Cleared each round so that the counts below belong to this tick alone.
    testing::ReceivedMessages().clear();
    Wait(kFontPeriodMs);
    for (SHORT k = 0; k < 3; ++k) {
      // After tick 0 only slot 0 has the font, after tick 1 slots 0 and 1, after tick 2 all three.
      EXPECT_EQ(FontOfSlot(k) == "14.Courier", k <= tick) << "tick " << tick << " slot " << k;
    }
    // The slot's client is told twice: by the change itself and by the timer.
    const auto changed = testing::ReceivedOf(WM_PRESPARAMCHANGED);
    ASSERT_EQ(changed.size(), 2u) << "tick " << tick;
    for (const auto& m : changed) {
      EXPECT_EQ(m.hwnd, qv::Slots().Wn[tick].hwndClient);
      EXPECT_EQ(LONGFROMMP(m.mp1), PP_FONTNAMESIZE);
    }
    EXPECT_STREQ(qv::Slots().Wn[tick].szFontFacename, "14.Courier");
  }
  testing::ReceivedMessages().clear();
  // Four further periods would be enough for another whole round over the three slots.
  Wait(4 * kFontPeriodMs);
  EXPECT_TRUE(testing::ReceivedOf(WM_PRESPARAMCHANGED).empty()) << "timer 2 stopped";
}

TEST_F(FontTest, CancellingLeavesEveryFontAsItWas) {
  ASSERT_EQ(Open("TNY"), 0);
  ASSERT_EQ(Open("TNY"), 1);
  const std::string before0 = FontOfSlot(0), before1 = FontOfSlot(1);
  // A value that starting the timer would overwrite with 0, so finding 3 again at the end shows
  // that no spreading began.
  qv::Shell().sTemp = 3;
  qv::Transwin().fTransActive = TRUE;
  fonts_->answers = {""};

  Command(0, IDM_SELECTFONT);
  Wait(3 * kFontPeriodMs);
  EXPECT_EQ(fonts_->requests.size(), 1u);
  EXPECT_STREQ(qv::Settings().SaveApp.szTrFontname, "10.Helv");
  EXPECT_EQ(qv::Shell().sTemp, 3) << "no timer started";
  EXPECT_EQ(FontOfSlot(0), before0);
  EXPECT_EQ(FontOfSlot(1), before1);
}

// ---- the command: the results window -------------------------------------------------

TEST_F(FontTest, WithTheResultsWindowActiveOnlyItsListAndEntryFieldChange) {
  ASSERT_EQ(Open("TNY"), 0);
  OpenResultsStandIn();
  std::strcpy(qv::Settings().SaveApp.szSRFontname, "10.Helv");
  const std::string translation_font = FontOfSlot(0);
  qv::Transwin().fTransActive = FALSE;
  fonts_->answers = {"12.Tms Rmn"};

  Command(0, IDB_FONT);
  // Long enough for a full spread, so a font wrongly sent to the translation windows would have
  // arrived before the checks.
  Wait(3 * kFontPeriodMs);
  EXPECT_EQ(pm::FontOf(list_), "12.Tms Rmn");
  EXPECT_EQ(pm::FontOf(phrase_), "12.Tms Rmn");
  EXPECT_STREQ(qv::Settings().SaveApp.szSRFontname, "12.Tms Rmn");
  EXPECT_NE(std::find(results_presparams.begin(), results_presparams.end(), PP_FONTNAMESIZE),
            results_presparams.end());
  EXPECT_EQ(pm::FontOf(qv::Slots().Sr.hwndListClient), pm::kDefaultFont)
      << "the client keeps its own";
  EXPECT_EQ(FontOfSlot(0), translation_font);
  EXPECT_STREQ(qv::Settings().SaveApp.szTrFontname, "10.Helv");

  // The results window's own call does the same.
  fonts_->answers = {"9.Courier"};
  // Given the client directly, without a command. The list has its new font when the call returns;
  // no clock has to be moved on.
  EXPECT_EQ(SelectResultsFont(qv::Slots().Sr.hwndListClient), 0);
  EXPECT_EQ(pm::FontOf(list_), "9.Courier");
  EXPECT_STREQ(qv::Settings().SaveApp.szSRFontname, "9.Courier");
}

TEST_F(FontTest, WithNoTranslationWindowActiveAndNoResultsWindowNothingHappens) {
  ASSERT_EQ(Open("TNY"), 0);
  qv::Transwin().fTransActive = FALSE;
  fonts_->answers = {"12.Tms Rmn"};
  Command(0, IDM_SELECTFONT);
  EXPECT_TRUE(fonts_->requests.empty());
  // A translation window's client is not the results window, so the call reports 1 and the chooser
  // is not even opened.
  EXPECT_EQ(SelectResultsFont(qv::Slots().Wn[0].hwndClient), 1);
  EXPECT_TRUE(fonts_->requests.empty());
  EXPECT_STREQ(qv::Settings().SaveApp.szTrFontname, "10.Helv");
  EXPECT_STREQ(qv::Settings().SaveApp.szSRFontname, "");
}

// ---- font and size changes of a translation window --------------------------------------

TEST_F(FontTest, AFontChangeOfOneWindowBecomesEveryWindowsFont) {
  ASSERT_EQ(Open("TNY"), 0);
  ASSERT_EQ(Open("TNY"), 1);
  SetFont(qv::Slots().Wn[0].hwndClient, "12.Courier");
  // The clock is not moved here: the change spreads through messages alone, without the timer.
  Settle();
  EXPECT_STREQ(qv::Settings().SaveApp.szTrFontname, "12.Courier");
  for (const TRANSWIN& wn : qv::Slots().Wn)
    EXPECT_STREQ(wn.szFontFacename, "12.Courier");  // the free slot too
  EXPECT_EQ(FontOfSlot(1), "12.Courier");
  EXPECT_EQ(FontsDrawn(Repaint(1)), std::set<std::string>{"12.Courier"});
}

TEST_F(FontTest, ResetFontRepaintsTheWindowAtOnce) {
  ASSERT_EQ(Open("TNY"), 0);
  Settle();
  // Earlier painting is settled and then discarded, so any text found below was drawn during the
  // send itself.
  backend_->ClearOps();
  EXPECT_EQ(WinSendMsg(qv::Slots().Wn[0].hwndClient, UM_RESETFONT, 0, 0), 0);
  EXPECT_FALSE(Texts(backend_->OpsOf(qv::Slots().Wn[0].hwndClient)).empty())
      << "painted before the queue ran";
}

TEST_F(FontTest, AResizeAppliesTheSharedFontAndRewrapsToTheNewWidth) {
  ASSERT_EQ(Open("TNY", RECTL{0, 0, 400, 300}), 0);
  std::strcpy(qv::Settings().SaveApp.szTrFontname, "14.Tms Rmn");  // chosen, not yet spread
  SWP frame{};
  WinQueryWindowPos(qv::Slots().Wn[0].hwndFrame, &frame);
  // SWP_SIZE alone: the position and the NULLHANDLE for the window order are ignored, and just the
  // width changes, from 400 to 200.
  WinSetWindowPos(qv::Slots().Wn[0].hwndFrame, NULLHANDLE, frame.x, frame.y, 200, frame.cy,
                  SWP_SIZE);
  Settle();
  EXPECT_EQ(FontOfSlot(0), "14.Tms Rmn");
  RECTL client{};
  WinQueryWindowRect(qv::Slots().Wn[0].hwndClient, &client);
  const std::vector<pm::DrawOp> ops = Repaint(0);
  ASSERT_FALSE(Texts(ops).empty());
  // Integer arithmetic: 84 / 10 gives 8 units a character, so ten characters drawn at x = 20 end
  // at 100.
  constexpr LONG kCharWidth = 14 * 6 / 10;  // the recording surface's at 14 points
  for (const pm::DrawOp& op : ops) {
    if (op.kind != pm::DrawOp::kText) continue;
    EXPECT_EQ(op.font, "14.Tms Rmn");
    EXPECT_LE(op.x + static_cast<LONG>(op.text.size()) * kCharWidth, client.xRight) << op.text;
  }
}

// ---- a face no installed font has -------------------------------------------------------

TEST_F(FontTest, AFaceThePlatformCannotFindIsShownAndReportedAsTheDefaultFamily) {
  // Released first so that the old backend is gone before the new one is constructed; the windows
  // opened below then get their fonts from the mapped faces.
  backend_.reset();
  backend_ = MappedFacesBackend();
  std::strcpy(qv::Settings().SaveApp.szTrFontname, "12.NoSuchFace");  // as the saved state had it
  ASSERT_EQ(Open("TNY"), 0);
  ASSERT_EQ(Open("TNY"), 1);

  CHAR font[50] = "";
  // The query reports what the window really shows: the size asked for is kept and the unknown
  // face becomes Helv.
  fnQueryFont(qv::Slots().Wn[0].hwndClient, font);
  EXPECT_STREQ(font, "12.Helv");
  EXPECT_STREQ(qv::Settings().SaveApp.szTrFontname, "12.Helv") << "what Exit would save";
  std::vector<pm::DrawOp> ops = Repaint(1);
  EXPECT_FALSE(Texts(ops).empty());
  EXPECT_EQ(FontsDrawn(ops), std::set<std::string>{"12.Helv"});

  // Chosen in the dialog: the same.
  qv::Transwin().fTransActive = TRUE;
  fonts_->answers = {"10.Nowhere"};
  Command(0, IDM_SELECTFONT);
  // Three ticks although two windows are open, because the spreading goes by slots, free ones
  // included.
  for (int tick = 0; tick < 3; ++tick) Wait(kFontPeriodMs);
  for (SHORT k = 0; k < 2; ++k) {
    fnQueryFont(qv::Slots().Wn[k].hwndClient, font);
    EXPECT_STREQ(font, "10.Helv") << k;
  }
  EXPECT_STREQ(qv::Settings().SaveApp.szTrFontname, "10.Helv");
  EXPECT_EQ(FontsDrawn(Repaint(0)), std::set<std::string>{"10.Helv"});

  // A face that is there is reported as it is.
  SetFont(qv::Slots().Wn[0].hwndClient, "11.Courier");
  Settle();
  // The font was set on slot 0 but is read from slot 1, so this also checks that it spread.
  fnQueryFont(qv::Slots().Wn[1].hwndClient, font);
  EXPECT_STREQ(font, "11.Courier");
}

}  // namespace
}  // namespace qv
