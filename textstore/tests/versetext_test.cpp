// Verse text: loading one verse from .DAT, the whole verse with line breaks,
// the results-list snippet, and the failure reports.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/core/pm.h"
#include "platform/core/pm_testing.h"
#include "textstore/codec.h"
#include "textstore/state.h"
#include "textstore/testing/fixture.h"
#include "textstore/textstore.h"

namespace qv::testing {
namespace {

// Verse numbers of the tiny translation.
constexpr USHORT kGen1_1 = 1, kGen1_2 = 2, kEsther8_9 = 7, kJohn11_36 = 9, kRev22_3 = 12;

// The fixture's verse 7 must hold exactly this wording, since the expected whole text and snippet
// are both built from it.
constexpr const char* kEstherSource =
    "Then were the king's scribes called at that time in the third month, that is, the month "
    "Sivan, on the three and twentieth day thereof; and it was written according to all that "
    "Mordecai commanded unto the Jews, and to the lieutenants, and the deputies and rulers of the "
    "provinces which are from India unto Ethiopia, an hundred twenty and seven provinces, unto "
    "every province according to the writing thereof, and unto every people after their "
    "language, and to the Jews according to their writing, and according to their language.";
constexpr const char* kRev22_3Source = "The grace of our Lord Jesus Christ be with you all. Amen.";

// A count of zero or less gives an empty string.
std::string Repeat(const std::string& s, int n) {
  std::string out;
  for (int i = 0; i < n; ++i) out += s;
  return out;
}

// A second translation for what the tiny one lacks: a verse of six
// characters followed by another verse, a verse opening with a quotation
// mark, a verse over 500 characters whose only rare word comes last, and a
// last verse far longer than 190 bytes of .DAT.
const std::string kLongVerse =
    Repeat("and the people of the land went up unto the house ", 11) + "with Zerubbabel.";
// Twenty characters repeated 26 times plus "Selah." make 526 characters in 131 words. At one
// 16-bit value per word that is already 262 bytes of .DAT.
const std::string kLastVerse = Repeat("and it came to pass ", 26) + "Selah.";
// Verses are numbered from 1 in list order, so inserting or moving one also means changing the
// kAmen to kLast constants below.
ImageInput ExtraInput() {
  return MakeInput("Extra Test Bible", "XTR", {{"Psalms", "Ps", 'O'}},
                   {{1, 1, "Praise ye the LORD."},
                    {1, 1, "Amen."},
                    {1, 1, "\"Behold, I come quickly: blessed is he.\""},
                    {1, 1, kLongVerse},
                    {1, 1, kLastVerse}});
}
constexpr USHORT kAmen = 2, kQuoted = 3, kLong = 4, kLast = 5;

// Source notation as the converter renders words without special codes or
// hyphens: every word followed by one space.
std::string Rendered(const std::string& source) {
  // Extraction splits on whitespace and drops it, so runs of spaces collapse and the last word
  // still gets its space: "Amen." becomes "Amen. ".
  std::istringstream in(source);
  std::string word, out;
  while (in >> word) out += word + " ";
  return out;
}

// Both translations are written to one temporary directory, but just the tiny one is opened here,
// in slot 0. Tests that need the other call OpenExtra, which uses slot 1 so that both stay open
// side by side.
class VerseTextTest : public ::testing::Test {
 protected:
  // The text store's state, fresh for each test.
  std::optional<FreshSlotState> state_;
  void SetUp() override {
    // The fresh state has to exist before OpenTestSlot fills a slot in it.
    state_.emplace();
    tiny_ = WriteTranslation(TinyTranslation(), dir_.path());
    WriteTranslation(ExtraInput(), dir_.path());
    client_ = OpenTestSlot(0, "TNY");
    ASSERT_NE(client_, NULLHANDLE);
    ASSERT_EQ(fnLoadIndices(client_), 0);
  }
  // Members are destroyed in reverse order, which would remove dir_ before state_. Resetting here
  // lets the slot state go while its directory still exists.
  void TearDown() override { state_.reset(); }

  HWND OpenExtra() {
    HWND client = OpenTestSlot(1, "XTR");
    EXPECT_EQ(fnLoadIndices(client), 0);
    return client;
  }
  // Fills the search record that the snippet code reads. A new call replaces the count and the
  // leading entries, and snprintf cuts a word to its entry with the terminator kept. The list must
  // not be longer than the array, as nothing here checks it.
  static void Highlight(const std::vector<std::string>& words) {
    qv::Slots().Sr.usNumWordsToHighlight = static_cast<USHORT>(words.size());
    for (size_t i = 0; i < words.size(); ++i) {
      std::snprintf(qv::Slots().Sr.aszWordsToHighlight[i],
                    sizeof qv::Slots().Sr.aszWordsToHighlight[i], "%s", words[i].c_str());
    }
  }
  std::string Whole(HWND client, USHORT verse) {
    // Starting from non-empty text shows that the call replaces the string and does not append to
    // it.
    std::string text = "stale";
    EXPECT_EQ(fnGetWholeVerseText(client, verse, &text), 0);
    return text;
  }
  std::string Snippet(HWND client, USHORT verse) {
    // Eight spare bytes and the X fill make a missing terminator or an overlong text show up in
    // the result, while strnlen keeps the read inside the array.
    CHAR text[kSnippetChars + 8];
    std::memset(text, 'X', sizeof text);
    EXPECT_EQ(fnGetVerseText(client, verse, text), 0);
    return std::string(text, strnlen(text, sizeof text));
  }
  // The error log holds exactly one line: this module's name, a line number
  // in brackets, and the message.
  void ExpectLogged(const std::string& message) {
    const auto bytes = ReadFile(dir_.File("ERROR.LOG"));
    std::istringstream in(std::string(bytes.begin(), bytes.end()));
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    // This must stop the helper on failure, because lines[0] does not exist when nothing was
    // logged.
    ASSERT_EQ(lines.size(), 1u);
    const std::string& line = lines[0];
    const std::string prefix = "VERSETXT[", suffix = "]" + message;
    // Strictly greater leaves room for at least one digit and keeps the size subtractions below
    // from wrapping around. In "VERSETXT[12]Error in fnLoadVerse." the part left over is "12".
    ASSERT_GT(line.size(), prefix.size() + suffix.size()) << line;
    EXPECT_EQ(line.substr(0, prefix.size()), prefix) << line;
    EXPECT_EQ(line.substr(line.size() - suffix.size()), suffix) << line;
    const std::string number =
        line.substr(prefix.size(), line.size() - prefix.size() - suffix.size());
    EXPECT_EQ(number.find_first_not_of("0123456789"), std::string::npos) << line;
  }

  TempDir dir_;
  TranslationImage tiny_;
  HWND client_ = NULLHANDLE;
};

// The expected values are decoded straight from the fixture's own .DAT and index images, so the
// check does not depend on the loader's arithmetic.
TEST_F(VerseTextTest, BlockHoldsValueBeforeVerseAndTwoValuesOfNextThenZeros) {
  VERSEBLOCK block;
  ASSERT_EQ(fnLoadVerse(client_, kEsther8_9, &block), 0);
  std::vector<USHORT> dat(tiny_.dat.size() / 2);
  DecodeU16Array(tiny_.dat, dat.data(), dat.size());
  std::vector<ULONG> inx(tiny_.inx.size() / 4);
  DecodeU32Array(tiny_.inx, inx.data(), inx.size());
  // Index entries are byte offsets and .DAT holds 2-byte values, hence the halving. A verse from
  // byte 100 up to byte 300 would give first 49 and end 152: one value before it, its own 100, and
  // two of the next verse.
  const size_t first = inx[kEsther8_9] / 2 - 1, end = inx[kEsther8_9 + 1] / 2 + 2;
  ASSERT_GT(inx[kEsther8_9 + 1] - inx[kEsther8_9], 198u) << "the fixture verse must be long";
  // The block must be longer than the copied values, both to keep the iterator range below inside
  // it and to leave at least one trailing zero to check.
  ASSERT_GT(block.size(), end - first);
  EXPECT_EQ(std::vector<USHORT>(block.begin(), block.begin() + (end - first)),
            std::vector<USHORT>(dat.begin() + first, dat.begin() + end));
  for (size_t i = end - first; i < block.size(); ++i) EXPECT_EQ(block[i], 0) << i;
}

TEST_F(VerseTextTest, WholeVerseBreaksLinesBeforeTheWordReachingColumn75) {
  // The first line ends after 59 characters with its space kept before the line break, and the
  // continuation is indented by ten spaces.
  EXPECT_EQ(Whole(client_, kGen1_2),
            "And the earth was without form, and void; and darkness was \r\n"
            "          upon the face of the deep. ");
  // At 55 characters this verse fits on one line. A block normally opens with the value before its
  // verse, and here there is no such value in the file.
  EXPECT_EQ(Whole(client_, kGen1_1), "In the beginning God created the heaven and the earth. ")
      << "a verse at the very start of .DAT";
}

TEST_F(VerseTextTest, LongVersesComeOutComplete) {
  EXPECT_EQ(Whole(client_, kEsther8_9), WrappedVerseText(kEstherSource));
  // Nothing follows the last verse, so the loader cannot fetch the two values of a next verse that
  // usually end a block.
  EXPECT_EQ(Whole(client_, kRev22_3), WrappedVerseText(kRev22_3Source)) << "last verse";
  HWND extra = OpenExtra();
  EXPECT_EQ(Whole(extra, kLong), WrappedVerseText(kLongVerse));
  EXPECT_EQ(Whole(extra, kLast), WrappedVerseText(kLastVerse)) << "a last verse over 190 bytes";
}

TEST_F(VerseTextTest, ShortVerseStopsAtTheNextVerse) {
  HWND extra = OpenExtra();
  // Running past the verse's end would add the quoted verse that follows, so an exact match on six
  // characters proves the stop in both conversions.
  EXPECT_EQ(Whole(extra, kAmen), "Amen. ");
  EXPECT_EQ(Snippet(extra, kAmen), "Amen. ");
}

TEST_F(VerseTextTest, BlockWithoutMarkerGivesEmptyText) {
  // The flags value lacks WF_MARKER, so no verse start is found. That counts as success with empty
  // text, and the stale contents must still be overwritten.
  const VERSEBLOCK block = {static_cast<USHORT>(TV_FLAGS | WF_CAPFIRST), 5, 6, 0};
  CHAR snippet[kSnippetChars] = "stale";
  EXPECT_EQ(fnConvertVerse(client_, block, snippet), 0);
  EXPECT_STREQ(snippet, "");
  std::string whole = "stale";
  EXPECT_EQ(fnConvertWholeVerse(client_, block, &whole), 0);
  EXPECT_EQ(whole, "");
}

TEST_F(VerseTextTest, SizedCopyIsCutAndUnterminatedWhenTheTextFillsIt) {
  struct Case {
    const char* name;
    USHORT verse;
    LONG size;
  } cases[] = {{"cut short verse", kGen1_1, 20},
               {"500 of a long verse", kEsther8_9, 500},
               {"room to spare", kEsther8_9, 700}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string whole = Whole(client_, c.verse);
    // Sixteen bytes beyond the size passed in keep their X unless the copy overruns, and they make
    // buffer[n] readable when n equals the size.
    std::vector<CHAR> buffer(c.size + 16, 'X');
    ASSERT_EQ(fnGetWholeVerseText(client_, c.verse, buffer.data(), c.size), 0);
    const size_t n = std::min<size_t>(whole.size(), c.size);
    EXPECT_EQ(std::string(buffer.data(), n), whole.substr(0, n));
    // With size 20 the 55-character verse fills the copy, so byte 20 must still be X. With size
    // 700 the text ends earlier and a terminator follows it.
    EXPECT_EQ(buffer[n], n < static_cast<size_t>(c.size) ? '\0' : 'X');
  }
}

TEST_F(VerseTextTest, SnippetWithoutHighlightIsTheVerseStart) {
  // A snippet is cut at 79 characters, even inside a word, and has no line breaks, so it is
  // compared with the plain rendering and not the wrapped one.
  EXPECT_EQ(Snippet(client_, kEsther8_9), Rendered(kEstherSource).substr(0, 79));
  HWND extra = OpenExtra();
  // The opening quotation mark is dropped, while the closing one inside the text stays.
  EXPECT_EQ(Snippet(extra, kQuoted), "Behold, I come quickly: blessed is he.\" ")
      << "leading quotation mark skipped";
}

// The first hit decides where the snippet starts, and the inserted asterisks count towards its 79
// characters. In the last case the first hit is 35 characters in, too near the start to go 51
// back, and the comma 17 back is too close to serve as a stop, so the text starts with the verse.
TEST_F(VerseTextTest, SnippetStartsNearTheFirstHighlightedWord) {
  struct Case {
    const char* name;
    const char* word;
    USHORT verse;
    const char* snippet;
  } cases[] = {
      // The mark is 17 characters in: the snippet starts at the verse.
      {"near the start", "god", kGen1_1,
       "In the beginning *God created the heaven and the earth. "},
      // A semicolon 43 characters before the mark.
      {"after punctuation", "mordecai", kEsther8_9,
       "and it was written according to all that *Mordecai commanded unto the Jews, and"},
      // No stop mark 21 to 50 back: 51 back falls in "deputies", start after it.
      {"after a space 51 back", "india", kEsther8_9,
       "and rulers of the provinces which are from *India unto Ethiopia, an hundred twe"},
      {"every hit marked", "lov*", kJohn11_36,
       "Then said the Jews, 'Behold how he *loved him!' The Lord's *love. "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round overwrites the one-word list of the round before. A trailing asterisk in the word
    // matches any ending, so "lov*" marks both "loved" and "love".
    Highlight({c.word});
    EXPECT_EQ(Snippet(client_, c.verse), c.snippet);
  }
}

TEST_F(VerseTextTest, HitBeyond500CharactersStillPlacesTheSnippet) {
  HWND extra = OpenExtra();
  Highlight({"zerubbabel"});
  // Eleven repeats of 50 characters plus "with " put the word at offset 555, so a search limited
  // to the first 500 characters would miss it.
  ASSERT_GT(Rendered(kLongVerse).find("Zerubbabel"), 500u);
  const std::string snippet = Snippet(extra, kLong);
  // This pins the marked word and its closing space but not where the snippet starts.
  EXPECT_NE(snippet.find("*Zerubbabel. "), std::string::npos) << snippet;
  EXPECT_LE(snippet.size(), 79u);
}

// Two cases ask for numbers outside verses 1 to 12, and three spoil the offsets of verse 3 in the
// loaded index, whose end is the entry for verse 4.
TEST_F(VerseTextTest, OffsetsOutsideTheFileAreRefused) {
  struct Case {
    const char* name;
    USHORT verse;
    std::function<void(TRANSWIN&)> damage;
  } cases[] = {
      {"no verse 0", 0, [](TRANSWIN&) {}},
      {"beyond the index", 13, [](TRANSWIN&) {}},
      {"start beyond .DAT", 3, [](TRANSWIN& w) { w.pBibleIndex[3] = w.ulBibleBytes + 10; }},
      {"end beyond .DAT", 3, [](TRANSWIN& w) { w.pBibleIndex[4] = w.ulBibleBytes + 10; }},
      {"index going backwards", 3, [](TRANSWIN& w) { w.pBibleIndex[4] = w.pBibleIndex[3] - 2; }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // The damage is done to the index in memory and not to the file, so closing and reopening the
    // slot brings back intact offsets for the next case.
    CloseTestSlot(0);
    // ExpectLogged accepts a single line, so the log of the previous case has to go.
    std::remove(dir_.File("ERROR.LOG").c_str());
    client_ = OpenTestSlot(0, "TNY");
    ASSERT_EQ(fnLoadIndices(client_), 0);
    ASSERT_EQ(qv::Slots().Wn[0].usNumBibleIndex, 13);
    c.damage(qv::Slots().Wn[0]);
    pm::RecordingServices rec;
    // The block starts with values in it to show that a refused load empties it.
    VERSEBLOCK block = {1, 2, 3};
    EXPECT_EQ(fnLoadVerse(client_, c.verse, &block), -1);
    EXPECT_TRUE(block.empty());
    EXPECT_EQ(rec.alarms, std::vector<ULONG>{WA_WARNING});
    // The log is checked before fnGetVerseText runs, since that call fails as well and could add a
    // line of its own.
    ExpectLogged("Error in fnLoadVerse.");
    CHAR text[kSnippetChars] = "stale";
    EXPECT_EQ(fnGetVerseText(client_, c.verse, text), -1);
    EXPECT_STREQ(text, "");
  }
}

TEST_F(VerseTextTest, ReadFailureIsReported) {
  pm::RecordingServices rec;
  // The fault stays in force for the later calls too, which is why both text functions fail below
  // without another injection.
  pm::InjectFileFault("TNY.DAT", pm::FileOp::kRead, ERROR_READ_FAULT);
  VERSEBLOCK block;
  // A failed read returns 1, unlike the -1 for refused offsets. The text functions turn either
  // into -1 with empty text.
  EXPECT_EQ(fnLoadVerse(client_, kGen1_2, &block), 1);
  EXPECT_EQ(rec.alarms, std::vector<ULONG>{WA_WARNING});
  ExpectLogged("DosRead() error reading bible.");
  std::string whole = "stale";
  EXPECT_EQ(fnGetWholeVerseText(client_, kGen1_2, &whole), -1);
  EXPECT_EQ(whole, "");
  CHAR text[kSnippetChars] = "stale";
  EXPECT_EQ(fnGetVerseText(client_, kGen1_2, text), -1);
  EXPECT_STREQ(text, "");
}

TEST_F(VerseTextTest, NoLiveSlotBeepsAndFails) {
  const HWND stale = client_;
  // This was the only open slot, so neither the window's own slot nor the active one can be
  // resolved, and the call ends in the beep.
  CloseTestSlot(0);
  pm::RecordingServices rec;
  VERSEBLOCK block;
  EXPECT_EQ(fnLoadVerse(stale, kGen1_1, &block), 1);
  ASSERT_EQ(rec.beeps.size(), 1u);
  EXPECT_EQ(rec.beeps[0].frequency, 800u);
  EXPECT_EQ(rec.beeps[0].duration_ms, 1000u);
  CHAR text[kSnippetChars] = "stale";
  // Even the sized copy, which leaves a full text unterminated, gives an empty terminated string
  // on failure.
  EXPECT_EQ(fnGetWholeVerseText(stale, kGen1_1, text, sizeof text - 1), -1);
  EXPECT_STREQ(text, "");
}

}  // namespace
}  // namespace qv::testing
