// USFM: one small fixture per class of markers (builder/tests/usfm/), read
// as files, with the verse text, the dropped text counted and the repairs
// each gives; a folder of books; and the refusals.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "builder/tests/source_describe.h"
#include "builder/usfm_file.h"

namespace qv::build {
namespace {

// The macro must expand to a string holding the fixture folder's path without a slash at its end,
// because the tests add "/" before each file name and build expected messages from the same
// pieces.
const std::string kFixtures = QV_USFM_FIXTURES;

// Turns each verse into one line such as "Ps 3:3 [1] But thou, ...", the number in brackets being
// the verse's dropped text count, so that a failed comparison prints readable verses.
std::vector<std::string> Describe(const SourceBible& bible) {
  return testing::DescribeVerses(bible);
}

// Gives one line for each kind of repair: what was done, how many times and where. An unknown
// marker's name is part of the kind, so \zfoo and \zbar get a line each although both stand in Rev
// 1:1.
std::vector<std::string> Describe(const SourceRepairs& repairs) {
  return testing::DescribeRepairs(repairs);
}

// Both lists are compared whole and in order, so an empty repairs list asserts that the fixture is
// read with no repair at all.
struct FixtureCase {
  const char* file;
  std::vector<std::string> verses;
  std::vector<std::string> repairs;
};

// The expected lines hold the exact text, counts and repair messages, so a change to a fixture or
// to the wording of a repair needs the matching change in this table.
TEST(ReadUsfmTest, ReadsEachClassOfMarkers) {
  const FixtureCase cases[] = {
      {"characters.usfm",
       {"Matt 1:1 [0] The book of the generation of Jesus Christ.",
        "Matt 1:2 [0] I am the way, said Abraham in The Book of Eloi, Lord, bold and italic.",
        // The ruby gloss and the link target are attributes; '~' is a
        // no-break space and "//" a possible line break.
        "Matt 1:3 [0] It is written in Zion; \xE6\x97\xA5\xE6\x9C\xAC see here and Judah the king "
        "of all kings."},
       {}},
      {"notes.usfm",
       {"Luke 1:1 [0] Forasmuch as many have taken in hand, to set forth",
        "Luke 1:2 [0] even as they delivered them unto us, which from the beginning",
        "Luke 1:3 [0] It seemed good",
        "Luke 1:4 [0] That thou mightest know stray note text the certainty."},
       {"note (\\f, \\x, ...) not closed: closed at the next paragraph, verse or chapter: 1 at "
        "Luke 1:3",
        "footnote or cross-reference marker (\\ft, \\xt, ...) outside a note: its text kept: 1 at "
        "Luke 1:4",
        "closing marker with nothing open: ignored: 1 at Luke 1:4"}},
      {"headings.usfm",
       // The introduction's title and paragraph and the \d title count in
       // the first verse; the speaker label \sp in the next verse. Editorial
       // headings and metadata are not counted.
       {"Ps 3:1 [3] Lord, how are they increased that trouble me!",
        "Ps 3:2 [0] Many there be which say of my soul, There is no help for him in God.",
        "Ps 3:3 [1] But thou, O Lord, art a shield for me."},
       {}},
      {"paragraphs.usfm",
       {"Song 1:1 [0] The song of songs, which is Solomon's. Let him kiss me with the kisses of "
        "his mouth: for thy love is better than wine.",
        "Song 1:2 [0] Because of the savour"},
       {}},
      {"verses.usfm",
       {"Jude 1:1 [0] Jude, the servant of Jesus Christ,",
        // \v 2-3 keeps the text in verse 2; \v 4a and \v 4b are one verse.
        "Jude 1:2 [0] Mercy unto you, and peace, and love, be multiplied.",
        "Jude 1:4 [0] For there are certain men crept in unawares, who were before of old "
        "ordained to this condemnation,",
        "Jude 1:5 [0] I will therefore put you in remembrance,", "Jude 2:1 [0] Second chapter.",
        // \v 0 is not a verse: its text is text outside verses.
        "Jude 2:2 [1] Last."},
       {"verse before the first \\c: read as chapter 1: 1 at Jude 1:1"}},
      {"unknown.usfm",
       {"Rev 1:1 [0] The Revelation of Jesus Christ,",
        "Rev 1:2 [0] Who bare record of the word of God."},
       {"unknown marker \\zred: the marker dropped, its text kept: 2 at Rev 1:1 Rev 1:2",
        "unknown marker \\zfoo: the marker dropped, its text kept: 1 at Rev 1:1",
        "unknown marker \\zbar: the marker dropped, its text kept: 1 at Rev 1:1",
        "unknown milestone \\zaln-s: dropped: 1 at Rev 1:2",
        "unknown milestone \\zaln-e: dropped: 1 at Rev 1:2",
        "closing marker with nothing open: ignored: 1 at Rev 1:2"}},
  };
  for (const FixtureCase& c : cases) {
    // The fixtures share the assertions below; the trace adds the file name to a failure, which
    // the line number alone would not tell.
    SCOPED_TRACE(c.file);
    SourceBible bible;
    const Status s = ReadUsfm(kFixtures + "/" + c.file, &bible);
    // A fixture that cannot be read ends the whole test here, so the ones after it stay unchecked
    // in that run.
    ASSERT_TRUE(s.ok()) << s.message();
    EXPECT_EQ(Describe(bible), c.verses);
    EXPECT_EQ(Describe(bible.repairs), c.repairs);
    // The reader takes neither a name nor an abbreviation from these files, headings and metadata
    // included; both stay as a new SourceBible has them.
    EXPECT_EQ(bible.name, "");
    EXPECT_EQ(bible.abbrev, "");
  }
}

// A folder: its .usfm and .sfm files (any case), books in the book table's
// order whatever the file names; front matter named, other files ignored.
TEST(ReadUsfmTest, ReadsAFolderOfBooksInTheTablesOrder) {
  SourceBible bible;
  // The expected repair below is built from this same string, since the reader reports a file in a
  // folder as the folder's path, "/" and the file name.
  const std::string folder = kFixtures + "/folder";
  const Status s = ReadUsfm(folder, &bible);
  ASSERT_TRUE(s.ok()) << s.message();
  EXPECT_EQ(Describe(bible),
            (std::vector<std::string>{
                "Gen 1:1 [0] In the beginning God created the heaven and the earth.",
                "Exod 1:1 [0] Now these are the names of the children of Israel."}));
  // Front matter belongs to no verse, so the place of this repair is a file, a line and the \id
  // found there instead of a reference such as "Luke 1:3".
  EXPECT_EQ(Describe(bible.repairs),
            (std::vector<std::string>{"front or back matter (\\id FRT, INT, BAK, GLO, ...): not "
                                      "read: 1 at " +
                                      folder + "/00-FRT.usfm:1 \\id FRT"}));
}

// The text is a std::string because some cases are assembled at run time, such as the verse of
// 70000 bytes.
struct RefusalCase {
  const char* name;
  std::string text;
  StatusCode code;
  std::string message;
};

TEST(ReadUsfmTest, RefusesWhatItCannotPlaceWithFileAndLine) {
  const RefusalCase cases[] = {
      {"empty", "", StatusCode::kBadValue,
       "t.usfm:1: not a USFM file: expected \\id and a book code at the start, found the end of "
       "the file"},
      {"no \\id", "\n\\c 1\n\\v 1 In", StatusCode::kBadValue,
       "t.usfm:2: not a USFM file: expected \\id and a book code at the start, found \"\\c 1\""},
      {"OSIS", "<?xml version=\"1.0\"?><osis>", StatusCode::kBadValue,
       "t.usfm:1: not a USFM file: expected \\id and a book code at the start, found "
       "\"<?xml version=\"1.0\"?><osis>\""},
      {"long first line", "Genesis " + std::string(40, '='), StatusCode::kBadValue,
       "t.usfm:1: not a USFM file: expected \\id and a book code at the start, found \"Genesis "
       "======================...\""},
      {"chapter without a number", "\\id GEN\n\\c\n\\v 1 In", StatusCode::kBadValue,
       "t.usfm:2: \\c without a chapter number (found \"\")"},
      {"chapter too large", "\\id PSA\n\\c 256\n\\v 1 In", StatusCode::kBadValue,
       "t.usfm:2: chapter 256 is outside 1..255"},
      {"verse without a number", "\\id GEN\n\\c 1\n\\v a In", StatusCode::kBadValue,
       "t.usfm:3: \\v without a verse number (found \"a\")"},
      {"verse too large", "\\id GEN\n\\c 1\n\\v 65536 In", StatusCode::kBadValue,
       "t.usfm:3: verse 65536 is outside 1..65535"},
      {"verse goes backwards", "\\id GEN\n\\c 1\n\\v 2 a\n\\v 1 b", StatusCode::kOutOfOrder,
       "t.usfm:4: verse goes backwards: Gen 1:1 after Gen 1:2"},
      {"chapter goes backwards", "\\id GEN\n\\c 2\n\\v 1 a\n\\c 1\n\\v 5 b",
       StatusCode::kOutOfOrder, "t.usfm:5: chapter goes backwards: Gen 1:5 after Gen 2:1"},
      {"book twice", "\\id GEN\n\\c 1\n\\v 1 a\n\\id EXO\n\\c 1\n\\v 1 b\n\\id GEN\n",
       StatusCode::kBadValue, "t.usfm:7: book GEN appears twice in the file"},
      {"no verses", "\\id GEN\n\\c 1\n\\p text outside verses", StatusCode::kBadValue,
       "t.usfm: no verses"},
      {"verse too long", "\\id GEN\n\\c 1\n\\v 1 " + std::string(70000, 'a'), StatusCode::kBadValue,
       "t.usfm:3: verse Gen 1:1: the verse text has 70000 bytes; a verse may have at most 65536"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    SourceBible bible;
    // The second argument is the name that messages begin with; the text comes from memory, so no
    // such file has to exist.
    const Status s = ReadUsfmFromString(c.text, "t.usfm", &bible);
    EXPECT_EQ(s.code(), c.code);
    EXPECT_EQ(s.message(), c.message);
    EXPECT_TRUE(bible.verses.empty());
  }
}

// Bytes that are not UTF-8 are read as U+FFFD and counted; a UTF-8 byte
// order mark and CRLF line ends are read as nothing and as line ends.
TEST(ReadUsfmTest, ReadsBadBytesAsReplacementsAndCountsThem) {
  SourceBible bible;
  // A \x escape in a literal takes in every hex digit after it, so a bad byte placed directly
  // before a letter from a to f needs the literal split in two.
  ASSERT_TRUE(ReadUsfmFromString("\xEF\xBB\xBF\\id GEN\r\n\\c 1\r\n\\v 1 caf\xE9 and \xFF\xFE.\r\n",
                                 "t.usfm", &bible)
                  .ok());
  // Each bad byte gives its own U+FFFD (EF BF BD): one for E9, and two for FF FE, which are not
  // merged into one.
  EXPECT_EQ(
      Describe(bible),
      (std::vector<std::string>{"Gen 1:1 [0] caf\xEF\xBF\xBD and \xEF\xBF\xBD\xEF\xBF\xBD."}));
  // The count is of bytes, while the place is listed once: three bytes in one verse give "3 at Gen
  // 1:1".
  EXPECT_EQ(
      Describe(bible.repairs),
      (std::vector<std::string>{"bytes that are not UTF-8, each read as U+FFFD: 3 at Gen 1:1"}));
}

// Gives each test an empty folder of its own, which it fills through Write and hands to ReadUsfm.
class UsfmFolderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // A run that was killed may have left a folder of the same name, whose files would be read as
    // further books.
    std::filesystem::remove_all(root_);
    std::filesystem::create_directories(root_);
  }
  void TearDown() override {
    // With an error code the removal reports failure without throwing, so a folder that cannot be
    // deleted does not fail the test.
    std::error_code ignored;
    std::filesystem::remove_all(root_, ignored);
  }
  // Binary mode keeps line ends as given. The stream is a temporary that closes at the end of the
  // statement, so the file is complete before the reader opens it.
  void Write(const std::string& name, const std::string& text) {
    std::ofstream(root_ + "/" + name, std::ios::binary) << text;
  }
  // The process id and the test's name keep tests that run at the same time apart. The name is
  // available because the fixture object is built while its test is the current one.
  const std::string root_ = ::testing::TempDir() + "qv_usfm_" + std::to_string(::getpid()) + "_" +
                            ::testing::UnitTest::GetInstance()->current_test_info()->name();
};

TEST_F(UsfmFolderTest, RefusesTheSameBookInTwoFilesAndAFolderWithoutUsfm) {
  SourceBible bible;
  // The folder is still empty at this point, so this call has to come before the first Write.
  Status s = ReadUsfm(root_, &bible);
  EXPECT_EQ(s.message(), root_ + ": no USFM files (*.usfm, *.sfm) in the folder");
  Write("a.usfm", "\\id GEN\n\\c 1\n\\v 1 a");
  Write("b.usfm", "\\id EXO\n\\c 1\n\\v 1 b");
  Write("c.sfm", "\n\\id GEN\n\\c 2\n\\v 1 c");
  s = ReadUsfm(root_, &bible);
  EXPECT_EQ(s.message(), "book Gen is in both " + root_ + "/a.usfm:1 and " + root_ + "/c.sfm:2");
  EXPECT_TRUE(bible.verses.empty());
}

TEST_F(UsfmFolderTest, ReportsFilesAndStopsWhenCancelled) {
  Write("a.usfm", "\\id GEN\n\\c 1\n\\v 1 a");
  Write("b.usfm", "\\id EXO\n\\c 1\n\\v 1 b");
  BuildMonitor monitor;
  SourceBible bible;
  ASSERT_TRUE(ReadUsfm(root_, &bible, &monitor).ok());
  EXPECT_EQ(monitor.progress().stage, BuildStage::kReading);
  // Progress counts files here: two were written, so both done and total are 2.
  EXPECT_EQ(monitor.progress().done, 2u);
  EXPECT_EQ(monitor.progress().total, 2u);
  // The monitor stays cancelled, so the next read that is given it must stop.
  monitor.Cancel();
  // A new SourceBible is needed because the first one already holds two verses, which would hide
  // whether the cancelled read added any.
  SourceBible none;
  EXPECT_EQ(ReadUsfm(root_, &none, &monitor).message(), CancelledStatus().message());
  EXPECT_TRUE(none.verses.empty());
}

// A file that cannot be opened gives kIoError, unlike one that opens but is not USFM, which gives
// kBadValue.
TEST(ReadUsfmTest, NamesAFileItCannotOpen) {
  SourceBible bible;
  const Status s = ReadUsfm(kFixtures + "/missing.usfm", &bible);
  EXPECT_EQ(s.code(), StatusCode::kIoError);
  EXPECT_EQ(s.message(), kFixtures + "/missing.usfm: cannot open: the file does not exist");
}

}  // namespace
}  // namespace qv::build
