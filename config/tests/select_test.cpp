// The "Select a Translation" dialog over the .CNF files of the current
// directory, driven headless.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "config/config.h"
#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "resources/ids.h"
#include "shell/testing/reader_fixture.h"
#include "textstore/codec.h"
#include "textstore/testing/fixture.h"

namespace qv {
namespace {

using testing::ReaderTest;

// Dialog tests write .CNF files, queue an action, then run fnSelectTranslation and check its
// result together with what it leaves in qv::Config(). The action runs while the dialog is open,
// so list lines and button states are copied into locals there and compared after Run returns.
// Some later tests call fnBuildSelectArray or ReadTranslation directly, with no dialog, and
// IsPlainPrefix is tested without the fixture.
class SelectTest : public ReaderTest {
 protected:
  // A configuration file holding only a name and an abbreviation.
  void WriteCnf(const std::string& file, const std::string& abbreviation, const std::string& name) {
    // Value-initialised, so every field except the two set below is encoded as zero. Text too long
    // for its field is cut and stays terminated.
    TRANSLATION tr{};
    std::snprintf(tr.szAbbreviation, sizeof tr.szAbbreviation, "%s", abbreviation.c_str());
    std::snprintf(tr.szName, sizeof tr.szName, "%s", name.c_str());
    std::vector<std::uint8_t> bytes;
    EncodeTranslation(tr, &bytes);
    testing::WriteFile(file, bytes);
  }

  static HWND List(HWND dlg) { return WinWindowFromID(dlg, IDC_SELECT_LIST); }

  // Returns copies of the item texts in list order, so they outlive the dialog.
  static std::vector<std::string> Lines(HWND dlg) {
    std::vector<std::string> lines;
    for (const auto& item : pm::ControlStateOf(List(dlg)).items) lines.push_back(item.text);
    return lines;
  }

  // Runs the dialog with one action; returns its result.
  SHORT Run(std::function<void(HWND)> action) {
    // The action must be queued before the call below, which returns only when the dialog has
    // ended. With a null action nothing is queued and the result is DID_CANCEL.
    if (action) pm::QueueDialogAction(IDD_SELECTTRANS, std::move(action));
    return fnSelectTranslation(NULLHANDLE);
  }
};

TEST_F(SelectTest, LinesAreSortedByPrefixWhateverTheScanOrder) {
  // Written neither in ascending nor in descending order, so sorted lines cannot come from the
  // order of writing. MIDDLE is listed as MID because a prefix has at most three characters.
  WriteCnf("ZED.CNF", "ZED", "Zed Version");
  WriteCnf("ABC.CNF", "ABC", "Abc Version");
  WriteCnf("MID.CNF", "MIDDLE", "Middle Version");
  std::vector<std::string> lines;
  Run([&](HWND dlg) { lines = Lines(dlg); });
  EXPECT_EQ(lines,
            (std::vector<std::string>{"ABC Abc Version", "MID Middle Version", "ZED Zed Version"}));
  EXPECT_EQ(qv::Config().sNumSelect, 3);
}

TEST_F(SelectTest, OkTakesThePrefixOfTheSelectedLineUpToItsFirstSpace) {
  // The first three characters, "AB ", form the listed prefix; the separating space follows, which
  // gives the two spaces in "AB  Two Letters". The chosen prefix stops at the first space and is
  // "AB".
  WriteCnf("AB.CNF", "AB xyz", "Two Letters");
  WriteCnf("KJV.CNF", "KJV", "King James");
  std::vector<std::string> lines;
  const SHORT result = Run([&](HWND dlg) {
    lines = Lines(dlg);
    pm::InputListSelect(List(dlg), 0, true);
    pm::InputButton(WinWindowFromID(dlg, DID_OK));
  });
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], "AB  Two Letters");
  EXPECT_EQ(result, 0);
  // Compares five bytes, not a string, so that the bytes after "AB" are proved to be zero too.
  EXPECT_EQ(std::memcmp(qv::Config().szSelectedPrefix, "AB\0\0\0", 5), 0);
}

TEST_F(SelectTest, TheSecondLineSelectedGivesItsOwnPrefix) {
  WriteCnf("AB.CNF", "AB xyz", "Two Letters");
  WriteCnf("KJV.CNF", "KJV", "King James");
  Run([](HWND dlg) {
    pm::InputListSelect(List(dlg), 1, true);
    pm::InputButton(WinWindowFromID(dlg, DID_OK));
  });
  EXPECT_STREQ(qv::Config().szSelectedPrefix, "KJV");
}

TEST_F(SelectTest, LeavingWithoutOkChoosesNothing) {
  WriteCnf("KJV.CNF", "KJV", "King James");
  // A leftover value is planted so that the empty prefix afterwards shows the dialog cleared it.
  std::snprintf(qv::Config().szSelectedPrefix, sizeof qv::Config().szSelectedPrefix, "OLD");
  Run([](HWND dlg) {
    pm::InputListSelect(List(dlg), 0, true);
    pm::InputKey(KC_VIRTUALKEY, 0, VK_ESC);
  });
  EXPECT_STREQ(qv::Config().szSelectedPrefix, "") << "Esc";
  // Planted again, since the first run has already emptied it.
  std::snprintf(qv::Config().szSelectedPrefix, sizeof qv::Config().szSelectedPrefix, "OLD");
  EXPECT_EQ(Run(nullptr), static_cast<SHORT>(DID_CANCEL));
  EXPECT_STREQ(qv::Config().szSelectedPrefix, "") << "closed at once";
}

// The first line is selected when the dialog opens, so Enter opens it; the
// buttons follow the selection from the start.
TEST_F(SelectTest, TheDialogOpensWithTheFirstLineSelected) {
  WriteCnf("KJV.CNF", "KJV", "King James");
  // Written second but sorted first, so taking ABC shows that the selection goes by the sorted
  // list.
  WriteCnf("ABC.CNF", "ABC", "Abc Version");
  bool ok_enabled = false, edit_enabled = false;
  SHORT selected = -1;
  const SHORT result = Run([&](HWND dlg) {
    ok_enabled = WinIsControlEnabled(dlg, DID_OK);
    edit_enabled = WinIsControlEnabled(dlg, IDC_SELECT_EDIT);
    selected = SHORT1FROMMR(
        WinSendMsg(List(dlg), LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)), 0));
    pm::InputKey(KC_VIRTUALKEY, 0, VK_ENTER);
  });
  EXPECT_EQ(selected, 0);
  EXPECT_TRUE(ok_enabled);
  EXPECT_TRUE(edit_enabled);
  EXPECT_EQ(result, 0);
  EXPECT_STREQ(qv::Config().szSelectedPrefix, "ABC");
}

TEST_F(SelectTest, TheActiveWindowsTranslationIsSelectedFirst) {
  WriteTiny();
  WriteCnf("ABC.CNF", "ABC", "Abc Version");
  WriteCnf("ZED.CNF", "ZED", "Zed Version");
  ASSERT_NE(testing::OpenRecordingSlot(1, "TNY"), NULLHANDLE);
  qv::Slots().sActiveTransOffset = 1;
  SHORT selected = -1;
  Run([&](HWND dlg) {
    selected = SHORT1FROMMR(
        WinSendMsg(List(dlg), LM_QUERYSELECTION, MPFROMSHORT(static_cast<USHORT>(LIT_FIRST)), 0));
    pm::InputButton(WinWindowFromID(dlg, DID_OK));
  });
  EXPECT_EQ(selected, 1) << "ABC, TNY, ZED";
  EXPECT_STREQ(qv::Config().szSelectedPrefix, "TNY");
}

TEST_F(SelectTest, WithNothingListedOkIsDisabled) {
  // Both start true, so the checks below fail unless the action really saw disabled buttons.
  bool ok_enabled = true, edit_enabled = true;
  const SHORT result = Run([&](HWND dlg) {
    ok_enabled = WinIsControlEnabled(dlg, DID_OK);
    edit_enabled = WinIsControlEnabled(dlg, IDC_SELECT_EDIT);
    pm::InputKey(KC_VIRTUALKEY, 0, VK_ENTER);  // a disabled default button does nothing
  });
  EXPECT_FALSE(ok_enabled);
  EXPECT_FALSE(edit_enabled);
  EXPECT_EQ(result, static_cast<SHORT>(DID_CANCEL));
  EXPECT_STREQ(qv::Config().szSelectedPrefix, "");
}

TEST_F(SelectTest, TheButtonsFollowTheSelection) {
  WriteCnf("KJV.CNF", "KJV", "King James");
  bool edit_enabled = false;
  Run([&](HWND dlg) {
    pm::InputListSelect(List(dlg), 0, true);
    // Lets the dialog handle the selection before the button's state is read.
    pm::DispatchPending();
    edit_enabled = WinIsControlEnabled(dlg, IDC_SELECT_EDIT);
  });
  EXPECT_TRUE(edit_enabled);
  EXPECT_EQ(qv::Config().sSelected, 0);
}

// Edit... takes the selected line's prefix for the editor; Esc afterwards
// still means that nothing was chosen.
TEST_F(SelectTest, EditThenEscChoosesNothing) {
  WriteCnf("KJV.CNF", "KJV", "King James");
  bool still_open = false;
  std::string edited;
  const SHORT result = Run([&](HWND dlg) {
    pm::InputListSelect(List(dlg), 0, true);
    pm::DispatchPending();
    pm::InputButton(WinWindowFromID(dlg, IDC_SELECT_EDIT));
    pm::DispatchPending();
    still_open = !pm::IsDialogDismissed(dlg);
    // Copied at this point because the Esc that follows clears szSelectedPrefix.
    edited = qv::Config().szSelectedPrefix;
    pm::InputKey(KC_VIRTUALKEY, 0, VK_ESC);
  });
  EXPECT_TRUE(still_open);
  EXPECT_EQ(edited, "KJV");
  EXPECT_EQ(result, static_cast<SHORT>(DID_CANCEL));
  EXPECT_STREQ(qv::Config().szSelectedPrefix, "");
}

TEST_F(SelectTest, OnlyTheFirstFortyNineFilesAreListed) {
  // Writes T00 to T52, four files more than the list takes.
  for (int i = 0; i < 53; ++i) {
    char file[16], abbreviation[8];
    std::snprintf(file, sizeof file, "T%02d.CNF", i);
    std::snprintf(abbreviation, sizeof abbreviation, "T%02d", i);
    WriteCnf(file, abbreviation, std::string("Version ") + abbreviation);
  }
  size_t listed = 0;
  Run([&](HWND dlg) { listed = Lines(dlg).size(); });
  EXPECT_EQ(qv::Config().sNumSelect, 49);
  EXPECT_EQ(listed, 49u);
}

TEST_F(SelectTest, ALongNameIsListedWithItsFirstSeventyNineCharacters) {
  // All characters are alike, so the comparison turns on the length kept: 79 of 120.
  const std::string name(120, 'n');
  WriteCnf("LNG.CNF", "LNG", name);
  ASSERT_EQ(fnBuildSelectArray(), 0);
  EXPECT_EQ(std::string(qv::Config().Select[0].szName), name.substr(0, 79));
}

TEST_F(SelectTest, NoConfigurationFileLeavesTheLastScan) {
  // A scan that finds no file returns -1 and leaves the count and entries alone: 0 at first, but
  // still 1 with KJV after the file is removed. The return value, not sNumSelect, tells whether
  // the scan found anything.
  EXPECT_EQ(fnBuildSelectArray(), -1);
  EXPECT_EQ(qv::Config().sNumSelect, 0);
  WriteCnf("KJV.CNF", "KJV", "King James");
  ASSERT_EQ(fnBuildSelectArray(), 0);
  std::remove("KJV.CNF");
  EXPECT_EQ(fnBuildSelectArray(), -1);
  EXPECT_EQ(qv::Config().sNumSelect, 1);
  EXPECT_STREQ(qv::Config().Select[0].szPrefix, "KJV");
}

TEST_F(SelectTest, AFileThatCannotBeOpenedRepeatsThePreviousLine) {
  WriteCnf("ONE.CNF", "ONE", "First");
  WriteCnf("TWO.CNF", "TWO", "Second");
  ASSERT_EQ(fnBuildSelectArray(), 0);
  ASSERT_EQ(qv::Config().sNumSelect, 2);
  const std::string first = qv::Config().Select[0].szPrefix;
  // Refuses the file behind entry 1, whichever it is, so that there is an earlier entry to repeat.
  // If entry 0 is ONE, TWO.CNF is refused and both entries read ONE.
  const std::string refused = first == "ONE" ? "TWO.CNF" : "ONE.CNF";
  pm::InjectFileFault(refused, pm::FileOp::kOpen, ERROR_ACCESS_DENIED);
  ASSERT_EQ(fnBuildSelectArray(), 0);
  EXPECT_STREQ(qv::Config().Select[1].szPrefix, first.c_str());
  EXPECT_STREQ(qv::Config().Select[1].szName, qv::Config().Select[0].szName);
}

TEST_F(SelectTest, AShortFileFillsOnlyTheFrontOfTheRecord) {
  std::vector<std::uint8_t> bytes;
  TRANSLATION tr{};
  std::snprintf(tr.szName, sizeof tr.szName, "Short");
  tr.sNumBooks = 66;
  EncodeTranslation(tr, &bytes);
  // Cuts the record just before szAbbreviation: szName is still in the file, while sNumBooks is
  // not.
  bytes.resize(offsetof(TRANSLATION, szAbbreviation));
  testing::WriteFile("SHT.CNF", bytes);
  std::memset(&qv::Config().Translation, 0, sizeof qv::Config().Translation);
  // Differs from the 66 encoded above, so finding 5 after the read proves that fields beyond the
  // file's end keep their old values.
  qv::Config().Translation.sNumBooks = 5;
  ASSERT_EQ(ReadTranslation("SHT.CNF"), 0);
  EXPECT_STREQ(qv::Config().Translation.szName, "Short");
  EXPECT_EQ(qv::Config().Translation.sNumBooks, 5);
  EXPECT_EQ(ReadTranslation("NONE.CNF"), -1);
}

TEST(IsPlainPrefix, OnlyOneToThreeLettersOrDigitsNameAFile) {
  // The control character is a separate literal because "\x01A" would be read as one hex escape.
  // The last case has two bytes, so its length is allowed and it fails only because they are not
  // plain letters or digits.
  struct Case {
    const char* prefix;
    bool plain;
  } cases[] = {{"KJV", true},
               {"AB", true},
               {"W", true},
               {"1KJ", true},
               {"", false},
               {"ABCD", false},
               {"..", false},
               {"A/B", false},
               {"A B", false},
               {"A.", false},
               {"\x01"
                "A",
                false},
               {"\xC3\xA9", false}};
  for (const Case& c : cases) EXPECT_EQ(IsPlainPrefix(c.prefix), c.plain) << c.prefix;
}

}  // namespace
}  // namespace qv
