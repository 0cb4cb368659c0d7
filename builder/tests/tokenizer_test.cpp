// The tokenizer: one table of named rows, each a verse text, the words it
// must store (letters, flag marks, special marks) and the losses it must
// report. Notation of a stored word: its letters, then after "/" its marks:
//   C capital first, A all capitals, “ ‘ opening quotes, - ? . ! ' " , ; :
//   trailing marks in the reader's order, and special marks as
//   <...> [ < -- (before) and -- > ] ...> (after), e.g. "LIGHT/.\"".
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "builder/tokenizer.h"

namespace qv::build {
namespace {

// Checks TokenizeVerse by writing its stored words in a compact notation and comparing them with a
// table, then by testing awkward texts against the limits of the word format. The Describe pair
// turns each word's letters and its two bit fields into a string, and CountLosses tallies the
// reported losses by name. The table test cuts a row at its newlines and hands one QuoteState from
// verse to verse, so a quotation opened in one verse can close in the next.
std::string Describe(const EncodedWord& w) {
  std::string marks;
  // The order of the pairs is the order in which marks are printed, so the expected strings must
  // follow it, whatever the order in the verse text.
  const std::pair<USHORT, const char*> pre_specials[] = {{SC_PRE_ELLIPSIS, "<...>"},
                                                         {SC_PRE_BRACKET, "["},
                                                         {SC_PRE_ANGLE, "<"},
                                                         {SC_PRE_DASH, "<-->"}};
  for (const auto& [bit, text] : pre_specials) {
    if (w.special & bit) marks += text;
  }
  // Opening quotes and capitals come first, then the trailing marks. The comma stands after the
  // closing quote, so a word read from "light,” is written with the quote first and the comma
  // second.
  const std::pair<USHORT, const char*> flags[] = {
      {WF_PREQUOTE, "“"},    {WF_PRESINGLEQUOTE, "‘"},   {WF_CAPFIRST, "C"},
      {WF_CAPALL, "A"},      {WF_TRAILHYPHEN, "-"},      {WF_TRAILQUESTION, "?"},
      {WF_TRAILPERIOD, "."}, {WF_TRAILEXCLAMATION, "!"}, {WF_TRAILSINGLEQUOTE, "'"},
      {WF_TRAILQUOTE, "\""}, {WF_TRAILCOMMA, ","},       {WF_TRAILSEMICOLON, ";"},
      {WF_TRAILCOLON, ":"}};
  for (const auto& [bit, text] : flags) {
    if (w.flags & bit) marks += text;
  }
  // A dash comes before an ellipsis here, as in the row whose word carries both after its closing
  // marks.
  const std::pair<USHORT, const char*> trail_specials[] = {{SC_TRAIL_DASH, "-->"},
                                                           {SC_TRAIL_ANGLE, ">"},
                                                           {SC_TRAIL_BRACKET, "]"},
                                                           {SC_TRAIL_ELLIPSIS, "...>"}};
  for (const auto& [bit, text] : trail_specials) {
    if (w.special & bit) marks += text;
  }
  // The underscore stands for a word that has marks but no letters, such as the one holding a
  // comma at the start of a verse.
  const std::string letters = w.letters.empty() ? "_" : w.letters;
  return marks.empty() ? letters : letters + "/" + marks;
}

std::string Describe(const std::vector<EncodedWord>& words) {
  std::string out;
  // A described word is never an empty string, so the result is empty only before the first word,
  // and no stray space appears.
  for (const EncodedWord& w : words) out += (out.empty() ? "" : " ") + Describe(w);
  return out;
}

std::map<std::string, int> CountLosses(const std::vector<LossKind>& losses) {
  std::map<std::string, int> out;
  // The order of the losses is not kept. A kind that did not occur has no entry, so an empty map
  // in a row means that nothing was lost.
  for (LossKind k : losses) ++out[std::string(LossKindName(k))];
  return out;
}

// `text` is one verse, or several verses of one book separated by "\n";
// their words are then written with " | " between the verses.
struct Row {
  const char* name;
  const char* text;
  const char* words;
  // The total over all verses of the row, not a count for each verse.
  std::map<std::string, int> losses;
};

// A word-final apostrophe is a letter unless a single quotation is open: in "‘Go’ to his sons’
// land" the first closes the quotation and the second stays in SONS'. Words hold at most 16
// letters, so the 18 of Mahershalalhashbaz become a piece of 16 with a hyphen and then AZ, with
// the capital on the first piece. A number such as 144,000 counts as one loss, separator included.
const Row kRows[] = {
    {"plain sentence", "In the beginning.", "IN/C THE BEGINNING/.", {}},
    {"curly apostrophe inside a word is the apostrophe letter",
     "the king’s scribes",
     "THE KING'S SCRIBES",
     {{"folded", 1}}},
    {"ascii apostrophe inside a word", "don't", "DON'T", {}},
    {"apostrophe at a word's end with no quotation open is a letter",
     "the Jews’ land",
     "THE JEWS'/C LAND",
     {{"folded", 1}}},
    {"possessive plural before a period",
     "the fat of his sons’.",
     "THE FAT OF HIS SONS'/.",
     {{"folded", 1}}},
    {"ascii possessive plural", "his sons' wives", "HIS SONS' WIVES", {}},
    {"word-final apostrophe closes an open single quotation",
     "‘Go’ to his sons’ land",
     "GO/‘C' TO HIS SONS' LAND",
     {{"folded", 3}}},
    {"single quotation opened in one verse and closed in the next",
     "He said, ‘Go\nnow’ and the sons’ land",
     "HE/C SAID/, GO/‘C | NOW/' AND THE SONS' LAND",
     {{"folded", 3}}},
    {"single quotation inside a double one",
     "“Tell them, ‘Go’ and come.”",
     "TELL/“C THEM/, GO/‘C' AND COME/.\"",
     {{"folded", 4}}},
    {"opening and closing double quotes",
     "God said, “Let there be light.”",
     "GOD/C SAID/, LET/“C THERE BE LIGHT/.\"",
     {{"folded", 2}}},
    {"comma before a closing quote is printed after it",
     "be light,” and",
     "BE LIGHT/\", AND",
     {{"folded", 1}, {"mark order", 1}}},
    {"nested quotes in the reader's order", "“‘Go.’”", "GO/“‘C.'\"", {{"folded", 4}}},
    {"nested opening quotes in the other order",
     "‘“Go",
     "GO/“‘C",
     {{"folded", 2}, {"mark order", 1}}},
    {"ascii double quotes by position", "\"Yes.\" He went", "YES/“C.\" HE/C WENT", {}},
    {"ascii single quotes by position", "'Go' now", "GO/‘C' NOW", {}},
    {"quote standing alone closes the word before",
     "go ” now",
     "GO/\" NOW",
     {{"folded", 1}, {"mark order", 1}}},
    {"verse-initial comma goes on the empty word", ", and", "_/, AND", {{"mark order", 1}}},
    {"hyphenated word", "Beth-el", "BETH/C- EL", {}},
    {"word of sixteen letters is kept whole", "abcdefghijklmnop", "ABCDEFGHIJKLMNOP", {}},
    {"longer word is split into hyphenated pieces",
     "Mahershalalhashbaz",
     "MAHERSHALALHASHB/C- AZ",
     {{"split word", 1}}},
    {"parentheses are stored as brackets",
     "(out of whom came Philistim,)",
     "OUT/[ OF WHOM CAME PHILISTIM/C,]",
     {{"no code", 2}}},
    {"brackets", "[and] he", "AND/[] HE", {}},
    {"a later word in brackets keeps its capital but gets a space after its hyphen",
     "went [Beth-el]",
     "WENT BETH/[C- EL/]",
     {{"mark order", 1}}},
    {"digits are dropped", "in 12 days", "IN DAYS", {{"no code", 1}}},
    {"a number with separators is one place", "of 144,000 sealed", "OF SEALED", {{"no code", 1}}},
    {"folded letters", "café Straße", "CAFE STRASSE/C", {{"folded", 2}}},
    {"capital ligature before small letters", "Æneas", "AENEAS/C", {{"folded", 1}}},
    {"em dash between words, first word carries it",
     "sin—and",
     "SIN/--> AND",
     {{"folded", 1}, {"mark order", 1}}},
    {"dash between words stays on the first word, which keeps its capital",
     "the Lord—and",
     "THE LORD/C--> AND",
     {{"folded", 1}, {"mark order", 1}}},
    {"ascii dash standing alone", "go -- now", "GO/--> NOW", {{"mark order", 1}}},
    {"dash after closing marks stays on that word",
     "“Don’t prophesy!”—they",
     "DON'T/“C PROPHESY/!\"--> THEY",
     {{"folded", 4}, {"mark order", 1}}},
    {"dash after a question mark",
     "for me?—lest",
     "FOR ME/?--> LEST",
     {{"folded", 1}, {"mark order", 1}}},
    {"dash after closing marks and before a space",
     "and “Go!”— they",
     "AND GO/“C!\"--> THEY",
     {{"folded", 3}}},
    {"dash before a space stays on the word it touches when the next has flags too",
     "and “Go!”— They",
     "AND GO/“C!\"--> THEY/C",
     {{"folded", 3}}},
    {"dash before a word stays on it with that word's capital",
     "sin —And",
     "SIN AND/<-->C",
     {{"folded", 1}}},
    {"dash and ellipsis after closing marks stay together on that word",
     "and so,”—…then",
     "AND SO/\",-->...> THEN",
     {{"folded", 3}, {"mark order", 2}}},
    {"ellipsis after a word", "and so... then", "AND SO/...> THEN", {}},
    {"ellipsis character before a word", "…and", "AND/<...>", {{"folded", 1}}},
    {"period and ellipsis", "end....", "END/....>", {}},
    {"angle marks", "<word>", "WORD/<>", {}},
    {"all capitals", "the LORD", "THE LORD/A", {}},
    {"single capital letters", "O I", "O/C I/C", {}},
    {"mixed case keeps the nearer capital form",
     "the LORD’s",
     "THE LORD'S/A",
     {{"folded", 1}, {"case", 1}}},
    {"paragraph sign dropped", "¶ And", "AND/C", {{"dropped mark", 1}}},
    {"question and exclamation together", "What?!", "WHAT/C?!", {}},
    {"marks out of the reader's order", "Really!?", "REALLY/C?!", {{"mark order", 1}}},
    {"doubled mark", "No!!", "NO/C!", {{"dropped mark", 1}}},
    {"empty text", "", "", {}},
};

TEST(TokenizerTest, Table) {
  for (const Row& row : kRows) {
    SCOPED_TRACE(row.name);
    // Made anew for each row, so a quotation left open in one row cannot change how the next row
    // reads its apostrophes.
    QuoteState quotes;
    std::string words;
    std::vector<LossKind> losses;
    std::string_view rest = row.text;
    // The test on first lets an empty text through once, so the tokenizer is still called for that
    // row. A newline at the very end would not add an empty verse.
    for (bool first = true; first || !rest.empty(); first = false) {
      // Without a newline find returns the largest size_t, and the minimum turns that into the end
      // of the text.
      const size_t end = std::min(rest.find('\n'), rest.size());
      const TokenizedVerse t = TokenizeVerse(rest.substr(0, end), &quotes);
      words += (first ? "" : " | ") + Describe(t.words);
      losses.insert(losses.end(), t.losses.begin(), t.losses.end());
      // Steps over the verse and its newline. After the last verse end + 1 would pass the end of
      // the view, which remove_prefix does not allow, so it is clamped.
      rest.remove_prefix(std::min(end + 1, rest.size()));
    }
    EXPECT_EQ(words, row.words) << "text: " << row.text;
    EXPECT_EQ(CountLosses(losses), row.losses) << "text: " << row.text;
  }
}

// Whatever the input, every stored word can be encoded: 0 to 16 letters of
// A-Z and the apostrophe, and only the bits the format has.
TEST(TokenizerTest, EveryWordFitsTheFormat) {
  // Invalid bytes, quotes that match nothing, marks with no word beside them, letters that need
  // folding and a run of letters far beyond 16.
  const char* texts[] = {"\xff\xfe broken ’’’ ‘‘ “” --- ..... ((( )))",
                         "a’’b ’tis 'twas",
                         "ÀÉÎÕÜ àéîõü ŁŒœ ĳ ſ",
                         "word-",
                         "-word",
                         "“ ” ‘ ’ — … ¶",
                         "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"};
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    // The loop binds to a member of the returned temporary, and the language keeps the whole
    // object alive until the loop ends.
    for (const EncodedWord& w : TokenizeVerse(text).words) {
      COMPACT_WORD probe;
      // A word that only carries marks has no letters to encode, so it is let through before the
      // encoder is asked.
      EXPECT_TRUE(w.letters.empty() || EncodeCompactWord(w.letters, &probe)) << w.letters;
      EXPECT_EQ(w.flags & ~WF_ALL, 0) << w.letters;
      // The notation above has no sign for this bit, so the table rows would not show it.
      EXPECT_EQ(w.flags & WF_MARKER, 0) << w.letters;
      // Only the low nine bits of the special marks may be set.
      EXPECT_EQ(w.special & ~0x01FF, 0) << w.letters;
    }
  }
}

}  // namespace
}  // namespace qv::build
