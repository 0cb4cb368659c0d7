/*
 * Owns the memory behind a verse list and keeps its three fields in step: an absent list has a
 * null entries_ and zero size_ and capacity_. Moves and Release leave their source in that state,
 * so its destructor frees nothing.
 */
#include "search/verse_list.h"

#include <algorithm>
#include <limits>
#include <utility>

namespace qv::search {
namespace {

constexpr ULONG kMemFlags = PAG_COMMIT | PAG_READ | PAG_WRITE;
// Entries whose byte size still fits a ULONG with the spare entries.
constexpr ULONG kMaxCapacity = std::numeric_limits<ULONG>::max() / sizeof(USHORT) - kSpareEntries;

}  // namespace

VerseList::VerseList(VerseList&& other) noexcept
    : entries_(std::exchange(other.entries_, nullptr)),
      size_(std::exchange(other.size_, 0)),
      capacity_(std::exchange(other.capacity_, 0)) {}

VerseList& VerseList::operator=(VerseList&& other) noexcept {
  if (this != &other) {
    Free();
    entries_ = std::exchange(other.entries_, nullptr);
    size_ = std::exchange(other.size_, 0);
    capacity_ = std::exchange(other.capacity_, 0);
  }
  return *this;
}

APIRET VerseList::Allocate(ULONG capacity) {
  Free();
  // The largest capacity is 2147483637; one more entry would need 4294967296 bytes, which wraps to
  // 0 in a 32-bit ULONG.
  if (capacity > kMaxCapacity) return ERROR_NOT_ENOUGH_MEMORY;
  PVOID block = nullptr;
  const APIRET rc = DosAllocMem(
      &block, static_cast<ULONG>((capacity + kSpareEntries) * sizeof(USHORT)), kMemFlags);
  if (rc != NO_ERROR || block == nullptr) return rc != NO_ERROR ? rc : ERROR_NOT_ENOUGH_MEMORY;
  entries_ = static_cast<USHORT*>(block);
  capacity_ = capacity;
  return NO_ERROR;
}

void VerseList::SetSize(ULONG n) {
  size_ = std::min(n, capacity_);
  // Clears leftovers of a longer read: with capacity 5 and n 3, entries 3 and 4 become 0. An
  // absent list gives an empty range.
  std::fill(entries_ + size_, entries_ + capacity_, USHORT{0});
}

USHORT* VerseList::Release() {
  size_ = capacity_ = 0;
  return std::exchange(entries_, nullptr);
}

void VerseList::Free() {
  if (entries_ != nullptr) DosFreeMem(entries_);
  entries_ = nullptr;
  size_ = capacity_ = 0;
}

}  // namespace qv::search
