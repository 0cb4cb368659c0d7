// Byte order of the data files: hand-written golden bytes per record, every
// truncated prefix refused, and the packed word's 5-bit fields.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "textstore/codec.h"

namespace qv {
namespace {

using ByteVec = std::vector<std::uint8_t>;

// Every proper prefix of a record's bytes is refused as truncated.
template <typename Record, typename Decode>
void ExpectEveryPrefixRefused(const ByteVec& golden, Decode decode) {
  // The loop stops one short of the full length, so empty input counts as a prefix and the whole
  // record does not. A failed ASSERT_EQ leaves just this helper; the calling test goes on with its
  // next line.
  for (size_t n = 0; n < golden.size(); ++n) {
    Record out{};
    const Status s = decode(Bytes(golden.data(), n), &out);
    ASSERT_EQ(s.code(), StatusCode::kTruncated) << "prefix of " << n << " bytes";
  }
}

TEST(CodecTest, ChapterTableGoldenBytes) {
  // The two bytes of each 16-bit field differ, so a swapped order can't pass: 0x34, 0x12 must read
  // as 0x1234, not 0x3412.
  const ByteVec golden = {0x03, 0x07, 0x34, 0x12, 0xCD, 0xAB};
  CHAPTER_TABLE c{};
  ASSERT_TRUE(DecodeChapterTable(golden, &c).ok());
  EXPECT_EQ(c.bBook, 3);
  EXPECT_EQ(c.bChapter, 7);
  EXPECT_EQ(c.usFirstVerse, 0x1234);
  EXPECT_EQ(c.usNumVerses, 0xABCD);
  ByteVec encoded;
  EncodeChapterTable(c, &encoded);
  EXPECT_EQ(encoded, golden);
  ExpectEveryPrefixRefused<CHAPTER_TABLE>(golden, DecodeChapterTable);
}

TEST(CodecTest, BookTableGoldenBytes) {
  // The zero fill supplies the terminators, since the copies below leave out the one in each
  // literal. The long name has bytes 0 to 19, the short name starts at 20, and the testament
  // letter and chapter count sit at 27 and 28.
  ByteVec golden(30, 0);
  const char long_name[] = "Song of Solomon";
  const char short_name[] = "Song";
  std::memcpy(golden.data(), long_name, sizeof long_name - 1);
  std::memcpy(golden.data() + 20, short_name, sizeof short_name - 1);
  golden[27] = 'O';
  golden[28] = 0xFE;  // sNumChapters -2: a signed little-endian 16-bit field
  golden[29] = 0xFF;
  BOOK_TABLE b{};
  ASSERT_TRUE(DecodeBookTable(golden, &b).ok());
  EXPECT_STREQ(b.szLongName, "Song of Solomon");
  EXPECT_STREQ(b.szShortName, "Song");
  EXPECT_EQ(b.chTestament, 'O');
  EXPECT_EQ(b.sNumChapters, -2);
  ByteVec encoded;
  EncodeBookTable(b, &encoded);
  EXPECT_EQ(encoded, golden);
  ExpectEveryPrefixRefused<BOOK_TABLE>(golden, DecodeBookTable);
}

TEST(CodecTest, ConcordIndexGoldenBytes) {
  struct Row {
    const char* name;
    ByteVec bytes;
    USHORT num_occ;
    LONG offset;
  };
  // In the second row lOffset is four 0xFF bytes and must come back as -1, while the same bits in
  // usNumOcc stay 65535 because that field is unsigned.
  const Row rows[] = {
      {"listed word",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 0x39, 0x30, 0x78, 0x56, 0x34, 0x12},
       0x3039,
       0x12345678},
      {"common word",
       {0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0x80, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF},
       0xFFFF,
       -1},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    CONCORD_INDEX e{};
    ASSERT_TRUE(DecodeConcordIndex(row.bytes, &e).ok());
    EXPECT_EQ(0, std::memcmp(e.wWord.ab, row.bytes.data(), 10));
    EXPECT_EQ(e.usNumOcc, row.num_occ);
    EXPECT_EQ(e.lOffset, row.offset);
    ByteVec encoded;
    EncodeConcordIndex(e, &encoded);
    EXPECT_EQ(encoded, row.bytes);
    ExpectEveryPrefixRefused<CONCORD_INDEX>(row.bytes, DecodeConcordIndex);
  }
}

// The translation record: the fields at their offsets, and the verse count
// read unsigned (0xFFFF is 65535, not -1).
TEST(CodecTest, TranslationKeyOffsets) {
  // The table sizes fix the offsets: 2000 chapter entries of 6 bytes from 220 end at 12220, and
  // 100 books of 30 bytes end at 15220, where the 128 reserved bytes begin.
  ByteVec golden(kTranslationBytes, 0);
  // Overwrites in place and never grows the vector, so offset plus length must stay within the
  // record.
  auto put = [&](size_t at, std::initializer_list<std::uint8_t> bytes) {
    std::copy(bytes.begin(), bytes.end(), golden.begin() + static_cast<long>(at));
  };
  put(0, {'N', 'a', 'm', 'e'});
  put(80, {'A', 'B', 'C'});
  put(90, {'i', '.', 'I', 'C', 'O'});
  put(110, {'d', 'i', 'r'});
  put(210, {0x42, 0x00});
  put(212, {0xFF, 0x7F});
  put(214, {0x42, 0x00});
  put(216, {0xD0, 0x07});
  put(218, {0xFF, 0xFF});
  put(220, {1, 1, 0x01, 0x00, 0x1F, 0x00});               // Ch[0]
  // The last chapter entry sits at 220 + 11994 = 12214, flush against the book table. Its first
  // verse, 0x10 then 0x27, is 0x2710, or 10000.
  put(220 + 6 * 1999, {66, 22, 0x10, 0x27, 0x15, 0x00});  // Ch[1999]
  put(12220, {'G', 'e', 'n', 'e', 's', 'i', 's'});        // Bk[0]
  put(12220 + 20, {'G', 'e', 'n'});
  put(12220 + 27, {'O', 0x32, 0x00});
  put(12220 + 30 * 99 + 20, {'R', 'e', 'v'});  // Bk[99]
  put(15220, {0xAA});
  put(15347, {0x55});

  auto tr = std::make_unique<TRANSLATION>();
  ASSERT_TRUE(DecodeTranslation(golden, tr.get()).ok());
  EXPECT_STREQ(tr->szName, "Name");
  EXPECT_STREQ(tr->szAbbreviation, "ABC");
  EXPECT_STREQ(tr->szIconFilename, "i.ICO");
  EXPECT_STREQ(tr->szDataDirectory, "dir");
  EXPECT_EQ(tr->sBooks, 0x42);
  EXPECT_EQ(tr->sLanguage, 0x7FFF);
  EXPECT_EQ(tr->sNumBooks, 0x42);
  EXPECT_EQ(tr->sNumChapters, 2000);
  EXPECT_EQ(tr->sNumVersesInBible, 65535);
  EXPECT_EQ(tr->Ch[0].bBook, 1);
  EXPECT_EQ(tr->Ch[0].usFirstVerse, 1);
  EXPECT_EQ(tr->Ch[0].usNumVerses, 31);
  EXPECT_EQ(tr->Ch[1999].bBook, 66);
  EXPECT_EQ(tr->Ch[1999].bChapter, 22);
  EXPECT_EQ(tr->Ch[1999].usFirstVerse, 10000);
  EXPECT_STREQ(tr->Bk[0].szLongName, "Genesis");
  EXPECT_STREQ(tr->Bk[0].szShortName, "Gen");
  EXPECT_EQ(tr->Bk[0].chTestament, 'O');
  EXPECT_EQ(tr->Bk[0].sNumChapters, 50);
  EXPECT_STREQ(tr->Bk[99].szShortName, "Rev");
  EXPECT_EQ(tr->szReserved[0], 0xAA);
  EXPECT_EQ(tr->szReserved[127], 0x55);

  ByteVec encoded;
  EncodeTranslation(*tr, &encoded);
  EXPECT_EQ(encoded, golden);
  // Cuts fall inside both tables and the reserved tail too, so a record is refused even when only
  // reserved bytes are lost.
  ExpectEveryPrefixRefused<TRANSLATION>(
      golden, [](Bytes in, TRANSLATION* out) { return DecodeTranslation(in, out); });
}

TEST(CodecTest, ArraysAreLittleEndianAndIgnoreAPartialValue) {
  const ByteVec bytes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09};
  USHORT u16[5] = {};
  // Nine bytes hold four whole 16-bit values with one byte over. The fifth slot has room but must
  // keep its 0, and the return value counts whole values only.
  EXPECT_EQ(DecodeU16Array(bytes, u16, 5), 4u);
  EXPECT_EQ(u16[0], 0x0201);
  EXPECT_EQ(u16[3], 0x0807);
  EXPECT_EQ(u16[4], 0);
  ULONG u32[3] = {};
  EXPECT_EQ(DecodeU32Array(bytes, u32, 3), 2u);
  EXPECT_EQ(u32[0], 0x04030201u);
  EXPECT_EQ(u32[1], 0x08070605u);
  EXPECT_EQ(u32[2], 0u);
  // The capacity bounds the decode.
  ULONG one[1] = {};
  EXPECT_EQ(DecodeU32Array(bytes, one, 1), 1u);
  ByteVec out;
  EncodeU16(0xBEEF, &out);
  EncodeU32(0x01020304, &out);
  EXPECT_EQ(out, (ByteVec{0xEF, 0xBE, 0x04, 0x03, 0x02, 0x01}));
}

TEST(CodecTest, CompactWordLetterGoldenBits) {
  struct Row {
    const char* name;
    int letter;
    int code;
    ByteVec bytes;
  };
  // Letter i takes the five bits from 5 * (i - 1) up, counted from the low bit of byte 0. Letter
  // 13 has bits 60 to 64: the low four bits of 10101 fill the top half of byte 7 as 0x50, and the
  // last one lands in byte 8 as 0x01.
  const Row rows[] = {
      {"letter 1 in the low bits of byte 0", 1, 31, {0x1F, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"letter 2 straddles bytes 0 and 1", 2, 31, {0xE0, 0x03, 0, 0, 0, 0, 0, 0, 0, 0}},
      {"letter 8 ends byte 4", 8, 31, {0, 0, 0, 0, 0xF8, 0, 0, 0, 0, 0}},
      {"letter 16 is the top of byte 9", 16, 31, {0, 0, 0, 0, 0, 0, 0, 0, 0, 0xF8}},
      {"letter 13 straddles bytes 7 and 8", 13, 0b10101, {0, 0, 0, 0, 0, 0, 0, 0x50, 0x01, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    COMPACT_WORD w{};
    SetCompactWordLetter(&w, row.letter, row.code);
    EXPECT_EQ(ByteVec(w.ab, w.ab + 10), row.bytes);
    EXPECT_EQ(CompactWordLetter(w, row.letter), row.code);
  }
}

TEST(CodecTest, CompactWordLettersRoundTripWithoutDisturbingNeighbours) {
  COMPACT_WORD w{};
  // Starting from all ones shows that setting a letter clears its old bits first; a plain OR would
  // leave each at 31. As 7 and 32 share no factor, the sixteen codes written all differ, so a
  // letter read from the wrong place shows up.
  std::memset(w.ab, 0xFF, sizeof w.ab);  // every letter 31
  for (int i = 1; i <= kWordLetters; ++i) SetCompactWordLetter(&w, i, (i * 7) % 32);
  for (int i = 1; i <= kWordLetters; ++i) {
    EXPECT_EQ(CompactWordLetter(w, i), (i * 7) % 32) << "letter " << i;
  }
  // Clearing one letter leaves the rest.
  SetCompactWordLetter(&w, 16, 0);
  EXPECT_EQ(CompactWordLetter(w, 16), 0);
  EXPECT_EQ(CompactWordLetter(w, 15), (15 * 7) % 32);
  // Letter 15 spans bits 70 to 74, so its top three bits share byte 9 with letter 16. Its code is
  // 105 % 32 = 9, and 9 >> 2 leaves 2 in the low bits.
  EXPECT_EQ(w.ab[9] & 0x07, ((15 * 7) % 32) >> 2);
  // Outside 1..16 nothing is read or written.
  const COMPACT_WORD before = w;
  SetCompactWordLetter(&w, 0, 31);
  SetCompactWordLetter(&w, 17, 31);
  EXPECT_EQ(0, std::memcmp(before.ab, w.ab, sizeof w.ab));
  EXPECT_EQ(CompactWordLetter(w, 17), 0);
}

// The whole-word spelling against the letters one at a time: every bit of
// the 80 counts, the first letter is always spelled, the end code stops the
// rest, code 27 is the apostrophe.
TEST(CodecTest, SpellCompactWordAgreesWithTheLettersOneByOne) {
  // The fixed seed gives the same words on each run, so a failing round can be reproduced by its
  // number.
  std::mt19937 rng(15);
  for (int round = 0; round < 20000; ++round) {
    COMPACT_WORD w{};
    for (int i = 1; i <= kWordLetters; ++i) {
      // Mostly letters, now and then an end code or an apostrophe.
      const int pick = static_cast<int>(rng() % 40);
      SetCompactWordLetter(&w, i, pick < 32 ? pick : (pick < 36 ? 0 : kLetterApostrophe));
    }
    if (round % 3 == 0) std::memset(w.ab, static_cast<int>(rng() & 0xFF), sizeof w.ab);
    for (const char base : {'a', 'A'}) {
      std::string expected;
      for (int i = 1; i <= kWordLetters; ++i) {
        const int code = CompactWordLetter(w, i);
        // An end code in first place does not stop the loop: it is spelled as the character before
        // base, '@' for 'A', and the second letter is looked at next.
        if (i > 1 && code == kLetterEnd) break;
        expected += code == kLetterApostrophe ? '\'' : static_cast<char>(base + code - 1);
      }
      // Sixteen letters leave no room for a terminator, so the returned length alone marks the
      // end.
      char out[kWordLetters];
      const size_t n = SpellCompactWord(w, base, out);
      ASSERT_EQ(std::string(out, n), expected) << "round " << round;
    }
  }
}

}  // namespace
}  // namespace qv
