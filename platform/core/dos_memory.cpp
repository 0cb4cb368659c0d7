// Memory blocks: zero-filled from the C allocator and tracked, so that a free
// of an unknown block is refused and tests can count live blocks. The table
// is locked: a build on a thread of its own allocates too.

#include <cstdlib>
#include <mutex>
#include <unordered_set>

#include "platform/core/pm_dos.h"
#include "platform/core/pm_internal.h"
#include "platform/core/pm_testing.h"

namespace pm::internal {
namespace {

struct Memory {
  std::mutex lock;
  std::unordered_set<void*> live;
  int fail_countdown = 0;  // 0: no failure planned
};

Memory& State() {
  static auto* memory = new Memory();  // lives for the whole process
  return *memory;
}

// Allocation flags (commit, read, write, giveable) are all granted: every block
// is committed and read-write.
APIRET Allocate(PVOID* ppb, ULONG cb) {
  if (ppb == nullptr) return ERROR_INVALID_PARAMETER;
  *ppb = nullptr;
  if (cb == 0) return ERROR_INVALID_PARAMETER;
  Memory& memory = State();
  const std::lock_guard<std::mutex> held(memory.lock);
  if (memory.fail_countdown > 0 && --memory.fail_countdown == 0) return ERROR_NOT_ENOUGH_MEMORY;
  void* block = std::calloc(1, cb);
  if (block == nullptr) return ERROR_NOT_ENOUGH_MEMORY;
  memory.live.insert(block);
  *ppb = block;
  return NO_ERROR;
}

}  // namespace

void ClearAllocationFault() {
  const std::lock_guard<std::mutex> held(State().lock);
  State().fail_countdown = 0;
}

}  // namespace pm::internal

namespace pm {

void FailAllocation(int nth) {
  const std::lock_guard<std::mutex> held(internal::State().lock);
  internal::State().fail_countdown = nth > 0 ? nth : 0;
}

size_t LiveAllocations() {
  const std::lock_guard<std::mutex> held(internal::State().lock);
  return internal::State().live.size();
}

}  // namespace pm

APIRET DosAllocMem(PVOID* ppb, ULONG cb, ULONG) {
  return pm::internal::Allocate(ppb, cb);
}

// The name of a shared block is accepted and ignored: one process, one reader.
APIRET DosAllocSharedMem(PVOID* ppb, PCSZ, ULONG cb, ULONG) {
  return pm::internal::Allocate(ppb, cb);
}

APIRET DosFreeMem(PVOID pb) {
  const std::lock_guard<std::mutex> held(pm::internal::State().lock);
  auto& live = pm::internal::State().live;
  if (live.erase(pb) == 0) return ERROR_INVALID_ADDRESS;
  std::free(pb);
  return NO_ERROR;
}
