// A verse list of the search engine: absolute verse numbers in a zero-filled
// block from the base services, with room for a fixed number of entries and
// kSpareEntries zero entries beyond them, so that a 0 entry always ends it.
// Counts are 32-bit: lists joined from several words may hold more than
// 65535 entries before the range limit and duplicate removal.
#pragma once

#include "platform/core/pm.h"

namespace qv::search {

inline constexpr ULONG kSpareEntries = 10;

class VerseList {
 public:
  VerseList() = default;
  ~VerseList() { Free(); }
  VerseList(VerseList&& other) noexcept;
  VerseList& operator=(VerseList&& other) noexcept;
  VerseList(const VerseList&) = delete;
  VerseList& operator=(const VerseList&) = delete;

  // Replaces the list with an empty one with room for `capacity` entries;
  // on failure the list is absent and the allocation's code is returned.
  [[nodiscard]] APIRET Allocate(ULONG capacity);

  // Absent: no list at all (as opposed to a list of no entries).
  bool present() const { return entries_ != nullptr; }
  ULONG size() const { return size_; }
  ULONG capacity() const { return capacity_; }
  const USHORT* begin() const { return entries_; }
  const USHORT* end() const { return entries_ + size_; }
  USHORT* data() { return entries_; }
  USHORT operator[](ULONG i) const { return entries_[i]; }

  // Appends v; false (nothing written) when the list is full.
  bool Append(USHORT v) {
    if (size_ >= capacity_) return false;
    entries_[size_++] = v;
    return true;
  }
  // Declares the first n entries (n <= capacity) as the list, e.g. after a
  // read into data(); the entries from n on are set to 0.
  void SetSize(ULONG n);

  // Hands the block over to a new owner (which frees it with DosFreeMem);
  // the list becomes absent.
  USHORT* Release();
  void Free();

 private:
  USHORT* entries_ = nullptr;
  ULONG size_ = 0;
  ULONG capacity_ = 0;
};

}  // namespace qv::search
