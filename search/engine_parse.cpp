// The parse table, its limits, and the highlight words of a search.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "search/engine.h"

namespace {

constexpr size_t kMaxWordChars = kParsedWordChars - 1;
constexpr size_t kHighlightLetters = sizeof(SEARCH::aszWordsToHighlight[0]) - 1;

bool IsSeparator(char c) {
  return c == ' ' || c == '\t' || c == ',';
}

// Calls take(word) for each word of the phrase, in order.
template <typename Take>
void ForEachWord(std::string_view phrase, Take take) {
  size_t i = 0;
  while (i < phrase.size()) {
    while (i < phrase.size() && IsSeparator(phrase[i])) ++i;
    if (i == phrase.size()) break;
    const size_t start = i;
    while (i < phrase.size() && !IsSeparator(phrase[i])) ++i;
    take(phrase.substr(start, i - start));
  }
}

}  // namespace

SHORT fnParse(PCSZ szString, qv::search::ParseTable* pTable) {
  qv::search::ParseTable& t = *pTable;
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

void SearchRun::AddHighlight(std::string_view word) {
  if (highlights.size() >= kHighlightWords) return;
  // As the reader's entry holds it: up to the first NUL of its 16 letters.
  std::string entry(word.substr(0, std::min(word.size(), kHighlightLetters)));
  entry.resize(strnlen(entry.c_str(), entry.size()));
  for (char& c : entry) {
    if (c >= 'A' && c <= 'Z') c = static_cast<CHAR>(c - 'A' + 'a');
  }
  highlights.push_back(std::move(entry));
}

std::string KeyOf(std::string_view upper_word) {
  std::string key(upper_word);
  std::replace(key.begin(), key.end(), '\'', '~');
  return key;
}

}  // namespace qv::search
