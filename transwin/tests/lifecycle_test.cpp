// Slots, creation, titles, sharing, closing and the refusals of a
// translation window that cannot start.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "resources/ids.h"
#include "shell/saveapp.h"
#include "shell/shell.h"
#include "textstore/codec.h"
#include "transwin/tests/transwin_fixture.h"
#include "transwin/transwin.h"

namespace qv::testing {
namespace {

// The text is read back from the frame's title bar control, so the tests see what is on screen and
// not a copy kept by the program. A title longer than 127 characters would come back cut.
std::string TitleOf(SHORT k) {
  char text[128] = "";
  WinQueryWindowText(WinWindowFromID(qv::Slots().Wn[k].hwndFrame, FID_TITLEBAR), sizeof text, text);
  return text;
}

bool Contains(const std::string& text, const std::string& part) {
  return text.find(part) != std::string::npos;
}

using LifecycleTest = TranswinTest;

// A window in slot k is titled with k + 1 and a colon in front, except in slot 0, which shows no
// number: slot 1 gives "2:TNY - ...". The number comes from the slot and not from the translation,
// so the two TNY windows can be told apart.
TEST_F(LifecycleTest, TitlesNumberEverySlotButTheFirst) {
  WriteTinyAs("TWO", "Second Test Bible");
  ASSERT_EQ(Open("TNY"), 0);
  ASSERT_EQ(Open("TNY"), 1);
  ASSERT_EQ(Open("TWO"), 2);
  EXPECT_EQ(TitleOf(0), "TNY - Tiny Test Bible");
  EXPECT_EQ(TitleOf(1), "2:TNY - Tiny Test Bible");
  EXPECT_EQ(TitleOf(2), "3:TWO - Second Test Bible");
  EXPECT_EQ(qv::Shell().sNumActiveWindows, 3);
  for (SHORT k = 0; k < kNumSlots; ++k) {
    EXPECT_TRUE(WinIsWindowVisible(qv::Slots().Wn[k].hwndFrame)) << k;
    // The slot index can be reached from a frame in two ways, its user word and its window ID less
    // ID_TRANSFRAME_BASE. Both have to agree with the position in Wn.
    EXPECT_EQ(WinQueryWindowULong(qv::Slots().Wn[k].hwndFrame, QWL_USER), static_cast<ULONG>(k));
    EXPECT_EQ(WinQueryWindowUShort(qv::Slots().Wn[k].hwndFrame, QWS_ID), ID_TRANSFRAME_BASE + k);
  }
}

TEST_F(LifecycleTest, AFourthWindowIsRefusedAndTheThreeStay) {
  for (int i = 0; i < 3; ++i) ASSERT_EQ(Open("TNY"), i);
  // Whatever the three openings recorded is dropped here, so the single box counted below can only
  // come from the fourth attempt.
  services_->Clear();
  fnCreateWn(main_);
  Settle();
  ASSERT_EQ(services_->boxes.size(), 1u);
  EXPECT_EQ(services_->boxes[0].text, "Maximum Translations exceeded.");
  EXPECT_EQ(services_->boxes[0].caption, "Warning");
  EXPECT_EQ(qv::Shell().sNumActiveWindows, 3);
  // A refused creation must not write into a slot that is in use; the three windows still stand at
  // the verse they opened with.
  for (SHORT k = 0; k < kNumSlots; ++k) EXPECT_EQ(qv::Slots().Wn[k].usCurrVerse, 1) << k;
}

TEST_F(LifecycleTest, AClosedFirstSlotIsReusedAtTheDefaultPlace) {
  ASSERT_EQ(Open("TNY"), 0);
  ASSERT_EQ(Open("TNY"), 1);
  ASSERT_EQ(Open("TNY"), 2);
  // Slots 1 and 2 stay open, so the next window can only take the gap at 0. It must come back with
  // the title and place of a first window, although it is the third one open.
  Close(0);
  EXPECT_FALSE(qv::Slots().Wn[0].fActive);
  ASSERT_EQ(Open("TNY"), 0);
  // In the main client of 640 x 480: 2 in from its left and top edges (the
  // bottom edge 480 - 2 - 230 above the client's bottom).
  SWP swp{};
  ASSERT_TRUE(WinQueryWindowPos(qv::Slots().Wn[0].hwndFrame, &swp));
  EXPECT_EQ(swp.x, 2);
  EXPECT_EQ(swp.y, 248);
  EXPECT_EQ(swp.cx, 312);
  EXPECT_EQ(swp.cy, 230);
  EXPECT_EQ(TitleOf(0), "TNY - Tiny Test Bible");
  // Slot 2: 42 in from the left and the top.
  ASSERT_TRUE(WinQueryWindowPos(qv::Slots().Wn[2].hwndFrame, &swp));
  EXPECT_EQ(swp.x, 42);
  // Presentation Manager measures y upwards from the client's bottom edge, so with the same height
  // of 230 this is 480 - 42 - 230 = 208.
  EXPECT_EQ(swp.y, 208);
}

TEST_F(LifecycleTest, TheSameTranslationTwiceSharesOneFileSet) {
  const size_t before = pm::OpenFileCount();
  ASSERT_EQ(Open("TNY"), 0);
  const size_t one = pm::OpenFileCount();
  // A translation keeps four files open: the text, the verse index, the concordance and the word
  // index.
  EXPECT_EQ(one, before + 4);
  ASSERT_EQ(Open("TNY"), 1);
  // The second window adds no open file. The handles and both indexes below are the very same
  // ones, which is why closing has to take account of the other window.
  EXPECT_EQ(pm::OpenFileCount(), one);
  EXPECT_EQ(qv::Slots().Wn[1].hfBible, qv::Slots().Wn[0].hfBible);
  EXPECT_EQ(qv::Slots().Wn[1].hfConcordance, qv::Slots().Wn[0].hfConcordance);
  EXPECT_EQ(qv::Slots().Wn[1].pConcIndex, qv::Slots().Wn[0].pConcIndex);
  EXPECT_EQ(qv::Slots().Wn[1].pBibleIndex, qv::Slots().Wn[0].pBibleIndex);
  EXPECT_EQ(qv::Slots().Wn[1].ulBibleBytes, qv::Slots().Wn[0].ulBibleBytes);
  // The chapter contents are the exception: each window has its own block, so this pointer must
  // differ while the shared ones match.
  EXPECT_NE(qv::Slots().Wn[1].aChapters[0].pusContents, qv::Slots().Wn[0].aChapters[0].pusContents);

  // Either may close first; the other goes on reading.
  Close(0);
  // Slot 0 was the window that opened the files, yet its closing leaves the count unchanged
  // because slot 1 still reads from them. The count returns to its starting value only when the
  // last user closes.
  EXPECT_EQ(pm::OpenFileCount(), one);
  Show(1, 8);
  EXPECT_STREQ(qv::Slots().Wn[1].dwDisplay[0].szText, "John 11:1 ");
  EXPECT_TRUE(BoxesCaptioned("Error").empty());
  Close(1);
  EXPECT_EQ(pm::OpenFileCount(), before);
}

// As many selections are cancelled as there are slots. If a cancelled one kept its slot, none
// would be left for the opening at the end.
TEST_F(LifecycleTest, ThreeCancelledSelectionsLeaveEverySlotFree) {
  for (int i = 0; i < 3; ++i) {
    fnCreateWn(main_);  // the selection dialog is cancelled: no action queued
    Settle();
  }
  EXPECT_EQ(pm::DialogsRun(),
            (std::vector<ULONG>{IDD_SELECTTRANS, IDD_SELECTTRANS, IDD_SELECTTRANS}));
  EXPECT_EQ(BoxesCaptioned("Info").size(), 3u);
  EXPECT_EQ(qv::Shell().sNumActiveWindows, 0);
  for (const TRANSWIN& wn : qv::Slots().Wn) EXPECT_FALSE(wn.fActive);
  ASSERT_EQ(Open("TNY"), 0);
}

TEST_F(LifecycleTest, ADeletedConfigurationFreesTheSlotAndFocusesTheLowestOpen) {
  ASSERT_EQ(Open("TNY"), 0);
  ASSERT_EQ(Open("TNY"), 1);
  WriteTinyAs("TWO", "Second Test Bible");
  // The set is written whole and then loses only its configuration, so the refusal can have no
  // other cause.
  std::filesystem::remove(dir_.File("TWO.CNF"));
  services_->Clear();
  EXPECT_EQ(Open("TWO"), -1);
  EXPECT_FALSE(qv::Slots().Wn[2].fActive);
  EXPECT_EQ(qv::Shell().sNumActiveWindows, 2);
  // Slot 1 was opened last and was the active one before the attempt. After the refusal the choice
  // falls on the lowest open slot, 0, and not on the one that was active before.
  EXPECT_EQ(qv::Slots().sActiveTransOffset, 0);
  const HWND focus = WinQueryFocus(HWND_DESKTOP);
  // Either the frame or its client may hold the focus; the test only asks that it is within the
  // window in slot 0.
  EXPECT_TRUE(focus == qv::Slots().Wn[0].hwndFrame || focus == qv::Slots().Wn[0].hwndClient);
  // The user is told which translation and why.
  ASSERT_EQ(services_->boxes.size(), 1u);
  EXPECT_EQ(services_->boxes[0].caption, "Error");
  EXPECT_TRUE(Contains(services_->boxes[0].text, "The translation TWO cannot be opened"))
      << services_->boxes[0].text;
  EXPECT_TRUE(Contains(services_->boxes[0].text, "TWO.CNF is missing"));
}

TEST_F(LifecycleTest, TheSystemMenuCannotCloseTheWindow) {
  ASSERT_EQ(Open("TNY"), 0);
  const HWND sysmenu = WinWindowFromID(qv::Slots().Wn[0].hwndFrame, FID_SYSMENU);
  const auto attr =
      WinSendMsg(sysmenu, MM_QUERYITEMATTR, MPFROM2SHORT(SC_CLOSE, TRUE), MIA_DISABLED);
  // The query returns just the bits named in its mask, so a nonzero answer means that the Close
  // item is disabled. The close input that follows checks that the window also stays when a close
  // arrives all the same.
  EXPECT_NE(attr & MIA_DISABLED, 0u);
  pm::InputClose(qv::Slots().Wn[0].hwndFrame);
  Settle();
  EXPECT_TRUE(WinIsWindow(0, qv::Slots().Wn[0].hwndFrame));
  EXPECT_TRUE(qv::Slots().Wn[0].fActive);
  EXPECT_FALSE(pm::QuitPosted());
}

TEST_F(LifecycleTest, FocusMakesTheSlotActive) {
  ASSERT_EQ(Open("TNY"), 0);
  ASSERT_EQ(Open("TNY"), 1);
  EXPECT_EQ(qv::Slots().sActiveTransOffset, 1);
  pm::InputActivate(qv::Slots().Wn[0].hwndFrame);
  Settle();
  EXPECT_EQ(qv::Slots().sActiveTransOffset, 0);
  EXPECT_EQ(qv::Slots().Wn[0].fFrameActive, 1);
  EXPECT_EQ(qv::Slots().Wn[1].fFrameActive, 0);
  // fTransActive belongs to the translation windows as a group. It holds while activation passes
  // from slot 1 to slot 0 and falls only when a window outside the group takes over, whereas
  // fFrameActive follows each single frame.
  EXPECT_TRUE(qv::Transwin().fTransActive);
  // The frame loses activation to a window that is no translation window.
  WinSendMsg(qv::Slots().Wn[0].hwndFrame, WM_ACTIVATE, MPFROMSHORT(FALSE), MPFROMHWND(main_));
  EXPECT_EQ(qv::Slots().Wn[0].fFrameActive, 0);
  EXPECT_FALSE(qv::Transwin().fTransActive);
}

// ---- mended: a file set that cannot be used closes only its window ----------

struct DamageCase {
  // This becomes the last part of the test's name, so googletest allows only letters, digits and
  // underscores in it, and no two cases may share one.
  const char* name;
  const char* file;
  size_t keep_bytes;  // the file is cut to this size; SIZE_MAX deletes it
  const char* named;  // what the message must name
};

class FileSetRefusalTest : public TranswinTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(FileSetRefusalTest, ClosesOnlyThatWindowWithAMessage) {
  const DamageCase& c = GetParam();
  WriteTinyAs("TWO", "Second Test Bible");
  // The sound window is opened first, so that it is already running when the other set is refused.
  ASSERT_EQ(Open("TNY"), 0);
  const std::string path = dir_.File(c.file);
  // SIZE_MAX stands for deletion because 0 is a real size here: EmptyWordIndex keeps the file but
  // leaves nothing in it.
  if (c.keep_bytes == SIZE_MAX) {
    std::filesystem::remove(path);
  } else {
    // keep_bytes has to be smaller than the file, since resize_file would otherwise lengthen it
    // with zeros.
    std::filesystem::resize_file(path, c.keep_bytes);
  }
  services_->Clear();
  EXPECT_EQ(Open("TWO"), -1);
  const auto errors = BoxesCaptioned("Error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(Contains(errors[0].text, c.named)) << errors[0].text;
  EXPECT_NE(errors[0].style & MB_WARNING, 0u);
  EXPECT_EQ(errors[0].parent, HWND_DESKTOP);
  EXPECT_FALSE(pm::QuitPosted());
  EXPECT_FALSE(qv::Slots().Wn[1].fActive);
  EXPECT_EQ(qv::Shell().sNumActiveWindows, 1);
  // The first window is untouched and goes on.
  Command(0, IDM_NEXTCHAPTER);
  // The next chapter starts at verse 4, so the window in slot 0 still finds its chapters and can
  // still move after the other one was refused.
  EXPECT_EQ(qv::Slots().Wn[0].usCurrVerse, 4);
  EXPECT_FALSE(pm::QuitPosted());
}

// The last two cases leave every file in place and fail on a comparison between two of them: the
// text uses word numbers that the cut index no longer reaches. At 16 bytes an entry, 160 bytes
// leave 10 entries, the number that the message must give.
INSTANTIATE_TEST_SUITE_P(
    Damage, FileSetRefusalTest,
    ::testing::Values(DamageCase{"MissingText", "TWO.DAT", SIZE_MAX, "TWO.DAT"},
                      DamageCase{"MissingConcordance", "TWOCONC.DAT", SIZE_MAX, "TWOCONC.DAT"},
                      DamageCase{"ShortVerseIndex", "TWO.INX", 8, "TWO.INX"},
                      DamageCase{"OddText", "TWO.DAT", 33, "TWO.DAT"},
                      DamageCase{"EmptyWordIndex", "TWOCONC.INX", 0,
                                 "TWOCONC.INX: 0 entries, but TWO.DAT uses word"},
                      DamageCase{"CutWordIndex", "TWOCONC.INX", 160,
                                 "TWOCONC.INX: 10 entries, but TWO.DAT uses word"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LifecycleTest, ARefusedRestoredWindowHandsItsPlaceToTheNextSavedOne) {
  WriteTinyAs("TWO", "Second Test Bible");
  std::filesystem::remove(dir_.File("TNY.INX"));
  // Two windows are saved, and the first can no longer be opened without its verse index. The
  // second must then arrive in slot 0 and bring its own verse 8, not the 5 saved at the place it
  // takes over.
  std::strcpy(qv::Settings().SaveApp.szTrPrefix[0], "TNY");
  qv::Settings().SaveApp.usTrCurrVerse[0] = 5;
  std::strcpy(qv::Settings().SaveApp.szTrPrefix[1], "TWO");
  qv::Settings().SaveApp.usTrCurrVerse[1] = 8;
  WinPostMsg(main_, UM_RESTOREWINDOWS, 0, 0);
  Settle();
  EXPECT_EQ(BoxesCaptioned("Error").size(), 1u);
  // A restored window takes its prefix from the saved settings, so no selection dialog may appear,
  // not even after the refusal.
  EXPECT_TRUE(pm::DialogsRun().empty());
  ASSERT_TRUE(qv::Slots().Wn[0].fActive);
  EXPECT_STREQ(qv::Slots().Tr[0].szAbbreviation, "TWO");
  EXPECT_EQ(qv::Slots().Wn[0].usCurrVerse, 8);
  EXPECT_EQ(qv::Shell().sNumActiveWindows, 1);
  EXPECT_FALSE(pm::QuitPosted());
}

// ---- mended: names from data stay in the current directory --------------------

TEST_F(LifecycleTest, APrefixReachingElsewhereIsRefusedAsMissing) {
  // A usable translation one directory up, reachable only by "../".
  WriteFile(dir_.File(".CNF"), ReadFile(dir_.File("TNY.CNF")));
  // With "sub" as the current directory, the prefix "../" plus ".CNF" would reach the copy written
  // above. The data files are copied into "sub" under the name TNY, so that the prefix itself is
  // the only thing left to refuse.
  std::filesystem::create_directory(dir_.File("sub"));
  for (const char* f : {"TNY.DAT", "TNY.INX", "TNYCONC.DAT", "TNYCONC.INX"}) {
    std::filesystem::copy_file(dir_.File(f), dir_.File(std::string("sub/") + f));
  }
  std::filesystem::current_path(dir_.File("sub"));
  EXPECT_EQ(Open("../"), -1);
  EXPECT_EQ(qv::Shell().sNumActiveWindows, 0);
  EXPECT_FALSE(qv::Slots().Wn[0].fActive);
  ASSERT_EQ(services_->boxes.size(), 1u);
  EXPECT_TRUE(Contains(services_->boxes[0].text, "prefix \"../\" is not one to three letters"))
      << services_->boxes[0].text;
  // The current directory belongs to the whole process, so it is put back before the fixture is
  // torn down.
  std::filesystem::current_path(dir_.path());
}

TEST_F(LifecycleTest, AnAbbreviationReachingElsewhereIsRefusedAsMissing) {
  auto bytes = ReadFile(dir_.File("TNY.CNF"));
  // All ten bytes are cleared before six are written, so zeros follow the new text and nothing of
  // the old abbreviation remains. The prefix TNY is sound in this test; it is the abbreviation
  // inside the file that must be refused.
  std::memset(bytes.data() + 80, 0, 10);
  std::memcpy(bytes.data() + 80, "../TNY", 6);
  WriteFile(dir_.File("TNY.CNF"), bytes);
  EXPECT_EQ(Open("TNY"), -1);
  const auto errors = BoxesCaptioned("Error");
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_TRUE(Contains(errors[0].text, "../TNY")) << errors[0].text;
  EXPECT_FALSE(pm::QuitPosted());
}

// ---- mended: a listed translation that cannot be opened says why -----------------

// The selection dialog lists every .CNF file; one that the window cannot open
// by its prefix is refused with the reason, and no slot is taken.
TEST_F(LifecycleTest, AListedTranslationThatCannotBeOpenedSaysWhy) {
  // The first abbreviation is three bytes long, so a check of the length alone would accept it;
  // its last two bytes are not plain letters or digits. The second is well formed, but the window
  // looks for ZZZ.CNF while the file is called BIBLE.CNF.
  const struct {
    const char* name;
    const char* file;          // the .CNF file the dialog lists
    const char* abbreviation;  // what it holds
    const char* told;
  } cases[] = {
      {"prefix not a plain name", "KE.CNF", "K\xC3\xA9",
       "The translation K\xC3\xA9 cannot be opened:\nits prefix \"K\xC3\xA9\" is not one to three "
       "letters or digits"},
      {"file not named by its prefix", "BIBLE.CNF", "ZZZ",
       "The translation ZZZ cannot be opened:\nZZZ.CNF is missing. A translation's "
       "configuration file must be named by the first three characters of its abbreviation."},
  };
  const auto tiny = ReadFile(dir_.File("TNY.CNF"));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto bytes = tiny;
    std::memset(bytes.data() + 80, 0, 10);
    std::memcpy(bytes.data() + 80, c.abbreviation, std::strlen(c.abbreviation));
    WriteFile(dir_.File(c.file), bytes);
    std::filesystem::remove(dir_.File("TNY.CNF"));  // the one line listed
    services_->Clear();
    // The action must be queued before the dialog runs, since a dialog without one counts as
    // cancelled. OK is enough, with no selection made, because only one translation is listed.
    pm::QueueDialogAction(IDD_SELECTTRANS,
                          [](HWND dlg) { pm::InputButton(WinWindowFromID(dlg, DID_OK)); });
    fnCreateWn(main_);
    Settle();
    EXPECT_EQ(qv::Shell().sNumActiveWindows, 0);
    EXPECT_FALSE(qv::Slots().Wn[0].fActive);
    const auto errors = BoxesCaptioned("Error");
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Contains(errors[0].text, c.told)) << errors[0].text;
    // The case's file goes and TNY.CNF returns, so that the next case again lists exactly one
    // translation.
    std::filesystem::remove(dir_.File(c.file));
    WriteFile(dir_.File("TNY.CNF"), tiny);
  }
}

// ---- mended: saved values that no run writes ------------------------------------

TEST_F(LifecycleTest, ASavedVerseTheTranslationLacksOpensAtItsFirstVerse) {
  struct Case {
    USHORT saved;
    USHORT shown;
  };
  // Verse 12 is the last that the tiny translation has and is kept. 13 is the first number past
  // the end, and 0xFFFF is the largest that the field can hold; both fall back to 1 without an
  // error box.
  for (const Case c : {Case{12, 12}, Case{13, 1}, Case{200, 1}, Case{0xFFFF, 1}}) {
    std::strcpy(qv::Settings().SaveApp.szTrPrefix[0], "TNY");
    qv::Settings().SaveApp.usTrCurrVerse[0] = c.saved;
    WinPostMsg(main_, UM_RESTOREWINDOWS, 0, 0);
    Settle();
    ASSERT_TRUE(qv::Slots().Wn[0].fActive) << c.saved;
    EXPECT_EQ(qv::Slots().Wn[0].usCurrVerse, c.shown) << c.saved;
    EXPECT_EQ(qv::Slots().Wn[0].dwDisplay[0].usVerseNumber, c.shown) << c.saved;
    // The saved verse is used up by the restore and set back to 0.
    EXPECT_EQ(USHORT{qv::Settings().SaveApp.usTrCurrVerse[0]}, 0) << c.saved;
    EXPECT_TRUE(BoxesCaptioned("Error").empty()) << c.saved;
    EXPECT_FALSE(pm::QuitPosted());
    // Closing frees slot 0, so that the next saved value is restored into the same slot.
    Close(0);
  }
}

TEST_F(LifecycleTest, ASavedRectangleOffTheMainClientIsPlacedInsideIt) {
  struct Place {
    LONG x, y, cx, cy;
  };
  struct Case {
    const char* name;
    RECTL saved;
    Place expect;
  };
  // The saved values are edges (left, bottom, right, top) and the expected ones a corner and a
  // size. A rectangle is moved before it is cut: {5000, 5000, 5300, 5200} keeps its 300 x 200 and
  // lands at 640 - 300 = 340 and 480 - 200 = 280. Only one larger than the client loses size, down
  // to 640 x 480.
  const Case cases[] = {
      {"inside", {10, 20, 310, 220}, {10, 20, 300, 200}},
      {"far right and up", {5000, 5000, 5300, 5200}, {340, 280, 300, 200}},
      {"far below", {10, -5000, 310, -4800}, {10, 0, 300, 200}},
      {"larger", {-100, -100, 3000, 3000}, {0, 0, 640, 480}},
  };
  for (const Case& c : cases) {
    ASSERT_EQ(Open("TNY", c.saved), 0) << c.name;
    SWP swp{};
    ASSERT_TRUE(WinQueryWindowPos(qv::Slots().Wn[0].hwndFrame, &swp));
    EXPECT_EQ(swp.x, c.expect.x) << c.name;
    EXPECT_EQ(swp.y, c.expect.y) << c.name;
    EXPECT_EQ(swp.cx, c.expect.cx) << c.name;
    EXPECT_EQ(swp.cy, c.expect.cy) << c.name;
    // As with the verse, opening uses up the saved rectangle; a right edge of 0 shows that it was
    // cleared.
    EXPECT_EQ(LONG{qv::Settings().SaveApp.rclTrWindows[0].xRight}, 0) << c.name;
    Close(0);
  }
}

}  // namespace
}  // namespace qv::testing
