// The file and memory tables used from several threads at once, as a build
// on a thread of its own uses them while the windows read their files.

#include <atomic>
#include <string>
#include <thread>
#include <vector>

#include "platform/tests/test_support.h"

namespace pm_test {
namespace {

using ThreadsTest = TempDirTest;

constexpr int kThreads = 4;
constexpr int kRounds = 60;
constexpr int kBlocksPerRound = 50;  // blocks are quick, files are not

// One thread's work: its own file written, read back and closed, and
// blocks allocated and freed, round after round. Counts what went wrong.
void Churn(int thread, std::atomic<int>* faults) {
  const std::string name = "T" + std::to_string(thread) + ".DAT";
  const std::string text = "thread " + std::to_string(thread);
  for (int round = 0; round < kRounds; ++round) {
    HFILE hf = 0;
    ULONG action = 0, done = 0;
    std::vector<PVOID> blocks(kBlocksPerRound, nullptr);
    for (PVOID& block : blocks) {
      if (DosAllocMem(&block, 64, PAG_COMMIT | PAG_READ | PAG_WRITE) != NO_ERROR) ++*faults;
    }
    if (DosOpen(name.c_str(), &hf, &action, 0, FILE_NORMAL,
                OPEN_ACTION_REPLACE_IF_EXISTS | OPEN_ACTION_CREATE_IF_NEW,
                OPEN_ACCESS_READWRITE | OPEN_SHARE_DENYNONE, nullptr) != NO_ERROR) {
      ++*faults;
    } else {
      char back[32] = {};
      ULONG pos = 0;
      if (DosWrite(hf, text.data(), static_cast<ULONG>(text.size()), &done) != NO_ERROR ||
          DosSetFilePtr(hf, 0, FILE_BEGIN, &pos) != NO_ERROR ||
          DosRead(hf, back, sizeof back, &done) != NO_ERROR || std::string(back, done) != text) {
        ++*faults;
      }
      if (DosClose(hf) != NO_ERROR) ++*faults;
    }
    for (PVOID block : blocks) {
      if (block != nullptr && DosFreeMem(block) != NO_ERROR) ++*faults;
    }
  }
}

TEST_F(ThreadsTest, FilesAndMemoryFromSeveralThreadsAtOnce) {
  const size_t files_before = pm::OpenFileCount();
  const size_t blocks_before = pm::LiveAllocations();
  std::atomic<int> faults{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) threads.emplace_back(Churn, t, &faults);
  for (std::thread& t : threads) t.join();
  EXPECT_EQ(faults.load(), 0);
  EXPECT_EQ(pm::OpenFileCount(), files_before);
  EXPECT_EQ(pm::LiveAllocations(), blocks_before);
}

}  // namespace
}  // namespace pm_test
