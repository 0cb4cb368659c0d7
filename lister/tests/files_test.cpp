// LEXTALLY's command line and files: usage, files that cannot be opened or
// read, logs that cannot be opened, and names longer than the tool keeps.
#include <sys/stat.h>

#include "lister/tests/lextally_support.h"

namespace qv::lextally_test {
namespace {

TEST_F(LextallyTest, WrongArgumentCountPrintsUsageOnly) {
  // Both input files are in place, so only the number of arguments can stop the run.
  WriteIndex(WordEntry("and", 1, 0));
  struct Row {
    const char* name;
    std::vector<std::string> args;
  };
  const Row rows[] = {
      {"none", {}},
      {"data file only", {"CONC.DAT"}},
      {"one too many", {"CONC.DAT", "CONC.INX", "CONC.INX"}},
      {"four", {"CONC.DAT", "CONC.INX", "a", "b"}},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    ::testing::internal::CaptureStdout();
    const int status = Run(r.args);
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), kUsage);
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(fs::exists(dir_.File("LEXTALLY.LOG")));
    EXPECT_FALSE(fs::exists(dir_.File("DEBUG.LOG")));
    // A failed open would beep; silence shows that the count is checked before any file is
    // touched.
    EXPECT_TRUE(services_.beeps.empty());
  }
}

TEST_F(LextallyTest, FileThatCannotBeOpenedStopsBeforeListing) {
  struct Row {
    const char* name;
    bool index_exists;
    bool data_exists;
    const char* fault_file;  // nullptr: no injected fault
    APIRET fault_rc;
    const char* logged;  // the message after the module and line
  };
  // A missing file gives 110, because the tool opens existing files only. The other two rows get
  // the injected codes, 32 and 5. In the rows where the data file fails, the index has already
  // been opened.
  const Row rows[] = {
      {"missing data file, never read", true, false, nullptr, 0, "Error #110 opening CONC.DAT"},
      {"missing index file", false, true, nullptr, 0, "Error #110 opening CONC.INX"},
      {"both missing: the index is opened first", false, false, nullptr, 0,
       "Error #110 opening CONC.INX"},
      {"index refused by the system", true, true, "CONC.INX", ERROR_SHARING_VIOLATION,
       "Error #32 opening CONC.INX"},
      {"data file refused by the system", true, true, "CONC.DAT", ERROR_ACCESS_DENIED,
       "Error #5 opening CONC.DAT"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // The rows share one directory, so each starts by removing what the last one left. Removing a
    // file that is not there is no error.
    fs::remove(dir_.File("CONC.INX"));
    fs::remove(dir_.File("CONC.DAT"));
    fs::remove(dir_.File("LEXTALLY.LOG"));
    // The old line must still be there afterwards, which proves that the log is appended to and
    // not replaced.
    testing::WriteFile(dir_.File("DEBUG.LOG"), {'o', 'l', 'd', '\n'});
    if (r.index_exists) testing::WriteFile(dir_.File("CONC.INX"), WordEntry("and", 1, 0));
    if (r.data_exists) testing::WriteFile(dir_.File("CONC.DAT"), {});
    // Clears the fault of the row before, which would otherwise still strike in this one.
    pm::ClearFaults();
    if (r.fault_file != nullptr) pm::InjectFileFault(r.fault_file, pm::FileOp::kOpen, r.fault_rc);
    services_.Clear();

    int status = -1;
    EXPECT_EQ(RunStandard(&status), "");
    EXPECT_EQ(status, 0);
    EXPECT_FALSE(fs::exists(dir_.File("LEXTALLY.LOG")));
    ASSERT_EQ(services_.beeps.size(), 1u);
    EXPECT_EQ(services_.beeps[0].frequency, 400u);
    EXPECT_EQ(services_.beeps[0].duration_ms, 40u);
    const std::string log = Slurp(dir_.File("DEBUG.LOG"));
    // The number in brackets is a source line of the tool, so any digits are accepted. The match
    // covers the whole file: the old line and exactly one new one.
    const std::regex line("old\nLEXTALLY\\[[0-9]+\\]" + std::string(r.logged) + "\n");
    EXPECT_TRUE(std::regex_match(log, line)) << log;
    // When the data file fails, the index is open already; it must be closed as the run ends.
    EXPECT_EQ(pm::OpenFileCount(), 0u);
  }
}

// What it reads are regular files: a device or a pipe is refused like a
// file that cannot be opened, before anything is read. From /dev/zero the
// listing would never end; on a pipe the open would never return.
TEST_F(LextallyTest, WhatIsNotARegularFileIsRefusedByName) {
  WriteIndex(WordEntry("and", 1, 0));
  // Nothing ever writes to this pipe, so an ordinary open for reading would wait for ever.
  ASSERT_EQ(::mkfifo(dir_.File("PIPE.INX").c_str(), 0644), 0);
  struct Row {
    const char* name;
    std::vector<std::string> args;
    const char* logged;
  };
  const Row rows[] = {
      {"index from a device", {"CONC.DAT", "/dev/zero"}, "Error #5 opening /dev/zero"},
      {"index from a pipe", {"CONC.DAT", "PIPE.INX"}, "Error #5 opening PIPE.INX"},
      {"data file a pipe", {"PIPE.INX", "CONC.INX"}, "Error #5 opening PIPE.INX"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // A first run under a time limit, so that a hang becomes a failed test. The results are
    // checked on a second run.
    ASSERT_TRUE(testing::FinishesWithin(10, [&] { return Run(r.args) == 0; }))
        << "the tool did not end";
    // The first run has logged its own line; with two lines in the file the match below would
    // fail.
    fs::remove(dir_.File("DEBUG.LOG"));
    services_.Clear();
    EXPECT_EQ(Run(r.args), 0);
    EXPECT_EQ(services_.beeps.size(), 1u);
    const std::regex line("LEXTALLY\\[[0-9]+\\]" + std::string(r.logged) + "\n");
    EXPECT_TRUE(std::regex_match(Slurp(dir_.File("DEBUG.LOG")), line))
        << Slurp(dir_.File("DEBUG.LOG"));
    EXPECT_FALSE(fs::exists(dir_.File("LEXTALLY.LOG")));
  }
}

TEST_F(LextallyTest, ErrorLogThatCannotBeOpenedLosesTheMessage) {
  // Written directly and without a data file, so the index opens and the data file does not. That
  // gives the tool a message to log.
  testing::WriteFile(dir_.File("CONC.INX"), WordEntry("and", 1, 0));
  // A directory of that name makes the log's fopen fail.
  fs::create_directory(dir_.File("DEBUG.LOG"));
  int status = -1;
  EXPECT_EQ(RunStandard(&status), "");
  EXPECT_EQ(status, 0);
  // The beep comes before the message is written, so it is heard even when the message is lost.
  EXPECT_EQ(services_.beeps.size(), 1u);
  EXPECT_TRUE(fs::is_empty(dir_.File("DEBUG.LOG")));
  EXPECT_FALSE(fs::exists(dir_.File("LEXTALLY.LOG")));
}

TEST_F(LextallyTest, FailingReadEndsTheListingQuietly) {
  ByteVec index;
  Append(&index, WordEntry("and", 2, 0));
  Append(&index, WordEntry("god", 1, 4));
  Append(&index, WordEntry("light", 9, 6));
  WriteIndex(index);
  // The last argument lets one read through, so the first entry is listed and the second read
  // fails; "god" and "light" never appear.
  pm::InjectFileFault("CONC.INX", pm::FileOp::kRead, ERROR_READ_FAULT, 1);
  int status = -1;
  EXPECT_EQ(RunStandard(&status), "");
  EXPECT_EQ(status, 0);
  // The word is padded to 20 columns; then come a space and the count in 6, and a space and the
  // offset in 8.
  EXPECT_EQ(Listing(),
            "and                 "
            "      2"
            "        0\n");
  // The tool treats a failed read like the end of the index, so there is neither a message nor a
  // beep.
  EXPECT_FALSE(fs::exists(dir_.File("DEBUG.LOG")));
  EXPECT_TRUE(services_.beeps.empty());
}

TEST_F(LextallyTest, ListingLogThatCannotBeOpenedListsNothing) {
  WriteIndex(WordEntry("and", 2, 0));
  fs::create_directory(dir_.File("LEXTALLY.LOG"));
  int status = -1;
  EXPECT_EQ(RunStandard(&status), "");
  EXPECT_EQ(status, 0);
  EXPECT_TRUE(fs::is_empty(dir_.File("LEXTALLY.LOG")));
  EXPECT_FALSE(fs::exists(dir_.File("DEBUG.LOG")));
  EXPECT_TRUE(services_.beeps.empty());
  // Counts everything in the directory, so a listing written under some other name would show up
  // too.
  size_t entries = 0;
  for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir_.path())) ++entries;
  EXPECT_EQ(entries, 3u) << "only the index, the data file and the log directory";
}

// A failing device: the listing goes to a log on a full disk.
TEST_F(LextallyTest, ListingLogOnAFullDiskIsReported) {
  if (!fs::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  WriteIndex(WordEntry("and", 2, 0));
  // Opening the device works and writing to it fails. The single short line waits in the stdio
  // buffer, so the error appears only when closing the log flushes it.
  fs::create_symlink("/dev/full", dir_.File("LEXTALLY.LOG"));
  int status = -1;
  EXPECT_EQ(RunStandard(&status), "");
  EXPECT_EQ(status, 0);
  const std::regex line("LEXTALLY\\[[0-9]+\\]Error writing LEXTALLY.LOG\n");
  EXPECT_TRUE(std::regex_match(Slurp(dir_.File("DEBUG.LOG")), line))
      << Slurp(dir_.File("DEBUG.LOG"));
}

// Names fill 87 characters of their buffers. A longer one is refused like a
// file that cannot be opened, even when a file with its cut name exists.
TEST_F(LextallyTest, NamesLongerThanTheBufferAreRefused) {
  // 83 letters and the 4 of the extension make 87, the longest name that fits beside the
  // terminator.
  const std::string index_name = std::string(83, 'i') + ".INX";  // 87 characters
  const std::string data_name = std::string(83, 'd') + ".DAT";
  testing::WriteFile(dir_.File(index_name), WordEntry("amen", 3, 10));
  testing::WriteFile(dir_.File(data_name), {});
  int status = -1;
  ::testing::internal::CaptureStdout();
  // Both names fit exactly, so this run must list as usual. It shows that the limit is not one too
  // low.
  status = Run({data_name, index_name});
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(status, 0);
  EXPECT_EQ(Listing(),
            "amen                "
            "      3"
            "       10\n");

  struct Row {
    const char* name;
    std::string data, index, logged;
  };
  // One more letter makes 88 and is too long; the index name grows to 287. The message shows the
  // cut name, and a file of that name exists. Had the tool tried the cut name, the open would have
  // succeeded, so error 206 shows that it did not.
  const Row rows[] = {
      {"data name too long", data_name + "X", index_name, data_name},
      {"index name too long", data_name, index_name + std::string(200, 'z'), index_name},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Removes the listing of the run that fitted, so that an empty listing below speaks for this
    // row alone.
    fs::remove(dir_.File("LEXTALLY.LOG"));
    fs::remove(dir_.File("DEBUG.LOG"));
    services_.Clear();
    ::testing::internal::CaptureStdout();
    status = Run({row.data, row.index});
    EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
    EXPECT_EQ(status, 0);
    EXPECT_EQ(Listing(), "");
    const std::regex line("LEXTALLY\\[[0-9]+\\]Error #206 opening " + row.logged + "\n");
    EXPECT_TRUE(std::regex_match(Slurp(dir_.File("DEBUG.LOG")), line))
        << Slurp(dir_.File("DEBUG.LOG"));
    ASSERT_EQ(services_.beeps.size(), 1u);
    EXPECT_EQ(services_.beeps[0].frequency, 400u);
  }
}

}  // namespace
}  // namespace qv::lextally_test
