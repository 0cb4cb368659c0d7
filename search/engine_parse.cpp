// The parse table, its limits, and the highlight words of a search.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "search/engine.h"

namespace {

// Splits a search phrase into the fixed parse table, checks its limits, reads its quotation marks
// and spells words for highlighting and lookup. fnParse and PhraseLimitProblem share ForEachWord,
// so both see the same words. fnParse cuts or drops what does not fit and still returns 0; only
// PhraseLimitProblem puts an excess into words.
constexpr size_t kMaxWordChars = kParsedWordChars - 1;
constexpr size_t kHighlightLetters = sizeof(SEARCH::aszWordsToHighlight[0]) - 1;

constexpr char kQuote = '"';

// A quotation mark parts words like a blank, so it never gets into the parse table.
bool IsSeparator(char c) {
  return c == ' ' || c == '\t' || c == ',' || c == kQuote;
}

// Blanks, tabs and commas only (no other quotation mark).
bool OnlyBlanks(std::string_view text) {
  return std::all_of(text.begin(), text.end(),
                     [](char c) { return IsSeparator(c) && c != kQuote; });
}

// The text without separators at either end.
std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsSeparator(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsSeparator(text.back())) text.remove_suffix(1);
  return text;
}

// Calls take(word) for each word of the phrase, in order.
template <typename Take>
void ForEachWord(std::string_view phrase, Take take) {
  size_t i = 0;
  while (i < phrase.size()) {
    while (i < phrase.size() && IsSeparator(phrase[i])) ++i;
    // Separators at the end of the phrase would otherwise yield an empty last word.
    if (i == phrase.size()) break;
    const size_t start = i;
    while (i < phrase.size() && !IsSeparator(phrase[i])) ++i;
    take(phrase.substr(start, i - start));
  }
}

}  // namespace

SHORT fnParse(PCSZ szString, qv::search::ParseTable* pTable) {
  qv::search::ParseTable& t = *pTable;
  // The copy below writes no terminator: the zeroed last byte of each slot ends even a word cut to
  // full length.
  std::memset(&t, 0, sizeof t);
  const std::string_view phrase = szString != nullptr ? szString : "";
  ForEachWord(phrase, [&t](std::string_view word) {
    if (t.sNumParsedWords >= kMaxParsedWords) return;
    const size_t n = std::min(word.size(), kMaxWordChars);
    std::memcpy(t.aszParsedWords[t.sNumParsedWords], word.data(), n);
    ++t.sNumParsedWords;
  });
  return 0;
}

namespace qv::search {

std::string PhraseLimitProblem(std::string_view phrase) {
  // The first limit exceeded is the one reported; an empty string means that all three hold.
  if (phrase.size() > kMaxPhraseChars) {
    return Format("The search phrase is longer than %d characters.", kMaxPhraseChars);
  }
  int words = 0;
  size_t longest = 0;
  ForEachWord(phrase, [&](std::string_view word) {
    ++words;
    longest = std::max(longest, word.size());
  });
  if (words > kMaxParsedWords) {
    return Format("The search phrase has more than %d words.", kMaxParsedWords);
  }
  if (longest > kMaxWordChars) {
    return Format("A word of the search phrase is longer than %d characters.",
                  static_cast<int>(kMaxWordChars));
  }
  return {};
}

std::string HighlightSpelling(std::string_view word) {
  // As the reader's entry holds it: up to the first NUL of its 16 letters.
  std::string entry(word.substr(0, std::min(word.size(), kHighlightLetters)));
  entry.resize(strnlen(entry.c_str(), entry.size()));
  for (char& c : entry) {
    if (c >= 'A' && c <= 'Z') c = static_cast<CHAR>(c - 'A' + 'a');
  }
  return entry;
}

void SearchRun::AddHighlight(std::string_view word) {
  // Words past the limit are dropped silently, and repeats are not filtered here.
  if (highlights.size() >= kHighlightWords) return;
  highlights.push_back(HighlightSpelling(word));
}

Quoting ReadQuoting(std::string_view upper) {
  Quoting q;
  const size_t open = upper.find(kQuote);
  if (open == std::string_view::npos) return q;
  const size_t close = upper.find(kQuote, open + 1);
  if (close == std::string_view::npos) {
    // The problem text keeps its %s for the caller to fill in.
    q.problem = "A quotation mark is missing in \"%s\".";
    return q;
  }
  const std::string_view before = Trimmed(upper.substr(0, open));
  const bool method_before = before.empty() || before == "&" || before == "|";
  // OnlyBlanks refuses a quotation mark, so a second quoted phrase is a problem too.
  if (!method_before || !OnlyBlanks(upper.substr(close + 1))) {
    q.problem =
        "Only one phrase in quotation marks can be searched, and nothing else with it: \"%s\".";
    return q;
  }
  q.quoted = true;
  // For & "FAITH HOPE" the marks are at 2 and 13, which gives the 10 characters from 3.
  q.words = upper.substr(open + 1, close - open - 1);
  return q;
}

// Index keys are compared with '~' for the apostrophe, so LORD'S must become LORD~S to match.
// Letter case is left alone.
std::string KeyOf(std::string_view upper_word) {
  std::string key(upper_word);
  std::replace(key.begin(), key.end(), '\'', '~');
  return key;
}

}  // namespace qv::search
