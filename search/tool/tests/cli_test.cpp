// quorvela-search run as a process on the tiny translation: what it prints,
// what goes to standard error, and its exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "textstore/testing/fixture.h"

namespace qv {
namespace {

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

std::string Quoted(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class SearchToolTest : public ::testing::Test {
 protected:
  void SetUp() override { testing::WriteTranslation(testing::TinyTranslation(), dir_.path()); }

  // Runs the tool with `args` after the program name; its standard output
  // goes to `out_file` when one is given.
  ToolRun Search(const std::vector<std::string>& args, const std::string& out_file = {}) {
    std::string command = QV_QUORVELA_SEARCH;
    for (const std::string& a : args) command.append(" ").append(Quoted(a));
    const std::string err_file = dir_.File("stderr.txt");
    command.append(" 2>").append(Quoted(err_file));
    if (!out_file.empty()) command.append(" >").append(Quoted(out_file));
    ToolRun run;
    std::FILE* p = ::popen(command.c_str(), "r");
    if (p == nullptr) return run;
    char buf[256];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, p)) > 0) run.out.append(buf, n);
    const int rc = ::pclose(p);
    run.status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    std::ifstream f(err_file);
    std::ostringstream s;
    s << f.rdbuf();
    run.err = s.str();
    return run;
  }
  // With the tiny translation's directory and prefix before `args`.
  ToolRun SearchTiny(const std::vector<std::string>& args, const std::string& out_file = {}) {
    std::vector<std::string> all = {dir_.path(), "TNY"};
    all.insert(all.end(), args.begin(), args.end());
    return Search(all, out_file);
  }

  testing::TempDir dir_;
};

TEST_F(SearchToolTest, UsageErrorsExitWithTwo) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {"dir"},
      {"dir", "TNY"},
      {"dir", "TNY", "jews", "Gen", "Rev", "more"},
  };
  for (const auto& args : cases) {
    SCOPED_TRACE(std::to_string(args.size()) + " arguments");
    const ToolRun run = Search(args);
    EXPECT_EQ(run.status, 2);
    EXPECT_EQ(run.out, "");
    EXPECT_NE(run.err.find("usage: quorvela-search DIR PREFIX \"PHRASE\" [FROM [TO]]"),
              std::string::npos)
        << run.err;
  }
  const ToolRun help = Search({"--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.out.rfind("usage: quorvela-search", 0), 0u) << help.out;
}

TEST_F(SearchToolTest, FoundVersesArePrintedOneALineThenTheirCount) {
  struct Case {
    std::vector<std::string> args;
    const char* out;
  } const cases[] = {
      // Esther 8:1 holds JEWS twice: one line.
      {{"jews"}, "Esth  8:1\nJohn 11:2\n2 verses\n"},
      {{"JEWS"}, "Esth  8:1\nJohn 11:2\n2 verses\n"},
      {{"& jesus grace"}, "Rev 22:3\n1 verse\n"},
      {{"| wept river"}, "John 11:1\nRev 22:1\n2 verses\n"},
      {{"lov*"}, "John 11:2\n1 verse\n"},
      // A phrase: the text is read as well as the concordance.
      {{"\"jesus wept\""}, "John 11:1\n1 verse\n"},
      {{"tree of life"}, "Rev 22:2\n1 verse\n"},
      {{"\"of lif*\""}, "Rev 22:1\nRev 22:2\n2 verses\n"},
      {{"earth", "gen 1:2"}, "Gen  1:2\nGen  2:1\n2 verses\n"},
      // A TO at a book's first verse (a book alone) ends the range at its end.
      {{"earth", "", "Gen 1"}, "Gen  1:1\nGen  1:2\nGen  2:1\n3 verses\n"},
      {{"earth", "", "Gen 1:2"}, "Gen  1:1\nGen  1:2\n2 verses\n"},
      {{"| earth king", "1 kin"}, "1 Kin  1:1\n1 Kin  1:2\n2 verses\n"},
      {{"| earth king", "", "1 Kin"},
       "Gen  1:1\nGen  1:2\nGen  2:1\n1 Kin  1:1\n1 Kin  1:2\n5 verses\n"},
      {{"jews", "1 Kin"}, "Esth  8:1\nJohn 11:2\n2 verses\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " from " + c.args[1] : ""));
    const ToolRun run = SearchTiny(c.args);
    EXPECT_EQ(run.status, 0) << run.err;
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, "");
  }
}

TEST_F(SearchToolTest, NothingFoundOrRefusedExitsWithOne) {
  struct Case {
    std::vector<std::string> args;
    const char* out;
    std::string err;
  } const cases[] = {
      {{"the"},
       "0 verses\n",
       "Info: The word \"THE\" is in the common words list.\n"
       "[alarm]\n"
       "Info: No matches on \"the\".\n"},
      {{"love2"}, "0 verses\n", "[alarm]\nError: Illegal char #4 in \"LOVE2\".\n"},
      {{"jesus wept river"}, "0 verses\n", "[alarm]\nInfo: No matches on \"jesus wept river\".\n"},
      {{"\"jesus wept"},
       "0 verses\n",
       "[alarm]\nError: A quotation mark is missing in \"\"jesus wept\".\n"},
      // Its only occurrence lies outside the range: no message.
      {{"wept", "Gen", "1 Kin"}, "0 verses\n", ""},
      {{"jews", "Xyz"}, "", "quorvela-search: \"Xyz\" names no verse of TNY\n"},
      // The tiny John has only chapter 11, which a typed reference cannot reach.
      {{"jews", "John"}, "", "quorvela-search: \"John\" names no verse of TNY\n"},
      {{"jews", "", "John 11:1"}, "", "quorvela-search: \"John 11:1\" names no verse of TNY\n"},
      {{"jews", "", "Xyz 1:1"}, "", "quorvela-search: \"Xyz 1:1\" names no verse of TNY\n"},
      {{"jews", "", std::string(100, 'G')},
       "",
       "quorvela-search: the reference \"" + std::string(100, 'G') +
           "\" is longer than 99 characters\n"},
      {{"jews", "1 Kin", "Gen"},
       "",
       "quorvela-search: the range \"1 Kin\" to \"Gen\" ends before it starts\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + (c.args.size() > 1 ? " from " + c.args[1] : ""));
    const ToolRun run = SearchTiny(c.args);
    EXPECT_EQ(run.status, 1);
    EXPECT_EQ(run.out, c.out);
    EXPECT_EQ(run.err, c.err);
  }
}

TEST_F(SearchToolTest, AMissingTranslationExitsWithOne) {
  const ToolRun run = SearchTiny({});
  ASSERT_EQ(run.status, 2);  // no phrase: usage
  const ToolRun missing = Search({dir_.path(), "NONE", "jews"});
  EXPECT_EQ(missing.status, 1);
  EXPECT_EQ(missing.out, "");
  EXPECT_EQ(missing.err, "quorvela-search: no such translation: NONE.CNF not found\n");
}

// A record that is there but cannot be opened is named with the reason, not
// reported missing.
TEST_F(SearchToolTest, ARecordThatCannotBeOpenedIsNamedWithTheReason) {
  std::filesystem::create_directory(dir_.File("DIR.CNF"));
  const ToolRun run = Search({dir_.path(), "DIR", "jews"});
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quorvela-search: DIR.CNF cannot be opened: it is a directory\n");
}

// Standard output that cannot be written is a failure the tool names.
TEST_F(SearchToolTest, StandardOutputThatCannotBeWrittenIsNamed) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const ToolRun run = SearchTiny({"jews"}, "/dev/full");
  EXPECT_EQ(run.status, 1);
  EXPECT_EQ(run.err, "quorvela-search: cannot write the verses found to standard output\n");
}

}  // namespace
}  // namespace qv
