// The AND and OR joins against the plain definitions they replace: AND as
// the nested scan (every entry of A, in A's order and with A's repeats, that
// occurs anywhere in B), OR as the pairwise merge of two ascending lists.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/core/pm_testing.h"
#include "search/engine.h"
#include "search/tests/engine_fixture.h"

namespace qv::testing {
namespace {

using List = std::vector<USHORT>;

List NestedScanAnd(const List& a, const List& b) {
  List out;
  for (USHORT x : a) {
    for (USHORT y : b) {
      if (x == y) {
        out.push_back(x);
        // Stops at the first match, so repeats in b add nothing: {3} against {3, 3} gives one 3,
        // while {3, 3} against {3} gives two.
        break;
      }
    }
  }
  return out;
}

// The merge as the lists' terminators drive it.
List TerminatedMergeOr(List a, List b) {
  // Zero can end a list because verses are numbered from 1. The lists are taken by value, so the
  // caller's copies get no terminator.
  a.push_back(0);
  b.push_back(0);
  List out;
  size_t i = 0, j = 0;
  while (a[i] != 0 || b[j] != 0) {
    if (a[i] == b[j]) {
      // An equal pair gives one entry and uses up both. {2, 2} with {2} therefore gives {2, 2}:
      // one for the pair, one for the entry left over.
      out.push_back(a[i++]);
      ++j;
    } else if ((a[i] < b[j] && a[i] != 0) || b[j] == 0) {
      // Also taken when b has reached its 0. Without that case the 0 would look like the smaller
      // entry, be copied out, and j would step past the end.
      out.push_back(a[i++]);
    } else {
      // Either b's entry is smaller, or a has reached its 0 and b still has entries.
      out.push_back(b[j++]);
    }
  }
  return out;
}

// The capacity is exactly the number of entries, which the capacity check of the OR test counts
// on. An empty vector asks for a capacity of 0, and that must succeed too.
search::VerseList ToVerseList(const List& v) {
  search::VerseList list;
  EXPECT_EQ(list.Allocate(static_cast<ULONG>(v.size())), NO_ERROR);
  for (USHORT x : v) list.Append(x);
  return list;
}

// Must also work on a list that is not present, since an AND join without common verses leaves
// one; it then reads as empty.
List FromVerseList(const search::VerseList& list) {
  return List(list.begin(), list.end());
}

// A random list of verses 1..range: ascending with repeats, or in any order.
List RandomList(std::mt19937& rng, size_t max_size, USHORT range, bool ascending) {
  // Zero is a possible size, so empty inputs are covered as well.
  std::uniform_int_distribution<size_t> size(0, max_size);
  std::uniform_int_distribution<int> verse(1, range);
  List out(size(rng));
  for (USHORT& x : out) x = static_cast<USHORT>(verse(rng));
  if (ascending) std::sort(out.begin(), out.end());
  return out;
}

// The joins need a SearchRun, and Run() builds it from the translation that the fixture opens in
// slot 0.
class JoinTest : public EngineTest {};

TEST_F(JoinTest, AndEqualsTheNestedScanOnRandomLists) {
  std::mt19937 rng(20240607);
  // Taken before any list exists and compared after the last round, when all of them are gone, so
  // a list leaked in any round shows.
  const size_t base = pm::LiveAllocations();
  for (int round = 0; round < 3000; ++round) {
    const bool ascending = round % 4 != 3;  // a quarter in any order
    // A range of 40 with up to 300 entries forces many repeats and matches; 5000 makes matches
    // sparse.
    const USHORT range = round % 2 == 0 ? 40 : 5000;
    const List a = RandomList(rng, 300, range, ascending);
    const List b = RandomList(rng, 300, range, round % 8 != 7 && ascending);
    SCOPED_TRACE(::testing::Message() << "round " << round);
    search::VerseList la = ToVerseList(a), lb = ToVerseList(b), joined;
    search::SearchRun run = Run();
    ASSERT_EQ(fnJoinListsAND(run, &la, &lb, &joined), 0);
    const List expected = NestedScanAnd(a, b);
    ASSERT_EQ(FromVerseList(joined), expected);
    // A join that finds nothing still returns 0 but hands back no list at all.
    EXPECT_EQ(joined.present(), !expected.empty());
    // A successful join takes over its inputs and leaves both empty-handed; compare the failed
    // allocation below, which leaves them alone.
    EXPECT_FALSE(la.present());
    EXPECT_FALSE(lb.present());
  }
  EXPECT_EQ(pm::LiveAllocations(), base);
}

// Only ascending inputs here, the ones for which the result is a true ordered union.
TEST_F(JoinTest, OrEqualsTheTerminatedMergeOnRandomAscendingLists) {
  std::mt19937 rng(7);
  for (int round = 0; round < 3000; ++round) {
    const USHORT range = round % 2 == 0 ? 30 : 5000;
    const List a = RandomList(rng, 200, range, true);
    const List b = RandomList(rng, 200, range, true);
    SCOPED_TRACE(::testing::Message() << "round " << round);
    search::VerseList la = ToVerseList(a), lb = ToVerseList(b), merged;
    search::SearchRun run = Run();
    ASSERT_EQ(fnJoinListsOR(run, &la, &lb, &merged), 0);
    ASSERT_EQ(FromVerseList(merged), TerminatedMergeOr(a, b));
    EXPECT_LE(merged.size(), merged.capacity());
  }
}

// Out of order, equal verses may miss each other and come out twice. Each step still uses up at
// least one input entry, so the output cannot exceed the two sizes added together.
TEST_F(JoinTest, AnOrJoinOfListsInAnyOrderStaysWithinItsCapacity) {
  std::mt19937 rng(11);
  for (int round = 0; round < 500; ++round) {
    const List a = RandomList(rng, 100, 50, false);
    const List b = RandomList(rng, 100, 50, false);
    search::VerseList la = ToVerseList(a), lb = ToVerseList(b), merged;
    search::SearchRun run = Run();
    ASSERT_EQ(fnJoinListsOR(run, &la, &lb, &merged), 0);
    EXPECT_EQ(FromVerseList(merged), TerminatedMergeOr(a, b));
    EXPECT_EQ(merged.capacity(), a.size() + b.size());
  }
}

TEST_F(JoinTest, AFailedAllocationKeepsTheInputsWithTheCaller) {
  search::VerseList la = ToVerseList({1, 2, 3}), lb = ToVerseList({2, 3}), out;
  search::SearchRun run = Run();
  // Armed after the inputs are built, so the allocation that fails is the join's own output list.
  pm::FailAllocation(1);
  EXPECT_EQ(fnJoinListsAND(run, &la, &lb, &out), -1);
  pm::FailAllocation(1);
  EXPECT_EQ(fnJoinListsOR(run, &la, &lb, &out), -1);
  pm::ClearFaults();
  // On failure the caller still owns both lists, with their contents unchanged.
  EXPECT_EQ(FromVerseList(la), (List{1, 2, 3}));
  EXPECT_EQ(FromVerseList(lb), (List{2, 3}));
  EXPECT_FALSE(out.present());
  // Told, not shown: the steps have no windows.
  EXPECT_TRUE(services_->boxes.empty());
  // Both joins reported to the same run, so its notices hold one line for each failure.
  EXPECT_EQ(Told(run), (std::vector<std::string>{"Error 8 allocating conc list",
                                                 "Error 8 allocating conc list"}));
  for (const search::Told& t : run.told) {
    EXPECT_STREQ(t.notice.caption, "Error");
    EXPECT_TRUE(t.notice.alarm);
    EXPECT_TRUE(t.notice.log);
  }
}

}  // namespace
}  // namespace qv::testing
