// The source readers' text rules: whitespace normalisation, the TSV form and
// its refusals, and the OSIS markup cleaner on the markup shapes found in
// the King James and World English Bible modules.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "builder/source.h"

namespace qv::build {
namespace {

// Feeds NormalizeSpace, the TSV reader and CleanOsisMarkup with tables of inputs set beside the
// exact text, status or counts they must give. Rows run in a loop under SCOPED_TRACE, so a failure
// names its row, and later rows still run unless an ASSERT ends the test. Verses read from TSV are
// flattened to strings by the Describe pair, so one comparison covers reference, text and order.
// Most TSV cases work on strings in memory; one test writes a scratch file, rewrites it and
// removes it, and its steps depend on that order.
struct TextCase {
  const char* name;
  std::string input;
  std::string expected;
};

TEST(NormalizeSpaceTest, CollapsesRunsAndTrims) {
  // The whitespace set takes in form feed and vertical tab as well as space, tab, CR and LF. Bytes
  // above 0x7F must pass through unchanged, or the curly apostrophe E2 80 99 would be broken up.
  const TextCase cases[] = {
      {"empty", "", ""},
      {"only whitespace", " \t\r\n ", ""},
      {"single word", "word", "word"},
      {"leading and trailing", "  In the beginning \t", "In the beginning"},
      {"mixed runs", "God\t\tcreated \r\n the\fheaven\vand", "God created the heaven and"},
      {"non-ASCII untouched", "king\xE2\x80\x99s \xC2\xB6 word", "king\xE2\x80\x99s \xC2\xB6 word"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(NormalizeSpace(c.input), c.expected);
  }
}

// Gives "Gen 2:1 Thus the heavens" for a verse. The numbers are printed from their stored values,
// so a chapter or verse written as 001 shows as 1.
std::string Describe(const SourceVerse& v) {
  return v.book + " " + std::to_string(v.chapter) + ":" + std::to_string(v.verse) + " " + v.text;
}

// One string per stored verse, in stored order, so comparing the lists also catches a missing,
// extra or misplaced verse.
std::vector<std::string> Describe(const SourceBible& bible) {
  std::vector<std::string> out;
  for (const SourceVerse& v : bible.verses) out.push_back(Describe(v));
  return out;
}

TEST(ReadTsvTest, AcceptsCommentsBlanksCrlfBomAndGaps) {
  // One input holds the accepted irregularities together: a byte order mark before the first
  // comment, CRLF and LF endings mixed, spaces around the book, chapter and verse fields, a jump
  // from Gen to Matt to Tob, and a last line with no newline. The literal is split after \x9C
  // because a hex escape takes in every hex digit that follows it, and the "a" of "and" is one.
  const std::string good =
      "\xEF\xBB\xBF# A comment line\r\n"
      "\r\n"
      "   \t  \n"
      "  # an indented comment\n"
      "Gen\t1\t1\t  In the   beginning God created the heaven and the earth. \r\n"
      "Gen\t1\t2\t\n"  // a verse with no text holds its place but adds nothing
      "Gen\t1\t3\tAnd God said, Let there be light: and there was light.\n"
      " Gen \t 2 \t 001 \tThus the heavens \xE2\x80\x9C"
      "and\xE2\x80\x9D the earth\n"
      "Matt\t1\t1\tThe book\n"
      "Tob\t1\t1\tThe book of the words of Tobit";  // no final newline
  SourceBible bible;
  ASSERT_TRUE(ReadTsvFromString(good, "t.tsv", &bible).ok());
  // The vector is wrapped in parentheses because the preprocessor would otherwise split the
  // macro's arguments at the commas inside the braces. Gen 1:2 is absent since its text is empty.
  EXPECT_EQ(Describe(bible), (std::vector<std::string>{
                                 "Gen 1:1 In the beginning God created the heaven and the earth.",
                                 "Gen 1:3 And God said, Let there be light: and there was light.",
                                 "Gen 2:1 Thus the heavens \xE2\x80\x9C"
                                 "and\xE2\x80\x9D the earth",
                                 "Matt 1:1 The book",
                                 "Tob 1:1 The book of the words of Tobit",
                             }));
  // The four TSV fields carry no title or abbreviation, so a successful read leaves both empty.
  EXPECT_TRUE(bible.name.empty());
  EXPECT_TRUE(bible.abbrev.empty());
}

TEST(ReadTsvTest, AcceptsTheRangeLimits) {
  SourceBible bible;
  // These are the largest chapter and verse accepted; 256 and 65536 are refused in the table
  // below.
  ASSERT_TRUE(ReadTsvFromString("Ps\t255\t65535\tlast\n", "t.tsv", &bible).ok());
  // Stops the test here if the count is wrong, because the next lines index the first verse.
  ASSERT_EQ(bible.verses.size(), 1u);
  EXPECT_EQ(bible.verses[0].chapter, 255);
  EXPECT_EQ(bible.verses[0].verse, 65535);
}

// The message is compared whole, so a change of wording in the reader, or of the line it reports,
// has to be made in these rows too.
struct RefusalCase {
  const char* name;
  std::string input;
  StatusCode code;
  std::string message;
};

TEST(ReadTsvTest, RefusesEachFaultWithFileAndLine) {
  const RefusalCase cases[] = {
      {"three fields", "# c\nGen\t1\t1\n", StatusCode::kBadValue,
       "in.tsv:2: expected 4 tab-separated fields (book, chapter, verse, text), found 3"},
      {"five fields", "Gen\t1\t1\ta\tb\n", StatusCode::kBadValue,
       "in.tsv:1: expected 4 tab-separated fields (book, chapter, verse, text), found 5"},
      {"spaces instead of tabs", "Gen 1 1 text\n", StatusCode::kBadValue,
       "in.tsv:1: expected 4 tab-separated fields (book, chapter, verse, text), found 1"},
      {"unknown book", "Genesis\t1\t1\tx\n", StatusCode::kBadValue,
       "in.tsv:1: unknown book id \"Genesis\""},
      {"book id is case-sensitive", "gen\t1\t1\tx\n", StatusCode::kBadValue,
       "in.tsv:1: unknown book id \"gen\""},
      {"non-numeric chapter", "Gen\tI\t1\tx\n", StatusCode::kBadValue,
       "in.tsv:1: chapter \"I\" is not a number"},
      {"negative verse", "Gen\t1\t-1\tx\n", StatusCode::kBadValue,
       "in.tsv:1: verse \"-1\" is not a number"},
      {"empty verse field", "Gen\t1\t\tx\n", StatusCode::kBadValue,
       "in.tsv:1: verse \"\" is not a number"},
      {"zero chapter", "Gen\t0\t1\tx\n", StatusCode::kOutOfRange,
       "in.tsv:1: chapter 0 is outside 1..255"},
      {"zero verse", "Gen\t1\t00\tx\n", StatusCode::kOutOfRange,
       "in.tsv:1: verse 00 is outside 1..65535"},
      {"chapter too large", "Gen\t256\t1\tx\n", StatusCode::kOutOfRange,
       "in.tsv:1: chapter 256 is outside 1..255"},
      {"verse too large", "Gen\t1\t65536\tx\n", StatusCode::kOutOfRange,
       "in.tsv:1: verse 65536 is outside 1..65535"},
      {"verse far too large", "Gen\t1\t99999999999999999999999\tx\n", StatusCode::kOutOfRange,
       "in.tsv:1: verse 99999999999999999999999 is outside 1..65535"},
      {"verse goes backwards", "Gen\t1\t5\ta\nGen\t1\t3\tb\n", StatusCode::kOutOfOrder,
       "in.tsv:2: verse goes backwards: Gen 1:3 after Gen 1:5"},
      {"chapter goes backwards", "Gen\t3\t1\ta\nGen\t2\t9\tb\n", StatusCode::kOutOfOrder,
       "in.tsv:2: chapter goes backwards: Gen 2:9 after Gen 3:1"},
      {"duplicate verse", "Gen\t1\t1\ta\n\nGen\t1\t1\tb\n", StatusCode::kOutOfOrder,
       "in.tsv:3: duplicate verse Gen 1:1 (also at line 1)"},
      {"duplicate of an empty verse", "Gen\t1\t1\t\nGen\t1\t1\tb\n", StatusCode::kOutOfOrder,
       "in.tsv:2: duplicate verse Gen 1:1 (also at line 1)"},
      {"book appears again", "Gen\t1\t1\ta\nExod\t1\t1\tb\nGen\t2\t1\tc\n", StatusCode::kOutOfOrder,
       "in.tsv:3: book Gen appears again after Exod (its verses began at line 1)"},
      {"invalid UTF-8", "Gen\t1\t1\tcaf\xE9\n", StatusCode::kBadValue,
       "in.tsv:1: text is not valid UTF-8"},
      {"overlong UTF-8", "Gen\t1\t1\t\xC0\xAF\n", StatusCode::kBadValue,
       "in.tsv:1: text is not valid UTF-8"},
      {"UTF-8 surrogate", "Gen\t1\t1\t\xED\xA0\x80\n", StatusCode::kBadValue,
       "in.tsv:1: text is not valid UTF-8"},
      {"truncated UTF-8", "Gen\t1\t1\tx\xE2\x80", StatusCode::kBadValue,
       "in.tsv:1: text is not valid UTF-8"},
      {"no verses at all", "# only a comment\n\n", StatusCode::kBadValue, "in.tsv: no verses"},
      {"only empty verses", "Gen\t1\t1\t \n", StatusCode::kBadValue, "in.tsv: no verses"},
  };
  for (const RefusalCase& c : cases) {
    SCOPED_TRACE(c.name);
    SourceBible bible;
    // A marker value: the checks after the call show that a refused read neither overwrites the
    // name nor leaves the verses read before the fault, such as Gen 1:5 in the backwards row.
    bible.name = "untouched";
    const Status s = ReadTsvFromString(c.input, "in.tsv", &bible);
    // If the read succeeded there would be no refusal to compare, so the test ends here.
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.code(), c.code);
    EXPECT_EQ(s.message(), c.message);
    EXPECT_EQ(bible.name, "untouched");
    EXPECT_TRUE(bible.verses.empty());
  }
}

TEST(ReadTsvTest, ReadsAFileAndNamesItInErrors) {
  // TempDir ends with a path separator, so the file name can be appended directly.
  const std::string path = ::testing::TempDir() + "qv_source_test.tsv";
  {
    // Binary mode keeps the \r\n pairs as written on every platform. The braces around the stream
    // close and flush it before the reader opens the same path.
    std::ofstream f(path, std::ios::binary);
    f << "John\t11\t35\tJesus wept.\r\nJohn\t11\t34\tx\r\n";
  }
  SourceBible bible;
  const Status s = ReadTsv(path, &bible);
  EXPECT_EQ(s.message(), path + ":2: verse goes backwards: John 11:34 after John 11:35");
  {
    // Replaces the two-line content, leaving only the line that was valid before.
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << "John\t11\t35\tJesus wept.\r\n";
  }
  // The same bible is passed again after the refused read; the single expected verse shows that
  // nothing from the first attempt is left beside it.
  ASSERT_TRUE(ReadTsv(path, &bible).ok());
  EXPECT_EQ(Describe(bible), std::vector<std::string>{"John 11:35 Jesus wept."});
  // Besides cleaning up, this makes the path a missing file for the last read, so it has to come
  // after the successful one.
  std::remove(path.c_str());

  const Status missing = ReadTsv(path, &bible);
  EXPECT_EQ(missing.code(), StatusCode::kIoError);
  // A file that cannot be opened has no line to point at, so the path is followed directly by the
  // reason.
  EXPECT_EQ(missing.message(), path + ": cannot open: the file does not exist");
}

TEST(ReadTsvTest, RefusesADirectory) {
  SourceBible bible;
  // On some systems a directory can be opened like a file and fails only when it is read, so a
  // check at opening alone would not be enough for this refusal.
  const Status s = ReadTsv(::testing::TempDir(), &bible);
  ASSERT_FALSE(s.ok());
  // Searching backwards from position 0 can match only at the start, which makes this a prefix
  // test. The reason after the path is left unchecked, and the whole message is printed on
  // failure.
  EXPECT_EQ(s.message().rfind(::testing::TempDir() + ":", 0), 0u) << s.message();
}

// Each row is a markup shape met in the installed modules (or the general
// rule behind one); the entries are shortened to the part that matters.
TEST(CleanOsisMarkupTest, KeepsVerseTextAndWordBoundaries) {
  // Two word elements that touch become two words, but loose text after an element joins it:
  // "give" followed by "n." is "given.". A dropped note leaves a space between words or after a
  // comma, and none before punctuation or next to the inner side of a quotation mark. Malformed
  // input is kept as text where it can be: an unknown entity, a lone less-than sign and an
  // unterminated tag come out as written, while a byte that is not UTF-8 becomes EF BF BD. Text
  // after the end of a book is dropped, as "Amen." shows.
  const TextCase cases[] = {
      {"plain text", "Jesus wept.", "Jesus wept."},
      {"word elements and attributes",
       "<w lemma=\"strong:G2424\">Jesus</w> <w lemma=\"strong:G1145\" morph=\"x\">wept</w>.",
       "Jesus wept."},
      {"note between words leaves a space",
       "<w>God</w><note placement=\"foot\"><reference type=\"annotateRef\">1:1 </reference>The "
       "Hebrew word rendered \xE2\x80\x9CGod\xE2\x80\x9D</note><w>created</w> the",
       "God created the"},
      {"note after a comma leaves a space", "Christ,<note>n</note><w>the</w> son",
       "Christ, the son"},
      {"note before punctuation leaves none", "<w>God</w><note>n</note>, and", "God, and"},
      {"note before a closing quote leaves none", "in God.\xE2\x80\x9D<note>n</note>",
       "in God.\xE2\x80\x9D"},
      {"note after an opening quote leaves none", "\xE2\x80\x9C<note>n</note>Carry",
       "\xE2\x80\x9C"
       "Carry"},
      {"adjacent word elements are two words", "<w>God</w><w>created</w>", "God created"},
      {"word split across elements stays whole", "<w>shall more be give</w>n.",
       "shall more be given."},
      {"possessive between word elements", "<w>day</w>\xE2\x80\x99<w>s</w> journey",
       "day\xE2\x80\x99s journey"},
      {"hyphen between word elements", "<w>twenty</w>-<w>seven</w>", "twenty-seven"},
      {"cross-reference note dropped",
       "evaluated,<note type=\"crossReference\"><reference>Exodus 30:12</reference></note> and",
       "evaluated, and"},
      {"bare reference dropped",
       "as <reference osisRef=\"Isa.40.3\">Isaiah 40:3</reference> "
       "says",
       "as says"},
      {"canonical psalm title dropped",
       "<title canonical=\"true\" type=\"psalm\">A Psalm of David.</title> <lg sID=\"a\"/><l "
       "sID=\"b\"/>LORD, how",
       "LORD, how"},
      {"acrostic heading dropped", "<title><foreign>\xD7\x91 BETH.</foreign></title> Wherewithal",
       "Wherewithal"},
      {"speaker dropped", "wine!<lg eID=\"x\"/> <speaker>Beloved</speaker> <lg sID=\"y\"/>They",
       "wine! They"},
      {"poetry lines separate words", "blameless,<l eID=\"a\"/><l sID=\"b\"/>who",
       "blameless, who"},
      {"line break separates words", "Selah.<lb type=\"x-p\"/>Then", "Selah. Then"},
      {"added words kept", "that <transChange type=\"added\">is</transChange>, the",
       "that is, the"},
      {"red letters and empty quotation marker kept", "<q marker=\"\" who=\"Jesus\">Follow me.</q>",
       "Follow me."},
      {"quotation marker emitted", "<q marker=\"&quot;\">Follow me.</q>", "\"Follow me.\""},
      {"milestone quotation marker emitted", "<q sID=\"q1\" marker=\"\xE2\x80\x9C\"/>Come",
       "\xE2\x80\x9C"
       "Come"},
      {"divine name in capitals", "the <divineName><w>Lord</w></divineName> yonder",
       "the LORD yonder"},
      {"divine name possessive keeps its case", "<divineName>LORD\xE2\x80\x99s</divineName> oath",
       "LORD\xE2\x80\x99s oath"},
      {"stray USFM start code opens the divine name", "my name \\nd <w>Jah</w></divineName> was",
       "my name JAH was"},
      {"stray USFM codes removed", "the \\nd LORD\\+nd*, therefore \\+wj x\\+wj*",
       "the LORD, therefore x"},
      {"backslash without a code kept", "a \\ b \\1", "a \\ b \\1"},
      {"named entities", "&amp; &lt;b&gt; &quot;q&quot; &apos;", "& <b> \"q\" '"},
      {"numeric entities", "&#65;&#x42;&#X63; &#x2019;", "ABc \xE2\x80\x99"},
      {"entity for whitespace", "a&#10;&#32;b", "a b"},
      {"unknown or malformed entities stay", "&nbsp; &#xZZ; &#0; &#1114112; & x; &",
       "&nbsp; &#xZZ; &#0; &#1114112; & x; &"},
      {"literal less-than", "a < b <3", "a < b <3"},
      {"unterminated tag is text", "a <w lemma=\"x", "a <w lemma=\"x"},
      {"quoted greater-than inside an attribute", "<w gloss=\"a>b\">word</w>", "word"},
      {"comment and processing instruction skipped", "a<!-- c > d -->b<?pi x?>c", "abc"},
      {"namespace prefix", "<osis:note>n</osis:note>kept <osis:w>word</osis:w><osis:w>two</osis:w>",
       "kept word two"},
      {"stray end tag ignored", "one</divineName> two</note> three", "one two three"},
      {"unclosed element closed by its parent",
       "<note><divineName>LORD\\+nd*: or,<divineName>X</divineName></note>kept", "kept"},
      {"note inside a title", "<title>T<note>n</note>U</title>kept", "kept"},
      {"milestoned note dropped to its end", "a<note sID=\"n1\"/>hidden<note eID=\"n1\"/> b",
       "a b"},
      {"glossary after the book's end dropped",
       "Amen. <chapter eID=\"Rev.22\"/> <div eID=\"b\" osisID=\"Rev\" type=\"book\"/> <div "
       "sID=\"g\" type=\"glossary\"/><title>Glossary</title> Abaddon is Hebrew",
       "Amen."},
      {"apparatus division dropped to its end",
       "a <div sID=\"i\" type=\"introduction\"/>intro <div eID=\"i\" type=\"introduction\"/>b",
       "a b"},
      {"apparatus container dropped", "a <div type=\"preface\"><p>pref</p></div> b", "a b"},
      {"paragraph divisions kept", "<div sID=\"p\" type=\"x-p\"/>Then<div eID=\"p\" type=\"x-p\"/>",
       "Then"},
      {"markup only", "<note placement=\"foot\">Verses 15-16 are not in the Greek.</note>", ""},
      {"pilcrow and curly quotes kept", "\xC2\xB6 And \xE2\x80\x98x\xE2\x80\x99",
       "\xC2\xB6 And \xE2\x80\x98x\xE2\x80\x99"},
      {"malformed UTF-8 byte replaced", "caf\xE9 x", "caf\xEF\xBF\xBD x"},
      {"whitespace runs collapse", " \n In\t\tthe <w> beginning </w> \r\n", "In the beginning"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CleanOsisMarkup(c.input), c.expected);
  }
}

// What the cleaner drops is counted when it is the source's own text, one
// per element that held any; apparatus is not.
TEST(CleanOsisMarkupTest, CountsDroppedTextButNotApparatus) {
  // The count is of dropped elements that held text, not of words or characters: a psalm title
  // with a note in it gives 1, two speaker labels give 2, and a label holding only a space gives
  // 0. A title counts only when it is marked canonical, so the heading BETH gives 0. An element
  // inside a note belongs to the note, which is apparatus and adds nothing.
  const struct {
    const char* name;
    const char* input;
    int dropped;
  } cases[] = {
      {"plain verse", "Jesus wept.", 0},
      {"canonical psalm title", "<title canonical=\"true\" type=\"psalm\">A Psalm.</title> LORD",
       1},
      {"canonical title in milestone form",
       "<title sID=\"t\" canonical=\"true\"/>A Psalm.<title eID=\"t\"/> LORD", 1},
      {"title with a note inside counts once",
       "<title canonical=\"true\">A Psalm<note>n</note> of David.</title> LORD", 1},
      {"editorial heading", "<title>BETH.</title> Wherewithal", 0},
      {"footnote and cross-reference", "a<note>n</note> b<note type=\"crossReference\">x</note>",
       0},
      {"two speaker labels", "<speaker>Beloved</speaker> a <speaker>Friends</speaker> b", 2},
      {"empty speaker label", "<speaker> </speaker> a", 0},
      {"speaker inside a note is the note's", "a<note><speaker>B</speaker></note>", 0},
      {"back matter after the end of a book",
       "Amen. <div eID=\"b\" type=\"book\"/> <div sID=\"g\" type=\"glossary\"/>Abaddon", 1},
      {"only markup after the end of a book", "Amen. <div eID=\"b\" type=\"book\"/> </chapter>", 0},
      {"front matter division", "a <div type=\"preface\"><p>pref</p></div> b", 1},
      {"strong's attributes", "<w lemma=\"strong:G2424\">Jesus</w>", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts at a value no row expects, so a row expecting 0 fails if the cleaner never writes the
    // count.
    int dropped = -1;
    CleanOsisMarkup(c.input, &dropped);
    EXPECT_EQ(dropped, c.dropped);
  }
}

// The faults the cleaner reads around in the text it keeps, each counted;
// inside a dropped element nothing is read, so nothing is repaired.
TEST(CleanOsisMarkupTest, CountsTheFaultsItReadsAround) {
  // The expected counters are given by position: USFM codes, loose ampersands, loose less-than
  // signs, bad bytes. The second row gives 3 for two opening codes and one closing code; its stray
  // divineName end tag is not counted. An unknown entity such as &nbsp; counts as a loose
  // ampersand, so that row gives 2.
  const struct {
    const char* name;
    const char* input;
    MarkupRepairs expected;
  } cases[] = {
      {"clean markup", "<w>God</w> &amp; <note>n</note>", {}},
      {"divine name as USFM codes",
       "the \\nd <w>LORD</w></divineName> and \\nd God\\+nd*",
       {3, 0, 0, 0}},
      {"codes inside a note", "a<note>\\nd LORD\\+nd* & < \xE9</note>", {}},
      {"loose ampersands", "Tom & Jerry &nbsp;", {0, 2, 0, 0}},
      {"loose less-than", "a < b <3", {0, 0, 2, 0}},
      {"bytes that are not UTF-8", "caf\xE9 \xFF", {0, 0, 0, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    MarkupRepairs found;
    // Shows that the cleaner sets the counter instead of adding to it: adding the three codes of
    // the second row to -1 would give 2, not 3.
    found.usfm_codes = -1;
    // The count of dropped text is optional, and a null pointer leaves it out.
    CleanOsisMarkup(c.input, nullptr, &found);
    EXPECT_EQ(found.usfm_codes, c.expected.usfm_codes);
    EXPECT_EQ(found.loose_ampersand, c.expected.loose_ampersand);
    EXPECT_EQ(found.loose_less_than, c.expected.loose_less_than);
    EXPECT_EQ(found.bad_bytes, c.expected.bad_bytes);
  }
}

}  // namespace
}  // namespace qv::build
