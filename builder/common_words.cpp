/*
 * Builds the set of common words, from the default list or from the user's, passing both through
 * ConcordanceKey so that they compare alike. Parsing collects into a local set, so a bad item
 * leaves the caller's set unchanged.
 */
#include "builder/common_words.h"

#include "textstore/encoder.h"

namespace qv::build {
namespace {

std::string_view Trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::set<std::string> DefaultCommonWords() {
  std::set<std::string> out;
  for (const char* w : kDefaultCommonWords) out.insert(ConcordanceKey(w));
  return out;
}

Status ParseCommonWords(std::string_view list, std::set<std::string>* out) {
  std::set<std::string> words;
  // The loop takes at least one item, so a blank list must bypass it to give an empty set.
  if (!Trimmed(list).empty()) {
    size_t start = 0;
    while (true) {
      const size_t comma = list.find(',', start);
      const std::string_view item =
          Trimmed(list.substr(start, comma == std::string_view::npos ? list.npos : comma - start));
      COMPACT_WORD probe;
      // The encoder's check comes first; an apostrophe at either end is refused besides, as in
      // "'tis".
      if (!EncodeCompactWord(item, &probe) || item.front() == '\'' || item.back() == '\'') {
        return Status::Error(StatusCode::kBadValue, "--common-words: \"" + std::string(item) +
                                                        "\" is not a word of 1 to 16 letters A-Z");
      }
      words.insert(ConcordanceKey(item));
      if (comma == std::string_view::npos) break;
      start = comma + 1;
    }
  }
  *out = std::move(words);
  return Status::Ok();
}

}  // namespace qv::build
