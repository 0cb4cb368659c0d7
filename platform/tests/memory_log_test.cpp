// Memory blocks, the error log writer, and the date and time.

#include <time.h>

#include <string>

#include "platform/tests/test_support.h"

namespace pm_test {
namespace {

// Checks the memory calls, the error log writer and the clock query against the platform layer's
// own counters and fault plans. Memory tests compare the live allocation count with a starting
// value, and TearDown clears fault plans so that none reaches a later test. Log tests use the file
// helpers of TempDirTest to prepare and read back the log, and check that no file stays open. The
// clock test brackets one query between two readings of the system clock.
class MemoryTest : public ::testing::Test {
 protected:
  void TearDown() override { pm::ClearFaults(); }
};

TEST_F(MemoryTest, BlocksAreZeroFilledAndTracked) {
  // Later checks are relative to this baseline, so blocks that were live before the test do not
  // disturb them.
  const size_t before = pm::LiveAllocations();
  PVOID p = nullptr;
  ASSERT_EQ(DosAllocMem(&p, 65536, PAG_COMMIT | PAG_READ | PAG_WRITE), NO_ERROR);
  ASSERT_NE(p, nullptr);
  const auto* bytes = static_cast<const unsigned char*>(p);
  // Each comparison adds 0 or 1, so a failure reports how many bytes were dirty.
  size_t nonzero = 0;
  for (size_t i = 0; i < 65536; ++i) nonzero += bytes[i] != 0;
  EXPECT_EQ(nonzero, 0u);
  PVOID shared = nullptr;
  ASSERT_EQ(DosAllocSharedMem(&shared, nullptr, 100, PAG_COMMIT | OBJ_GIVEABLE), NO_ERROR);
  EXPECT_EQ(pm::LiveAllocations(), before + 2);

  EXPECT_EQ(DosFreeMem(p), NO_ERROR);
  EXPECT_EQ(DosFreeMem(p), ERROR_INVALID_ADDRESS) << "double free refused";
  int local;
  EXPECT_EQ(DosFreeMem(&local), ERROR_INVALID_ADDRESS);
  EXPECT_EQ(DosFreeMem(shared), NO_ERROR);
  EXPECT_EQ(pm::LiveAllocations(), before);
  // p still holds the freed address here, so the null check below proves that a refused request
  // overwrites it.
  EXPECT_EQ(DosAllocMem(&p, 0, PAG_COMMIT), ERROR_INVALID_PARAMETER);
  EXPECT_EQ(p, nullptr);
}

TEST_F(MemoryTest, InjectedFailureHitsTheNthAllocationOnly) {
  pm::FailAllocation(2);
  // second starts as a non-null value so that the failing call must clear it to pass.
  PVOID first = nullptr, second = reinterpret_cast<PVOID>(1), third = nullptr;
  EXPECT_EQ(DosAllocMem(&first, 16, PAG_COMMIT), NO_ERROR);
  EXPECT_EQ(DosAllocMem(&second, 16, PAG_COMMIT), ERROR_NOT_ENOUGH_MEMORY);
  EXPECT_EQ(second, nullptr);
  EXPECT_EQ(DosAllocMem(&third, 16, PAG_COMMIT), NO_ERROR);
  EXPECT_NE(third, nullptr);
  DosFreeMem(first);
  DosFreeMem(third);
  // This plan would hit the very next allocation, so its success shows the cancellation.
  pm::FailAllocation(1);
  pm::ClearFaults();
  EXPECT_EQ(DosAllocMem(&first, 16, PAG_COMMIT), NO_ERROR) << "ClearFaults cancels a plan";
  DosFreeMem(first);
}

using ErrorLogTest = TempDirTest;

TEST_F(ErrorLogTest, AppendsSourceLineAndMessage) {
  WriteDebug("Bad window offset", "TRANSWIN", 123);
  WriteDebug("Error 8 allocating folder", "OS2MAIN", -1);
  EXPECT_EQ(ReadFile("ERROR.LOG"),
            "TRANSWIN[123]Bad window offset\nOS2MAIN[-1]Error 8 allocating folder\n");
  EXPECT_EQ(pm::OpenFileCount(), 0u) << "the log is closed after each line";
}

TEST_F(ErrorLogTest, AppendsToALogNamedInAnotherCase) {
  WriteFile("error.log", "earlier\n");
  WriteDebug("m", "s", 1);
  EXPECT_EQ(ReadFile("error.log"), "earlier\ns[1]m\n");
  EXPECT_FALSE(Exists("ERROR.LOG"));
}

TEST_F(ErrorLogTest, LineIsLostWhenTheLogCannotBeWritten) {
  struct Case {
    const char* name;
    pm::FileOp op;
    APIRET rc;
  };
  const Case cases[] = {{"open refused", pm::FileOp::kOpen, ERROR_ACCESS_DENIED},
                        {"disk full", pm::FileOp::kWrite, ERROR_DISK_FULL}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    WriteFile("ERROR.LOG", "kept\n");
    // Clearing first leaves the second case to the write fault alone, with no open fault left from
    // the first.
    pm::ClearFaults();
    pm::InjectFileFault("ERROR.LOG", c.op, c.rc);
    testing::internal::CaptureStderr();
    WriteDebug("lost", "src", 9);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "") << "nothing else happens";
    EXPECT_EQ(ReadFile("ERROR.LOG"), "kept\n");
    EXPECT_EQ(pm::OpenFileCount(), 0u);
  }
}

TEST(DateTimeTest, MatchesTheLocalClock) {
  // time() may read a coarser clock than the precise one DosGetDateTime
  // reads, a tick behind it across a second's turn: the window is read with
  // the same clock.
  const auto now = [] {
    timespec ts{};
    clock_gettime(CLOCK_REALTIME, &ts);
    return ts.tv_sec;
  };
  const time_t before = now();
  DATETIME dt{};
  ASSERT_EQ(DosGetDateTime(&dt), NO_ERROR);
  const time_t after = now();
  auto matches = [&](time_t t) {
    tm local;
    localtime_r(&t, &local);
    // tm_year counts from 1900 and tm_mon from 0. tm_gmtoff is seconds east of UTC, while timezone
    // is minutes west, so 3600 becomes -60.
    return dt.year == local.tm_year + 1900 && dt.month == local.tm_mon + 1 &&
           dt.day == local.tm_mday && dt.hours == local.tm_hour && dt.minutes == local.tm_min &&
           dt.seconds == local.tm_sec && dt.weekday == local.tm_wday &&
           dt.timezone == -local.tm_gmtoff / 60;
  };
  bool any = false;
  // The second may turn during the query: with before 10 and after 11, either one is accepted.
  for (time_t t = before; t <= after; ++t) any = any || matches(t);
  EXPECT_TRUE(any);
  EXPECT_LT(dt.hundredths, 100);
  EXPECT_EQ(DosGetDateTime(nullptr), ERROR_INVALID_PARAMETER);
}

}  // namespace
}  // namespace pm_test
