// The writing side: what the encoder puts in the five files, decoded here
// independently of the reader, and what it refuses.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "textstore/codec.h"
#include "textstore/encoder.h"
#include "textstore/testing/fixture.h"

namespace qv {
namespace {

using testing::FixtureVerse;
using testing::MakeInput;

std::vector<EncodedBook> OneBook() {
  return {{"Genesis", "Gen", 'O'}};
}

// Letters are read one at a time, apart from the whole-word speller. Here an end code in first
// place gives an empty string.
std::string Spell(const COMPACT_WORD& w) {
  std::string s;
  for (int i = 1; i <= kWordLetters; ++i) {
    const int code = CompactWordLetter(w, i);
    if (code == kLetterEnd) break;
    s += code == kLetterApostrophe ? '\'' : static_cast<char>('A' + code - 1);
  }
  return s;
}

std::vector<CONCORD_INDEX> Entries(const TranslationImage& img) {
  std::vector<CONCORD_INDEX> out(img.conc_inx.size() / kConcordIndexBytes);
  for (size_t i = 0; i < out.size(); ++i) {
    EXPECT_TRUE(DecodeConcordIndex(Bytes(img.conc_inx).subspan(i * 16, 16), &out[i]).ok());
  }
  return out;
}

std::vector<USHORT> Values(const std::vector<std::uint8_t>& bytes) {
  std::vector<USHORT> v(bytes.size() / 2);
  DecodeU16Array(bytes, v.data(), v.size());
  return v;
}

// EXPECT rather than ASSERT, because an ASSERT macro can only leave a function that returns void.
// After a failure the image is still returned and the caller's own checks run on it.
TranslationImage Build(const ImageInput& in) {
  TranslationImage img;
  const Status s = BuildTranslationImage(in, &img);
  EXPECT_TRUE(s.ok()) << s.message();
  return img;
}

// The order follows the packed codes, in which Z is 26 and the apostrophe 27, so LORDS (fifth code
// 19) comes before LORD'S. Plain character order would put the apostrophe ahead of the letters.
TEST(EncoderTest, ConcordanceIsInUpperCaseByteOrderWithTheApostropheAfterZ) {
  const auto img =
      Build(MakeInput("T", "TST", OneBook(), {{1, 1, "zeal lord's Lord lords abba zz's zzz"}}));
  std::vector<std::string> words;
  for (const auto& e : Entries(img)) words.push_back(Spell(e.wWord));
  EXPECT_EQ(words,
            (std::vector<std::string>{"ABBA", "LORD", "LORDS", "LORD'S", "ZEAL", "ZZZ", "ZZ'S"}));
  // The text names each word by its 1-based rank.
  const auto dat = Values(img.dat);
  // A flags value stands before the word it describes and is left out when there is nothing to
  // flag; the first word of a verse has at least its marker. "Lord" shares entry 2 with LORD and
  // keeps its capital as WF_CAPFIRST.
  const std::vector<USHORT> expected = {
      TV_FLAGS | WF_MARKER, 5, 4, TV_FLAGS | WF_CAPFIRST, 2, 3, 1, 7, 6};
  EXPECT_EQ(dat, expected);
}

TEST(EncoderTest, OccurrenceListsAndCommonWords) {
  const auto img =
      Build(MakeInput("T", "TST", OneBook(),
                      {{1, 1, "the word the word"}, {1, 1, "no"}, {1, 1, "word the"}}, {"THE"}));
  const auto entries = Entries(img);
  ASSERT_EQ(entries.size(), 3u);  // NO, THE, WORD
  EXPECT_EQ(Spell(entries[1].wWord), "THE");
  EXPECT_EQ(entries[1].lOffset, -1);
  EXPECT_EQ(entries[1].usNumOcc, 3);
  // Lists hold ascending verse numbers, a repeat within a verse adjacent.
  const auto lists = Values(img.conc_dat);
  // lOffset counts bytes while the lists hold 16-bit values, hence the halving. Use it only for
  // entries that have a list: the -1 of a common word is not a position.
  auto list_of = [&](const CONCORD_INDEX& e) {
    return std::vector<USHORT>(lists.begin() + e.lOffset / 2,
                               lists.begin() + e.lOffset / 2 + e.usNumOcc);
  };
  EXPECT_EQ(list_of(entries[0]), (std::vector<USHORT>{2}));
  EXPECT_EQ(list_of(entries[2]), (std::vector<USHORT>{1, 1, 3}));
  // One occurrence of NO and three of WORD make four values, or 8 bytes; the three of THE would
  // bring it to 14.
  EXPECT_EQ(img.conc_dat.size(), 8u);  // the common word's occurrences are not listed
}

TEST(EncoderTest, VerseIndexAndTextValues) {
  const auto img = Build(MakeInput(
      "T", "TST", OneBook(), {{1, 1, "{0x20}And he"}, {1, 2, ""}, {1, 2, "\"Go, to-day.\""}}));
  ASSERT_EQ(img.inx.size(), 4u * 4);
  std::vector<ULONG> inx(4);
  DecodeU32Array(img.inx, inx.data(), inx.size());
  // Entry v is the byte offset of verse v, with entry 0 ahead of the first verse, so three verses
  // need four entries. Verse 1 has five values, so verse 2 starts at 10; the empty verse takes two
  // more, so verse 3 starts at 14.
  EXPECT_EQ(inx, (std::vector<ULONG>{0, 0, 10, 14}));
  const USHORT kAnd = 1, kDay = 2, kGo = 3, kHe = 4, kTo = 5;
  // An escape says that the next value is a special code, not a word number. The verse without
  // text still gets a flags value and the empty word, so it does not share an offset with the next
  // verse. The hyphen splits to-day into two words, its flag standing with the first.
  const std::vector<USHORT> expected = {
      TV_FLAGS | WF_MARKER | WF_CAPFIRST,
      TV_SPECIAL_ESCAPE,
      SC_PRE_BRACKET,
      kAnd,
      kHe,
      TV_FLAGS | WF_MARKER,
      TV_EMPTY_WORD,
      TV_FLAGS | WF_MARKER | WF_PREQUOTE | WF_CAPFIRST | WF_TRAILCOMMA,
      kGo,
      TV_FLAGS | WF_TRAILHYPHEN,
      kTo,
      TV_FLAGS | WF_TRAILPERIOD | WF_TRAILQUOTE,
      kDay};
  EXPECT_EQ(Values(img.dat), expected);
  // The record: chapters numbered by position, the count one past the last verse.
  auto tr = std::make_unique<TRANSLATION>();
  ASSERT_TRUE(DecodeTranslation(img.cnf, tr.get()).ok());
  EXPECT_EQ(tr->sNumChapters, 2);
  EXPECT_EQ(tr->sNumVersesInBible, 4);
  EXPECT_EQ(tr->Ch[1].usFirstVerse, 2);
  EXPECT_EQ(tr->Ch[1].usNumVerses, 2);
}

// Word number 0x3FFF is the empty word, so that rank holds a copy of the entry
// before it and the next word is number 0x4000.
TEST(EncoderTest, WordNumberOfTheEmptyWordIsSkipped) {
  std::vector<std::string> all;
  for (char a = 'a'; a <= 'z'; ++a)
    for (char b = 'a'; b <= 'z'; ++b)
      for (char c = 'a'; c <= 'z'; ++c) all.push_back(std::string{a, b, c});
  all.resize(TV_EMPTY_WORD + 2);  // sorted already: words of one length in letter order
  ImageInput in;
  in.name = "Many";
  in.abbreviation = "MNY";
  in.books = OneBook();
  // 16385 words at 200 to a verse fill 82 verses of one chapter, the last with 185 words.
  for (size_t i = 0; i < all.size(); i += 200) {
    EncodedVerse v{1, 1, 0, {}};
    for (size_t j = i; j < std::min(all.size(), i + 200); ++j) v.words.push_back({all[j], 0, 0});
    in.verses.push_back(v);
  }
  const auto img = Build(in);
  const auto entries = Entries(img);
  ASSERT_EQ(entries.size(), all.size() + 1);
  // Word numbers start at 1 and entries at 0, so word 0x3FFF is entry 0x3FFE. The string all[copy]
  // would have had that number and must be found one entry later.
  const size_t copy = TV_EMPTY_WORD - 1;  // entry of word number 0x3FFF
  EXPECT_EQ(0, std::memcmp(&entries[copy], &entries[copy - 1], sizeof entries[copy]));
  EXPECT_EQ(Spell(entries[copy + 1].wWord), ConcordanceKey(all[copy]));
  const auto dat = Values(img.dat);
  std::vector<USHORT> words;
  for (USHORT v : dat) {
    if (v < TV_FLAGS) words.push_back(v);
  }
  ASSERT_EQ(words.size(), all.size());
  EXPECT_EQ(words[copy - 1], TV_EMPTY_WORD - 1);
  EXPECT_EQ(words[copy], TV_EMPTY_WORD + 1);
  EXPECT_EQ(std::count(words.begin(), words.end(), TV_EMPTY_WORD), 0);
}

TEST(EncoderTest, RefusesWhatTheFormatCannotHold) {
  struct Row {
    const char* name;
    ImageInput in;
    StatusCode code;
  };
  // The verses are assigned after MakeInput, all without words and in one chapter, so their number
  // is the limit being broken.
  ImageInput too_many = MakeInput("T", "TST", OneBook(), {});
  too_many.verses.assign(kMaxVerses + 1, EncodedVerse{1, 1, 1, {}});
  // Lengths go over by exactly one: seventeen letters against the sixteen of a packed word, and
  // ten characters against the nine that fit the record's ten-byte abbreviation field with a
  // terminator.
  std::vector<Row> rows = {
      {"too many verses", too_many, StatusCode::kTooLarge},
      {"a digit in a word", MakeInput("T", "TST", OneBook(), {{1, 1, "in 3 days"}}),
       StatusCode::kBadValue},
      {"seventeen letters", MakeInput("T", "TST", OneBook(), {{1, 1, "abcdefghijklmnopq"}}),
       StatusCode::kBadValue},
      {"chapter order goes back", MakeInput("T", "TST", OneBook(), {{1, 2, "a"}, {1, 1, "b"}}),
       StatusCode::kOutOfOrder},
      {"book order goes back",
       MakeInput("T", "TST", {{"A", "A", 'O'}, {"B", "B", 'O'}}, {{2, 1, "a"}, {1, 1, "b"}}),
       StatusCode::kOutOfOrder},
      {"book beyond the book table", MakeInput("T", "TST", OneBook(), {{2, 1, "a"}}),
       StatusCode::kBadValue},
      {"no verses", MakeInput("T", "TST", OneBook(), {}), StatusCode::kBadValue},
      {"abbreviation too long", MakeInput("T", "ABCDEFGHIJ", OneBook(), {{1, 1, "a"}}),
       StatusCode::kBadValue},
      {"abbreviation with a directory", MakeInput("T", "../X", OneBook(), {{1, 1, "a"}}),
       StatusCode::kBadValue},
      {"abbreviation with a drive", MakeInput("T", "C:X", OneBook(), {{1, 1, "a"}}),
       StatusCode::kBadValue},
      {"abbreviation the reader cannot open", MakeInput("T", "K\xC3\xA9", OneBook(), {{1, 1, "a"}}),
       StatusCode::kBadValue},
      {"abbreviation with a space in its prefix", MakeInput("T", "A B", OneBook(), {{1, 1, "a"}}),
       StatusCode::kBadValue},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.name);
    TranslationImage img;
    const Status s = BuildTranslationImage(row.in, &img);
    EXPECT_EQ(s.code(), row.code) << s.message();
    // After a refusal, a caller that ignored the status would find no record, text or word index
    // to write.
    EXPECT_TRUE(img.cnf.empty() && img.dat.empty() && img.conc_inx.empty());
  }
}

// The builder takes only abbreviations the reader can open: the .CNF and the
// saved state name a translation by its first three characters, which must
// be a prefix the reader's plain-name rule accepts.
TEST(CheckAbbreviation, TakesWhatTheReaderCanOpen) {
  // Position decides for a hyphen: WEB-x is taken because it comes fourth, K-J is refused because
  // it falls within the first three characters. A slash is refused even after them, as in KJV/X.
  struct Row {
    const char* abbreviation;
    bool taken;
  } rows[] = {{"KJV", true},       {"W", true},    {"KJV2006", true},     {"WEB-x", true},
              {"ABCDEFGHI", true}, {"", false},    {"ABCDEFGHIJ", false}, {"K\xC3\xA9", false},
              {"K J", false},      {" KJ", false}, {"K-J", false},        {"../X", false},
              {"KJV/X", false}};
  for (const Row& row : rows) {
    SCOPED_TRACE(row.abbreviation);
    const Status s = CheckAbbreviation(row.abbreviation);
    EXPECT_EQ(s.ok(), row.taken) << s.message();
  }
}

}  // namespace
}  // namespace qv
