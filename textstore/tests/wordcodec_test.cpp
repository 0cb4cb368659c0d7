// Packed words, flags words, special marks, word conversion and the
// in-memory concordance index.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "textstore/codec.h"
#include "textstore/encoder.h"
#include "textstore/testing/fixture.h"
#include "textstore/tests/tiny_slot_test.h"
#include "textstore/textstore.h"

namespace qv {
namespace {

using testing::LogMessages;

// Letter positions count from 1, hence the added one. Positions not given keep code 0 from the
// zeroed word, which ends the word when it is expanded.
COMPACT_WORD WordOfCodes(const std::vector<int>& codes) {
  COMPACT_WORD w{};
  for (size_t i = 0; i < codes.size(); ++i)
    SetCompactWordLetter(&w, static_cast<int>(i) + 1, codes[i]);
  return w;
}

// A code is added to 96 for lower case or 64 for upper case, so 12 gives "l" or "L" and 28 gives
// "|" or a backslash. Code 27 is the exception and gives an apostrophe in both. Code 0 counts as a
// character in first place and ends the word anywhere later.
TEST(ExpandWordTest, DecodesLetterCodes) {
  struct Row {
    const char* name;
    std::vector<int> codes;
    const char* lower;
    const char* upper;
  };
  const Row rows[] = {
      {"plain word", {12, 15, 18, 4}, "lord", "LORD"},
      {"first code 0 is still a character", {0}, "`", "@"},
      {"first code 0 does not end the word", {0, 1, 2}, "`ab", "@AB"},
      {"code 27 is an apostrophe anywhere", {27, 12, 27, 19}, "'l's", "'L'S"},
      {"codes 28 to 31 continue past z", {28, 29, 30, 31}, "|}~\x7f", "\\]^_"},
      {"a zero code ends the word", {1, 2, 0, 3, 4}, "ab", "AB"},
      {"sixteen letters",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
       "abcdefghijklmnop",
       "ABCDEFGHIJKLMNOP"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    const COMPACT_WORD w = WordOfCodes(row.codes);
    for (BOOL upper : {FALSE, TRUE}) {
      char buf[20];
      // The X fill shows which bytes were written. For "lord", bytes 4 to 16 must be zero and byte
      // 17 untouched: room for 16 letters and a terminator.
      std::memset(buf, 'X', sizeof buf);
      EXPECT_EQ(fnExpandWord(w, buf, upper), 0);
      EXPECT_STREQ(buf, upper ? row.upper : row.lower);
      for (int i = static_cast<int>(std::strlen(buf)); i < 17; ++i) EXPECT_EQ(buf[i], '\0') << i;
      EXPECT_EQ(buf[17], 'X');  // exactly 17 bytes are cleared
    }
  }
}

// Each of the 14 flag bits is set alone and must turn on one field and no other; EncodeFlags must
// then give back the same value.
TEST(SetFlagsTest, UnpacksTheFlagBits) {
  using F = BOOL WORDFLAGS::*;
  // The order matters: the field at index n belongs to bit n, so bit 3 is fCapFirst. A new flag
  // has to go in at its bit's place.
  const F fields[] = {
      &WORDFLAGS::fMarker,        &WORDFLAGS::fPreQuote,        &WORDFLAGS::fPreSingleQuote,
      &WORDFLAGS::fCapFirst,      &WORDFLAGS::fCapAll,          &WORDFLAGS::fTrailPeriod,
      &WORDFLAGS::fTrailComma,    &WORDFLAGS::fTrailSemicolon,  &WORDFLAGS::fTrailHyphen,
      &WORDFLAGS::fTrailColon,    &WORDFLAGS::fTrailQuote,      &WORDFLAGS::fTrailSingleQuote,
      &WORDFLAGS::fTrailQuestion, &WORDFLAGS::fTrailExclamation};
  for (int bit = 0; bit < 14; ++bit) {
    SCOPED_TRACE("bit " + std::to_string(bit));
    WORDFLAGS f;
    // Filling the struct with a pattern proves that the fields whose bits are clear are actually
    // written as FALSE, not just left alone.
    std::memset(&f, 0x5A, sizeof f);
    ASSERT_TRUE(SetFlags(static_cast<USHORT>(TV_FLAGS | (1u << bit)), &f));
    for (int other = 0; other < 14; ++other) {
      EXPECT_EQ(f.*fields[other], other == bit ? TRUE : FALSE) << "field " << other;
    }
    EXPECT_EQ(EncodeFlags(f), TV_FLAGS | (1u << bit));
  }
  WORDFLAGS all{};
  ASSERT_TRUE(SetFlags(0xFFFF, &all));
  for (F field : fields) EXPECT_EQ(all.*field, TRUE);
}

// A TRUE result does not mean that some flag is set. With just one of the two top bits on, the low
// bits are ignored and all fields are cleared: 0x4001 has bit 0 on, yet fMarker comes out FALSE. A
// word number or the empty word returns FALSE and leaves the struct as it was.
TEST(SetFlagsTest, TopBits) {
  struct Row {
    const char* name;
    USHORT value;
    BOOL result;
    bool untouched;
  };
  const Row rows[] = {
      {"end value", 0x0000, FALSE, true},
      {"word number", 0x1234, FALSE, true},
      {"empty word", TV_EMPTY_WORD, FALSE, true},
      {"one top bit clears", 0x4001, TRUE, false},
      {"the other top bit clears", 0x8021, TRUE, false},
      {"special escape clears", TV_SPECIAL_ESCAPE, TRUE, false},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    WORDFLAGS f;
    std::memset(&f, 0x5A, sizeof f);
    // The copy is needed to tell "left alone" from "cleared" after the call.
    const WORDFLAGS before = f;
    EXPECT_EQ(SetFlags(row.value, &f), row.result);
    if (row.untouched) {
      EXPECT_EQ(0, std::memcmp(&f, &before, sizeof f));
    } else {
      const WORDFLAGS clear{};
      EXPECT_EQ(0, std::memcmp(&f, &clear, sizeof f));
    }
  }
}

// The nine low bits carry the marks: 0x01FF produces the full set, and 0xFE00, the seven bits
// above them, produces none. Marks before and after the word go to two separate strings in the
// slot state.
TEST(SpecialStringsTest, MarksInTableOrder) {
  const testing::FreshSlotState state;  // the pending special marks
  struct Row {
    const char* name;
    USHORT code;
    const char* pre;
    const char* trail;
  };
  const Row rows[] = {
      {"ellipsis then bracket", 0x00A0, "...[", ""},
      {"asterisks then dashes", 0x0011, "*--", "*"},
      {"every mark", 0x01FF, "...[<*--", "*-->]..."},
      {"trailing only", 0x014C, "", "-->]..."},
      {"no bits", 0x0000, "", ""},
      {"unknown bits ignored", 0xFE00, "", ""},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    // Old text in both strings shows that a code with no marks for one side still empties that
    // side.
    std::strcpy(qv::Slots().szSpecialPre, "stale");
    std::strcpy(qv::Slots().szSpecialTrail, "stale");
    EXPECT_EQ(fnCreateSpecialStrings(row.code), 0);
    EXPECT_STREQ(qv::Slots().szSpecialPre, row.pre);
    EXPECT_STREQ(qv::Slots().szSpecialTrail, row.trail);
  }
  // The last row's results must not stay pending for a later conversion.
  qv::Slots().szSpecialPre[0] = qv::Slots().szSpecialTrail[0] = '\0';
}

// fnCreateSpecialStrings leaves its marks in the shared slot state, and the next wrapped word uses
// them up. The closing mark goes before the word's trailing space, so "lord " becomes "*lord* ".
TEST(SpecialStringsTest, WrapUsesThePendingMarksOnce) {
  const testing::FreshSlotState state;  // the pending special marks
  qv::Slots().szSpecialPre[0] = qv::Slots().szSpecialTrail[0] = '\0';
  EXPECT_EQ(WrapInSpecialMarks("lord "), "lord ");
  (void)fnCreateSpecialStrings(SC_ASTERISKS);
  EXPECT_EQ(WrapInSpecialMarks("lord "), "*lord* ");
  // Both strings must be empty after one use, or the following word would be wrapped as well.
  EXPECT_STREQ(qv::Slots().szSpecialPre, "");
  EXPECT_STREQ(qv::Slots().szSpecialTrail, "");
  EXPECT_EQ(WrapInSpecialMarks("lord "), "lord ");
  (void)fnCreateSpecialStrings(SC_PRE_BRACKET | SC_TRAIL_BRACKET);
  EXPECT_EQ(WrapInSpecialMarks("end-"), "[end-] ");  // no space to cut: the whole word
}

// The slot is open when a test starts, but its indexes are not loaded. Tests load them on their
// own, either with the full fnLoadIndices or with fnOpenFiles and fnLoadConcIndex.
class WordCodecSlotTest : public testing::TinySlotTest {
 protected:
  // Word number of a word of the loaded index (upper-case spelling).
  USHORT WordNumber(const std::string& word) {
    // Word numbers start at 1, so 0 can stand for "not found". The test is marked as failed but
    // goes on with 0.
    const USHORT number = testing::WordNumberIn(0, word);
    if (number == 0) ADD_FAILURE() << word << " not in the index";
    return number;
  }

  // Converts one value as the text would present it. Callers pass bare flag bits, and TV_FLAGS is
  // added here because SetFlags fills the fields from them only when both top bits are on. With 0,
  // SetFlags is skipped and the zeroed flags serve.
  std::string Convert(USHORT value, USHORT flags) {
    WORDFLAGS f{};
    if (flags != 0) {
      EXPECT_TRUE(SetFlags(static_cast<USHORT>(TV_FLAGS | flags), &f));
    }
    // An arbitrary starting value shows that converting a word leaves the verse number alone, even
    // with the marker flag set.
    USHORT verse = 77;
    char out[kWordTextChars];
    std::memset(out, 'X', sizeof out);
    EXPECT_EQ(fnConvertWordNum(client_, value, &f, &verse, out), 0);
    EXPECT_EQ(verse, 77);
    return out;
  }

  void WriteConcIndex(const std::vector<std::uint8_t>& bytes) {
    testing::WriteFile(dir_.File("TNYCONC.INX"), bytes);
  }
};

TEST_F(WordCodecSlotTest, ConvertsWordsWithTheirFlags) {
  ASSERT_EQ(fnLoadIndices(client_), 0);
  const USHORT lord = WordNumber("LORD");
  const USHORT behold = WordNumber("BEHOLD");
  struct Row {
    const char* name;
    USHORT value;
    USHORT flags;
    const char* text;
  };
  // Trailing marks come out in a fixed order that differs from their bit order: 0x3FE0 sets bits 5
  // to 13, and the hyphen of bit 8 is written first. A hyphen also suppresses the closing space.
  // The empty word has no letters, so only its marks and the space remain.
  const Row rows[] = {
      {"plain", lord, 0, "lord "},
      {"all capitals and a period", lord, WF_CAPALL | WF_TRAILPERIOD, "LORD. "},
      {"empty word with a comma", TV_EMPTY_WORD, WF_TRAILCOMMA, ", "},
      {"opening single quote, capital first", behold, WF_PRESINGLEQUOTE | WF_CAPFIRST, "'Behold "},
      {"hyphen and period, no space", lord, WF_TRAILHYPHEN | WF_TRAILPERIOD, "lord-."},
      {"double quote before single", lord, WF_PREQUOTE | WF_PRESINGLEQUOTE, "\"'lord "},
      {"capitals after the quote", lord, WF_PREQUOTE | WF_CAPALL, "\"LORD "},
      {"every trailing mark in order", lord, 0x3FE0, "lord-?.!'\",;:"},
      {"verse marker adds nothing", lord, WF_MARKER, "lord "},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    EXPECT_EQ(Convert(row.value, row.flags), row.text);
  }
}

// A word number the index does not hold shows a placeholder instead of
// reading past the index.
TEST_F(WordCodecSlotTest, BadWordNumbersShowThePlaceholder) {
  ASSERT_EQ(fnLoadIndices(client_), 0);
  const USHORT count = qv::Slots().Wn[0].usNumConcIndex;
  // This guards against an index so small that the limits below would prove little.
  ASSERT_GT(count, 10);
  EXPECT_EQ(Convert(0, 0), kBadWordPlaceholder);
  // One past the count is the first number out of range. The capitals flag does not alter the
  // placeholder, and no space follows it.
  EXPECT_EQ(Convert(static_cast<USHORT>(count + 1), WF_CAPALL), kBadWordPlaceholder);
  EXPECT_EQ(Convert(TV_MAX_WORD, 0), kBadWordPlaceholder);
  char last[17];
  // Word n is stored at entry n - 1, so the highest valid number equals the count and must still
  // convert.
  fnExpandWord(qv::Slots().Wn[0].pConcIndex[count - 1].wWord, last, FALSE);
  EXPECT_EQ(Convert(count, 0), std::string(last) + " ");
}

TEST_F(WordCodecSlotTest, NoIndexLoadedShowsThePlaceholder) {
  EXPECT_EQ(Convert(1, 0), kBadWordPlaceholder);
  // The empty word is handled without a lookup, so it converts even with no index loaded.
  EXPECT_EQ(Convert(TV_EMPTY_WORD, WF_TRAILPERIOD), ". ");
}

// Builds index bytes whose entries all differ in count and offset, so a misplaced one is noticed.
// Size 37 gives two whole entries and five filler bytes.
std::vector<std::uint8_t> IndexBytes(size_t size) {
  std::vector<std::uint8_t> bytes;
  for (size_t i = 0; bytes.size() + 16 <= size; ++i) {
    CONCORD_INDEX e{};
    // The cast wraps above 255: entry 25 reaches 256 at its sixth byte and stores 0 there.
    for (int b = 0; b < 10; ++b) e.wWord.ab[b] = static_cast<std::uint8_t>(i * 10 + b + 1);
    e.usNumOcc = static_cast<USHORT>(i + 1);
    e.lOffset = static_cast<LONG>(2 * i);
    EncodeConcordIndex(e, &bytes);
  }
  bytes.resize(size, 0xAB);  // a partial entry's bytes, if any
  return bytes;
}

// Sizes 37, 1000 and 1037 are not multiples of 16. The entry count is rounded down, so 1037 bytes
// give 64 entries and the last 13 bytes are dropped.
TEST_F(WordCodecSlotTest, LoadsIndexesOfEverySize) {
  for (size_t size : {0u, 16u, 37u, 1000u, 1037u, 2000u, 2016u}) {
    SCOPED_TRACE("size " + std::to_string(size));
    // An index already loaded is not read again, so each size needs a newly opened slot.
    testing::CloseTestSlot(0);
    client_ = testing::OpenTestSlot(0, "TNY");
    const auto bytes = IndexBytes(size);
    WriteConcIndex(bytes);
    // fnLoadIndices would also check the files against one another, and this made-up index does
    // not belong to the rest of the set.
    ASSERT_EQ(fnOpenFiles(client_), 0);
    // Counted after the files are open, so that the difference is the index alone. One allocation
    // is expected even for an empty file.
    const size_t before = pm::LiveAllocations();
    ASSERT_EQ(fnLoadConcIndex(client_), 0);
    EXPECT_EQ(pm::LiveAllocations(), before + 1);
    const USHORT count = static_cast<USHORT>(size / 16);
    ASSERT_EQ(qv::Slots().Wn[0].usNumConcIndex, count);
    for (USHORT i = 0; i < count; ++i) {
      CONCORD_INDEX want{};
      ASSERT_TRUE(DecodeConcordIndex(Bytes(bytes).subspan(i * 16u, 16), &want).ok());
      ASSERT_EQ(0, std::memcmp(&qv::Slots().Wn[0].pConcIndex[i], &want, sizeof want))
          << "entry " << i;
    }
    // The array has one zeroed entry past the last. For size 37 this also shows that the partial
    // entry's filler bytes did not end up there.
    const CONCORD_INDEX zero{};
    EXPECT_EQ(0, std::memcmp(&qv::Slots().Wn[0].pConcIndex[count], &zero, sizeof zero));
  }
}

// A count of 0 is taken as "not loaded", so the next call reads the file again, through the handle
// that is already open. The 48 bytes now there give three entries, the last with offset 4.
TEST_F(WordCodecSlotTest, EmptyIndexIsLoadedAgainLater) {
  WriteConcIndex({});
  ASSERT_EQ(fnOpenFiles(client_), 0);
  const size_t before = pm::LiveAllocations();
  ASSERT_EQ(fnLoadConcIndex(client_), 0);
  EXPECT_EQ(qv::Slots().Wn[0].usNumConcIndex, 0);
  WriteConcIndex(IndexBytes(48));
  ASSERT_EQ(fnLoadConcIndex(client_), 0);
  EXPECT_EQ(qv::Slots().Wn[0].usNumConcIndex, 3);
  EXPECT_EQ(qv::Slots().Wn[0].pConcIndex[2].lOffset, 4);
  EXPECT_EQ(pm::LiveAllocations(), before + 1);  // the empty one was given back
}

TEST_F(WordCodecSlotTest, LoadedIndexIsNotReadAgain) {
  ASSERT_EQ(fnOpenFiles(client_), 0);
  ASSERT_EQ(fnLoadConcIndex(client_), 0);
  const CONCORD_INDEX* index = qv::Slots().Wn[0].pConcIndex;
  // With reads failing, a second load can succeed only by not touching the file. The unchanged
  // pointer shows that nothing was reallocated either.
  pm::InjectFileFault("TNYCONC.INX", pm::FileOp::kRead, ERROR_READ_FAULT);
  EXPECT_EQ(fnLoadConcIndex(client_), 0);
  EXPECT_EQ(qv::Slots().Wn[0].pConcIndex, index);
  EXPECT_TRUE(testing::ReadFile("ERROR.LOG").empty());
}

TEST_F(WordCodecSlotTest, AllocationFailure) {
  ASSERT_EQ(fnOpenFiles(client_), 0);
  // The failure hits the next allocation and is then used up, so the last call in this test can
  // succeed.
  pm::FailAllocation(1);
  EXPECT_EQ(fnLoadConcIndex(client_), -1);
  // Count and pointer both stay empty after the failure, which is what lets a later call try
  // again.
  EXPECT_EQ(qv::Slots().Wn[0].usNumConcIndex, 0);
  EXPECT_EQ(qv::Slots().Wn[0].pConcIndex, nullptr);
  EXPECT_EQ(LogMessages(), std::vector<std::string>{"Error 8 allocating pConcIndex"});
  ASSERT_EQ(services_->beeps.size(), 1u);
  EXPECT_EQ(services_->beeps[0].frequency, 400u);
  EXPECT_EQ(services_->beeps[0].duration_ms, 40u);
  // Memory again: the next call loads.
  EXPECT_EQ(fnLoadConcIndex(client_), 0);
  EXPECT_GT(qv::Slots().Wn[0].usNumConcIndex, 0);
}

TEST_F(WordCodecSlotTest, ReadFailureAfterSizing) {
  WriteConcIndex(IndexBytes(1037));
  ASSERT_EQ(fnOpenFiles(client_), 0);
  // The size (1037 bytes) comes from a seek; the read of the index fails.
  pm::InjectFileFault("TNYCONC.INX", pm::FileOp::kRead, ERROR_READ_FAULT);
  // A failed read returns 1, a failed allocation -1, and a read failure does not beep.
  EXPECT_EQ(fnLoadConcIndex(client_), 1);
  EXPECT_EQ(LogMessages(), std::vector<std::string>{"DosRead error"});
  EXPECT_TRUE(services_->beeps.empty());
  EXPECT_EQ(qv::Slots().Wn[0].usNumConcIndex, 64);  // already counted: no retry
  // With the fault gone a real read would fill the entries. They stay zero because the count of
  // 64, set before the read, makes this call return at once.
  pm::ClearFaults();
  EXPECT_EQ(fnLoadConcIndex(client_), 0);
  EXPECT_EQ(qv::Slots().Wn[0].pConcIndex[0].lOffset, 0);  // never read: still zero
  EXPECT_EQ(qv::Slots().Wn[0].pConcIndex[0].usNumOcc, 0);
}

}  // namespace
}  // namespace qv
