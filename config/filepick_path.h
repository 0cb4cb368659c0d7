// The text rules of the file-open dialog: what the file name field holds when
// Open is pressed, and how a chosen name becomes a plain path. No windows.
#pragma once

#include <string>
#include <string_view>

namespace qv {

enum class TypedKind {
  kEmpty,    // nothing but blanks: the listing's own pattern stays
  kPattern,  // holds '*' or '?': a new pattern
  kName,     // anything else: a file name, the user's choice
};
TypedKind ClassifyTyped(std::string_view typed);

// A typed pattern split at its last separator ('/' or '\'): the directory
// to move to first (empty: stay; "/" for a pattern under the root) and the
// pattern that lists that directory's files, which holds no separator.
struct PatternParts {
  std::string directory;
  std::string pattern;
};
PatternParts SplitPattern(std::string_view typed);

// The plain path of `name` chosen in `directory` (an absolute path such as
// "/home/ann"): one '/' between them, none doubled at the root. A name that
// starts with a separator is a full path of its own and is kept whole.
// Backslashes become '/', as the platform reads them as separators.
std::string JoinPlainPath(std::string_view directory, std::string_view name);

}  // namespace qv
