// The file set (open, load, check, share, release) and the chapter cache.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "textstore/codec.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"

namespace qv {
namespace {

using ByteVec = std::vector<std::uint8_t>;
using testing::FixtureVerse;

using testing::LogMessages;

// Decodes a file image held in memory into 16-bit values. The count comes from an integer
// division, so an odd last byte would be dropped rather than read past.
std::vector<USHORT> U16s(const ByteVec& b) {
  std::vector<USHORT> v(b.size() / 2);
  DecodeU16Array(b, v.data(), v.size());
  return v;
}
// The 32-bit counterpart of U16s, used on the .INX image, whose entries take four bytes each: 52
// bytes give 13 entries.
std::vector<ULONG> U32s(const ByteVec& b) {
  std::vector<ULONG> v(b.size() / 4);
  DecodeU32Array(b, v.data(), v.size());
  return v;
}

// One book of `chapters` chapters of `verses` verses each.
ImageInput Chapters(int chapters, int verses, const std::string& text) {
  // The chapter number is stored in a UCHAR, so `chapters` must stay at 255 or below. All verses
  // carry the same text, so only the counts decide the sizes of the files.
  std::vector<FixtureVerse> vs;
  for (int c = 1; c <= chapters; ++c) {
    for (int v = 0; v < verses; ++v) vs.push_back({1, static_cast<UCHAR>(c), text});
  }
  return testing::MakeInput("Big", "TNY", {{"Genesis", "Gen", 'O'}}, vs);
}

// Every test starts with the tiny translation open in slot 0 but with none of its data files
// loaded. A test that needs the file set calls fnLoadIndices itself, which leaves room to inject a
// fault or change a name first.
class FileSetTest : public ::testing::Test {
 protected:
  // The text store's state, fresh for each test.
  std::optional<qv::testing::FreshSlotState> state_;
  void SetUp() override {
    state_.emplace();
    services_ = std::make_unique<pm::RecordingServices>();
    Use(testing::TinyTranslation());
  }
  void TearDown() override {
    services_.reset();
    state_.reset();
  }

  // Replaces the translation under test. Slot 0 is closed before its files are rewritten, so no
  // handle or index of the old set lives on. img_ keeps the bytes as written, and the tests
  // compare what was loaded with them.
  void Use(const ImageInput& in) {
    testing::CloseTestSlot(0);
    img_ = testing::WriteTranslation(in, dir_.path());
    client_ = testing::OpenTestSlot(0, "TNY");
    ASSERT_NE(client_, NULLHANDLE);
  }
  // Works out the text expected for chapter c from the written image rather than from the loader.
  // The index holds byte offsets into .DAT, so they are halved to count 16-bit values. A chapter
  // ends where the next one's first verse begins, and the last one ends with the file. The chapter
  // table is read from Tr[0], so slot 0 must be open.
  std::vector<USHORT> ChapterValues(int c) {
    const auto inx = U32s(img_.inx);
    const auto dat = U16s(img_.dat);
    const USHORT first = qv::Slots().Tr[0].Ch[c].usFirstVerse;
    const size_t end = c + 1 < qv::Slots().Tr[0].sNumChapters
                           ? inx[qv::Slots().Tr[0].Ch[c + 1].usFirstVerse] / 2
                           : dat.size();
    return std::vector<USHORT>(dat.begin() + inx[first] / 2, dat.begin() + static_cast<long>(end));
  }

  testing::TempDir dir_;
  // Installed after the reset, which puts the default services back.
  std::unique_ptr<pm::RecordingServices> services_;
  TranslationImage img_;
  HWND client_ = NULLHANDLE;
};

TEST_F(FileSetTest, LoadIndicesOpensAndLoadsTheSet) {
  ASSERT_EQ(fnLoadIndices(client_), 0);
  const TRANSWIN& wn = qv::Slots().Wn[0];
  EXPECT_NE(wn.hfConcIndex, 0u);
  EXPECT_NE(wn.hfConcordance, 0u);
  EXPECT_NE(wn.hfBibleIndex, 0u);
  EXPECT_NE(wn.hfBible, 0u);
  EXPECT_EQ(wn.ulBibleBytes, img_.dat.size());
  const auto inx = U32s(img_.inx);
  ASSERT_EQ(wn.usNumBibleIndex, inx.size());
  EXPECT_EQ(std::vector<ULONG>(wn.pBibleIndex, wn.pBibleIndex + inx.size()), inx);
  EXPECT_EQ(wn.pBibleIndex[inx.size()], 0u);  // spare bytes after the last entry
  // An entry of the concordance index takes 16 bytes in the file.
  EXPECT_EQ(wn.usNumConcIndex, img_.conc_inx.size() / 16);
  EXPECT_TRUE(LogMessages().empty());
  EXPECT_TRUE(services_->beeps.empty());
}

// The rows follow the order in which the files are opened. With TNY.INX failing, for instance, the
// two concordance handles are set and the two Bible handles stay 0, which is what opened_before =
// 2 checks.
TEST_F(FileSetTest, OpenFailureOfEachFile) {
  struct Row {
    const char* file;
    int opened_before;
  };
  const Row rows[] = {{"TNYCONC.INX", 0}, {"TNYCONC.DAT", 1}, {"TNY.INX", 2}, {"TNY.DAT", 3}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.file);
    // Each row needs a closed set, an empty log and no recorded beeps. Handles or messages left
    // from the row before would spoil the exact counts below.
    Use(testing::TinyTranslation());
    std::remove("ERROR.LOG");
    services_->Clear();
    pm::InjectFileFault(row.file, pm::FileOp::kOpen, ERROR_ACCESS_DENIED);
    EXPECT_EQ(fnLoadIndices(client_), 1);
    EXPECT_EQ(LogMessages(), std::vector<std::string>{std::string("Error #5 opening ") + row.file});
    ASSERT_EQ(services_->beeps.size(), 1u);
    EXPECT_EQ(services_->beeps[0].frequency, 400u);
    EXPECT_EQ(services_->beeps[0].duration_ms, 40u);
    const HFILE handles[] = {qv::Slots().Wn[0].hfConcIndex, qv::Slots().Wn[0].hfConcordance,
                             qv::Slots().Wn[0].hfBibleIndex, qv::Slots().Wn[0].hfBible};
    for (int i = 0; i < 4; ++i) EXPECT_EQ(handles[i] != 0, i < row.opened_before) << "file " << i;
    pm::ClearFaults();
    // fnOpenFiles itself retries only when CONC.INX was the one that failed...
    EXPECT_EQ(fnOpenFiles(client_), 0);
    // True for the first row alone: there hfConcIndex is still 0, so the call opens all four
    // files. In the other rows hfConcIndex is set, and the call reports success with hfBible still
    // 0.
    EXPECT_EQ(qv::Slots().Wn[0].hfBible != 0, row.opened_before == 0);
    // ...but loading starts afresh from a partly opened set.
    EXPECT_EQ(fnLoadIndices(client_), 0);
    EXPECT_NE(qv::Slots().Wn[0].hfBible, 0u);
  }
}

// A .CNF whose abbreviation reaches outside the current directory makes
// data file names that are refused before anything is opened.
TEST_F(FileSetTest, NamesOutsideTheCurrentDirectoryAreRefused) {
  const char* const names[] = {"../TNY.DAT", "/tmp/TNY.DAT", "C:TNY.DAT", "sub\\TNY.DAT", ""};
  for (const char* name : names) {
    SCOPED_TRACE(name);
    Use(testing::TinyTranslation());
    std::remove("ERROR.LOG");
    // The name is replaced after the slot is opened and before anything is loaded, so
    // fnLoadIndices is the call that has to refuse it.
    std::snprintf(qv::Slots().Wn[0].szBibleFilename, sizeof qv::Slots().Wn[0].szBibleFilename, "%s",
                  name);
    EXPECT_EQ(fnLoadIndices(client_), 1);
    EXPECT_EQ(LogMessages(), std::vector<std::string>{
                                 std::string(name) + ": not a file name in the current directory"});
    // The concordance index is the first file to be opened, so a handle of 0 here shows that the
    // .DAT name was checked before the opening began.
    EXPECT_EQ(qv::Slots().Wn[0].hfConcIndex, 0u);
    EXPECT_EQ(pm::OpenFileCount(), 0u);
  }
}

// Follows the entry count through two failures. A failed allocation leaves it at 0, so the next
// call tries again, while a failed read comes after the count is set.
TEST_F(FileSetTest, BibleIndexAllocationAndReadFailures) {
  ASSERT_EQ(fnOpenFiles(client_), 0);
  pm::FailAllocation(1);
  EXPECT_EQ(fnLoadBibleIndex(client_), -1);
  EXPECT_EQ(qv::Slots().Wn[0].usNumBibleIndex, 0);
  ASSERT_EQ(services_->beeps.size(), 1u);
  EXPECT_EQ(services_->beeps[0].frequency, 400u);
  // .INX is 52 bytes, measured by a seek; then the read of the index fails.
  pm::InjectFileFault("TNY.INX", pm::FileOp::kRead, ERROR_READ_FAULT);
  EXPECT_EQ(fnLoadBibleIndex(client_), 1);
  EXPECT_EQ(qv::Slots().Wn[0].usNumBibleIndex, 13);  // counted before the read: no retry
  EXPECT_EQ(services_->beeps.size(), 1u);            // the read failure does not beep
  EXPECT_EQ(LogMessages(),
            (std::vector<std::string>{"Error 8 allocating Wn[WINOFF(hwnd)].pBibleIndex",
                                      "DosRead error"}));
  pm::ClearFaults();
  // The count of 13 marks the index as present, so this call returns 0 without reading, and entry
  // 5 still holds the zero of the unfilled block.
  EXPECT_EQ(fnLoadBibleIndex(client_), 0);
  EXPECT_EQ(qv::Slots().Wn[0].pBibleIndex[5], 0u);
}

// Index sizes around the 100-byte probe block, including exact multiples
// (whose last probe read returns nothing).
TEST_F(FileSetTest, VerseIndexSizesAroundTheProbeBlock) {
  // The index has one entry more than there are verses, at four bytes each. So 23 verses give 96
  // bytes, 24 give 100, 49 give 200 and 50 give 204: just below, at, at twice, and just above
  // twice the block size.
  for (int verses : {23, 24, 49, 50}) {
    SCOPED_TRACE(std::to_string(verses) + " verses");
    Use(Chapters(1, verses, "and it was so"));
    ASSERT_EQ(fnLoadIndices(client_), 0);
    const auto inx = U32s(img_.inx);
    ASSERT_EQ(qv::Slots().Wn[0].usNumBibleIndex, verses + 1);
    EXPECT_EQ(qv::Slots().Wn[0].pBibleIndex[verses], inx[verses]);
    EXPECT_EQ(qv::Slots().Wn[0].pBibleIndex[verses + 1], 0u);
  }
}

TEST_F(FileSetTest, LoadChapterReadsItsTextFollowedByZeros) {
  ASSERT_EQ(fnLoadIndices(client_), 0);
  // The cache starts empty and the chapters are loaded in order, so chapter c lands in cache slot
  // c. Loading them in another order would break the indexing below.
  for (USHORT c = 0; c < 6; ++c) {
    SCOPED_TRACE("chapter " + std::to_string(c));
    ASSERT_EQ(fnLoadChapter(client_, c), 0);
    const CHAPTER& slot = qv::Slots().Wn[0].aChapters[c];
    EXPECT_EQ(slot.usFlag, CHAPTER_LOADED);
    EXPECT_EQ(slot.usChapter, c);
    EXPECT_EQ(slot.usFirstVerse, qv::Slots().Tr[0].Ch[c].usFirstVerse);
    EXPECT_EQ(slot.bBook, qv::Slots().Tr[0].Ch[c].bBook);
    EXPECT_EQ(slot.bChap, qv::Slots().Tr[0].Ch[c].bChapter);
    EXPECT_EQ(slot.ulDiskOffset, U32s(img_.inx)[slot.usFirstVerse]);
    const auto want = ChapterValues(c);
    // The size is kept in bytes, two for each value. The zeros checked after the text are not
    // counted in it.
    ASSERT_EQ(slot.ulBytesInChp, want.size() * 2);
    EXPECT_EQ(std::vector<USHORT>(slot.pusContents, slot.pusContents + want.size()), want);
    for (size_t i = 0; i < 5; ++i) EXPECT_EQ(slot.pusContents[want.size() + i], 0) << i;
    EXPECT_GE(slot.LastAccess.year, 2000);
  }
}

// The last chapter runs to the end of .DAT however long it is.
TEST_F(FileSetTest, LastChapterIsReadToTheEndOfTheText) {
  // Chapter 1 is a single short verse, so the long chapter is the last and has no following verse
  // offset to end it. Its size has to come from the length of .DAT.
  std::vector<FixtureVerse> vs = {{1, 1, "In the beginning"}};
  for (int v = 0; v < 120; ++v) {
    vs.push_back({1, 2, "and the earth was without form and void and darkness was upon the deep"});
  }
  Use(testing::MakeInput("Long", "TNY", {{"Genesis", "Gen", 'O'}}, vs));
  ASSERT_EQ(fnLoadIndices(client_), 0);
  ASSERT_EQ(fnLoadChapter(client_, 1), 0);
  // Chapter index 1 is the first one asked for in this test, so it sits in cache slot 0: a cache
  // slot's number is not its chapter's index.
  const CHAPTER& slot = qv::Slots().Wn[0].aChapters[0];
  const auto want = ChapterValues(1);
  ASSERT_GT(want.size() * 2, 3000u);
  EXPECT_EQ(slot.ulBytesInChp, img_.dat.size() - slot.ulDiskOffset);
  EXPECT_EQ(std::vector<USHORT>(slot.pusContents, slot.pusContents + want.size()), want);
  for (size_t i = 0; i < 5; ++i) EXPECT_EQ(slot.pusContents[want.size() + i], 0);
}

// Any work done by the second load would show. A read would meet the injected fault, a new block
// would change the allocation count, and a refreshed access time would overwrite the 1999 date.
TEST_F(FileSetTest, SecondLoadOfACachedChapterChangesNothing) {
  ASSERT_EQ(fnLoadIndices(client_), 0);
  ASSERT_EQ(fnLoadChapter(client_, 2), 0);
  CHAPTER& slot = qv::Slots().Wn[0].aChapters[0];
  slot.LastAccess = DATETIME{1, 2, 3, 4, 5, 6, 1999, 0, 0};
  const CHAPTER before = slot;
  const size_t blocks = pm::LiveAllocations();
  pm::InjectFileFault("TNY.DAT", pm::FileOp::kRead, ERROR_READ_FAULT);
  EXPECT_EQ(fnLoadChapter(client_, 2), 0);
  EXPECT_EQ(0, std::memcmp(&slot, &before, sizeof slot));
  EXPECT_EQ(qv::Slots().Wn[0].aChapters[1].usFlag, CHAPTER_VACANT);
  EXPECT_EQ(pm::LiveAllocations(), blocks);
}

// Filling the cache adds one block per slot. The next chapter finds no vacant slot, so the whole
// cache is released and the chapter goes into slot 0. That leaves one block above the starting
// count, and the other slots are zeroed.
TEST_F(FileSetTest, TwentyFirstChapterFlushesTheCache) {
  Use(Chapters(25, 1, "in the beginning"));
  ASSERT_EQ(fnLoadIndices(client_), 0);
  // Counted after the indexes are loaded, so that the differences below come from chapter text
  // alone.
  const size_t blocks = pm::LiveAllocations();
  for (USHORT c = 0; c < kCacheSlots; ++c) ASSERT_EQ(fnLoadChapter(client_, c), 0);
  for (int s = 0; s < kCacheSlots; ++s) EXPECT_EQ(qv::Slots().Wn[0].aChapters[s].usChapter, s);
  EXPECT_EQ(pm::LiveAllocations(), blocks + kCacheSlots);
  ASSERT_EQ(fnLoadChapter(client_, 20), 0);
  EXPECT_EQ(qv::Slots().Wn[0].aChapters[0].usChapter, 20);
  EXPECT_EQ(qv::Slots().Wn[0].aChapters[0].usFlag, CHAPTER_LOADED);
  const CHAPTER vacant{};
  for (int s = 1; s < kCacheSlots; ++s) {
    EXPECT_EQ(0, std::memcmp(&qv::Slots().Wn[0].aChapters[s], &vacant, sizeof vacant))
        << "slot " << s;
  }
  EXPECT_EQ(pm::LiveAllocations(), blocks + 1);
  FreeChapterCache(0);
  EXPECT_EQ(pm::LiveAllocations(), blocks);
  EXPECT_EQ(0, std::memcmp(&qv::Slots().Wn[0].aChapters[0], &vacant, sizeof vacant));
}

// A slot matches either by book and chapter or by chapter index, and the slots are tried in order.
// The answer is the matching slot's flag, so it can be CHAPTER_VACANT even though a match was
// found.
TEST_F(FileSetTest, LookupsMatchVacantSlotsAndChapterIndexZero) {
  ASSERT_EQ(fnLoadIndices(client_), 0);
  ASSERT_EQ(fnLoadChapter(client_, 0), 0);  // Gen 1 in slot 0
  ASSERT_EQ(fnLoadChapter(client_, 3), 0);  // Esth 8 in slot 1
  EXPECT_EQ(fnIsChapterLoaded(client_, 3, 8, 3), CHAPTER_LOADED);
  // Rev 22 is not cached, but slot 0 holds chapter index 0.
  EXPECT_EQ(fnIsChapterLoaded(client_, 5, 22, 0), CHAPTER_LOADED);
  // The first vacant slot (2) matches (0, 0) and answers 0.
  EXPECT_EQ(fnIsChapterLoaded(client_, 0, 0, 5), CHAPTER_VACANT);
  // Slot 1 now carries a flag of its own. The lookup below matches it by chapter index 3 before it
  // reaches vacant slot 2, so the answer is CHAPTER_CLAIMED rather than 0.
  qv::Slots().Wn[0].aChapters[1].usFlag = CHAPTER_CLAIMED;
  EXPECT_EQ(fnIsChapterLoaded(client_, 0, 0, 3), CHAPTER_CLAIMED);
  EXPECT_EQ(fnFindChapter(client_, 3, 8), 1);
  EXPECT_EQ(fnFindChapter(client_, 0, 0), 2);
  // fnFindChapter is given no chapter index, so slot 0 cannot match here as it did in the lookup
  // above, and Rev 22 is reported as absent.
  EXPECT_EQ(fnFindChapter(client_, 5, 22), -1);
}

// The two failures leave different traces. Without memory the slot stays wholly zero and the
// chapter can be asked for again; after a failed read the slot stays claimed.
TEST_F(FileSetTest, ChapterAllocationAndReadFailures) {
  ASSERT_EQ(fnLoadIndices(client_), 0);
  pm::FailAllocation(1);
  EXPECT_EQ(fnLoadChapter(client_, 1), 1);
  const CHAPTER vacant{};
  EXPECT_EQ(0, std::memcmp(&qv::Slots().Wn[0].aChapters[0], &vacant, sizeof vacant));
  pm::InjectFileFault("TNY.DAT", pm::FileOp::kRead, ERROR_READ_FAULT);
  EXPECT_EQ(fnLoadChapter(client_, 1), 1);
  EXPECT_EQ(qv::Slots().Wn[0].aChapters[0].usFlag, CHAPTER_CLAIMED);
  pm::ClearFaults();
  // A claimed slot counts as present and is not read again.
  EXPECT_EQ(fnLoadChapter(client_, 1), 0);
  EXPECT_EQ(qv::Slots().Wn[0].aChapters[0].usFlag, CHAPTER_CLAIMED);
  // Two messages for three calls: the last load, which found the claimed slot, tried nothing and
  // so logged nothing.
  EXPECT_EQ(LogMessages(), (std::vector<std::string>{"Error allocating chapter.",
                                                     "DosRead() error reading bible."}));
  EXPECT_TRUE(services_->beeps.empty());
}

// The tiny translation has six chapters, so index 6 is the first one refused and 0xFFFF is the
// largest a USHORT can hold. The first request comes before the index is loaded and is refused for
// that reason, although chapter 0 exists.
TEST_F(FileSetTest, ChapterRequestsWithoutAnIndexOrBeyondTheTable) {
  EXPECT_EQ(fnLoadChapter(client_, 0), 1);
  ASSERT_EQ(fnLoadIndices(client_), 0);
  EXPECT_EQ(fnLoadChapter(client_, 6), 1);
  EXPECT_EQ(fnLoadChapter(client_, 0xFFFF), 1);
  EXPECT_EQ(LogMessages(),
            (std::vector<std::string>{"Chapter index 0 asked for before TNY.INX was loaded",
                                      "Chapter index 6 is not below 6",
                                      "Chapter index 65535 is not below 6"}));
  EXPECT_EQ(qv::Slots().Wn[0].aChapters[0].usFlag, CHAPTER_VACANT);
}

// A set whose text names a word past the index is refused when it is
// loaded (fileset_damage_test); a word number from elsewhere that the index
// lacks still converts to the placeholder rather than reading past the index.
TEST_F(FileSetTest, AWordNumberTheIndexLacksShowsThePlaceholder) {
  ASSERT_EQ(fnLoadIndices(client_), 0);
  // Word numbers count from 1, so the number of 16-byte entries is the last valid one, and five
  // more lies past the end.
  const USHORT bad = static_cast<USHORT>(img_.conc_inx.size() / 16 + 5);
  WORDFLAGS f{};
  USHORT verse = 1;
  char out[kWordTextChars];
  EXPECT_EQ(fnConvertWordNum(client_, bad, &f, &verse, out), 0);
  EXPECT_STREQ(out, kBadWordPlaceholder);
}

// A second window on the same translation takes copies of the first one's
// file set; loading then does nothing, and the first one's release leaves the
// files to the second.
TEST_F(FileSetTest, SharedFileSet) {
  ASSERT_EQ(fnLoadIndices(client_), 0);
  const HWND second = testing::OpenTestSlot(1, "TNY");
  TRANSWIN& a = qv::Slots().Wn[0];
  TRANSWIN& b = qv::Slots().Wn[1];
  // The nine members are copied one by one, so this test checks loading and release without
  // depending on ShareFileSet.
  b.hfBibleIndex = a.hfBibleIndex;
  b.hfBible = a.hfBible;
  b.hfConcIndex = a.hfConcIndex;
  b.hfConcordance = a.hfConcordance;
  b.pBibleIndex = a.pBibleIndex;
  b.pConcIndex = a.pConcIndex;
  b.usNumBibleIndex = a.usNumBibleIndex;
  b.usNumConcIndex = a.usNumConcIndex;
  b.ulBibleBytes = a.ulBibleBytes;
  // Both counts are taken once the set is shared and before any chapter is loaded. They are the
  // base for the checks after each step below.
  const size_t files = pm::OpenFileCount();
  const size_t blocks = pm::LiveAllocations();
  EXPECT_EQ(fnOpenFiles(second), 0);
  EXPECT_EQ(fnLoadConcIndex(second), 0);
  EXPECT_EQ(fnLoadBibleIndex(second), 0);
  EXPECT_EQ(fnLoadIndices(second), 0);
  EXPECT_EQ(pm::OpenFileCount(), files);
  EXPECT_EQ(pm::LiveAllocations(), blocks);
  EXPECT_EQ(b.pBibleIndex, a.pBibleIndex);

  ASSERT_EQ(fnLoadChapter(client_, 4), 0);
  // Worked out before slot 0 is closed, because ChapterValues reads the chapter table of Tr[0].
  const auto want = ChapterValues(4);
  testing::CloseTestSlot(0);
  // Slot 1 still holds the same handles, so closing slot 0 must close no file. The chapter load
  // that follows proves the handles still work.
  EXPECT_EQ(pm::OpenFileCount(), files);
  ASSERT_EQ(fnLoadChapter(second, 4), 0);
  EXPECT_EQ(
      std::vector<USHORT>(b.aChapters[0].pusContents, b.aChapters[0].pusContents + want.size()),
      want);
  testing::CloseTestSlot(1);
  EXPECT_EQ(pm::OpenFileCount(), files - 4);
  // The last holder releases the four files and the two index blocks. The chapter blocks of both
  // windows were allocated after the count was taken, so they must be gone as well for the
  // difference to be exactly 2.
  EXPECT_EQ(pm::LiveAllocations(), blocks - 2);
}

}  // namespace
}  // namespace qv
