// OSIS documents: the forms books, chapters and verses take (containers and
// milestones, mixed), the text between verses, the faults of real files
// read around and counted, and the refusals of what is not OSIS.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "builder/osis_file.h"
#include "builder/tests/source_describe.h"

namespace qv::build {
namespace {

// Turns each verse into one string, its reference, its dropped-text count in brackets and its
// text, so that a whole Bible compares as one vector. "Ps 3:1 [1] LORD, ..." is a verse with one
// piece of source text dropped.
std::vector<std::string> Describe(const SourceBible& bible) {
  return testing::DescribeVerses(bible);
}

// The overload for repairs gives one string for each kind of repair: what was done, how often, and
// the places. A verse's place is its reference; an end tag outside any verse is placed by its
// line.
std::vector<std::string> Describe(const SourceRepairs& repairs) {
  return testing::DescribeRepairs(repairs);
}

std::string Document(const std::string& body) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<osis xmlns=\"http://www.bibletechnologies.net/2003/OSIS/namespace\">\n"
         "<osisText osisIDWork=\"TST\" xml:lang=\"en\">\n" +
         body + "\n</osisText>\n</osis>\n";
}

// For documents that must be accepted. It uses EXPECT because ASSERT can't be used in a function
// that returns a value, so after a failure the test goes on with whatever `bible` holds.
SourceBible Read(const std::string& document) {
  SourceBible bible;
  const Status s = ReadOsisFromString(document, "t.xml", &bible);
  EXPECT_TRUE(s.ok()) << s.message();
  return bible;
}

TEST(ReadOsisTest, ReadsContainersAndMilestonesMixedInOneFile) {
  // Milestones pair by sID and eID, not by osisID: Gen 2:1 opens and closes as "v1". The prefix
  // before the colon in "Bible.TST:Gen.1.2" is passed over. Notes and editorial titles leave no
  // text and no count, divineName comes out in capitals, and a line break or a paragraph change
  // inside a verse becomes a single space.
  const SourceBible bible = Read(Document(R"(
<header><work osisWork="other"><title>Not this</title></work>
<work osisWork="TST"><title>Test &amp; Bible</title></work></header>
<div type="bookGroup">
<div type="book" osisID="Gen">
<title type="main">Genesis</title>
<chapter osisID="Gen.1">
<title>The Creation</title>
<verse osisID="Gen.1.1">In the <w lemma="strong:H7225">beginning</w> God<note>a note</note> created.</verse>
<verse osisID="Bible.TST:Gen.1.2">And <transChange type="added">the</transChange> earth.</verse>
</chapter>
<chapter sID="Gen.2" osisID="Gen.2"/>
<p><verse sID="v1" osisID="Gen.2.1"/>Thus the heavens</p>
<p>were <seg>finished</seg>.<verse eID="v1"/></p>
<verse osisID="Gen.2.2">And on the seventh day. <chapter eID="Gen.2"/> <div eID="g" type="book"/></verse>
<chapter eID="Gen.2"/>
</div>
<div type="book" sID="Ps" osisID="Ps"/>
<chapter osisID="Ps.3">
<title type="psalm" canonical="true">A Psalm of David.</title>
<lg><l><verse sID="Ps.3.1" osisID="Ps.3.1"/><divineName>Lord</divineName>, how are they increased</l>
<l><q who="David" marker="">that trouble me!</q><verse eID="Ps.3.1"/></l>
<l><verse osisID="Ps.3.2 Ps.3.3">Many <foreign>say</foreign><lb/>of my soul.</verse></l></lg>
</chapter>
<div type="book" eID="Ps"/>
</div>)"));
  // The header describes two works. The title comes from the one whose osisWork equals the
  // osisIDWork of osisText, "TST", with its entity decoded; the title of "other" is ignored.
  EXPECT_EQ(bible.name, "Test & Bible");
  EXPECT_EQ(bible.abbrev, "TST");
  const std::vector<std::string> expected = {
      "Gen 1:1 [0] In the beginning God created.",
      "Gen 1:2 [0] And the earth.",
      "Gen 2:1 [0] Thus the heavens were finished.",
      // mod2osis writes a module's entry whole: its own chapter and book
      // milestones stand inside the verse and close nothing.
      "Gen 2:2 [0] And on the seventh day.",
      // The canonical title before the verse is the source's text, dropped
      // and counted in the verse.
      "Ps 3:1 [1] LORD, how are they increased that trouble me!",
      // A verse that stands for two keeps its text in the first.
      "Ps 3:2 [0] Many say of my soul.",
  };
  EXPECT_EQ(Describe(bible), expected);
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty vector.
  EXPECT_TRUE(bible.repairs.empty()) << Describe(bible.repairs).front();
}

// Markup between the verses of a book is not verse text; the source's own
// text there is counted in the next verse, or after a book's last verse in
// that verse. Introductions (verse or chapter 0) are read as such markup.
TEST(ReadOsisTest, CountsTheSourcesTextOutsideVerses) {
  // Two places are counted before Matt 1:1 and two around Matt 1:2. The heading and the note
  // inside Matt 1:3 add nothing.
  const SourceBible bible = Read(Document(R"(
<div type="book" osisID="Matt">
<div type="introduction"><p>An introduction.</p></div>
<chapter osisID="Matt.1">
<verse osisID="Matt.1.0">A chapter introduction.</verse>
<verse osisID="Matt.1.1">The book.</verse>
<title>Heading</title><p>Stray text between verses.</p>
<verse osisID="Matt.1.2">Abraham.</verse>
<verse osisID="Matt.1.3"><note>only a note</note></verse>
</chapter>
<div type="glossary"><p>Back matter.</p></div>
</div>
<div type="book" osisID="Mark"><chapter osisID="Mark.1"><verse osisID="Mark.1.1">The beginning.</verse></chapter></div>)"));
  const std::vector<std::string> expected = {
      // The introduction division and the chapter introduction.
      "Matt 1:1 [2] The book.",
      // The stray paragraph, not the editorial heading; and, as Matt 1:3
      // holds no text and adds no verse, the back matter after it.
      "Matt 1:2 [2] Abraham.",
      "Mark 1:1 [0] The beginning.",
  };
  // Mark 1:1 expects 0, which shows that a count left at the end of Matthew stays there and isn't
  // carried into the next book.
  EXPECT_EQ(Describe(bible), expected);
}

// The faults of mod2osis's output and of hand-made files: each read around
// and counted where it happened.
TEST(ReadOsisTest, ReadsAroundFaultsAndCountsEachRepair) {
  // Faults in order: a USFM code and an end tag without a start in 6:3, no end for 6:4, loose &
  // and < in 6:5 and its end given twice, a foreign eID in 6:6, 6:7 in two parts, 6:9 with the
  // markup of 6:8, and 7:1 cut off by its chapter's end. The stray end tag is skipped without a
  // repair of its own, and the codes inside the note don't raise the count for 6:3.
  const SourceBible bible = Read(Document(R"(
<div type="book" osisID="Exod">
<chapter osisID="Exod.6">
<verse osisID="Exod.6.3">by my name \nd <w lemma="strong:H3068">JEHOVAH</w></divineName> was I not known<note>\nd LORD\+nd*</note>.</verse>
<verse sID="Exod.6.4" osisID="Exod.6.4"/>And I have also established
<verse sID="Exod.6.5" osisID="Exod.6.5"/>And I have also heard &nbsp; Tom &amp; Jerry a < b.<verse eID="Exod.6.5"/>
<verse eID="Exod.6.5"/>
<verse sID="Exod.6.6" osisID="Exod.6.6"/>Wherefore say<verse eID="other"/>
<verse osisID="Exod.6.7">I will take</verse>
<verse osisID="Exod.6.7">you to me.</verse>
<verse osisID="Exod.6.8">I will bring</verse>
<verse osisID="Exod.6.9">I will bring</verse>
</chapter>
<chapter osisID="Exod.7"><verse sID="Exod.7.1" osisID="Exod.7.1"/>See, I have made</chapter>
</div>)"));
  // The two parts of 6:7 are joined with one space, and 6:9 is missing because its markup equals
  // that of 6:8. &nbsp; stays as written since XML doesn't predefine it, while &amp; is decoded.
  const std::vector<std::string> verses = {
      "Exod 6:3 [0] by my name JEHOVAH was I not known.",
      "Exod 6:4 [0] And I have also established",
      "Exod 6:5 [0] And I have also heard &nbsp; Tom & Jerry a < b.",
      "Exod 6:6 [0] Wherefore say",
      "Exod 6:7 [0] I will take you to me.",
      "Exod 6:8 [0] I will bring",
      "Exod 7:1 [0] See, I have made",
  };
  EXPECT_EQ(Describe(bible), verses);
  // The structure's repairs first, then those of the verses' markup.
  const std::vector<std::string> repairs = {
      "verse not closed before the next verse, chapter or book: closed there: 2 at Exod 6:4 Exod "
      "7:1",
      "verse end with no verse open: ignored: 1 at line 10",
      "verse end (eID) that is not the open verse's (sID): taken as its end: 1 at Exod 6:6",
      "verse given in parts: the parts joined: 1 at Exod 6:7",
      "USFM code in the markup removed, its text kept (\\nd, \\+nd*, ...): 1 at Exod 6:3",
      "& that starts no entity, kept as text: 1 at Exod 6:5",
      "< that starts no tag, kept as text: 1 at Exod 6:5",
      "verse whose markup repeats the verse before byte for byte (a linked verse written twice): "
      "left out: 1 at Exod 6:9",
  };
  // Comparing whole vectors fixes the order, wording, counts and places, and also fails on a
  // repair that isn't listed.
  EXPECT_EQ(Describe(bible.repairs), repairs);
}

// One refused document with the status code and the complete message it must give.
struct RefusalCase {
  const char* name;
  // A std::string, since the UTF-16 case holds zero bytes. It is built with its length, 6; taken
  // as a plain C string it would end after 3 bytes.
  std::string document;
  StatusCode code;
  std::string message;
};

TEST(ReadOsisTest, RefusesWhatIsNotOsisWithItsLineAndWhatWasExpected) {
  const std::string verse = "<verse osisID=\"Gen.1.1\">In</verse>";
  const RefusalCase cases[] = {
      {"empty file", "", StatusCode::kBadValue,
       "t.xml:1: not an OSIS file: expected the root element <osis>, found the end of the file"},
      {"plain text", "\n\nIn the beginning", StatusCode::kBadValue,
       "t.xml:3: not an OSIS file: expected the root element <osis>, found text"},
      {"another XML document", "<?xml version=\"1.0\"?>\n<!-- c -->\n<html><body/></html>",
       StatusCode::kBadValue,
       "t.xml:3: not an OSIS file: expected the root element <osis>, found <html>"},
      {"a tag that never ends", "<osis", StatusCode::kBadValue,
       "t.xml:1: not an OSIS file: expected the root element <osis>, found a '<' that starts no "
       "tag"},
      {"UTF-16", std::string("\xFF\xFE<\0o\0", 6), StatusCode::kBadValue,
       "t.xml:1: the file is UTF-16; only UTF-8 OSIS files are read"},
      {"another encoding", "<?xml version=\"1.0\" encoding=\"ISO-8859-1\"?><osis>",
       StatusCode::kBadValue,
       "t.xml:1: the file declares encoding \"ISO-8859-1\"; only UTF-8 OSIS files are read"},
      {"no osisText", "<osis>\n" + verse + "</osis>", StatusCode::kBadValue,
       "t.xml:1: not an OSIS file: expected <osisText> inside <osis>"},
      {"no verses", Document("<div type=\"book\" osisID=\"Gen\"></div>"), StatusCode::kBadValue,
       "t.xml: no verses"},
      {"verses without text", Document("<verse osisID=\"Gen.1.1\"><note>n</note></verse>"),
       StatusCode::kBadValue, "t.xml: no verse text"},
      {"verse without osisID", Document("\n<verse sID=\"x\"/>"), StatusCode::kBadValue,
       "t.xml:5: <verse> without an osisID"},
      {"osisID not a verse", Document("<verse osisID=\"Gen.1\">x</verse>"), StatusCode::kBadValue,
       "t.xml:4: verse osisID \"Gen.1\" is not BOOK.CHAPTER.VERSE"},
      {"osisID with a letter", Document("<verse osisID=\"Gen.1.1a\">x</verse>"),
       StatusCode::kBadValue, "t.xml:4: verse osisID \"Gen.1.1a\" is not BOOK.CHAPTER.VERSE"},
      {"unknown book", Document("<verse osisID=\"Genesis.1.1\">x</verse>"), StatusCode::kBadValue,
       "t.xml:4: unknown book \"Genesis\" in verse osisID \"Genesis.1.1\""},
      {"chapter too large", Document("<verse osisID=\"Ps.256.1\">x</verse>"), StatusCode::kBadValue,
       "t.xml:4: chapter 256 of Ps.256.1 is outside 1..255"},
      {"verse goes backwards",
       Document("<verse osisID=\"Gen.1.2\">a</verse>\n<verse osisID=\"Gen.1.1\">b</verse>"),
       StatusCode::kOutOfOrder, "t.xml:5: verse goes backwards: Gen 1:1 after Gen 1:2"},
      {"book again",
       Document(verse +
                "\n<verse osisID=\"Exod.1.1\">a</verse>\n<verse osisID=\"Gen.2.1\">b</verse>"),
       StatusCode::kOutOfOrder,
       "t.xml:6: book Gen appears again after Exod (its verses began at line 4)"},
      {"duplicate verse apart", Document(verse + "\n<verse osisID=\"Gen.1.2\">a</verse>\n" + verse),
       StatusCode::kOutOfOrder, "t.xml:6: verse goes backwards: Gen 1:1 after Gen 1:2"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    SourceBible bible;
    const Status s = ReadOsisFromString(c.document, "t.xml", &bible);
    EXPECT_EQ(s.code(), c.code);
    EXPECT_EQ(s.message(), c.message);
    // A refusal leaves no verses behind, even when good ones came before the fault, as Gen 1:2
    // does in "verse goes backwards".
    EXPECT_TRUE(bible.verses.empty());
  }
}

// The text is 70000 bytes against a limit of 65536. The code is kTooLarge, not kBadValue, and the
// message names the verse instead of a line.
TEST(ReadOsisTest, RefusesAVerseTooLongToHold) {
  SourceBible bible;
  const Status s = ReadOsisFromString(
      Document("<verse osisID=\"Gen.1.1\">" + std::string(70000, 'a') + "</verse>"), "t.xml",
      &bible);
  EXPECT_EQ(s.code(), StatusCode::kTooLarge);
  EXPECT_EQ(s.message(),
            "t.xml: verse Gen 1:1: the verse text has 70000 bytes; a verse may have at most 65536");
}

// A work id that cannot name the files gives no abbreviation; the caller
// then asks for one.
TEST(ReadOsisTest, TakesTheWorkIdAsAbbreviationOnlyWhenItFits) {
  // The last three ids are still read without error; an unusable id only leaves the abbreviation
  // empty.
  const struct {
    const char* work;
    const char* abbrev;
  } cases[] = {{"KJV", "KJV"}, {"engKJV2006eb", ""}, {"my/bible", ""}, {"", ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.work);
    // Written out here because Document() fixes the work id as "TST". There is no header either,
    // so no title is found.
    const std::string doc = "<osis><osisText osisIDWork=\"" + std::string(c.work) +
                            "\"><verse osisID=\"John.11.35\">Jesus wept.</verse></osisText></osis>";
    const SourceBible bible = Read(doc);
    EXPECT_EQ(bible.abbrev, c.abbrev);
    // The name stays empty when there is no title; the work id isn't used in its place.
    EXPECT_EQ(bible.name, "");
  }
}

// Progress counts books, and a cancel stops the reading at the next book.
TEST(ReadOsisTest, ReportsBooksAndStopsWhenCancelled) {
  // Three books of one verse each, so the expected total is 3 whether or not the reading is
  // cancelled.
  const std::string doc = Document(
      "<verse osisID=\"Gen.1.1\">a</verse><verse osisID=\"Exod.1.1\">b</verse>"
      "<verse osisID=\"Lev.1.1\">c</verse>");
  // Keeps each progress report as "done/total" and decides from the number of reports kept whether
  // to cancel, so the stop comes at a repeatable point without threads or timing.
  class Recorder : public BuildControl {
   public:
    void OnProgress(const BuildProgress& p) override {
      seen.push_back(std::to_string(p.done) + "/" + std::to_string(p.total));
    }
    // Zero means never cancel. Otherwise this turns true once that many reports have arrived and
    // stays true, as `seen` only grows.
    bool cancelled() const override { return cancel_after != 0 && seen.size() >= cancel_after; }
    std::vector<std::string> seen;
    size_t cancel_after = 0;
  };
  Recorder all;
  SourceBible bible;
  ASSERT_TRUE(ReadOsisFromString(doc, "t.xml", &bible, &all).ok());
  // Three books give four reports: one at 0 before any book is done, then one as each is finished.
  EXPECT_EQ(all.seen, (std::vector<std::string>{"0/3", "1/3", "2/3", "3/3"}));

  Recorder cancelling;
  // The first two reports are "0/3" and "1/3", so the cancel shows from the second on, with books
  // still to read.
  cancelling.cancel_after = 2;
  SourceBible none;
  const Status s = ReadOsisFromString(doc, "t.xml", &none, &cancelling);
  EXPECT_FALSE(s.ok());
  EXPECT_EQ(s.message(), CancelledStatus().message());
  // A cancelled reading hands over nothing, not even the books already counted as done.
  EXPECT_TRUE(none.verses.empty());
}

}  // namespace
}  // namespace qv::build
