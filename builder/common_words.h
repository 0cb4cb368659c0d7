// Common words: words whose occurrences the concordance does not list (their
// index entry has a negative offset), so that the very frequent function
// words do not make up most of CONC.DAT. The search reports such a word as
// common instead of listing its verses.
#pragma once

#include <set>
#include <string>
#include <string_view>

#include "textstore/status.h"

namespace qv::build {

// The default list, in concordance spelling (upper case): twenty English
// function words that are among the most frequent in every English Bible.
inline constexpr const char* kDefaultCommonWords[] = {
    "A",  "AN", "AND", "AS", "AT", "BE", "BUT",  "BY",  "FOR", "FROM",
    "IN", "IS", "IT",  "OF", "ON", "OR", "THAT", "THE", "TO",  "WITH"};

std::set<std::string> DefaultCommonWords();

// Parses a --common-words list: words separated by commas, spaces around
// them ignored, case ignored, an apostrophe allowed inside a word. An empty
// list means no common words. Refuses anything that is not a word of 1 to
// 16 letters. The result holds concordance keys (ConcordanceKey).
[[nodiscard]] Status ParseCommonWords(std::string_view list, std::set<std::string>* out);

}  // namespace qv::build
