// The atomic write: a device that fails part way leaves the previous
// translation exactly as it was and no temporary files; a build that was
// killed between its renames is finished or undone by the next one.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <sstream>

#include "builder/tests/build_fixture.h"
#include "builder/tools.h"
#include "builder/writer.h"
#include "platform/core/pm_dos.h"
#include "platform/core/pm_testing.h"

namespace qv::build {
namespace {

namespace fs = std::filesystem;
using testing::BuilderTest;
using testing::kFixtureTsv;

constexpr const char* kOtherTsv = "Gen\t1\t1\tA different text altogether.\n";

std::vector<std::vector<std::uint8_t>> Contents(const TranslationImage& image) {
  return {image.cnf, image.dat, image.inx, image.conc_dat, image.conc_inx};
}

class WriterTest : public BuilderTest {
 protected:
  std::vector<std::vector<std::uint8_t>> OnDisk() const {
    std::vector<std::vector<std::uint8_t>> out;
    for (const std::string& name : TranslationFileNames("TST")) {
      out.push_back(fs::exists(dir_.File(name)) ? qv::testing::ReadFile(dir_.File(name))
                                                : std::vector<std::uint8_t>{});
    }
    return out;
  }
  size_t Leftovers() const {
    return FilesEndingWith(dir_.path(), kNewSuffix).size() +
           FilesEndingWith(dir_.path(), kOldSuffix).size();
  }
};

TEST_F(WriterTest, DiskFullPartWayKeepsThePreviousTranslation) {
  const CompiledTranslation good = Compile(kFixtureTsv);
  const CompiledTranslation next = Compile(kOtherTsv);
  ASSERT_TRUE(WriteTranslationFiles(dir_.path(), "TST", good.image).ok());
  // The five files are written in order; fail each in turn.
  const char* failing[] = {"cnf", "dat", "inx", "conc.dat", "conc.inx"};
  for (int skip = 0; skip < 5; ++skip) {
    SCOPED_TRACE(failing[skip]);
    pm::InjectFileFault("", pm::FileOp::kWrite, ERROR_DISK_FULL, skip);
    const Status s = WriteTranslationFiles(dir_.path(), "TST", next.image);
    pm::ClearFaults();
    ASSERT_FALSE(s.ok());
    EXPECT_NE(s.message().find("the disk is full"), std::string::npos) << s.message();
    EXPECT_EQ(OnDisk(), Contents(good.image));
    EXPECT_EQ(Leftovers(), 0u);
  }
  ASSERT_TRUE(WriteTranslationFiles(dir_.path(), "TST", next.image).ok());
  EXPECT_EQ(OnDisk(), Contents(next.image));
  EXPECT_EQ(Leftovers(), 0u);
  EXPECT_EQ(pm::OpenFileCount(), 0u);
}

// Abbreviations with the same first three characters name the same .CNF:
// another translation's files are never replaced.
TEST_F(WriterTest, AnotherTranslationWithTheSamePrefixIsLeftAlone) {
  const CompiledTranslation good = Compile(kFixtureTsv);
  ASSERT_TRUE(WriteTranslationFiles(dir_.path(), "TST", good.image).ok());
  const CompiledTranslation other = Compile(kOtherTsv, "TSTX");
  const Status s = WriteTranslationFiles(dir_.path(), "TSTX", other.image);
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.message().find("holds the translation TST"), std::string::npos) << s.message();
  EXPECT_EQ(OnDisk(), Contents(good.image));
  EXPECT_FALSE(fs::exists(dir_.File("TSTX.DAT")));
  EXPECT_EQ(Leftovers(), 0u);
  // The same translation is rebuilt in place.
  EXPECT_TRUE(WriteTranslationFiles(dir_.path(), "TST", good.image).ok());
}

TEST_F(WriterTest, FailedFirstBuildLeavesNothing) {
  pm::InjectFileFault("", pm::FileOp::kWrite, ERROR_DISK_FULL, 3);
  EXPECT_FALSE(WriteTranslationFiles(dir_.path(), "TST", Compile(kFixtureTsv).image).ok());
  pm::ClearFaults();
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), {}), 0);
}

TEST_F(WriterTest, ToolReportsTheFailureAndWritesNothing) {
  WriteText(dir_.File("src.tsv"), kFixtureTsv);
  fs::create_directory(dir_.File("out"));
  pm::InjectFileFault("", pm::FileOp::kWrite, ERROR_DISK_FULL, 1);
  std::ostringstream out, err;
  EXPECT_EQ(
      RunBuildTool({"--tsv", dir_.File("src.tsv"), "--abbrev", "TST", "--out", dir_.File("out")},
                   out, err),
      1);
  pm::ClearFaults();
  EXPECT_NE(err.str().find("nothing written"), std::string::npos) << err.str();
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.File("out")), {}), 0);
}

// A rename that fails part way through the commit: the files already
// renamed go back, the ones not yet renamed stay, and no backup or new file
// is left behind (a backup of a file not yet replaced is another link to
// it, which a rename back would leave in place). The message says which
// rename failed and why.
TEST_F(WriterTest, AFailedRenameRestoresThePreviousTranslationAndLeavesNoBackups) {
  const CompiledTranslation good = Compile(kFixtureTsv);
  const CompiledTranslation next = Compile(kOtherTsv);
  ASSERT_TRUE(WriteTranslationFiles(dir_.path(), "TST", good.image).ok());
  const std::vector<std::string> names = TranslationFileNames("TST");
  // The data files are renamed first, the .CNF last.
  for (const std::string& failing : {names[1], names[2], names[4], names[0]}) {
    SCOPED_TRACE(failing);
    pm::InjectFileFault(failing, pm::FileOp::kMove, ERROR_WRITE_FAULT);
    const Status s = WriteTranslationFiles(dir_.path(), "TST", next.image);
    pm::ClearFaults();
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.message(), "cannot rename " + dir_.File(failing) + kNewSuffix + " to " + failing +
                               ": the device failed to write");
    EXPECT_EQ(OnDisk(), Contents(good.image));
    EXPECT_EQ(Leftovers(), 0u);
  }
  ASSERT_TRUE(WriteTranslationFiles(dir_.path(), "TST", next.image).ok());
  EXPECT_EQ(OnDisk(), Contents(next.image));
}

TEST_F(WriterTest, AFailedFirstCommitLeavesNothing) {
  pm::InjectFileFault(TranslationFileNames("TST")[3], pm::FileOp::kMove, ERROR_ACCESS_DENIED);
  const Status s = WriteTranslationFiles(dir_.path(), "TST", Compile(kFixtureTsv).image);
  pm::ClearFaults();
  ASSERT_FALSE(s.ok());
  EXPECT_NE(s.message().find("access is denied"), std::string::npos) << s.message();
  EXPECT_EQ(std::distance(fs::directory_iterator(dir_.path()), {}), 0);
}

// A .CNF that is not a regular file is refused by name, never waited on.
TEST_F(WriterTest, ARecordThatIsAPipeIsRefusedByName) {
  ASSERT_EQ(::mkfifo(dir_.File("TST.CNF").c_str(), 0644), 0);
  const TranslationImage image = Compile(kFixtureTsv).image;
  ASSERT_TRUE(qv::testing::FinishesWithin(10, [&] {
    return !WriteTranslationFiles(dir_.path(), "TST", image).ok();
  })) << "the build waited on the pipe";
  const Status s = WriteTranslationFiles(dir_.path(), "TST", image);
  EXPECT_EQ(s.message(), dir_.File("TST.CNF") + ": cannot open: it is not a regular file");
  EXPECT_EQ(Leftovers(), 0u);
}

TEST_F(WriterTest, InterruptedCommitIsUndoneByTheNextBuild) {
  const CompiledTranslation good = Compile(kFixtureTsv);
  const CompiledTranslation next = Compile(kOtherTsv);
  ASSERT_TRUE(WriteTranslationFiles(dir_.path(), "TST", good.image).ok());
  // The state a build killed during its renames leaves: backups of the old
  // files, the old .CNF gone, two data files new, the rest still temporary.
  const std::vector<std::string> names = TranslationFileNames("TST");
  const auto next_bytes = Contents(next.image);
  for (size_t i = 0; i < names.size(); ++i) {
    fs::create_hard_link(dir_.File(names[i]), dir_.File(names[i] + kOldSuffix));
    qv::testing::WriteFile(dir_.File(names[i] + kNewSuffix), next_bytes[i]);
  }
  fs::remove(dir_.File(names[0]));
  fs::rename(dir_.File(names[1] + kNewSuffix), dir_.File(names[1]));
  fs::rename(dir_.File(names[2] + kNewSuffix), dir_.File(names[2]));

  ASSERT_TRUE(RecoverInterruptedWrite(dir_.path(), "TST").ok());
  EXPECT_EQ(OnDisk(), Contents(good.image));
  EXPECT_EQ(Leftovers(), 0u);
}

TEST_F(WriterTest, CompletedCommitKeepsTheNewFiles) {
  const CompiledTranslation good = Compile(kFixtureTsv);
  const CompiledTranslation next = Compile(kOtherTsv);
  ASSERT_TRUE(WriteTranslationFiles(dir_.path(), "TST", next.image).ok());
  // Killed after the .CNF was in place, before the backups were removed.
  const auto good_bytes = Contents(good.image);
  const std::vector<std::string> names = TranslationFileNames("TST");
  for (size_t i = 0; i < names.size(); ++i) {
    qv::testing::WriteFile(dir_.File(names[i] + kOldSuffix), good_bytes[i]);
  }
  ASSERT_TRUE(RecoverInterruptedWrite(dir_.path(), "TST").ok());
  EXPECT_EQ(OnDisk(), Contents(next.image));
  EXPECT_EQ(Leftovers(), 0u);
}

}  // namespace
}  // namespace qv::build
