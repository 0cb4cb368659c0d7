// DosMove: renaming, replacing the target in one step, names resolved as
// DosOpen resolves them, and injected faults.
#include <string>

#include "platform/tests/test_support.h"

namespace pm_test {
namespace {

using DosMoveTest = TempDirTest;

TEST_F(DosMoveTest, RenamesAndReplacesAnExistingTarget) {
  WriteFile("a.new", "new");
  ASSERT_EQ(DosMove("a.new", "A.DAT"), NO_ERROR);
  EXPECT_FALSE(Exists("a.new"));
  EXPECT_EQ(ReadFile("A.DAT"), "new");

  WriteFile("b.new", "newer");
  // Names are matched without regard to case: "B.NEW" finds b.new, and "a.dat" finds A.DAT, which
  // keeps its own spelling.
  ASSERT_EQ(DosMove("B.NEW", "a.dat"), NO_ERROR) << "both names in another case";
  EXPECT_EQ(ReadFile("A.DAT"), "newer");
  EXPECT_FALSE(Exists("a.dat")) << "the existing file is replaced, not joined by another";
  EXPECT_FALSE(Exists("b.new"));
}

TEST_F(DosMoveTest, RefusesWhatIsNotThere) {
  EXPECT_EQ(DosMove("missing", "x"), ERROR_FILE_NOT_FOUND);
  EXPECT_EQ(DosMove(nullptr, "x"), ERROR_INVALID_PARAMETER);
  WriteFile("f", "f");
  // A missing directory in the target gives a different error from a missing source. An existing
  // directory is refused as a target, and the source survives both.
  EXPECT_EQ(DosMove("f", "nodir/x"), ERROR_PATH_NOT_FOUND);
  std::filesystem::create_directory("d");
  EXPECT_EQ(DosMove("f", "d"), ERROR_ACCESS_DENIED);
  EXPECT_EQ(ReadFile("f"), "f");
}

TEST_F(DosMoveTest, AFaultOnEitherNameMovesNothing) {
  WriteFile("from", "1");
  WriteFile("to", "2");
  pm::InjectFileFault("TO", pm::FileOp::kMove, ERROR_ACCESS_DENIED);
  EXPECT_EQ(DosMove("from", "to"), ERROR_ACCESS_DENIED);
  pm::ClearFaults();
  // The last argument lets one matching call through before the fault strikes. Moving "other" does
  // not use it up, as the name differs.
  pm::InjectFileFault("from", pm::FileOp::kMove, ERROR_WRITE_FAULT, 1);
  WriteFile("other", "3");
  EXPECT_EQ(DosMove("other", "third"), NO_ERROR) << "another file's move";
  EXPECT_EQ(DosMove("from", "to"), NO_ERROR) << "the skipped call";
  // The skipped call really moved the file, so the source has to be written again before the
  // failing move.
  WriteFile("from", "4");
  EXPECT_EQ(DosMove("from", "to"), ERROR_WRITE_FAULT);
  pm::ClearFaults();
  EXPECT_EQ(ReadFile("to"), "1");
  EXPECT_EQ(ReadFile("from"), "4");
}

}  // namespace
}  // namespace pm_test
