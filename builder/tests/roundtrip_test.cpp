// From a tab-separated source through the written files and the reader's own
// conversion back to text: what the reader shows, the concordance order,
// the verse printer's lines and the build tool's report.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <random>
#include <sstream>

#include "builder/fidelity.h"
#include "builder/session.h"
#include "builder/tests/build_fixture.h"
#include "builder/tools.h"
#include "builder/writer.h"
#include "platform/core/pm_dos.h"
#include "platform/core/pm_testing.h"
#include "textstore/codec.h"
#include "textstore/textstore.h"

namespace qv::build {
namespace {

using testing::BuilderTest;
using testing::kFixtureTsv;

// Each test starts from a fresh set of files: the shared source is compiled in memory, written
// under the prefix TST into the scratch directory, and then read back through the reader or the
// text tool. Because the files are rebuilt for each test, a test may remove one, replace it or put
// a fault on it without disturbing the next.
class RoundTripTest : public BuilderTest {
 protected:
  // A fatal failure in SetUp makes googletest skip the test body, so a test that runs can count on
  // the TST files having been written without an error.
  void SetUp() override {
    BuilderTest::SetUp();
    compiled_ = Compile(kFixtureTsv);
    const Status s = WriteTranslationFiles(dir_.path(), "TST", compiled_.image);
    ASSERT_TRUE(s.ok()) << s.message();
  }
  // Kept beside the written files so that a test can set what the build knew (references, losses,
  // common words) against what the reader shows. Its per-verse lists start at 0, while the
  // reader's verse numbers start at 1.
  CompiledTranslation compiled_;
};

TEST_F(RoundTripTest, ReaderGivesBackTheVersesAsStored) {
  // The texts are compared as the reader returns them, without normalising, so the blank that ends
  // each verse and the line break inside the third one count. Entry 0 belongs to verse 1, so the
  // order must follow the source.
  const char* expected[] = {
      "In the beginning God created the heaven and the earth. ",
      "And God said, \"Let there be light\", and there was light. ",
      "The LORD'S word [as it is written] came-- and it was so... \r\n          Amen! ",
      // A word after a special code keeps its capital and its comma.
      "And Casluhim, [out of whom came Philistim,] and Caphtorim. ",
      "Maher-shalal-hash-baz and Mahershalalhashb-az went. ",
      "zebra don't donz dont doe ",
      "Jesus wept. ",
      "The grace of our Lord Jesus Christ be with you all. Amen. ",
  };
  std::unique_ptr<ReaderSession> session;
  ASSERT_TRUE(ReaderSession::Open(dir_.path(), "TST", &session).ok());
  // This has to stop the test rather than only record a failure: the loop below runs to
  // last_verse() and would index past the end of the table if the files held more than eight
  // verses.
  ASSERT_EQ(session->last_verse(), std::size(expected));
  for (USHORT v = 1; v <= session->last_verse(); ++v) {
    SCOPED_TRACE(compiled_.references[v - 1]);
    std::string text;
    ASSERT_TRUE(session->WholeVerseText(v, &text));
    EXPECT_EQ(text, expected[v - 1]);
  }
  // The chapter is padded to two columns, so both labels are nine characters long: chapter 2 gets
  // a second blank before it, while chapter 22 fills the space.
  EXPECT_EQ(session->Label(5), "Gen  2:1 ");
  EXPECT_EQ(session->Label(8), "Rev 22:1 ");  // the reader numbers verses by position
}

TEST_F(RoundTripTest, FidelityCountsExactVersesAndExplainsTheRest) {
  std::unique_ptr<ReaderSession> session;
  ASSERT_TRUE(ReaderSession::Open(dir_.path(), "TST", &session).ok());
  Fidelity f;
  ASSERT_TRUE(MeasureFidelity(*session, compiled_, &f).ok());
  EXPECT_EQ(f.verses, 8u);
  EXPECT_EQ(f.exact, 4u);   // Gen 1:1, Exod 1:1, Matt 1:1, Rev 22:21
  EXPECT_EQ(f.folded, 4u);  // the others differ in more than typography
  EXPECT_EQ(f.unexplained, 0u);
  // Number and text are tallied apart. The last verse is Rev 22:21 in the source, but it is the
  // only one of its chapter, so the reader labels it 22:1; its text can still count as exact.
  EXPECT_EQ(compiled_.renumbered.verses, 1u);
  EXPECT_EQ(compiled_.renumbered.first_references, std::vector<std::string>{"Rev 22:21"});
}

// The concordance lists words by upper-case spelling with the apostrophe
// after Z, one verse number per occurrence; common words list nothing.
// Over many generated verses, mixing the marks the tokenizer handles in the
// places they occur, a verse reads back differently from its source exactly
// when the build counted a loss in it: nothing is lost silently and no loss
// is reported that the reader does not show.
TEST_F(BuilderTest, LossesExplainEveryDifferenceAndOnlyThose) {
  // Marks that may stand before a word. Curly and straight quotes both occur, and the dash and the
  // ellipsis come as single characters as well as in their typed forms.
  const char* pre[] = {"“", "‘", "\"", "'", "[", "(", "<", "—", "…", "...", "--", "¶ "};
  const char* post[] = {".",  ",",  ";",  ":",   "?", "!",  "’",    "”",  "\"",
                        "'",  "]",  ")",  ">",   "—", "…",  "...",  "--", ".”",
                        "?”", ",’", "’”", ".’”", "-", "!!", "....", "?!"};
  // Each word brings a case of its own: capitals throughout, straight and curly apostrophes, a
  // hyphen, an accent, digits. Mahershalalhashbaz has 18 letters, two more than the 16 that a
  // concordance word holds.
  const char* words[] = {
      "the",  "Lord",  "GOD",    "and",     "I",      "a",    "said",
      "Jews", "don't", "king’s", "Beth-el", "LORD’s", "café", "Mahershalalhashbaz",
      "12"};
  // Repeating an entry is what gives it weight: six of the thirteen are a plain blank, so a little
  // under half of the joins are ordinary. The empty entry runs two words together into one.
  const char* joins[] = {" ", " ", " ", " ", " ", " ", "", "-", "—", " - ", "— ", " —", "…"};
  // The seed is fixed and the standard defines the generator's output, so each run builds the same
  // verses. The remainder in pick keeps it that way; the results of the standard distributions may
  // differ between libraries.
  std::mt19937 random(20240601);
  // The table is taken by reference so that it stays an array; passed by value it would decay to a
  // pointer and std::size would not compile.
  const auto pick = [&](auto& table) { return table[random() % std::size(table)]; };
  std::string tsv;
  // All verses go into one chapter, numbered from 1 without gaps, so that a verse's number and its
  // position in the file agree.
  for (int v = 1; v <= 3000; ++v) {
    std::string text;
    const int n = 1 + static_cast<int>(random() % 9);
    for (int k = 0; k < n; ++k) {
      // A join goes only between words, so a verse of one word has none. Before a word a mark
      // comes about one time in ten, after it about 15 times in a hundred, and one word can get
      // both.
      if (k != 0) text += pick(joins);
      if (random() % 100 < 10) text += pick(pre);
      text += pick(words);
      if (random() % 100 < 15) text += pick(post);
    }
    tsv += "Gen\t1\t" + std::to_string(v) + "\t" + text + "\n";
  }
  const CompiledTranslation c = Compile(tsv);
  ASSERT_TRUE(WriteTranslationFiles(dir_.path(), "TST", c.image).ok());
  std::unique_ptr<ReaderSession> session;
  ASSERT_TRUE(ReaderSession::Open(dir_.path(), "TST", &session).ok());
  size_t exact = 0;
  // source_texts, references and has_loss run in parallel, one entry a verse; the reader's number
  // for entry i is i + 1. With 3000 verses the number fits a USHORT.
  for (size_t i = 0; i < c.source_texts.size(); ++i) {
    std::string text;
    ASSERT_TRUE(session->WholeVerseText(static_cast<USHORT>(i + 1), &text));
    // The reader's layout, such as the blank it puts after each verse, is no loss, so its text is
    // normalised before it is compared with the source.
    const bool same = NormalizeReaderText(text) == c.source_texts[i];
    exact += same;
    // The two flags must be opposites. Both false means that a verse changed and no loss was
    // counted; both true means that a loss was counted although the text came back whole.
    EXPECT_NE(same, c.has_loss[i]) << c.references[i] << "\n  source: " << c.source_texts[i]
                                   << "\n  reader: " << NormalizeReaderText(text);
  }
  // The limits are a tenth and nine tenths of the 3000 verses. Without them the check above could
  // pass on a mix in which nearly all verses fall on one side, which would prove little.
  EXPECT_GT(exact, 300u);  // the mix has verses of both kinds
  EXPECT_LT(exact, 2700u);
}

TEST_F(RoundTripTest, ConcordanceOrderAndOccurrences) {
  const auto inx = qv::testing::ReadFile("TSTCONC.INX");
  const auto dat = qv::testing::ReadFile("TSTCONC.DAT");
  // The loop below steps by whole records, so a remainder would make its last step read beyond the
  // end of the buffer.
  ASSERT_EQ(inx.size() % kConcordIndexBytes, 0u);
  std::vector<std::string> words;
  std::vector<CONCORD_INDEX> entries;
  for (size_t off = 0; off < inx.size(); off += kConcordIndexBytes) {
    CONCORD_INDEX e;
    ASSERT_TRUE(DecodeConcordIndex(Bytes(inx.data() + off, kConcordIndexBytes), &e).ok());
    // Sixteen characters and the terminator; MAHERSHALALHASHB, looked up below, fills it
    // completely.
    CHAR word[17];
    fnExpandWord(e.wWord, word, TRUE);
    words.push_back(word);
    entries.push_back(e);
  }
  // Gives the position of a word, which is the same in words and in entries. For a word not listed
  // it gives words.size(), and entries.at() then throws instead of reading past the end.
  const auto at = [&](const std::string& w) {
    return std::find(words.begin(), words.end(), w) - words.begin();
  };
  // Plain ASCII order would put DON'T ahead of DOE, since the apostrophe comes before the letters
  // there. Here it follows Z, so DON'T comes after DONZ and is still ahead of EARTH.
  EXPECT_LT(at("DOE"), at("DONT"));
  EXPECT_LT(at("DONT"), at("DONZ"));
  EXPECT_LT(at("DONZ"), at("DON'T"));
  EXPECT_LT(at("DON'T"), at("EARTH"));
  std::vector<std::string> keys;
  for (const std::string& w : words) keys.push_back(ConcordanceKey(w));
  EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
  // Sorted keys alone could still hold the same word twice. With no two equal neighbours the order
  // is strictly ascending, so each key has just one entry.
  EXPECT_EQ(std::adjacent_find(keys.begin(), keys.end()), keys.end());

  // lOffset is a byte position in the .DAT file and the verse numbers there take two bytes each,
  // so occurrence i lies at lOffset + 2 * i. This holds only for words that have a list, not for
  // the common ones below.
  const auto occurrences = [&](const std::string& w) {
    const CONCORD_INDEX& e = entries.at(static_cast<size_t>(at(w)));
    std::vector<USHORT> list;
    for (USHORT i = 0; i < e.usNumOcc; ++i) list.push_back(LoadU16(&dat.at(e.lOffset + 2 * i)));
    return list;
  };
  // Verse 2 has "light" twice and is therefore listed twice: the list counts occurrences, not
  // verses.
  EXPECT_EQ(occurrences("LIGHT"), (std::vector<USHORT>{2, 2}));
  EXPECT_EQ(occurrences("JESUS"), (std::vector<USHORT>{7, 8}));
  // The 18-letter name of verse 5 is split after its 16th letter, and the first part is listed as
  // a word of its own. Maher-shalal-hash-baz in the same verse adds nothing here, as its parts are
  // shorter words.
  EXPECT_EQ(occurrences("MAHERSHALALHASHB"), (std::vector<USHORT>{5}));
  // A negative offset marks a common word, for which there is no list to follow.
  EXPECT_LT(entries.at(static_cast<size_t>(at("THE"))).lOffset, 0);
  EXPECT_LT(entries.at(static_cast<size_t>(at("AND"))).lOffset, 0);
  EXPECT_EQ(compiled_.common_words,
            (std::vector<std::string>{"AND", "AS", "BE", "IN", "IS", "IT", "OF", "THE", "WITH"}));
}

TEST_F(RoundTripTest, TextToolPrintsExportLines) {
  // The cases cover what the reference may leave out: "gen" matches in lower case, the end "2" of
  // "1:1-2" takes over chapter 1, and a chapter alone can end a range. Matt has a single verse, so
  // 9:9 is brought down to 1:1.
  struct Case {
    const char* name;
    const char* reference;
    const char* output;
  } cases[] = {
      {"one verse", "Gen 1:1",
       "Gen  1:1 In the beginning God created the heaven and the earth. \r\n"},
      {"range by verse", "gen 1:1-2",
       "Gen  1:1 In the beginning God created the heaven and the earth. \r\n"
       "Gen  1:2 And God said, \"Let there be light\", and there was light. \r\n"},
      {"range across chapters", "Gen 1:4-Gen 2",
       "Gen  1:4 And Casluhim, [out of whom came Philistim,] and Caphtorim. \r\n"
       "Gen  2:1 Maher-shalal-hash-baz and Mahershalalhashb-az went. \r\n"},
      {"chapter and verse clamped", "Matt 9:9", "Matt  1:1 Jesus wept. \r\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out, err;
    EXPECT_EQ(RunTextTool({dir_.path(), "TST", c.reference}, out, err), 0) << err.str();
    EXPECT_EQ(out.str(), c.output);
    EXPECT_EQ(err.str(), "");
  }
}

TEST_F(RoundTripTest, TextToolErrors) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    // 2 when the arguments themselves are incomplete, 1 when a well-formed request cannot be met.
    int status;
    const char* message;
  } cases[] = {
      {"no such translation", {dir_.path(), "XYZ", "Gen 1:1"}, 1, "no such translation"},
      {"unknown book", {dir_.path(), "TST", "Hezekiah 1:1"}, 1, "names no book"},
      {"range backwards", {dir_.path(), "TST", "Matt 1-Gen 1"}, 1, "ends before it starts"},
      {"text after the range's end",
       {dir_.path(), "TST", "Gen 1:1-Gen 1:2-Gen 1:3"},
       1,
       "more than two ends"},
      // Chapter numbers are clamped to the book's chapter count, and this
      // book has one chapter only, numbered 22.
      {"chapter the book does not start from",
       {dir_.path(), "TST", "Rev 22"},
       1,
       "names no book and chapter"},
      {"no such directory", {dir_.path() + "/none", "TST", "Gen 1"}, 1, "cannot enter"},
      {"missing argument", {dir_.path(), "TST"}, 2, "usage"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out, err;
    EXPECT_EQ(RunTextTool(c.args, out, err), c.status);
    // A refused request leaves standard output empty, so whoever reads the verses from there does
    // not take part of an answer for the whole.
    EXPECT_EQ(out.str(), "");
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
  }
}

// A .CNF that is there but cannot be opened is not "not found": the
// message names it and says why. A pipe is refused, never waited on.
TEST_F(RoundTripTest, ARecordThatCannotBeOpenedIsNamedWithTheReason) {
  std::filesystem::create_directory(dir_.File("DIR.CNF"));
  // Opening a pipe for reading normally blocks until something opens it for writing. Nothing does
  // so here, so a tool that simply opened the file would hang.
  ASSERT_EQ(::mkfifo(dir_.File("PIP.CNF").c_str(), 0644), 0);
  struct Case {
    const char* prefix;
    const char* fault;  // injected open fault on this file, or null
    const char* message;
  } cases[] = {
      {"DIR", nullptr, "DIR.CNF cannot be opened: it is a directory"},
      {"PIP", nullptr, "PIP.CNF cannot be opened: it is not a regular file"},
      {"TST", "TST.CNF",
       "TST.CNF cannot be opened: access is denied (the file or its directory is read-only)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.prefix);
    const std::vector<std::string> args = {dir_.path(), c.prefix, "Gen 1:1"};
    // The fault is injected because file permissions would not do: a test run as root could open
    // the file whatever its mode. It is cleared only after the second run below, so both runs meet
    // it.
    if (c.fault != nullptr) pm::InjectFileFault(c.fault, pm::FileOp::kOpen, ERROR_ACCESS_DENIED);
    // The first run only shows that the tool returns. It has to be fatal, since the second run,
    // which reads the message, has no time limit and would hang the whole test.
    ASSERT_TRUE(qv::testing::FinishesWithin(10, [&] {
      std::ostringstream out, err;
      return RunTextTool(args, out, err) == 1;
    })) << "the tool waited on the file";
    std::ostringstream out, err;
    EXPECT_EQ(RunTextTool(args, out, err), 1);
    pm::ClearFaults();
    EXPECT_EQ(err.str(), std::string("quorvela-text: ") + c.message + "\n");
  }
}

// Standard output that cannot be written is a failure the tool names.
TEST_F(RoundTripTest, TextToolTellsWhenStandardOutputCannotBeWritten) {
  // Linux provides this device, on which each write fails as if the disk were full; other systems
  // may not have it.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  // The order of the redirections matters: stderr is first joined to the pipe, and only then is
  // stdout sent to the device. The other way round both would go to the device and nothing could
  // be read here.
  const std::string command =
      std::string(QV_QUORVELA_TEXT) + " " + dir_.path() + " TST 'Matt 1:1' 2>&1 >/dev/full";
  std::FILE* p = ::popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string err;
  char buf[256];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) err.append(buf, n);
  // pclose gives a wait status, not the exit code itself; WEXITSTATUS has a meaning only once
  // WIFEXITED has shown that the process ended by itself.
  const int status = ::pclose(p);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 1);
  EXPECT_EQ(err, "quorvela-text: cannot write the verses to standard output\n");
}

TEST_F(RoundTripTest, DataFilesThatDoNotLoadAreAnError) {
  // The .CNF record stays, so the translation is still found and the failure comes from loading
  // its data, with a message other than "no such translation".
  std::filesystem::remove(dir_.File("TST.INX"));
  std::ostringstream out, err;
  EXPECT_EQ(RunTextTool({dir_.path(), "TST", "Gen 1:1"}, out, err), 1);
  EXPECT_NE(err.str().find("do not load"), std::string::npos) << err.str();
}

// The installed binary: stdout carries exactly the lines, errors go to
// stderr, and the exit status tells them apart.
TEST_F(RoundTripTest, TextToolAsAProcess) {
  // The source has no John, so the first command fails and must leave nothing on stdout. The shell
  // returns the status of the last command, so the 0 expected below speaks for the second one
  // alone.
  const std::string command = std::string(QV_QUORVELA_TEXT) + " " + dir_.path() +
                              " TST 'John 1:1' 2>/dev/null; " + QV_QUORVELA_TEXT + " " +
                              dir_.path() + " TST 'Matt 1:1'";
  std::FILE* p = ::popen(command.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string output;
  char buf[256];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) output.append(buf, n);
  EXPECT_EQ(::pclose(p), 0);
  EXPECT_EQ(output, "Matt  1:1 Jesus wept. \r\n");
}

// A report that cannot be written is a failure too, not a silent success.
TEST_F(RoundTripTest, BuildToolTellsWhenTheReportCannotBeWritten) {
  WriteText(dir_.File("src.tsv"), kFixtureTsv);
  const std::string out_dir = dir_.File("out");
  std::filesystem::create_directory(out_dir);
  // A stream whose every write fails, as standard output on a full disk.
  struct FullDevice : std::streambuf {
    // The buffer has no space of its own, so each character written arrives here; the end-of-file
    // result makes the stream set its bad bit, which is how the tool can notice the failure.
    int_type overflow(int_type) override { return traits_type::eof(); }
  } device;
  std::ostream out(&device);
  std::ostringstream err;
  EXPECT_EQ(
      RunBuildTool({"--tsv", dir_.File("src.tsv"), "--abbrev", "FIX", "--out", out_dir}, out, err),
      1);
  EXPECT_EQ(err.str(), "quorvela-build: cannot write the build report to standard output\n");
}

TEST_F(RoundTripTest, BuildToolWritesReportsAndVerifies) {
  WriteText(dir_.File("src.tsv"), kFixtureTsv);
  const std::string out_dir = dir_.File("out");
  std::filesystem::create_directory(out_dir);
  std::ostringstream out, err;
  ASSERT_EQ(RunBuildTool({"--tsv", dir_.File("src.tsv"), "--abbrev", "FIX", "--name", "Fixture",
                          "--out", out_dir},
                         out, err),
            0)
      << err.str();
  const std::string report = out.str();
  // The split word is the 18-letter name in Gen 2:1. Four exact verses of eight give the 50.00%,
  // the same count that the fidelity test above gets from the files directly.
  for (const char* line : {"Books:      4\n", "Chapters:   5\n", "Verses:     8\n",
                           "  split word           1 places in      1 verses   first: Gen 2:1\n",
                           "Fidelity: 4 of 8 verses (50.00%)"}) {
    EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
  }
  // Compares the last line that begins with "Fidelity" with the typographic one. If both were
  // missing, the left side would be npos and the right side would wrap to 0, so the check would
  // fail then too.
  EXPECT_EQ(report.rfind("Fidelity with typographic"), report.rfind("\nFidelity") + 1)
      << "the report ends with the fidelity";
  for (const std::string& name : TranslationFileNames("FIX")) {
    EXPECT_TRUE(std::filesystem::exists(out_dir + "/" + name)) << name;
  }

  // The same arguments with --verify compare the files already written with a new build, so no
  // file may differ.
  std::ostringstream vout, verr;
  ASSERT_EQ(RunBuildTool({"--tsv", dir_.File("src.tsv"), "--abbrev", "FIX", "--name", "Fixture",
                          "--out", out_dir, "--verify"},
                         vout, verr),
            0)
      << verr.str();
  EXPECT_NE(vout.str().find("Verified"), std::string::npos);
  EXPECT_EQ(vout.str().find("differs"), std::string::npos) << vout.str();
  EXPECT_NE(vout.str().find("Fidelity: 4 of 8 verses"), std::string::npos);

  // Verifying with other common words: same text, a different concordance.
  std::ostringstream wout, werr;
  // Common words affect only the concordance. FIX.DAT therefore still matches, FIXCONC.INX does
  // not, and the status is 1; the fidelity is reported all the same.
  ASSERT_EQ(RunBuildTool({"--tsv", dir_.File("src.tsv"), "--abbrev", "FIX", "--name", "Fixture",
                          "--common-words", "", "--out", out_dir, "--verify"},
                         wout, werr),
            1);
  EXPECT_NE(werr.str().find("verification failed: FIXCONC."), std::string::npos) << werr.str();
  EXPECT_NE(wout.str().find("FIX.DAT         as this build"), std::string::npos) << wout.str();
  EXPECT_NE(wout.str().find("FIXCONC.INX     differs"), std::string::npos) << wout.str();
  EXPECT_NE(wout.str().find("Fidelity: 4 of 8 verses"), std::string::npos);
}

// --verify reads the files already there: a pipe in the place of one is
// refused, never waited on.
TEST_F(RoundTripTest, VerifyingDoesNotWaitOnAPipeInPlaceOfAFile) {
  WriteText(dir_.File("src.tsv"), kFixtureTsv);
  const std::string out_dir = dir_.File("out");
  std::filesystem::create_directory(out_dir);
  const std::vector<std::string> args = {"--tsv", dir_.File("src.tsv"), "--abbrev", "FIX", "--out",
                                         out_dir};
  std::ostringstream out, err;
  ASSERT_EQ(RunBuildTool(args, out, err), 0) << err.str();
  // The build has to succeed first, so that the pipe is the only thing wrong with the directory
  // when it is verified.
  std::filesystem::remove(out_dir + "/FIXCONC.DAT");
  ASSERT_EQ(::mkfifo((out_dir + "/FIXCONC.DAT").c_str(), 0644), 0);
  std::vector<std::string> verify = args;
  verify.push_back("--verify");
  EXPECT_TRUE(qv::testing::FinishesWithin(10, [&] {
    std::ostringstream vout, verr;
    return RunBuildTool(verify, vout, verr) == 1;
  })) << "verifying waited on the pipe";
}

TEST_F(RoundTripTest, BuildToolUsage) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    // 2 for arguments refused as such, 1 for a file or directory that is not there. The case "A/B"
    // names a missing source and still expects 2, which shows that the abbreviation is checked
    // first.
    int status;
    const char* message;
  } cases[] = {
      {"no source",
       {"--abbrev", "X", "--out", "."},
       2,
       "exactly one of --sword, --tsv, --osis and --usfm"},
      {"two sources", {"--tsv", "a", "--sword", "b", "--out", "."}, 2, "exactly one"},
      {"two file sources", {"--osis", "a", "--usfm", "b", "--out", "."}, 2, "exactly one"},
      {"list with a source", {"--list", "--tsv", "a"}, 2, "--list takes only --out DIR"},
      {"no output", {"--tsv", "a", "--abbrev", "X"}, 2, "--out DIR is required"},
      {"tsv needs an abbreviation", {"--tsv", "src.tsv", "--out", "."}, 2, "--abbrev"},
      {"unknown option", {"--tsv", "a", "--out", ".", "--fast"}, 2, "unknown argument"},
      {"bad common word",
       {"--tsv", "src.tsv", "--abbrev", "X", "--out", ".", "--common-words", "the,1st"},
       2,
       "\"1st\" is not a word"},
      {"missing file", {"--tsv", "missing.tsv", "--abbrev", "X", "--out", "."}, 1, "missing.tsv"},
      {"abbreviation too long",
       {"--tsv", "src.tsv", "--abbrev", "ABCDEFGHIJ", "--out", "."},
       2,
       "1 to 9 characters"},
      // The reader lists a translation by its .CNF but opens only plain prefixes.
      {"abbreviation the reader cannot open",
       {"--tsv", "src.tsv", "--abbrev", "K\xC3\xA9", "--out", "."},
       2,
       "letters or digits"},
      {"abbreviation with a space in its prefix",
       {"--tsv", "src.tsv", "--abbrev", "K J", "--out", "."},
       2,
       "letters or digits"},
      {"abbreviation refused before the source is read",
       {"--tsv", "missing.tsv", "--abbrev", "A/B", "--out", "."},
       2,
       "'/'"},
      {"no output directory",
       {"--tsv", "src.tsv", "--abbrev", "X", "--out", "none"},
       1,
       "does not exist"},
  };
  WriteText(dir_.File("src.tsv"), kFixtureTsv);
  // SetUp has already left the record of TST here, so the list is taken before the cases and
  // compared after each one instead of being expected empty.
  const std::vector<std::string> records = FilesEndingWith(dir_.path(), ".CNF");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::ostringstream out, err;
    EXPECT_EQ(RunBuildTool(c.args, out, err), c.status);
    EXPECT_NE(err.str().find(c.message), std::string::npos) << err.str();
    EXPECT_FALSE(std::filesystem::exists(dir_.File("X.CNF")));
    EXPECT_EQ(FilesEndingWith(dir_.path(), ".CNF"), records) << "nothing built";
  }
  std::ostringstream out, err;
  // Help that was asked for is a success and goes to standard output, unlike the usage errors
  // above.
  EXPECT_EQ(RunBuildTool({"--help"}, out, err), 0);
  EXPECT_NE(out.str().find("usage: quorvela-build"), std::string::npos);
}

}  // namespace
}  // namespace qv::build
