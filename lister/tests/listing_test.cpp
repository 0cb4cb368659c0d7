// LEXTALLY's listing: hand-made indexes against hand-written lines, the
// fixture translation's concordance against the reader's own decoder and the
// text itself, and the tool's own word decoder.
#include "lister/tests/lextally_support.h"

namespace qv::lextally_test {
namespace {

// Puts an index in the test's directory, runs the tool in the same process and compares
// LEXTALLY.LOG with the expected text. A listed line is the word padded to 20 columns, a space,
// the count in 6, a space and the offset in 8; entries with a zero count get no line. The fixture
// test checks twice, against the reader's decoder and against the verses, so a mistake shared by
// both decoders still shows. The last test calls the word decoder directly and needs no files.
TEST_F(LextallyTest, ListsEveryCountedEntryInIndexOrder) {
  struct Row {
    const char* name;
    ByteVec entry;
    const char* line;  // nullptr: not listed
  };
  // A letter code c is shown as the character 0x60 + c, so 0 gives a backquote, 1 gives "a" and 28
  // gives "|"; the exception is 27, the apostrophe. A zero code ends the word except in first
  // place, which is why {1, 0, 3, 4} lists as "a".
  const Row rows[] = {
      {"plain word", WordEntry("and", 5, 120),
       "and                 "
       "      5"
       "      120\n"},
      {"zero count is skipped", WordEntry("unused", 0, 40), nullptr},
      {"common word keeps its negative offset", WordEntry("the", 812, -1),
       "the                 "
       "    812"
       "       -1\n"},
      {"apostrophe, capitals in the source", WordEntry("LORD'S", 3, 2048),
       "lord's              "
       "      3"
       "     2048\n"},
      {"sixteen letters", WordEntry("abcdefghijklmnop", 1, 0),
       "abcdefghijklmnop    "
       "      1"
       "        0\n"},
      {"widest count", WordEntry("zion", 65535, 99999999),
       "zion                "
       "  65535"
       " 99999999\n"},
      {"offset wider than its column", WordEntry("wide", 7, -2147483647 - 1),
       "wide                "
       "      7"
       " -2147483648\n"},
      {"first code zero is still a letter", CodeEntry({0, 2}, 1, 16),
       "`b                  "
       "      1"
       "       16\n"},
      {"codes above the apostrophe", CodeEntry({28, 29, 30, 31}, 2, 18),
       "|}~\x7f"
       "                "
       "      2"
       "       18\n"},
      {"letters after the first zero are ignored", CodeEntry({1, 0, 3, 4}, 4, 22),
       "a                   "
       "      4"
       "       22\n"},
      {"another zero count", WordEntry("zz", 0, -1), nullptr},
  };
  ByteVec index;
  std::string expected;
  for (const Row& r : rows) {
    Append(&index, r.entry);
    if (r.line != nullptr) expected += r.line;
  }
  WriteIndex(index);

  int status = -1;
  EXPECT_EQ(RunStandard(&status), "");
  EXPECT_EQ(status, 0);
  const auto got = Lines(Listing());
  const auto want = Lines(expected);
  // Stops the test here on a mismatch, because the loop below indexes got by the size of want.
  ASSERT_EQ(got.size(), want.size()) << Listing();
  for (size_t i = 0; i < want.size(); ++i) EXPECT_EQ(got[i], want[i]) << "line " << i + 1;
  // The loop names the line that differs; this catches what Lines drops, such as a missing newline
  // at the end of the listing.
  EXPECT_EQ(Listing(), expected);
  EXPECT_FALSE(fs::exists(dir_.File("DEBUG.LOG")));
  EXPECT_TRUE(services_.beeps.empty());
}

TEST_F(LextallyTest, FixtureConcordanceListedAsTheReaderDecodesIt) {
  const ImageInput input = testing::TinyTranslation();
  const TranslationImage image = testing::WriteTranslation(input, dir_.path());

  // The reader's decoder, in lower case, over the same entries.
  std::string expected;
  for (size_t at = 0; at + kConcordIndexBytes <= image.conc_inx.size(); at += kConcordIndexBytes) {
    CONCORD_INDEX e{};
    ASSERT_TRUE(DecodeConcordIndex(Bytes(image.conc_inx.data() + at, kConcordIndexBytes), &e).ok());
    if (e.usNumOcc == 0) continue;
    CHAR word[17];
    fnExpandWord(e.wWord, word, FALSE);
    char line[64];
    // The longest line is 20 + 1 + 6 + 1 + 11 characters for a 32-bit offset, plus newline and
    // terminator, 41 in all, so it fits in 64.
    std::snprintf(line, sizeof line, "%-20.20s %6d %8ld\n", word, e.usNumOcc,
                  static_cast<long>(e.lOffset));
    expected += line;
  }

  // What the text itself says: each distinct word with the verses it occurs
  // in, once per occurrence.
  std::map<std::string, std::vector<USHORT>> verses_of;
  for (size_t v = 0; v < input.verses.size(); ++v) {
    for (const auto& w : input.verses[v].words) {
      // Verses are numbered from 1. A word used twice in a verse adds that number twice, so the
      // vector's size is also the word's count.
      if (!w.letters.empty()) verses_of[w.letters].push_back(static_cast<USHORT>(v + 1));
    }
  }

  ::testing::internal::CaptureStdout();
  const int status = Run({"TNYCONC.DAT", "TNYCONC.INX"});
  EXPECT_EQ(::testing::internal::GetCapturedStdout(), "");
  EXPECT_EQ(status, 0);
  const std::string listing = Listing();
  EXPECT_EQ(listing, expected);

  // Every word of the text is listed once, with its count, and its offset
  // leads to its verse list in the occurrence file (common words: -1).
  const auto lines = Lines(listing);
  // Equal totals, together with the checks below that each word is known and not repeated, prove
  // that no word of the text is left out.
  ASSERT_EQ(lines.size(), verses_of.size());
  std::set<std::string> listed;
  for (const auto& line : lines) {
    SCOPED_TRACE(line);
    // 20 + 1 + 6 + 1 + 8 columns. The fixed positions 21 and 28 used below depend on it.
    ASSERT_EQ(line.size(), 36u);
    std::string word = line.substr(0, 20);
    // For an all-blank word npos + 1 wraps to 0 and the whole string is erased, so the lookup
    // below rejects it.
    word.erase(word.find_last_not_of(' ') + 1);
    ASSERT_EQ(verses_of.count(word), 1u) << "not a word of the text";
    EXPECT_TRUE(listed.insert(word).second) << "listed twice";
    const std::vector<USHORT>& want = verses_of[word];
    EXPECT_EQ(std::stoul(line.substr(21, 6)), want.size());
    const long offset = std::stol(line.substr(28));
    // The -1 is no position in the occurrence file, so there is no verse list to follow.
    if (word == "the") {
      EXPECT_EQ(offset, -1) << "the common word";
      continue;
    }
    ASSERT_GE(offset, 0);
    // Each verse number takes two bytes: 3 occurrences at offset 10 use bytes 10 to 15, so the
    // file must hold at least 16. Checked before the bytes are read.
    ASSERT_LE(static_cast<size_t>(offset) + 2 * want.size(), image.conc_dat.size());
    std::vector<USHORT> got(want.size());
    DecodeU16Array(Bytes(image.conc_dat.data() + offset, 2 * want.size()), got.data(), got.size());
    EXPECT_EQ(got, want);
  }
  // Makes sure the fixture really exercises an apostrophe; without such a word the loop would pass
  // all the same.
  EXPECT_EQ(listed.count("lord's"), 1u);
}

TEST_F(LextallyTest, EmptyIndexListsNothingAndSucceeds) {
  WriteIndex({});
  int status = -1;
  EXPECT_EQ(RunStandard(&status), "");
  EXPECT_EQ(status, 0);
  // Existence is checked on its own because Slurp gives an empty string for a missing file too.
  ASSERT_TRUE(fs::exists(dir_.File("LEXTALLY.LOG")));
  EXPECT_EQ(Listing(), "");
  EXPECT_FALSE(fs::exists(dir_.File("DEBUG.LOG")));
  EXPECT_TRUE(services_.beeps.empty());
}

TEST_F(LextallyTest, TrailingPartialEntryIsNotListed) {
  ByteVec whole;
  Append(&whole, WordEntry("and", 2, 0));
  Append(&whole, WordEntry("god", 1, 4));
  const ByteVec third = WordEntry("light", 9, 6);
  // Tries each cut from 0 bytes, where the index is just the two whole entries, up to one byte
  // short of a third.
  for (size_t n = 0; n < kConcordIndexBytes; ++n) {
    SCOPED_TRACE("partial entry of " + std::to_string(n) + " bytes");
    ByteVec index = whole;
    index.insert(index.end(), third.begin(), third.begin() + static_cast<long>(n));
    WriteIndex(index);
    // The tool appends to its log, so the listing of the previous round has to go first.
    fs::remove(dir_.File("LEXTALLY.LOG"));
    int status = -1;
    EXPECT_EQ(RunStandard(&status), "");
    EXPECT_EQ(Listing(),
              "and                 "
              "      2"
              "        0\n"
              "god                 "
              "      1"
              "        4\n");
  }
}

TEST_F(LextallyTest, RunningTwiceAppendsTheListingTwice) {
  ByteVec index;
  Append(&index, WordEntry("and", 2, 0));
  Append(&index, WordEntry("wept", 1, 4));
  WriteIndex(index);
  // Text already in the log must survive, ahead of the listings the two runs add.
  testing::WriteFile(dir_.File("LEXTALLY.LOG"), {'k', 'e', 'p', 't', '\n'});
  const std::string once =
      "and                 "
      "      2"
      "        0\n"
      "wept                "
      "      1"
      "        4\n";
  int status = -1;
  EXPECT_EQ(RunStandard(&status), "");
  EXPECT_EQ(RunStandard(&status), "");
  EXPECT_EQ(Listing(), "kept\n" + once + once);
}

TEST(LextallyDecoderTest, AlwaysLowerCaseAndClearsSeventeenBytes) {
  struct Row {
    const char* name;
    std::vector<int> codes;
    const char* want;
  };
  const Row rows[] = {
      {"a to z", {1, 26}, "az"},
      {"apostrophe first", {27, 19}, "'s"},
      {"apostrophe last", {12, 15, 18, 4, 27}, "lord'"},
      {"empty word gives one character", {}, "`"},
      {"sixteen letters",
       {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16},
       "abcdefghijklmnop"},
  };
  for (const Row& r : rows) {
    SCOPED_TRACE(r.name);
    // Starts with every code zero, so positions that are not set end the word.
    COMPACT_WORD w{};
    int i = 1;
    for (int code : r.codes) SetCompactWordLetter(&w, i++, code);
    CHAR out[lextally::kWordChars];
    // The filler shows which bytes the decoder wrote: the first 17 must each become a letter or
    // zero, and byte 17 must stay "#".
    std::memset(out, '#', sizeof out);
    EXPECT_EQ(lextally::fnExpandWord(w, out), 0);
    EXPECT_STREQ(out, r.want);
    for (int k = 0; k < 17; ++k) {
      if (out[k] == '\0') continue;
      EXPECT_NE(out[k], '#') << "byte " << k << " not cleared";
    }
    EXPECT_EQ(out[17], '#') << "wrote beyond the 17 bytes it clears";
    // The reader's decoder, asked for lower case, agrees.
    CHAR reader[17];
    fnExpandWord(w, reader, FALSE);
    EXPECT_STREQ(out, reader);
  }
}

}  // namespace
}  // namespace qv::lextally_test
