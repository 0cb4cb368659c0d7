// What the format cannot hold is refused whole, with a message, and
// nothing is written: more than 65534 verses, more distinct words than word
// numbers. Just below the word limit the words past the empty word's
// number still read back right.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <memory>
#include <sstream>

#include "builder/session.h"
#include "builder/tests/build_fixture.h"
#include "builder/tools.h"
#include "builder/writer.h"

namespace qv::build {
namespace {

using testing::BuilderTest;

// One verse per line, in Genesis 1.
std::string VersesTsv(size_t verses) {
  std::string tsv;
  tsv.reserve(verses * 16);
  for (size_t v = 1; v <= verses; ++v) tsv += "Gen\t1\t" + std::to_string(v) + "\tword\n";
  return tsv;
}

// The n-th word of four letters, "aaaa", "aaab", ...
std::string NthWord(size_t n) {
  std::string w(4, 'a');
  for (int i = 3; i >= 0; --i, n /= 26) w[i] = static_cast<char>('a' + n % 26);
  return w;
}

// `words` distinct words, 100 to a verse.
std::string DistinctWordsTsv(size_t words) {
  std::string tsv;
  for (size_t i = 0, verse = 1; i < words; ++verse) {
    tsv += "Gen\t1\t" + std::to_string(verse) + "\t";
    for (size_t k = 0; k < 100 && i < words; ++k, ++i) tsv += NthWord(i) + " ";
    tsv += "\n";
  }
  return tsv;
}

Status CompileTsv(const std::string& tsv, CompiledTranslation* c) {
  SourceBible source;
  if (Status s = ReadTsvFromString(tsv, "big.tsv", &source); !s.ok()) return s;
  return CompileTranslation(source, BuildOptions{"Big", "BIG", {}}, c);
}

class RefusalTest : public BuilderTest {};

TEST_F(RefusalTest, TooManyVerses) {
  CompiledTranslation c;
  const Status s = CompileTsv(VersesTsv(kMaxVerses + 1), &c);
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.code(), StatusCode::kTooLarge);
  EXPECT_NE(s.message().find("65535 verses"), std::string::npos) << s.message();
  EXPECT_NE(s.message().find("at most 65534"), std::string::npos) << s.message();
  EXPECT_TRUE(CompileTsv(VersesTsv(kMaxVerses), &c).ok());
}

TEST_F(RefusalTest, TooManyDistinctWords) {
  CompiledTranslation c;
  const Status s = CompileTsv(DistinctWordsTsv(kMaxDistinctWords + 1), &c);
  ASSERT_FALSE(s.ok());
  EXPECT_EQ(s.code(), StatusCode::kTooLarge);
  EXPECT_NE(s.message().find("distinct words"), std::string::npos) << s.message();
}

TEST_F(RefusalTest, AsManyWordsAsFitReadBack) {
  CompiledTranslation c;
  ASSERT_TRUE(CompileTsv(DistinctWordsTsv(kMaxDistinctWords), &c).ok());
  ASSERT_TRUE(WriteTranslationFiles(dir_.path(), "BIG", c.image).ok());
  std::unique_ptr<ReaderSession> session;
  ASSERT_TRUE(ReaderSession::Open(dir_.path(), "BIG", &session).ok());
  // Words around the empty word's number (0x3FFF) and the last one.
  for (size_t i : {size_t{16381}, size_t{16382}, size_t{16383}, kMaxDistinctWords - 1}) {
    SCOPED_TRACE(i);
    const USHORT verse = static_cast<USHORT>(i / 100 + 1);
    std::string text;
    ASSERT_TRUE(session->WholeVerseText(verse, &text));
    EXPECT_NE(text.find(NthWord(i) + " "), std::string::npos);
  }
}

TEST_F(RefusalTest, ToolWritesNothingWhenRefused) {
  WriteText(dir_.File("big.tsv"), VersesTsv(kMaxVerses + 1));
  std::ostringstream out, err;
  EXPECT_EQ(RunBuildTool({"--tsv", dir_.File("big.tsv"), "--abbrev", "BIG", "--out", dir_.path()},
                         out, err),
            1);
  EXPECT_NE(err.str().find("at most 65534"), std::string::npos) << err.str();
  EXPECT_EQ(out.str(), "");
  EXPECT_EQ(FilesEndingWith(dir_.path(), ".tsv").size(), 1u);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);
}

// Text of exactly `bytes` bytes: four-letter words and single spaces.
std::string VerseOfBytes(size_t bytes) {
  std::string text;
  for (size_t i = 0; text.size() < bytes; ++i) text += i % 5 == 4 ? ' ' : 'a';
  if (text.back() == ' ') text.back() = 'b';
  return text;
}

// No real verse comes near the limit. A verse beyond it is refused before
// any work on it, naming its line; one at the limit is built and reads back
// whole in the reader.
TEST_F(RefusalTest, AVerseBeyondTheLimitIsRefusedByItsLine) {
  const std::string over =
      "Gen\t1\t1\tIn the beginning.\nGen\t1\t2\t" + VerseOfBytes(kMaxVerseTextBytes + 1) + "\n";
  SourceBible source;
  const Status s = ReadTsvFromString(over, "big.tsv", &source);
  EXPECT_EQ(s.code(), StatusCode::kTooLarge);
  EXPECT_EQ(s.message(),
            "big.tsv:2: the verse text has 65537 bytes; a verse may have at most 65536");

  WriteText(dir_.File("big.tsv"), over);
  std::ostringstream out, err;
  EXPECT_EQ(RunBuildTool({"--tsv", dir_.File("big.tsv"), "--abbrev", "BIG", "--out", dir_.path()},
                         out, err),
            1);
  EXPECT_EQ(err.str(), "quorvela-build: " + dir_.File("big.tsv") +
                           ":2: the verse text has 65537 bytes; a verse may have at most 65536\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir_.path()), {}), 1);

  const std::string at_limit = VerseOfBytes(kMaxVerseTextBytes);
  WriteText(dir_.File("big.tsv"), "Gen\t1\t1\t" + at_limit + "\n");
  std::ostringstream built, built_err;
  ASSERT_EQ(RunBuildTool({"--tsv", dir_.File("big.tsv"), "--abbrev", "BIG", "--out", dir_.path()},
                         built, built_err),
            0)
      << built_err.str();
  EXPECT_NE(built.str().find("Fidelity: 1 of 1 verses (100.00%)"), std::string::npos)
      << built.str();
}

// The limit holds for every source, whatever reader made the verses.
TEST_F(RefusalTest, CompilingRefusesAVerseBeyondTheLimit) {
  SourceBible source;
  source.verses.push_back(SourceVerse{"Ps", 119, 1, "Blessed", 0});
  source.verses.push_back(SourceVerse{"Ps", 119, 2, VerseOfBytes(kMaxVerseTextBytes + 1), 0});
  CompiledTranslation c;
  const Status s = CompileTranslation(source, BuildOptions{"Big", "BIG", {}}, &c);
  EXPECT_EQ(s.code(), StatusCode::kTooLarge);
  EXPECT_EQ(s.message(),
            "Ps 119:2: the verse text has 65537 bytes; a verse may have at most 65536");
}

// The source file must be a regular file: a pipe is refused by name at
// once, never waited on.
TEST_F(RefusalTest, ASourceThatIsNotARegularFileIsRefusedByName) {
  ASSERT_EQ(::mkfifo(dir_.File("pipe.tsv").c_str(), 0644), 0);
  const std::vector<std::string> args = {
      "--tsv", dir_.File("pipe.tsv"), "--abbrev", "BIG", "--out", dir_.path()};
  ASSERT_TRUE(qv::testing::FinishesWithin(10, [&] {
    std::ostringstream out, err;
    return RunBuildTool(args, out, err) == 1;
  })) << "the build waited on the pipe";
  std::ostringstream out, err;
  EXPECT_EQ(RunBuildTool(args, out, err), 1);
  EXPECT_EQ(err.str(), "quorvela-build: " + dir_.File("pipe.tsv") +
                           ": cannot open: it is not a regular file\n");
}

// A word too frequent for its 16-bit occurrence count is made common even
// when no common words were asked for, and the report says so.
TEST_F(RefusalTest, TooFrequentWordIsMadeCommonAndReported) {
  std::string tsv;
  for (int v = 1; v <= 656; ++v) {
    tsv += "Gen\t1\t" + std::to_string(v) + "\t";
    for (int k = 0; k < 100; ++k) tsv += "the ";
    tsv += "end\n";
  }
  WriteText(dir_.File("many.tsv"), tsv);
  std::ostringstream out, err;
  ASSERT_EQ(RunBuildTool({"--tsv", dir_.File("many.tsv"), "--abbrev", "MNY", "--common-words", "",
                          "--out", dir_.path()},
                         out, err),
            0)
      << err.str();
  EXPECT_NE(out.str().find("Common:     1 (their verses are not listed): THE\n"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("made common for more than 65535 occurrences: THE\n"),
            std::string::npos);
  EXPECT_NE(out.str().find("Fidelity: 656 of 656 verses (100.00%)"), std::string::npos);
}

}  // namespace
}  // namespace qv::build
