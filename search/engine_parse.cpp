// The parse table, its limits, and the highlight list in Sr.
#include <algorithm>
#include <cstring>
#include <string>
#include <string_view>

#include "search/engine.h"

CHAR aszParsedWords[kMaxParsedWords][kParsedWordChars];
SHORT sNumParsedWords;

namespace {

constexpr size_t kMaxWordChars = kParsedWordChars - 1;
constexpr size_t kHighlightLetters = sizeof Sr.aszWordsToHighlight[0] - 1;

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

SHORT fnParse(PCSZ szString) {
  std::memset(aszParsedWords, 0, sizeof aszParsedWords);
  sNumParsedWords = 0;
  const std::string_view phrase = szString != nullptr ? szString : "";
  ForEachWord(phrase, [](std::string_view word) {
    if (sNumParsedWords >= kMaxParsedWords) return;
    const size_t n = std::min(word.size(), kMaxWordChars);
    std::memcpy(aszParsedWords[sNumParsedWords], word.data(), n);
    ++sNumParsedWords;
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

void ClearHighlights() {
  Sr.usNumWordsToHighlight = 0;
  std::memset(Sr.aszWordsToHighlight, 0, sizeof Sr.aszWordsToHighlight);
}

void AddHighlight(std::string_view word) {
  if (Sr.usNumWordsToHighlight >= kHighlightWords) return;
  CHAR* entry = Sr.aszWordsToHighlight[Sr.usNumWordsToHighlight++];
  std::memset(entry, 0, sizeof Sr.aszWordsToHighlight[0]);
  const size_t n = std::min(word.size(), kHighlightLetters);
  for (size_t i = 0; i < n; ++i) {
    const char c = word[i];
    entry[i] = c >= 'A' && c <= 'Z' ? static_cast<CHAR>(c - 'A' + 'a') : c;
  }
}

std::string KeyOf(std::string_view upper_word) {
  std::string key(upper_word);
  std::replace(key.begin(), key.end(), '\'', '~');
  return key;
}

}  // namespace qv::search
