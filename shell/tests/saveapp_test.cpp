// The state file: its bytes, reading it at start, writing it at Exit, and
// the font calls.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "shell/saveapp.h"
#include "shell/shell.h"
#include "shell/testing/reader_fixture.h"
#include "textstore/codec.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"

namespace qv {
namespace {

using testing::ReaderTest;
using Bytes8 = std::vector<std::uint8_t>;

// Reads four bytes as a signed value, so the corner stored as -5 comes back as -5 and not as
// 4294967291. Nothing checks the range: at + 4 must not pass the end of b.
LONG ReadI32(const Bytes8& b, size_t at) {
  return static_cast<LONG>(LoadU32(b.data() + at));
}

// The messages name the file with its full path, so the expected text is built from the current
// directory at the time of the call and not from a constant.
std::string StatePath() {
  return (std::filesystem::current_path() / kStateFileName).string();
}

// A record with a different value in nearly every field it sets, so that two swapped fields show.
// The negative corners test the sign, 0x1234 the byte order and 0xFFFF the upper end of a verse
// number. What is not set here stays zero through the {}.
SAVEAPP SampleState() {
  SAVEAPP s{};
  s.rclMain = RECTL{-5, 10, 700, 500};
  s.rclTrWindows[1] = RECTL{1, 2, 3, 4};
  std::snprintf(s.szTrFontname, sizeof s.szTrFontname, "12.Tms Rmn");
  std::snprintf(s.szTrPrefix[2], sizeof s.szTrPrefix[2], "WEB");
  s.usTrCurrVerse[0] = 0x1234;
  s.usTrCurrVerse[2] = 0xFFFF;
  s.fJTTypeSelect = 1;
  s.fSRNT = 1;
  s.usSRFirstVerse = 23146;
  s.usSRLastVerse = 31102;
  std::snprintf(s.szSRString, sizeof s.szSRString, "& love god");
  s.rclSR = RECTL{7, 8, 9, -10};
  std::snprintf(s.szSRFontname, sizeof s.szSRFontname, "8.Helv");
  return s;
}

// Pins the layout byte by byte, because files already written depend on it. The offsets add up
// without padding: 16 for the main rectangle, three window rectangles up to 64, a 50-byte font up
// to 114, three 5-byte prefixes up to 129, three 2-byte verses up to 135.
TEST(SaveAppCodec, FieldsSitAtTheirOffsetsLittleEndian) {
  Bytes8 b;
  EncodeSaveApp(SampleState(), &b);
  ASSERT_EQ(b.size(), 321u);
  EXPECT_EQ(ReadI32(b, 0), -5);
  // A rectangle is stored as left, bottom, right, top, so its last four bytes at offset 12 hold
  // the top, 500.
  EXPECT_EQ(ReadI32(b, 12), 500);
  // The window rectangles start at 16 and take 16 bytes each, so the left edge of entry 1 is at
  // 32.
  EXPECT_EQ(ReadI32(b, 16 + 16), 1);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[64])), "12.Tms Rmn");
  // Prefix 2 starts two 5-byte entries after 114, at 124.
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[114 + 10])), "WEB");
  // 0x1234 is stored low byte first: 0x34 at 129, then 0x12 at 130.
  EXPECT_EQ(b[129], 0x34);
  EXPECT_EQ(b[130], 0x12);
  EXPECT_EQ(LoadU16(&b[133]), 0xFFFF);
  EXPECT_EQ(LoadU32(&b[135]), 1u);
  EXPECT_EQ(LoadU32(&b[147]), 1u);
  EXPECT_EQ(LoadU16(&b[151]), 23146);
  EXPECT_EQ(LoadU16(&b[153]), 31102);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[155])), "& love god");
  // The search rectangle starts at 255, after the 100-byte search string at 155; its top is 12
  // bytes further on.
  EXPECT_EQ(ReadI32(b, 255 + 12), -10);
  EXPECT_EQ(std::string(reinterpret_cast<const char*>(&b[271])), "8.Helv");
}

// Compares the encoded bytes and not the two structs, so the check covers what reaches the file
// and does not depend on how the struct lies in memory.
TEST(SaveAppCodec, DecodesWhatItEncodes) {
  Bytes8 b;
  EncodeSaveApp(SampleState(), &b);
  SAVEAPP back{};
  ASSERT_TRUE(DecodeSaveApp(b, &back).ok());
  Bytes8 again;
  EncodeSaveApp(back, &again);
  EXPECT_EQ(again, b);
}

// The decoder itself takes no partial record, from 0 up to 320 bytes. That a short file can still
// be loaded, as the hundred-byte test below shows, is therefore up to fnLoadApp.
TEST(SaveAppCodec, EveryShorterInputIsRefusedAndNamed) {
  Bytes8 b;
  EncodeSaveApp(SampleState(), &b);
  for (size_t n = 0; n < b.size(); ++n) {
    SAVEAPP out{};
    const Status status = DecodeSaveApp(Bytes(b.data(), n), &out);
    ASSERT_EQ(status.code(), StatusCode::kTruncated) << n;
    EXPECT_NE(status.message().find("state record"), std::string::npos);
  }
}

class LoadAppTest : public ReaderTest {};

// With no file there, the load returns -1 and gives one short beep. It opens no box, which is what
// sets a missing file apart from one that cannot be read.
TEST_F(LoadAppTest, FirstRunBeepsAndLeavesEverythingZero) {
  EXPECT_EQ(fnLoadApp(1), -1);
  ASSERT_EQ(services_->beeps.size(), 1u);
  EXPECT_EQ(services_->beeps[0].frequency, 400u);
  EXPECT_EQ(services_->beeps[0].duration_ms, 40u);
  EXPECT_TRUE(services_->boxes.empty()) << "a first run is not a fault";
  const SAVEAPP zero{};
  EXPECT_EQ(std::memcmp(&qv::Settings().SaveApp, &zero, sizeof zero), 0);
}

// A state file that is not a regular file is refused by name at start, and
// never waited on (a pipe would keep the reader from starting at all).
TEST_F(LoadAppTest, AStateFileThatIsNotARegularFileIsRefusedByName) {
  // Each case makes its own kind of object under the state file's name; reason is the part of the
  // message that differs.
  struct Case {
    const char* name;
    std::function<void()> make;
    const char* reason;
  } cases[] = {
      {"pipe", [] { ASSERT_EQ(::mkfifo(kStateFileName, 0644), 0); }, "it is not a regular file"},
      {"directory", [] { std::filesystem::create_directory(kStateFileName); }, "it is a directory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The object of the case before must go first, or mkdir would meet the pipe. On the first pass
    // there is nothing to remove, and that is no error.
    std::filesystem::remove(kStateFileName);
    c.make();
    // Opening a pipe for reading blocks until a writer comes, so the first load runs under a time
    // limit and a hang fails the test instead of stopping the run.
    ASSERT_TRUE(testing::FinishesWithin(10, [] { return fnLoadApp(1) == -1; }))
        << "the start waited on the state file";
    // Drops the beep and the box of the timed load above, so that the counts of one below belong
    // to the second load alone.
    services_->Clear();
    EXPECT_EQ(fnLoadApp(1), -1);
    EXPECT_EQ(services_->beeps.size(), 1u);
    ASSERT_EQ(services_->boxes.size(), 1u);
    EXPECT_EQ(services_->boxes[0].text, "The saved session " + StatePath() +
                                            " could not be read: " + c.reason +
                                            ". The reader starts without it.");
    const SAVEAPP zero{};
    EXPECT_EQ(std::memcmp(&qv::Settings().SaveApp, &zero, sizeof zero), 0);
  }
}

// A short file is accepted by fnLoadApp: the bytes that are there fill the front of the record and
// the rest stays zero.
TEST_F(LoadAppTest, AHundredByteFileFillsOnlyTheFront) {
  Bytes8 whole;
  EncodeSaveApp(SampleState(), &whole);
  // Offset 64 is where the font name starts. Cut at 100 bytes, the file holds 36 characters of it
  // and no end mark, so the string can end only through the zeros behind it.
  for (size_t i = 64; i < whole.size(); ++i) whole[i] = 'x';  // a font string without end
  whole.resize(100);
  testing::WriteFile(kStateFileName, whole);
  ASSERT_EQ(fnLoadApp(1), 0);
  // The unary plus hands the macro a copy of the value, so it binds no reference to the struct's
  // field. For a CHAR it also gives an int, which prints as a number.
  EXPECT_EQ(+qv::Settings().SaveApp.rclMain.xLeft, -5);
  EXPECT_EQ(+qv::Settings().SaveApp.rclMain.yTop, 500);
  EXPECT_EQ(+qv::Settings().SaveApp.rclTrWindows[1].yTop, 4);
  EXPECT_EQ(std::string(qv::Settings().SaveApp.szTrFontname), std::string(36, 'x'));
  EXPECT_EQ(+qv::Settings().SaveApp.szTrPrefix[2][0], '\0');
  EXPECT_EQ(+qv::Settings().SaveApp.usTrCurrVerse[0], 0);
  EXPECT_EQ(+qv::Settings().SaveApp.fJTTypeSelect, 0);
  EXPECT_EQ(+qv::Settings().SaveApp.szSRString[0], '\0');
  EXPECT_EQ(+qv::Settings().SaveApp.rclSR.yTop, 0);
  EXPECT_TRUE(services_->beeps.empty());
}

// With 321 bytes of 'A' no text in the file has an end mark. The load must put one in the last
// byte of each field, so 50 bytes keep 49 characters, 5 keep 4 and 100 keep 99. Without it, later
// string calls would run into the next field.
TEST_F(LoadAppTest, TextsEndInsideTheirFieldsWhateverTheFileHeld) {
  testing::WriteFile(kStateFileName, Bytes8(321, 'A'));
  ASSERT_EQ(fnLoadApp(1), 0);
  EXPECT_EQ(
      strnlen(qv::Settings().SaveApp.szTrFontname, sizeof qv::Settings().SaveApp.szTrFontname),
      49u);
  for (const auto& prefix : qv::Settings().SaveApp.szTrPrefix)
    EXPECT_EQ(strnlen(prefix, sizeof prefix), 4u);
  EXPECT_EQ(strnlen(qv::Settings().SaveApp.szSRString, sizeof qv::Settings().SaveApp.szSRString),
            99u);
  EXPECT_EQ(
      strnlen(qv::Settings().SaveApp.szSRFontname, sizeof qv::Settings().SaveApp.szSRFontname),
      49u);
}

// fnSaveApp over slots bound like open windows.
class SaveAppTest : public ReaderTest {
 protected:
  void SetUp() override {
    ReaderTest::SetUp();
    // The tiny translation must be on disk before a test opens a slot on "TNY".
    WriteTiny();
  }

  // Opens a slot and sets what fnSaveApp is to gather: the frame's place, the current verse and
  // the abbreviation. The abbreviation is overwritten after the slot is opened on "TNY", so a test
  // can use a longer one without having such a translation.
  HWND Open(int slot, RECTL place, USHORT verse, const char* abbreviation) {
    const HWND client = testing::OpenRecordingSlot(slot, "TNY");
    EXPECT_NE(client, NULLHANDLE);
    // The rectangle holds two corners while the call takes a size: {10, 20, 310, 220} becomes 300
    // by 200 at (10, 20). The frame is moved and not the client, since it is the frame's place
    // that is compared later.
    WinSetWindowPos(qv::Slots().Wn[slot].hwndFrame, NULLHANDLE, place.xLeft, place.yBottom,
                    place.xRight - place.xLeft, place.yTop - place.yBottom, SWP_MOVE | SWP_SIZE);
    qv::Slots().Wn[slot].usCurrVerse = verse;
    std::snprintf(qv::Slots().Tr[slot].szAbbreviation, sizeof qv::Slots().Tr[slot].szAbbreviation,
                  "%s", abbreviation);
    return client;
  }
};

// Slots 0 and 2 are open and slot 1 is not, so slot 2 has to land in entry 1 of the file. Entry 2
// then has no window: its rectangle and verse are cleared, while its prefix stays.
TEST_F(SaveAppTest, OpenWindowsArePackedToTheFront) {
  const HWND first = Open(0, RECTL{10, 20, 310, 220}, 7, "TNY");
  Open(2, RECTL{30, 40, 130, 90}, 11, "WEBSTER");
  // Slot 0 gets a font of its own, which is the one expected in the saved translation font.
  SetFont(first, "14.Courier");
  // Left-over values in entry 2, so the checks can tell a cleared field from one that was zero
  // already.
  std::snprintf(qv::Settings().SaveApp.szTrPrefix[2], sizeof qv::Settings().SaveApp.szTrPrefix[2],
                "OLD");
  qv::Settings().SaveApp.rclTrWindows[2] = RECTL{1, 1, 50, 50};
  qv::Settings().SaveApp.usTrCurrVerse[2] = 9;

  ASSERT_EQ(fnSaveApp(0), 0);
  const SAVEAPP saved = testing::ReadStateFile();
  EXPECT_EQ(+saved.rclTrWindows[0].xLeft, 10);
  EXPECT_EQ(+saved.rclTrWindows[0].yTop, 220);
  EXPECT_EQ(+saved.rclTrWindows[1].xLeft, 30);
  EXPECT_EQ(+saved.rclTrWindows[1].xRight, 130);
  EXPECT_EQ(+saved.rclTrWindows[2].xRight, 0);
  EXPECT_EQ(+saved.usTrCurrVerse[0], 7);
  EXPECT_EQ(+saved.usTrCurrVerse[1], 11);
  EXPECT_EQ(+saved.usTrCurrVerse[2], 0);
  EXPECT_STREQ(saved.szTrPrefix[0], "TNY");
  EXPECT_STREQ(saved.szTrPrefix[1], "WEB");  // a longer abbreviation keeps 3 characters
  EXPECT_STREQ(saved.szTrPrefix[2], "OLD");  // behind the last window: as it was
  EXPECT_STREQ(saved.szTrFontname, "14.Courier");
  EXPECT_EQ(std::filesystem::file_size(kStateFileName), 321u);
}

// Comparing all 5 bytes also shows that nothing of " xyz" is left behind the end mark, which a
// string compare would not see.
TEST_F(SaveAppTest, APrefixEndsAtTheAbbreviationsFirstSpace) {
  Open(0, RECTL{0, 0, 100, 100}, 1, "AB xyz");
  ASSERT_EQ(fnSaveApp(0), 0);
  const SAVEAPP saved = testing::ReadStateFile();
  EXPECT_EQ(std::memcmp(saved.szTrPrefix[0], "AB\0\0\0", 5), 0);
}

TEST_F(SaveAppTest, TheSearchIsKeptOnlyWhileItsResultsAreShown) {
  std::snprintf(qv::Settings().SaveApp.szSRString, sizeof qv::Settings().SaveApp.szSRString,
                "jesus");
  // The frame is made with style 0, without WS_VISIBLE, so the results window exists but is hidden
  // for the first save.
  ULONG flags = FCF_TITLEBAR;
  qv::Slots().Sr.hwndListFrame =
      WinCreateStdWindow(HWND_DESKTOP, 0, &flags, nullptr, "results", 0, 0, 40, nullptr);
  ASSERT_EQ(fnSaveApp(0), 0);
  EXPECT_STREQ(testing::ReadStateFile().szSRString, "") << "hidden results";

  // Set again so that this step does not depend on what the save before left in the field.
  std::snprintf(qv::Settings().SaveApp.szSRString, sizeof qv::Settings().SaveApp.szSRString,
                "jesus");
  WinShowWindow(qv::Slots().Sr.hwndListFrame, TRUE);
  ASSERT_EQ(fnSaveApp(0), 0);
  EXPECT_STREQ(testing::ReadStateFile().szSRString, "jesus");

  // The handle in Sr is not reset here. The save therefore has to treat a handle whose window is
  // gone like no window, and not just compare it with NULLHANDLE.
  WinDestroyWindow(qv::Slots().Sr.hwndListFrame);
  ASSERT_EQ(fnSaveApp(0), 0);
  EXPECT_STREQ(testing::ReadStateFile().szSRString, "") << "closed results";
}

// A save replaces the file as a whole: a longer old file does not keep its
// tail, and a save that fails part way leaves the old file as it was.
TEST_F(SaveAppTest, ALongerOldFileIsReplacedNotOverwritten) {
  // Written over in place, the file would keep its last 79 bytes and stay 400 long.
  testing::WriteFile(kStateFileName, Bytes8(400, 0x5A));
  ASSERT_EQ(fnSaveApp(0), 0);
  EXPECT_EQ(std::filesystem::file_size(kStateFileName), 321u);
}

// A beep alone goes unnoticed: the box names the file and the reason.
TEST_F(SaveAppTest, AFailedSaveKeepsTheOldFileWholeBeepsAndSaysWhy) {
  constexpr const char* kReadOnly = "access is denied (the file or its directory is read-only)";
  struct Case {
    const char* name;
    pm::FileOp op;
    APIRET rc;
    const char* reason;
  } cases[] = {
      {"disk full while writing", pm::FileOp::kWrite, ERROR_DISK_FULL, "the disk is full"},
      {"read-only directory: cannot create the new file", pm::FileOp::kOpen, ERROR_ACCESS_DENIED,
       kReadOnly},
      {"close reports a write fault", pm::FileOp::kClose, ERROR_WRITE_FAULT,
       "the device failed to write"},
      {"cannot move it over the old one", pm::FileOp::kMove, ERROR_ACCESS_DENIED, kReadOnly},
  };
  Bytes8 old;
  EncodeSaveApp(SampleState(), &old);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the same old file, so a case that damaged it cannot affect the next.
    testing::WriteFile(kStateFileName, old);
    services_->Clear();
    // Gives the session a window that the old record does not have, so a save that went through by
    // mistake would change the bytes.
    Open(0, RECTL{0, 0, 100, 100}, 3, "TNY");
    pm::InjectFileFault("", c.op, c.rc);
    EXPECT_EQ(fnSaveApp(0), -1);
    // The fault is lifted before the file is read back and before the next case writes it.
    pm::ClearFaults();
    EXPECT_EQ(testing::ReadFile(kStateFileName), old);
    ASSERT_EQ(services_->beeps.size(), 1u);
    EXPECT_EQ(services_->beeps[0].frequency, 400u);
    ASSERT_EQ(services_->boxes.size(), 1u);
    EXPECT_EQ(services_->boxes[0].caption, "Error");
    EXPECT_EQ(services_->boxes[0].text, "The session could not be saved to " + StatePath() + ": " +
                                            c.reason + ". The file is as it was before.");
    // The half-made new file must not stay behind after a failure.
    EXPECT_FALSE(std::filesystem::exists("QUORVELA.PRF.new"));
    // Slot 0 and the window count go back to empty, because the next case opens the same slot
    // again.
    testing::CloseTestSlot(0);
    qv::Shell().sNumActiveWindows = 0;
  }
}

// Here the fault is real and not injected. The directory must still be there afterwards: the save
// may not remove it to make room.
TEST_F(SaveAppTest, AStateFileThatIsADirectoryIsNamedAtExit) {
  std::filesystem::create_directory(kStateFileName);
  EXPECT_EQ(fnSaveApp(0), -1);
  ASSERT_EQ(services_->boxes.size(), 1u);
  EXPECT_EQ(services_->boxes[0].text, "The session could not be saved to " + StatePath() +
                                          ": it is a directory. The file is as it was before.");
  EXPECT_TRUE(std::filesystem::is_directory(kStateFileName));
}

TEST_F(SaveAppTest, WhatIsSavedIsWhatTheNextStartReads) {
  Open(0, RECTL{10, 20, 310, 220}, 7, "TNY");
  qv::Settings().SaveApp.fSROT = 1;
  qv::Settings().SaveApp.usSRFirstVerse = 3;
  ASSERT_EQ(fnSaveApp(0), 0);
  // Copied after the save, because the window's place, prefix and verse come into the settings
  // through it; an earlier copy would lack them and differ from what is loaded.
  const SAVEAPP before = qv::Settings().SaveApp;
  // Wiped so that whatever matches afterwards was read from the file.
  std::memset(&qv::Settings().SaveApp, 0, sizeof qv::Settings().SaveApp);
  ASSERT_EQ(fnLoadApp(1), 0);
  EXPECT_EQ(std::memcmp(&qv::Settings().SaveApp, &before, sizeof before), 0);
}

// ---- fonts ---------------------------------------------------------------------------

class FontTest : public ReaderTest {
 protected:
  // Returns the client; its frame is reached as its parent. Neither gets a font here, so a test
  // starts with none set on the window or above it.
  HWND Window() {
    ULONG flags = FCF_TITLEBAR;
    HWND client = NULLHANDLE;
    WinRegisterClass(0, "QV_FONT_TEST", WinDefWindowProc, 0, 4);
    WinCreateStdWindow(HWND_DESKTOP, 0, &flags, "QV_FONT_TEST", "font", 0, 0, 50, &client);
    return client;
  }
};

TEST_F(FontTest, QueryFontAnswersTheWindowsOwnOrInheritedFont) {
  const HWND client = Window();
  // Filled beforehand, so that a query which leaves the buffer untouched fails the check for an
  // empty string.
  CHAR font[50] = "junk";
  fnQueryFont(client, font);
  EXPECT_STREQ(font, "") << "no font set anywhere";
  const HWND frame = WinQueryWindow(client, QW_PARENT);
  // Set on the frame only: the client has no font of its own and must report its parent's. The
  // length 8 counts the 7 characters and the end mark.
  WinSetPresParam(frame, PP_FONTNAMESIZE, 8, const_cast<char*>("12.Helv"));
  fnQueryFont(client, font);
  EXPECT_STREQ(font, "12.Helv");
  // 63 characters are more than the caller's 50-byte buffer holds. The query cuts them to 48,
  // "10." and 45 times F, and the client's own font now wins over the frame's.
  const std::string longest = "10." + std::string(60, 'F');
  WinSetPresParam(client, PP_FONTNAMESIZE, static_cast<ULONG>(longest.size() + 1),
                  const_cast<char*>(longest.c_str()));
  fnQueryFont(client, font);
  EXPECT_EQ(std::string(font), longest.substr(0, 48));
}

TEST_F(FontTest, AStringThatNamesNoFontIsNotApplied) {
  const HWND client = Window();
  SetFont(client, "8.Courier");
  // A usable font string is a size above zero, a dot and a name. These have no size, nothing at
  // all, a size that is no number, and a size of 0; after each of them the font set before must
  // still be in force.
  for (const char* bad : {"Helv", "", "x.Helv", "0.Helv"}) {
    SCOPED_TRACE(bad);
    SetFont(client, bad);
    CHAR font[50];
    fnQueryFont(client, font);
    EXPECT_STREQ(font, "8.Courier");
  }
  // One the state file held: the window keeps its font and reports it as none.
  WinSetPresParam(client, PP_FONTNAMESIZE, 5, const_cast<char*>("Helv"));
  CHAR font[50];
  fnQueryFont(client, font);
  EXPECT_STREQ(font, "");
  EXPECT_TRUE(services_->boxes.empty());
}

// Both windows start with a font of their own, one equal to the saved font and one not. The
// message goes to the second window alone, so a window that is already right is not reset for
// nothing.
TEST_F(FontTest, ResetFontsGivesTheSavedFontToWindowsThatDifferOnly) {
  WriteTiny();
  const HWND same = testing::OpenRecordingSlot(0, "TNY");
  const HWND other = testing::OpenRecordingSlot(1, "TNY");
  std::snprintf(qv::Settings().SaveApp.szTrFontname, sizeof qv::Settings().SaveApp.szTrFontname,
                "12.Tms Rmn");
  SetFont(same, "12.Tms Rmn");
  SetFont(other, "10.Helv");
  // Messages recorded while the slots were opened and their fonts set must not count as resets.
  testing::ReceivedMessages().clear();
  ResetFontsMsg(0);
  // Delivers what is still in the queue, so the font and the recorded messages are looked at after
  // the windows have handled them.
  pm::DispatchPending();
  CHAR font[50];
  fnQueryFont(other, font);
  EXPECT_STREQ(font, "12.Tms Rmn");
  const auto resets = testing::ReceivedOf(UM_RESETFONT);
  ASSERT_EQ(resets.size(), 1u);
  EXPECT_EQ(resets[0].hwnd, other);
}

}  // namespace
}  // namespace qv
