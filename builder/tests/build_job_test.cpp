// The build as a library call (what a dialog runs on a thread of its own):
// progress by stage and book, a cancel that leaves nothing behind, the
// summary; the count of words that lose letters; the list of installed
// modules and which are prepared.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <sstream>

#include "builder/alphabet.h"
#include "builder/build_job.h"
#include "builder/module_list.h"
#include "builder/tests/build_fixture.h"
#include "builder/tests/sword_fixture.h"
#include "builder/tools.h"
#include "builder/writer.h"

namespace qv::build {
namespace {

using testing::BuilderTest;
using testing::kFixtureTsv;

std::string Describe(const BuildProgress& p) {
  static constexpr const char* kStages[] = {"reading", "compiling", "writing", "checking"};
  return std::string(kStages[static_cast<int>(p.stage)]) + " " + std::to_string(p.done) + "/" +
         std::to_string(p.total);
}

// Records each report; cancels once the report `cancel_at` has been seen.
class Recorder : public BuildControl {
 public:
  void OnProgress(const BuildProgress& p) override {
    seen.push_back(Describe(p));
    if (seen.back() == cancel_at) cancel = true;
  }
  bool cancelled() const override { return cancel; }
  std::vector<std::string> seen;
  std::string cancel_at;
  bool cancel = false;
};

class BuildJobTest : public BuilderTest {
 protected:
  Status Build(const std::string& tsv, BuildControl* control, BuildResult* result) {
    WriteText(dir_.File("src.tsv"), tsv);
    const SourceChoice choice{SourceKind::kTsv, dir_.File("src.tsv")};
    SourceBible source;
    if (Status s = ReadSource(choice, &source, control); !s.ok()) return s;
    const BuildRequest request{
        DescribeSource(choice), {"Test Bible", "TST", DefaultCommonWords()}, dir_.path(), false};
    return RunBuild(std::move(source), request, control, result);
  }
};

TEST_F(BuildJobTest, ReportsEachStageByBooksAndSummarizesTheReport) {
  Recorder recorder;
  BuildResult result;
  const Status s = Build(kFixtureTsv, &recorder, &result);
  ASSERT_TRUE(s.ok()) << s.message();
  // A tab-separated file is read as one piece; the fixture has four books.
  EXPECT_EQ(recorder.seen, (std::vector<std::string>{
                               "reading 0/1", "reading 1/1", "compiling 0/4", "compiling 1/4",
                               "compiling 2/4", "compiling 3/4", "compiling 4/4", "writing 0/4",
                               "writing 4/4", "checking 0/4", "checking 4/4"}));
  EXPECT_TRUE(std::filesystem::exists(dir_.File("TST.CNF")));

  const BuildSummary summary = SummarizeBuild(result);
  EXPECT_EQ(summary.books, 4u);
  EXPECT_EQ(summary.verses, 8u);
  EXPECT_EQ(summary.exact, result.fidelity.exact);
  ASSERT_FALSE(summary.losses.empty());
  EXPECT_EQ(summary.losses.front().kind, "no code");  // the parentheses of Gen 1:3 and 1:4
  EXPECT_EQ(
      summary.text.substr(0, summary.text.find('\n', summary.text.find('\n') + 1) + 1),
      "4 books, 8 verses\nFidelity: " + ShareOfVerses(summary.exact, 8) + " read back exactly\n");
  EXPECT_NE(summary.text.find("Lost (no code): 4 places in 2 verses\n"), std::string::npos)
      << summary.text;
  EXPECT_NE(summary.text.find("Lost (case): 1 place in 1 verse\n"), std::string::npos);
}

// A source large enough to be tokenized on several threads still reports
// its compiled books one at a time, each count once and in order.
TEST_F(BuildJobTest, CompilingReportsEveryBookInOrderOnSeveralThreads) {
  static constexpr const char* kBooks[] = {"Gen",  "Exod", "Lev",  "Num",  "Deut", "Josh",
                                           "Judg", "Ruth", "1Sam", "2Sam", "1Kgs", "2Kgs"};
  constexpr int kVersesPerBook = 1000;  // 12,000 verses: a few threads
  SourceBible source;
  for (const char* book : kBooks) {
    for (int v = 1; v <= kVersesPerBook; ++v) {
      source.verses.push_back(
          {book, 1 + v / 100, 1 + v % 100, "And it was so, verse " + std::to_string(v) + "."});
    }
  }
  Recorder recorder;
  BuildResult result;
  const BuildRequest request{
      "test", {"Test Bible", "TST", DefaultCommonWords()}, dir_.path(), false};
  const Status s = RunBuild(std::move(source), request, &recorder, &result);
  ASSERT_TRUE(s.ok()) << s.message();
  std::vector<std::string> compiling, expected;
  for (const std::string& seen : recorder.seen) {
    if (seen.rfind("compiling ", 0) == 0) compiling.push_back(seen);
  }
  for (size_t done = 0; done <= std::size(kBooks); ++done) {
    expected.push_back("compiling " + std::to_string(done) + "/" +
                       std::to_string(std::size(kBooks)));
  }
  EXPECT_EQ(compiling, expected);
}

// A cancel is honoured up to the start of writing: the directory keeps the
// translation it had, and no new or temporary file is left.
TEST_F(BuildJobTest, ACancelBeforeWritingLeavesTheDirectoryAsItWas) {
  BuildResult first;
  ASSERT_TRUE(Build(kFixtureTsv, nullptr, &first).ok());
  std::vector<std::string> before;
  for (const auto& e : std::filesystem::directory_iterator(dir_.path())) {
    before.push_back(e.path().filename().string());
  }
  // One book more than the first build.
  const std::string changed = std::string(kFixtureTsv) + "Jude\t1\t1\tJude, the servant.\n";
  // Cancelled while reading, when compiling starts, and when it is done.
  for (const char* at : {"reading 1/1", "compiling 0/5", "compiling 5/5"}) {
    SCOPED_TRACE(at);
    Recorder recorder;
    recorder.cancel_at = at;
    BuildResult result;
    const Status s = Build(changed, &recorder, &result);
    EXPECT_EQ(s.message(), CancelledStatus().message());
    EXPECT_EQ(recorder.seen.back(), at);
    std::vector<std::string> after;
    for (const auto& e : std::filesystem::directory_iterator(dir_.path())) {
      after.push_back(e.path().filename().string());
    }
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
  }
  // The translation of the first build is still the one there.
  BuildResult again;
  const SourceChoice choice{SourceKind::kTsv, dir_.File("src.tsv")};
  WriteText(dir_.File("src.tsv"), kFixtureTsv);
  SourceBible source;
  ASSERT_TRUE(ReadSource(choice, &source).ok());
  const BuildRequest verify{
      DescribeSource(choice), {"Test Bible", "TST", DefaultCommonWords()}, dir_.path(), true};
  ASSERT_TRUE(RunBuild(std::move(source), verify, nullptr, &again).ok());
  for (const auto& [name, identical] : again.files_identical) EXPECT_TRUE(identical) << name;
}

// The monitor a dialog polls from its own thread: the latest report whole,
// and a cancel it sets.
TEST(BuildMonitorTest, KeepsTheLatestProgressAndTheCancel) {
  BuildMonitor monitor;
  EXPECT_EQ(Describe(monitor.progress()), "reading 0/0");
  EXPECT_FALSE(monitor.cancelled());
  Report(&monitor, BuildStage::kChecking, 65, 66);
  EXPECT_EQ(Describe(monitor.progress()), "checking 65/66");
  Report(&monitor, BuildStage::kReading, 1u << 31, 7);  // more than it can hold: saturates
  EXPECT_EQ(monitor.progress().done, (1u << 30) - 1);
  EXPECT_EQ(monitor.progress().total, 7u);
  monitor.Cancel();
  EXPECT_TRUE(Cancelled(&monitor));
  EXPECT_FALSE(Cancelled(nullptr));
}

// Words outside A-Z and the apostrophe, counted before a build: folded
// ("Jesús" is read "Jesus") or, with no plain form, left out.
TEST(AlphabetTest, CountsTheWordsThatLoseAccentsOrOtherLetters) {
  SourceBible source;
  source.verses = {
      {"Matt", 1, 1, "Jes\xC3\xBAs dijo: \xC3\xA9l es el Se\xC3\xB1or; Jes\xC3\xBAs vino."},
      {"Matt", 1, 2,
       "\xC3\x86r\xC3\xB8 and na\xC3\xAFve caf\xC3\xA9, \xCE\xBB\xCF\x8C\xCE\xB3\xCE\xBF\xCF\x82."},
      {"Matt", 1, 3, "No accents here: don\xE2\x80\x99t worry, 144,000 \xC2\xB6 \xE2\x80\x94 ok."},
  };
  const AlphabetTally t = CountAlphabetLosses(source);
  EXPECT_EQ(t.words, 8u);
  EXPECT_EQ(t.distinct, 7u);
  EXPECT_EQ(t.verses, 2u);
  EXPECT_EQ(t.emptied, 1u);  // the Greek word has no letter with a plain form
  EXPECT_EQ(t.first_references, (std::vector<std::string>{"Matt 1:1", "Matt 1:2"}));
  EXPECT_EQ(DescribeAlphabetLosses(t),
            "8 words in 2 verses lose accents or other letters (7 spellings), e.g. "
            "\xE2\x80\x9CJes\xC3\xBAs\xE2\x80\x9D is read \xE2\x80\x9CJesus\xE2\x80\x9D (2 times), "
            "\xE2\x80\x9C\xC3\xA9l\xE2\x80\x9D is read \xE2\x80\x9C"
            "el\xE2\x80\x9D (1 time), "
            "\xE2\x80\x9CSe\xC3\xB1or\xE2\x80\x9D is read \xE2\x80\x9CSenor\xE2\x80\x9D (1 time), "
            "\xE2\x80\x9C\xC3\x86r\xC3\xB8\xE2\x80\x9D is read \xE2\x80\x9C"
            "Aero\xE2\x80\x9D (1 time), "
            "\xE2\x80\x9Cna\xC3\xAFve\xE2\x80\x9D is read \xE2\x80\x9Cnaive\xE2\x80\x9D (1 time); "
            "1 of them keep no letter at all");
  SourceBible plain;
  plain.verses = {{"Matt", 1, 3, "No accents here: don\xE2\x80\x99t worry."}};
  EXPECT_EQ(DescribeAlphabetLosses(CountAlphabetLosses(plain)),
            "No word loses a letter: every word is spelled with A to Z and the apostrophe");
}

// The build report says it too, with the first places.
TEST_F(BuildJobTest, TheReportSaysWhichWordsLoseLetters) {
  WriteText(dir_.File("es.tsv"),
            "John\t11\t35\tJes\xC3\xBAs llor\xC3\xB3.\nJohn\t11\t36\tDijeron entonces.\n");
  std::ostringstream report, err;
  ASSERT_EQ(RunBuildTool({"--tsv", dir_.File("es.tsv"), "--abbrev", "ES", "--out", dir_.path()},
                         report, err),
            0)
      << err.str();
  EXPECT_NE(report.str().find(
                "\nAlphabet (words are stored in the letters A to Z and the apostrophe):\n"
                "  2 words in 1 verse lose accents or other letters (2 spellings), e.g. "
                "\xE2\x80\x9CJes\xC3\xBAs\xE2\x80\x9D is read \xE2\x80\x9CJesus\xE2\x80\x9D (1 "
                "time), \xE2\x80\x9Cllor\xC3\xB3\xE2\x80\x9D is read \xE2\x80\x9Cllor"
                "o\xE2\x80\x9D (1 time)\n"
                "  first: John 11:35\n"),
            std::string::npos)
      << report.str();
}

#ifdef QV_HAVE_SWORD

using testing::ScratchLibrary;

// Sets an environment variable for the test's lifetime.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const std::string& value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    ::setenv(name, value.c_str(), 1);
  }
  ~ScopedEnv() { old_ ? ::setenv(name_, old_->c_str(), 1) : ::unsetenv(name_); }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

 private:
  const char* name_;
  std::optional<std::string> old_;
};

class ModuleListTest : public BuilderTest {
 protected:
  ModuleListTest()
      : library_("list",
                 "SourceType=OSIS\nEncoding=UTF-8\nDescription=Biblia de prueba\n"
                 "Abbreviation=BDP\nLang=es\n",
                 {{"John.11.35", "Jes\xC3\xBAs llor\xC3\xB3."}}) {}
  ScratchLibrary library_;
};

TEST_F(ModuleListTest, ListsTheBiblesAndWhichArePreparedInADirectory) {
  std::vector<InstalledBible> bibles;
  ASSERT_TRUE(ListSwordBibles(&bibles, library_.path()).ok());
  ASSERT_EQ(bibles.size(), 1u);
  EXPECT_EQ(bibles[0].module, "QvTest");
  EXPECT_EQ(bibles[0].description, "Biblia de prueba");
  EXPECT_EQ(bibles[0].language, "es");
  EXPECT_EQ(bibles[0].abbreviation, "BDP");
  FindPreparedBibles(dir_.path(), &bibles);
  EXPECT_EQ(bibles[0].prepared_as, "");

  // Prepared under its own abbreviation, then under another with its name.
  SourceBible source;
  ASSERT_TRUE(ReadSwordModule("QvTest", &source, library_.path()).ok());
  for (const char* abbreviation : {"BDP", "XYZ"}) {
    SCOPED_TRACE(abbreviation);
    std::filesystem::remove(dir_.File("BDP.CNF"));
    CompiledTranslation c;
    ASSERT_TRUE(
        CompileTranslation(source, {source.name, abbreviation, DefaultCommonWords()}, &c).ok());
    ASSERT_TRUE(WriteTranslationFiles(dir_.path(), abbreviation, c.image).ok());
    FindPreparedBibles(dir_.path(), &bibles);
    EXPECT_EQ(bibles[0].prepared_as, abbreviation);
  }
  std::ostringstream out;
  WriteBibleList(out, bibles, true);
  EXPECT_EQ(out.str(), "QvTest  es    Biblia de prueba  prepared as XYZ\n");
  out.str("");
  bibles[0].prepared_as.clear();
  bibles[0].language.clear();
  WriteBibleList(out, bibles, true);
  EXPECT_EQ(out.str(), "QvTest  -     Biblia de prueba  not prepared\n");
}

// With SWORD_PATH set, libsword alone would no longer see the system
// library; --list shows both, and --sword reads a module from either.
TEST_F(ModuleListTest, FindsSwordPathAndTheSystemLibraryTogether) {
  const ScopedEnv sword_path("SWORD_PATH", library_.path());
  std::ostringstream out, err;
  ASSERT_EQ(RunBuildTool({"--list", "--out", dir_.path()}, out, err), 0) << err.str();
  EXPECT_NE(out.str().find("QvTest        es    Biblia de prueba"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("not prepared"), std::string::npos);
  if (std::filesystem::exists("/usr/share/sword/mods.d/engkjv2006eb.conf")) {
    EXPECT_NE(out.str().find("engKJV2006eb  en    King James Version"), std::string::npos)
        << out.str();
  }
  std::ostringstream report;
  ASSERT_EQ(RunBuildTool({"--sword", "QvTest", "--out", dir_.path()}, report, err), 0) << err.str();
  out.str("");
  ASSERT_EQ(RunBuildTool({"--list", "--out", dir_.path()}, out, err), 0);
  EXPECT_NE(out.str().find("Biblia de prueba                       prepared as BDP"),
            std::string::npos)
      << out.str();
}

#endif  // QV_HAVE_SWORD

}  // namespace
}  // namespace qv::build
