// Export: the lines of exported verses, byte for byte, on the clipboard and
// in the output file; the output file across openings and failures; the
// folder's and the results' exports and the folder entry's translation.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "folder/export.h"
#include "folder/folder.h"
#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "resources/ids.h"
#include "resources/messages.h"
#include "shell/saveapp.h"
#include "shell/shell.h"
#include "shell/testing/reader_fixture.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "transwin/transwin.h"

namespace qv::testing {
namespace {

constexpr PCSZ kMainStandIn = "QV_TEST_EXPORT_MAIN";
constexpr const char* kOutput = "OUT.TXT";

// Indexed from 0 to 12. GenSource uses its chapter and verse as they come, so neither may pass 12;
// LongSource takes its verse modulo 13 to stay inside.
const char* const kNumberWords[] = {"zero",  "one",   "two",  "three", "four",   "five",  "six",
                                    "seven", "eight", "nine", "ten",   "eleven", "twelve"};

// "ONE": Genesis ("Gen") of 12 chapters of 10 short verses (verses 1..120),
// then Exodus ("Exod") chapter 1: 30 verses of over 500 characters (121..150)
// and one with special codes (151).
constexpr int kGenChapters = 12, kGenVerses = 10;
// These follow from the counts above: 12 chapters of 10 verses fill 1 to 120, so Exodus starts at
// 121. Changing kGenChapters or kGenVerses means changing these too.
constexpr USHORT kFirstLong = 121, kLastLong = 150, kSpecial = 151;
// The expected form is typed out rather than run through WrappedVerseText, so this verse checks
// the shown text independently of the helper. It ends with a space, which comes before the line
// end in the export.
constexpr const char* kSpecialSource = "And he said, {0x20}I am the {0x40}LORD";
constexpr const char* kSpecialShown = "And he said, [I am the LORD] ";

std::string GenSource(int chapter, int verse) {
  return std::string("Gen chapter ") + kNumberWords[chapter] + " verse " + kNumberWords[verse] +
         " of the book.";
}
// The repeated phrase has 38 characters, so forty of them make 1520 before the opening and closing
// words. Texts recur every 13 verses (1, 14 and 27 are alike); in those lines only the reference
// tells the verses apart.
std::string LongSource(int verse) {
  std::string out = "Then " + std::string(kNumberWords[verse % 13]) + " said";
  for (int i = 0; i < 40; ++i) out += " and the people went up unto the house";
  return out + " again.";
}

// A verse's absolute number is its place in the list, counted from 1, so the order of these
// additions fixes the numbers the tests use: chapter 11 verse 1 is the 101st addition and
// therefore verse 101.
ImageInput OneTranslation() {
  std::vector<FixtureVerse> verses;
  for (int c = 1; c <= kGenChapters; ++c) {
    for (int v = 1; v <= kGenVerses; ++v)
      verses.push_back({1, static_cast<UCHAR>(c), GenSource(c, v)});
  }
  for (int v = 1; v <= kLastLong - kFirstLong + 1; ++v) verses.push_back({2, 1, LongSource(v)});
  verses.push_back({2, 1, kSpecialSource});
  return MakeInput("First Test Bible", "ONE", {{"Genesis", "Gen", 'O'}, {"Exodus", "Exod", 'O'}},
                   verses);
}

// "TWO": Genesis ("Ge") chapter 1 of 3 verses and chapter 2 of 2: Gen 2:1 is
// verse 4 here and verse 11 in ONE.
constexpr USHORT kTwoGen2_1 = 4, kOneGen2_1 = 11;
// Both the book's short name and the verse texts differ from ONE's, so an exported line shows
// which translation it was read from.
ImageInput TwoTranslation() {
  return MakeInput("Second Test Bible", "TWO", {{"Genesis", "Ge", 'O'}},
                   {{1, 1, "Alpha first."},
                    {1, 1, "Alpha second."},
                    {1, 1, "Alpha third."},
                    {1, 2, "Beta first."},
                    {1, 2, "Beta second."}});
}

// Expected lines get their text from WrappedVerseText, so tests using them check the choice of
// verses, their order, the references and the line ends, while the literal texts elsewhere pin the
// format itself.
std::string Line(const std::string& reference, const std::string& source) {
  return reference + " " + WrappedVerseText(source) + "\r\n";
}
// The chapter is padded to two columns and the verse is not: chapter 1 verse 1 gives "Gen  1:1",
// chapter 10 verse 10 gives "Gen 10:10".
std::string GenLine(int chapter, int verse) {
  char reference[16];
  std::snprintf(reference, sizeof reference, "Gen %2d:%d", chapter, verse);
  return Line(reference, GenSource(chapter, verse));
}
// Verses first..last of ONE's Genesis (absolute numbers), one line each.
std::string GenLines(USHORT first, USHORT last) {
  std::string out;
  // Subtracting 1 before dividing keeps a chapter's tenth verse in that chapter: 100 gives 99 / 10
  // + 1 = 10 and 99 % 10 + 1 = 10, while 101 gives 11 and 1. The range must end by 120; 121 would
  // ask for chapter 13, past the end of kNumberWords.
  for (int v = first; v <= last; ++v)
    out += GenLine((v - 1) / kGenVerses + 1, (v - 1) % kGenVerses + 1);
  return out;
}
// Covers kFirstLong to kLastLong only: 121 becomes "Exod  1:1" and 150 becomes "Exod  1:30". The
// two spaces are the padding of a one-digit chapter.
std::string LongLines(USHORT first, USHORT last) {
  std::string out;
  for (int v = first; v <= last; ++v) {
    const int in_chapter = v - kFirstLong + 1;
    out += Line("Exod  1:" + std::to_string(in_chapter), LongSource(in_chapter));
  }
  return out;
}

std::string FileText(const std::string& path) {
  const auto bytes = ReadFile(path);
  return std::string(bytes.begin(), bytes.end());
}

// Plays the main window's part in opening a reader window: UM_CREATEWINDOW leads to fnCreateWn,
// and other messages get the default handling.
MRESULT MainStandInProc(HWND hwnd, ULONG msg, MPARAM mp1, MPARAM mp2) {
  if (msg == UM_CREATEWINDOW) {
    fnCreateWn(hwnd);
    return 0;
  }
  return WinDefWindowProc(hwnd, msg, mp1, mp2);
}

// Each test starts with ONE open in slot 0 and a folder block allocated. Helpers that contain an
// ASSERT return early on failure without ending the test that called them, whereas a failed ASSERT
// in SetUp keeps the test body from running.
class ExportTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    // Both translations go to disk before any window opens, because Open names a translation by
    // its prefix only.
    WriteTranslation(OneTranslation(), dir_.path());
    WriteTranslation(TwoTranslation(), dir_.path());
    WinRegisterClass(0, kMainStandIn, MainStandInProc, 0, 4);
    main_ = WinCreateWindow(HWND_DESKTOP, kMainStandIn, "", WS_VISIBLE, 0, 0, 640, 480, NULLHANDLE,
                            HWND_TOP, 1, nullptr, nullptr);
    ASSERT_NE(main_, NULLHANDLE);
    // One window serves as both client and frame, so a message sent to either handle reaches
    // MainStandInProc.
    qv::Shell().hwndMainClient = qv::Shell().hwndMainFrame = main_;
    std::strcpy(qv::Settings().SaveApp.szTrFontname, "10.Helv");
    // AddEntry writes straight into this block, so it has to exist before a test plants an entry.
    ASSERT_EQ(
        DosAllocMem(&qv::Shell().pFolder, kFolderBlockBytes, PAG_COMMIT | PAG_READ | PAG_WRITE),
        NO_ERROR);
    one_ = Open("ONE");
    ASSERT_EQ(one_, 0);
  }
  void TearDown() override {
    // Faults are cleared first, so one left over from a test that stopped early cannot strike the
    // closing of the output file or the next test.
    pm::ClearFaults();
    // The list comes from SetResults. The pointer and the count are reset together, so the next
    // test sees neither a freed block nor a count without a list.
    if (qv::Slots().Sr.paSearchList != nullptr) DosFreeMem(qv::Slots().Sr.paSearchList);
    qv::Slots().Sr.paSearchList = nullptr;
    qv::Slots().Sr.usVersesInSearchList = 0;
    ReaderTest::TearDown();  // closes the output file and frees the folder block
  }

  // Opens a window on the prefix in the lowest free slot as a restored
  // window does; the slot or -1.
  SHORT Open(const std::string& prefix) {
    SHORT k = 0;
    while (k < kNumSlots && qv::Slots().Wn[k].fActive) ++k;
    if (k == kNumSlots) return -1;
    // fnCreateWn is given just the main window, so the prefix must be in the settings before the
    // call. Clearing the field and copying at most its size less one keeps it terminated.
    std::memset(qv::Settings().SaveApp.szTrPrefix[k], 0,
                sizeof qv::Settings().SaveApp.szTrPrefix[k]);
    std::strncpy(qv::Settings().SaveApp.szTrPrefix[k], prefix.c_str(),
                 sizeof qv::Settings().SaveApp.szTrPrefix[k] - 1);
    fnCreateWn(main_);
    Settle();
    // A window that failed to open leaves its slot inactive, which callers see as -1.
    return qv::Slots().Wn[k].fActive ? k : -1;
  }
  // Handling one message can post others, so this repeats until a round finds nothing to dispatch
  // and nothing to paint. Painting is tried only once the queue is empty, because of the
  // short-circuit. The limit of 100 rounds turns an endless exchange of messages into a test
  // failure instead of a hang.
  void Settle() {
    for (int round = 0; round < 100; ++round) {
      if (pm::DispatchPending() == 0 && pm::PaintPending() == 0) return;
    }
    ADD_FAILURE() << "the windows did not settle";
  }
  // Goes the way of a menu choice, so the window itself picks the marked range or the folder to
  // export. The message is posted, not sent; without Settle the caller would look at the clipboard
  // or file before the command had run.
  void Command(SHORT k, USHORT id) {
    WinPostMsg(qv::Slots().Wn[k].hwndClient, WM_COMMAND, MPFROMSHORT(id),
               MPFROM2SHORT(CMDSRC_MENU, FALSE));
    Settle();
  }
  HWND Client(SHORT k) const { return qv::Slots().Wn[k].hwndClient; }

  // Opens the output file as File, Open Output File does with a chosen name.
  SHORT OpenOutput(const std::string& name = kOutput) {
    // A handle still open is closed before it is overwritten, since nothing else would hold it
    // afterwards. The name must be in place before OpenExportFile, which receives only the window.
    if (qv::Folder().hfExport != 0) DosClose(qv::Folder().hfExport);
    qv::Folder().hfExport = 0;
    std::memset(qv::Folder().szExportFilename, 0, sizeof qv::Folder().szExportFilename);
    std::snprintf(qv::Folder().szExportFilename, sizeof qv::Folder().szExportFilename, "%s",
                  dir_.File(name).c_str());
    return OpenExportFile(main_);
  }
  // As File, Close Output File does.
  void CloseOutput() {
    // The handle is zeroed as well as closed: zero is what marks no output file, and a stale value
    // would be closed a second time by the next OpenOutput.
    if (qv::Folder().hfExport != 0) DosClose(qv::Folder().hfExport);
    qv::Folder().hfExport = 0;
    std::memset(qv::Folder().szExportFilename, 0, sizeof qv::Folder().szExportFilename);
  }
  // Call this at most once in a test, as TearDown frees only the block set last. The ten spare
  // entries keep the allocation above zero bytes even for an empty list.
  void SetResults(const std::vector<USHORT>& verses) {
    PVOID block = nullptr;
    ASSERT_EQ(DosAllocMem(&block, static_cast<ULONG>((verses.size() + 10) * sizeof(USHORT)),
                          PAG_COMMIT | PAG_READ | PAG_WRITE),
              NO_ERROR);
    qv::Slots().Sr.paSearchList = static_cast<USHORT*>(block);
    std::copy(verses.begin(), verses.end(), qv::Slots().Sr.paSearchList);
    qv::Slots().Sr.usVersesInSearchList = static_cast<USHORT>(verses.size());
  }
  // Plants an entry without any check, which lets tests set up ranges that run backwards and
  // translations that are not installed. The count serves as the index of the next free record, so
  // the caller must keep it below kMaxFolderItems.
  void AddEntry(const std::string& abbreviation, USHORT first, USHORT last) {
    FOLDER& entry = static_cast<FOLDER*>(qv::Shell().pFolder)[qv::Folder().sNumFolderItems++];
    std::memset(&entry, 0, sizeof entry);
    std::snprintf(entry.szTransAbbrev, sizeof entry.szTransAbbrev, "%s", abbreviation.c_str());
    entry.usFirstVerse = first;
    entry.usLastVerse = last;
  }
  // Returns copies, filtered by caption, so a later Clear of the recorded boxes does not touch
  // them and boxes with another caption do not disturb the counts.
  std::vector<pm::RecordedBox> ErrorBoxes() const {
    std::vector<pm::RecordedBox> out;
    for (const auto& box : services_->boxes) {
      if (box.caption == "Error") out.push_back(box);
    }
    return out;
  }

  HWND main_ = NULLHANDLE;
  SHORT one_ = -1;
};

// ---- the lines ------------------------------------------------------------------

TEST_F(ExportTest, CopiedVersesAreOneLinePerVerseInTheReferenceFormat) {
  // The first two texts are written out in full, which checks the padding and the trailing space
  // without relying on GenLine. Verses 100 and 101 also cross from chapter 10 into 11.
  const struct {
    const char* name;
    USHORT first, last;
    std::string text;
  } cases[] = {
      {"first three verses", 1, 3,
       "Gen  1:1 Gen chapter one verse one of the book. \r\n"
       "Gen  1:2 Gen chapter one verse two of the book. \r\n"
       "Gen  1:3 Gen chapter one verse three of the book. \r\n"},
      {"chapter ten and on", 100, 101,
       "Gen 10:10 Gen chapter ten verse ten of the book. \r\n"
       "Gen 11:1 Gen chapter eleven verse one of the book. \r\n"},
      {"one verse", 120, 120, GenLine(12, 10)},
      {"marked backwards", 5, 4, GenLines(4, 5)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    qv::Slots().Wn[one_].usFirstMarkedVerse = c.first;
    qv::Slots().Wn[one_].usLastMarkedVerse = c.last;
    // Old text is put on the clipboard before each case, so equality afterwards proves that the
    // copy replaced it and did not add to it or leave it there.
    std::string stale = "stale";
    WinOpenClipbrd(0);
    WinEmptyClipbrd(0);
    WinSetClipbrdData(0, reinterpret_cast<std::uintptr_t>(stale.data()), CF_TEXT, CFI_POINTER);
    WinCloseClipbrd(0);
    Command(one_, IDM_COPYVERSES);  // the window hands its marked range on
    EXPECT_EQ(pm::ClipboardText(), c.text);
  }
}

// The label of verse 3 clicked, then the label of verse 1 right-clicked:
// every consumer of the marked range takes verses 1 to 3.
TEST_F(ExportTest, ARangeMarkedBackwardsIsTheVersesBetweenTheMarks) {
  ASSERT_EQ(OpenOutput(), 0);
  qv::Slots().Wn[one_].usFirstMarkedVerse = 3;
  qv::Slots().Wn[one_].usLastMarkedVerse = 1;
  Command(one_, IDM_COPYVERSES);
  EXPECT_EQ(pm::ClipboardText(), GenLines(1, 3));
  Command(one_, IDM_WRITEVERSES);
  EXPECT_EQ(FileText(dir_.File(kOutput)), GenLines(1, 3));
  // Adding to the folder stores the range in ascending order: marks 3 and 1 become first 1 and
  // last 3.
  Command(one_, IDM_ADDTOFOLDER);
  ASSERT_EQ(qv::Folder().sNumFolderItems, 1);
  const FOLDER& added = static_cast<const FOLDER*>(qv::Shell().pFolder)[0];
  // The braces make a copy of the field, so EXPECT_EQ takes no reference to a member inside the
  // record.
  EXPECT_EQ(USHORT{added.usFirstVerse}, 1);
  EXPECT_EQ(USHORT{added.usLastVerse}, 3);
  // A backwards entry an earlier run saved in a folder file names the
  // same verses.
  AddEntry("ONE", 12, 11);
  EXPECT_EQ(CopyFolderToClipboard(Client(one_), one_), 0);
  EXPECT_EQ(pm::ClipboardText(), GenLines(1, 3) + GenLines(11, 12));
  // The file is closed and removed because opening an existing one appends; the lines written
  // above would otherwise come before the folder's.
  CloseOutput();
  std::remove(dir_.File(kOutput).c_str());
  ASSERT_EQ(OpenOutput(), 0);
  EXPECT_EQ(WriteFolderToFile(Client(one_), one_), 0);
  EXPECT_EQ(FileText(dir_.File(kOutput)), GenLines(1, 3) + GenLines(11, 12));
}

// Needs no window, so it is a plain test. The values up to 65534 demand an unsigned comparison:
// read as a signed 16-bit number 65534 is -2, and the pair 0 and 65534 would come out swapped.
TEST(VersesBetween, EitherOrderNamesTheSameVerses) {
  const struct {
    USHORT a, b, first, last;
  } cases[] = {
      {1, 3, 1, 3}, {3, 1, 1, 3}, {7, 7, 7, 7}, {0, 65534, 0, 65534}, {65534, 2, 2, 65534}};
  for (const auto& c : cases) {
    const MarkedSpan span = VersesBetween(c.a, c.b);
    EXPECT_EQ(span.first, c.first) << c.a << " " << c.b;
    EXPECT_EQ(span.last, c.last) << c.a << " " << c.b;
  }
}

// A copy that finds nothing to copy leaves the clipboard as the user had it.
TEST_F(ExportTest, NothingToCopyLeavesTheClipboardAlone) {
  std::string kept = "the user's own text";
  WinOpenClipbrd(0);
  WinEmptyClipbrd(0);
  WinSetClipbrdData(0, reinterpret_cast<std::uintptr_t>(kept.data()), CF_TEXT, CFI_POINTER);
  WinCloseClipbrd(0);
  const struct {
    const char* name;
    std::function<SHORT()> copy;
  } cases[] = {
      {"empty folder", [&] { return CopyFolderToClipboard(Client(one_), one_); }},
      {"no results", [&] { return CopyResultsToClipboard(main_, one_); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Nothing to copy counts as success, hence 0. The clipboard may be emptied only once there is
    // text to put on it, or the kept text would be lost here.
    EXPECT_EQ(c.copy(), 0);
    EXPECT_EQ(pm::ClipboardText(), kept);
  }
}

// The results tell outcomes apart: 1 means no text was made, as here with either end of the range
// unmarked, while a failed write gives -1. The output file is open, so its being empty shows that
// nothing was written.
TEST_F(ExportTest, NoMarkedVerseExportsNothing) {
  ASSERT_EQ(OpenOutput(), 0);
  EXPECT_EQ(CopyVersesToClipboard(Client(one_), one_, qv::exporting::kNoVerse, 3), 1);
  EXPECT_EQ(WriteVersesToFile(Client(one_), one_, 1, qv::exporting::kNoVerse), 1);
  EXPECT_EQ(pm::ClipboardText(), "");
  EXPECT_EQ(FileText(dir_.File(kOutput)), "");
}

TEST_F(ExportTest, LongVersesAndLongRangesAreExportedWhole) {
  const std::string expected = LongLines(kFirstLong, kLastLong);
  // These two checks guard the fixture rather than the export: if LongSource were shortened, the
  // comparison below would still pass but no longer try long text. Thirty verses of over 1520
  // source characters come to more than 45,000.
  ASSERT_GT(expected.size(), 12000u) << "the range must pass the old 12000-character buffer";
  ASSERT_GT(WrappedVerseText(LongSource(1)).size(), 512u) << "each verse must pass 500 characters";
  EXPECT_EQ(CopyVersesToClipboard(Client(one_), one_, kFirstLong, kLastLong), 0);
  EXPECT_EQ(pm::ClipboardText(), expected);
  ASSERT_EQ(OpenOutput(), 0);
  EXPECT_EQ(WriteVersesToFile(Client(one_), one_, kFirstLong, kLastLong), 0);
  EXPECT_EQ(FileText(dir_.File(kOutput)), expected);
}

TEST_F(ExportTest, WordAfterASpecialCodeKeepsItsCapitalsAsTheWindowShowsThem) {
  // Verse 151 is the 31st of Exodus 1 (151 - 121 + 1).
  EXPECT_EQ(CopyVersesToClipboard(Client(one_), one_, kSpecial, kSpecial), 0);
  EXPECT_EQ(pm::ClipboardText(), std::string("Exod  1:31 ") + kSpecialShown + "\r\n");
}

TEST_F(ExportTest, ExportLeavesTheWindowsChapterWhereItWas) {
  const USHORT chapter = qv::Slots().Wn[one_].usCurrVerseChapter;
  // Verses 95 to 115 run from 10:5 to 12:5, so the copy has to read several chapters while the
  // window's own chapter number must come out unchanged.
  EXPECT_EQ(CopyVersesToClipboard(Client(one_), one_, 95, 115), 0);
  EXPECT_EQ(qv::Slots().Wn[one_].usCurrVerseChapter, chapter);
}

// ---- the output file --------------------------------------------------------------

TEST_F(ExportTest, OneHundredVersesAreWrittenOnceEachInThreeWrites) {
  ASSERT_EQ(OpenOutput(), 0);
  // A fourth write would fail.
  pm::InjectFileFault(kOutput, pm::FileOp::kWrite, ERROR_DISK_FULL, 3);
  EXPECT_EQ(WriteVersesToFile(Client(one_), one_, 1, 100), 0);
  EXPECT_EQ(FileText(dir_.File(kOutput)), GenLines(1, 100));
  // The third write is the last: 41 + 40 verses are out before it.
  pm::ClearFaults();
  CloseOutput();
  std::remove(dir_.File(kOutput).c_str());
  ASSERT_EQ(OpenOutput(), 0);
  // Two writes pass and the third fails. The file then holds verses 1 to 81 (41 and 40), and none
  // of the last 19, 82 to 100, are in it.
  pm::InjectFileFault(kOutput, pm::FileOp::kWrite, ERROR_DISK_FULL, 2);
  EXPECT_EQ(WriteVersesToFile(Client(one_), one_, 1, 100), -1);
  EXPECT_EQ(FileText(dir_.File(kOutput)), GenLines(1, 81));
}

TEST_F(ExportTest, WritesWithoutAnOutputFileDoNothing) {
  // The folder and the results are filled so that the zero returned below comes from the missing
  // output file and not from having nothing to write.
  AddEntry("ONE", 1, 2);
  SetResults({3});
  EXPECT_EQ(WriteVersesToFile(Client(one_), one_, 1, 3), 0);
  EXPECT_EQ(WriteFolderToFile(Client(one_), one_), 0);
  EXPECT_EQ(WriteResultsToFile(Client(one_), one_), 0);
  EXPECT_FALSE(std::ifstream(dir_.File(kOutput)).good());
  EXPECT_TRUE(services_->boxes.empty());
}

TEST_F(ExportTest, AnExistingOutputFileIsAppendedToAcrossOpenings) {
  WriteFile(dir_.File(kOutput), {'e', 'a', 'r', 'l', 'i', 'e', 'r', ' ', 'n', 'o',  't',
                                 'e', 's', ' ', 'l', 'o', 'n', 'g', 'e', 'r', '\r', '\n'});
  // Each opening has to continue at the file's end: verse 2 is written through a new handle, verse
  // 3 through the same one, and all follow the earlier text.
  ASSERT_EQ(OpenOutput(), 0);
  EXPECT_EQ(WriteVersesToFile(Client(one_), one_, 1, 1), 0);
  CloseOutput();
  ASSERT_EQ(OpenOutput(), 0);
  EXPECT_EQ(WriteVersesToFile(Client(one_), one_, 2, 2), 0);
  EXPECT_EQ(WriteVersesToFile(Client(one_), one_, 3, 3), 0);
  EXPECT_EQ(FileText(dir_.File(kOutput)), "earlier notes longer\r\n" + GenLines(1, 3));
}

TEST_F(ExportTest, AFailedOpeningLeavesNoOutputFileSet) {
  // ERROR_ACCESS_DENIED is code 5, the number expected in the log line below.
  pm::InjectFileFault(kOutput, pm::FileOp::kOpen, ERROR_ACCESS_DENIED);
  EXPECT_EQ(OpenOutput(), -1);
  EXPECT_EQ(qv::Folder().hfExport, 0u);
  EXPECT_STREQ(qv::Folder().szExportFilename, "");
  ASSERT_EQ(services_->beeps.size(), 1u);
  EXPECT_EQ(services_->beeps[0].frequency, 400u);
  EXPECT_EQ(services_->beeps[0].duration_ms, 40u);
  // The name is forgotten, so the box is where the user learns which file.
  ASSERT_EQ(ErrorBoxes().size(), 1u);
  EXPECT_EQ(ErrorBoxes()[0].text,
            "The output file " + dir_.File(kOutput) +
                " could not be opened: access is denied (the file or its directory is "
                "read-only). No output file is open.");
  ASSERT_FALSE(LogMessages().empty());
  EXPECT_EQ(LogMessages().back(), "Error #5 opening " + dir_.File(kOutput));
  // The window's Write Verse(s) to File follows: no file to write to.
  SendResetMsg(main_);
  Settle();
  const HWND menu = WinWindowFromID(qv::Slots().Wn[one_].hwndFrame, FID_MENU);
  // The TRUE makes the query search the submenus too, where the command sits.
  EXPECT_NE(WinSendMsg(menu, MM_QUERYITEMATTR, MPFROM2SHORT(IDM_WRITEVERSES, TRUE), MIA_DISABLED),
            0u);
}

// What stands at the chosen name is named with the box; a pipe is refused
// at once (an open for writing would wait for a reader for ever).
TEST_F(ExportTest, AnOutputFileThatIsNoFileIsRefusedWithTheReason) {
  std::filesystem::create_directory(dir_.File("DIR.TXT"));
  // Nobody reads from this pipe, so an ordinary open for writing would block.
  ASSERT_EQ(::mkfifo(dir_.File("PIPE.TXT").c_str(), 0644), 0);
  for (const auto& [name, reason] :
       {std::pair<const char*, const char*>{"DIR.TXT", "it is a directory"},
        {"PIPE.TXT", "it is not a regular file"}}) {
    SCOPED_TRACE(name);
    // Copied into a plain string because a lambda cannot capture a structured binding before
    // C++20.
    const std::string chosen = name;
    // The first attempt runs under a time limit, and ASSERT stops the test if it waits, since the
    // second attempt would then hang. The second follows a Clear so that exactly one box is
    // counted.
    ASSERT_TRUE(FinishesWithin(10, [&] { return OpenOutput(chosen) == -1; }))
        << "opening the output file waited";
    services_->Clear();
    EXPECT_EQ(OpenOutput(chosen), -1);
    EXPECT_STREQ(qv::Folder().szExportFilename, "");
    ASSERT_EQ(ErrorBoxes().size(), 1u);
    EXPECT_EQ(ErrorBoxes()[0].text, "The output file " + dir_.File(name) +
                                        " could not be opened: " + reason +
                                        ". No output file is open.");
  }
}

TEST_F(ExportTest, AFullDiskDuringAWriteTellsTheUserAndKeepsWhatWasWritten) {
  ASSERT_EQ(OpenOutput(), 0);
  // Verses 1 and 2 are the contents to be kept. The folder uses 3 and 4, the results 5 and 6 and
  // the direct write 7 to 9, so a line that slipped through would show which export it came from.
  ASSERT_EQ(WriteVersesToFile(Client(one_), one_, 1, 2), 0);
  AddEntry("ONE", 3, 3);
  AddEntry("ONE", 4, 4);
  SetResults({5, 6});
  const struct {
    const char* name;
    std::function<SHORT()> write;
  } cases[] = {
      {"verses", [&] { return WriteVersesToFile(Client(one_), one_, 7, 9); }},
      {"folder", [&] { return WriteFolderToFile(Client(one_), one_); }},
      {"results", [&] { return WriteResultsToFile(Client(one_), one_); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    services_->Clear();
    pm::InjectFileFault(kOutput, pm::FileOp::kWrite, ERROR_DISK_FULL);
    EXPECT_EQ(c.write(), -1);
    // The fault is lifted before the file is read back and set anew for each case.
    pm::ClearFaults();
    EXPECT_EQ(FileText(dir_.File(kOutput)), GenLines(1, 2));
    ASSERT_EQ(ErrorBoxes().size(), 1u);
    EXPECT_NE(ErrorBoxes()[0].text.find(dir_.File(kOutput)), std::string::npos)
        << ErrorBoxes()[0].text;
  }
  // The file stays open and takes the next export after what it held.
  EXPECT_EQ(WriteVersesToFile(Client(one_), one_, 3, 3), 0);
  EXPECT_EQ(FileText(dir_.File(kOutput)), GenLines(1, 3));
}

TEST_F(ExportTest, AFailedTextAllocationProducesNothing) {
  ASSERT_EQ(OpenOutput(), 0);
  // Set after the output file is open, so that the export's own allocation is the one to fail.
  // Code 8 in the log is ERROR_NOT_ENOUGH_MEMORY.
  pm::FailAllocation();
  EXPECT_EQ(WriteVersesToFile(Client(one_), one_, 1, 3), 1);
  EXPECT_EQ(FileText(dir_.File(kOutput)), "");
  ASSERT_FALSE(LogMessages().empty());
  EXPECT_EQ(LogMessages().back(), "Error 8 allocating ClipString");
}

// ---- the folder and the results ----------------------------------------------------

TEST_F(ExportTest, ALargeFolderIsExportedWhole) {
  std::string expected;
  for (int i = 0; i < 500; ++i) {
    // Cycles through the 30 long verses: entry 0 is verse 121, entry 29 is 150 and entry 30 is 121
    // again. Many small entries test the gathering across entries, which one long range would not.
    const USHORT v = static_cast<USHORT>(kFirstLong + i % (kLastLong - kFirstLong + 1));
    AddEntry("ONE", v, v);
    expected += LongLines(v, v);
  }
  ASSERT_GT(expected.size(), 32000u) << "the folder must pass the old 32000-character gathering";
  Command(one_, IDM_COPYFOLDER);
  EXPECT_EQ(pm::ClipboardText(), expected);
  ASSERT_EQ(OpenOutput(), 0);
  EXPECT_EQ(WriteFolderToFile(Client(one_), one_), 0);
  EXPECT_EQ(FileText(dir_.File(kOutput)), expected);
}

TEST_F(ExportTest, AFolderEntryIsExportedFromItsOwnTranslation) {
  AddEntry("TWO", kTwoGen2_1, kTwoGen2_1 + 1);
  AddEntry("ONE", 1, 1);
  // TWO's verses 4 and 5 are Genesis 2:1 and 2:2, which ONE has at 11 and 12. Using the bare
  // number 4 in ONE would give Genesis 1:4 instead.
  const std::string from_one = GenLine(2, 1) + GenLine(2, 2) + GenLine(1, 1);
  // TWO is not open: the entry is carried to ONE by its reference.
  EXPECT_EQ(CopyFolderToClipboard(Client(one_), one_), 0);
  EXPECT_EQ(pm::ClipboardText(), from_one);
  // TWO is open in another slot: its own text and book names.
  const SHORT two = Open("TWO");
  // Slot 0 is ONE's, so TWO must land in a higher one. The copy below is still asked for with
  // ONE's slot; each entry finds its own translation.
  ASSERT_GT(two, 0);
  EXPECT_EQ(CopyFolderToClipboard(Client(one_), one_), 0);
  EXPECT_EQ(pm::ClipboardText(),
            Line("Ge  2:1", "Beta first.") + Line("Ge  2:2", "Beta second.") + GenLine(1, 1));
}

// Entries whose translation is not installed cannot be read: the others are
// exported, and one box says how many were left out, of which translation
// and why, naming its configuration file. A translation is found by the
// prefix of its abbreviation, however long the abbreviation is.
TEST_F(ExportTest, FolderEntriesOfATranslationNotInstalledAreNamed) {
  WriteTranslation(
      MakeInput("Longer Test Bible", "LONGER", {{"Genesis", "Gn", 'O'}}, {{1, 1, "Longer first."}}),
      dir_.path());
  AddEntry("XYZ", 1, 1);
  AddEntry("ONE", 2, 2);
  // Two entries covering three verses: the box counts entries, so it says 2.
  AddEntry("XYZ", 3, 4);
  AddEntry("LONGER", 1, 1);  // its record is LON.CNF: carried to ONE's Gen 1:1
  const std::string exported = GenLine(1, 2) + GenLine(1, 1);
  // Serves as a format string whose single placeholder takes "copied" or "written"; any other
  // percent sign added here would have to be doubled.
  const std::string box =
      "2 folder entries were not %s:\nXYZ (2 entries): its translation is not installed "
      "(XYZ.CNF: the file does not exist).";
  const struct {
    const char* done;
    std::function<SHORT()> run;
    std::function<std::string()> result;
  } cases[] = {
      {"copied", [&] { return CopyFolderToClipboard(Client(one_), one_); },
       [] { return pm::ClipboardText(); }},
      {"written", [&] { return WriteFolderToFile(Client(one_), one_); },
       [&] { return FileText(dir_.File(kOutput)); }},
  };
  ASSERT_EQ(OpenOutput(), 0);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.done);
    services_->Clear();
    EXPECT_EQ(c.run(), 0);
    EXPECT_EQ(c.result(), exported);
    ASSERT_EQ(ErrorBoxes().size(), 1u);
    char expected[256];
    std::snprintf(expected, sizeof expected, box.c_str(), c.done);
    EXPECT_EQ(ErrorBoxes()[0].text, expected);
  }
  // Nothing left out: no box.
  qv::Folder().sNumFolderItems = 0;
  AddEntry("ONE", 2, 2);
  services_->Clear();
  EXPECT_EQ(CopyFolderToClipboard(Client(one_), one_), 0);
  EXPECT_TRUE(ErrorBoxes().empty());
}

TEST_F(ExportTest, SearchResultsAreExportedOneVerseEach) {
  // The list holds absolute numbers: 101 is Genesis 11:1 and 121 is Exodus 1:1.
  SetResults({2, 101, kFirstLong});
  const std::string expected = GenLine(1, 2) + GenLine(11, 1) + LongLines(kFirstLong, kFirstLong);
  EXPECT_EQ(CopyResultsToClipboard(main_, one_), 0);
  EXPECT_EQ(pm::ClipboardText(), expected);
  ASSERT_EQ(OpenOutput(), 0);
  EXPECT_EQ(WriteResultsToFile(main_, one_), 0);
  EXPECT_EQ(FileText(dir_.File(kOutput)), expected);
}

TEST_F(ExportTest, ALongResultListIsCopiedWhole) {
  std::vector<USHORT> results;
  std::string expected;
  for (int i = 0; i < 120; ++i) {
    // With 120 results over 30 verses, each verse comes up four times; repeats are kept and stay
    // in list order.
    const USHORT v = static_cast<USHORT>(kFirstLong + i % (kLastLong - kFirstLong + 1));
    results.push_back(v);
    expected += LongLines(v, v);
  }
  SetResults(results);
  ASSERT_GT(expected.size(), 32000u);
  EXPECT_EQ(CopyResultsToClipboard(main_, one_), 0);
  EXPECT_EQ(pm::ClipboardText(), expected);
}

TEST_F(ExportTest, ResultsAreAddedToTheFolderUpToItsThousandEntries) {
  // Leaves room for ten entries, so only the first ten of the thirty results fit. The call still
  // returns 0.
  for (int i = 0; i < 990; ++i) AddEntry("TWO", 1, 1);
  std::vector<USHORT> results;
  for (USHORT v = 1; v <= 30; ++v) results.push_back(v);
  SetResults(results);
  EXPECT_EQ(AddResultsToFolder(main_, one_), 0);
  ASSERT_EQ(qv::Folder().sNumFolderItems, kMaxFolderItems);
  const FOLDER* entries = static_cast<const FOLDER*>(qv::Shell().pFolder);
  for (int i = 990; i < 1000; ++i) {
    SCOPED_TRACE(i);
    EXPECT_STREQ(entries[i].szTransAbbrev, "ONE");
    // Entry 990 holds verse 1 and entry 999 verse 10. The plus turns the field into a value, so no
    // reference to the record's member is taken.
    EXPECT_EQ(+entries[i].usFirstVerse, i - 989);
    EXPECT_EQ(+entries[i].usLastVerse, i - 989);
    EXPECT_EQ(+entries[i].fFlag, FALSE);
  }
  // The last entry planted before the call must not have been overwritten.
  EXPECT_STREQ(entries[989].szTransAbbrev, "TWO");
}

}  // namespace
}  // namespace qv::testing
