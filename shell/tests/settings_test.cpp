// The settings file: its bytes, reading it at start (a missing or damaged
// file leaves the settings off), writing it at Exit beside a state file of
// the same 321 bytes as before.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "resources/ids.h"
#include "shell/saveapp.h"
#include "shell/settings.h"
#include "shell/shell.h"
#include "shell/testing/reader_fixture.h"
#include "textstore/codec.h"
#include "textstore/testing/fixture.h"
#include "transwin/instep.h"

namespace qv {
namespace {

using testing::ReaderTest;
using Bytes8 = std::vector<std::uint8_t>;

// The whole record for "on": four bytes of magic, the version 1 in two bytes and the flag 1 in
// four, low byte first, 10 bytes together.
const Bytes8 kOn = {'Q', 'V', 'S', 'T', 1, 0, 1, 0, 0, 0};

bool InStep() {
  return transwin::WindowsInStep().on;
}

// Checks against fixed bytes first and decodes second. A round trip alone would also pass if both
// directions shared the same wrong order.
TEST(SettingsCodec, TheRecordIsMagicVersionAndFlagLittleEndian) {
  SETTINGS s{};
  std::memcpy(s.achMagic, kSettingsMagic, sizeof s.achMagic);
  s.usVersion = kSettingsVersion;
  s.fWindowsInStep = TRUE;
  Bytes8 b;
  EncodeSettings(s, &b);
  EXPECT_EQ(b, kOn);
  SETTINGS back{};
  ASSERT_TRUE(DecodeSettings(b, &back).ok());
  EXPECT_EQ(std::memcmp(&back, &s, sizeof s), 0);
}

// The decoder takes exactly 10 bytes, the right magic, version 1 and a flag of 0 or 1. On any
// fault listed here it must return before it writes to the caller's record.
TEST(SettingsCodec, EveryFaultIsRefusedAndNamedAndTheRecordLeftAlone) {
  // A good record with one byte changed, so a refusal can come only from that byte.
  const auto with = [](size_t at, std::uint8_t value) {
    Bytes8 b = kOn;
    b[at] = value;
    return b;
  };
  struct Case {
    const char* name;
    Bytes8 bytes;
    StatusCode code;
    const char* names;  // in the message
  };
  std::vector<Case> cases = {
      {"longer",
       [] {
         // One byte more than the record is refused too: 11 bytes are not read as 10 with
         // something to ignore.
         Bytes8 b = kOn;
         b.push_back(0);
         return b;
       }(),
       StatusCode::kTooLarge, "got 11"},
      {"another magic", with(3, 'X'), StatusCode::kBadValue, "QVST"},
      {"another version", with(4, 2), StatusCode::kBadValue, "version 2"},
      {"a flag of 2", with(6, 2), StatusCode::kBadValue, "flag is 2"},
      {"a flag of -1", Bytes8{'Q', 'V', 'S', 'T', 1, 0, 0xFF, 0xFF, 0xFF, 0xFF},
       StatusCode::kBadValue, "flag is -1"},
  };
  // Adds the lengths 0 to 9, so a cut inside the magic, the version and the flag is covered.
  for (size_t n = 0; n < kOn.size(); ++n) {
    cases.push_back({"shorter", Bytes8(kOn.begin(), kOn.begin() + n), StatusCode::kTruncated,
                     "needs 10 bytes"});
  }
  for (const Case& c : cases) {
    // The shorter cases share one name; the byte count tells them apart in a failure.
    SCOPED_TRACE(::testing::Message() << c.name << " " << c.bytes.size());
    SETTINGS s{};
    // 7 is no value the decoder accepts, so finding it afterwards shows that the field was not
    // touched.
    s.fWindowsInStep = 7;
    const Status status = DecodeSettings(c.bytes, &s);
    ASSERT_EQ(status.code(), c.code);
    EXPECT_NE(status.message().find("settings record"), std::string::npos) << status.message();
    EXPECT_NE(status.message().find(c.names), std::string::npos) << status.message();
    EXPECT_EQ(+s.fWindowsInStep, 7);
  }
}

class SettingsFileTest : public ReaderTest {
 protected:
  static void Write(const Bytes8& bytes) { testing::WriteFile(kSettingsFileName, bytes); }
  // A file that cannot be opened gives an empty vector, so a comparison with kOn also fails when
  // the file is missing.
  static Bytes8 Read() {
    std::ifstream in(kSettingsFileName, std::ios::binary);
    return Bytes8(std::istreambuf_iterator<char>(in), {});
  }
};

TEST_F(SettingsFileTest, AFirstRunHasTheSettingsOffAndSaysNothing) {
  // Switched on first: the load has to turn the setting off itself, not just leave it alone.
  transwin::WindowsInStep().on = true;
  EXPECT_EQ(fnLoadSettings(), 0);
  EXPECT_FALSE(InStep());
  EXPECT_TRUE(services_->boxes.empty());
}

// An empty file, one a byte short and one of version 9. The load still returns 0, since the reader
// can go on with the setting off, but it opens a box with the path and the decoder's reason. An
// empty file thus counts as damaged, not as a first run.
TEST_F(SettingsFileTest, ADamagedFileIsNamedAndLeavesTheSettingsOff) {
  for (const Bytes8& bytes : {Bytes8{}, Bytes8{'Q', 'V', 'S', 'T', 1, 0, 1, 0, 0},
                              Bytes8{'Q', 'V', 'S', 'T', 9, 0, 1, 0, 0, 0}}) {
    SCOPED_TRACE(bytes.size());
    services_->Clear();
    transwin::WindowsInStep().on = true;
    Write(bytes);
    EXPECT_EQ(fnLoadSettings(), 0);
    EXPECT_FALSE(InStep());
    ASSERT_EQ(services_->boxes.size(), 1u);
    const std::string& text = services_->boxes[0].text;
    EXPECT_NE(text.find((std::filesystem::current_path() / kSettingsFileName).string()),
              std::string::npos)
        << text;
    EXPECT_NE(text.find("settings record"), std::string::npos) << text;
    EXPECT_EQ(Read(), bytes) << "the file is left as it was until Exit";
  }
}

// A file that cannot be read at all returns -1, unlike a damaged one, which returns 0. The setting
// ends up off in both cases.
TEST_F(SettingsFileTest, ASettingsFileThatIsADirectoryIsNamed) {
  std::filesystem::create_directory(kSettingsFileName);
  transwin::WindowsInStep().on = true;
  EXPECT_EQ(fnLoadSettings(), -1);
  EXPECT_FALSE(InStep());
  ASSERT_EQ(services_->boxes.size(), 1u);
  EXPECT_NE(services_->boxes[0].text.find(kSettingsFileName), std::string::npos);
}

TEST_F(SettingsFileTest, ExitKeepsTheSettingForTheNextStartBesideAnUnchangedStateFile) {
  WriteTiny();
  ASSERT_EQ(StartMain(), 0);
  EXPECT_FALSE(InStep());
  transwin::WindowsInStep().on = true;
  // Leaves through the menu command, so that the program's own exit path does the saving and not a
  // direct call from the test.
  WinSendMsg(qv::Shell().hwndMainClient, WM_COMMAND, MPFROMSHORT(IDM_EXIT),
             MPFROM2SHORT(CMDSRC_MENU, FALSE));
  EXPECT_EQ(Read(), kOn);
  EXPECT_EQ(std::filesystem::file_size(kStateFileName), kSaveAppBytes);

  // Stands for the end of the program: the setting in memory is off again, as the next check makes
  // sure, so the "on" after the second start can come only from the file.
  testing::ResetReaderWindows();
  ASSERT_FALSE(InStep());
  ASSERT_EQ(StartMain(), 0);
  EXPECT_TRUE(InStep());
}

TEST_F(SettingsFileTest, AFailedSaveSaysWhyAndKeepsTheOldFile) {
  Write(kOn);
  // The file says on and the setting is off, so a save that went through would change the file's
  // flag byte from 1 to 0.
  transwin::WindowsInStep().on = false;
  // The new file cannot be made where a directory has its name.
  std::filesystem::create_directory(std::string(kSettingsFileName) + ".new");
  EXPECT_EQ(fnSaveSettings(), -1);
  ASSERT_EQ(services_->boxes.size(), 1u);
  EXPECT_NE(services_->boxes[0].text.find("could not be saved"), std::string::npos);
  EXPECT_EQ(Read(), kOn);
}

}  // namespace
}  // namespace qv
