// The text rules of the file-open dialog (see filepick_path.h).
#include "config/filepick_path.h"

#include <algorithm>

namespace qv {
namespace {

bool IsSeparator(char c) {
  return c == '/' || c == '\\';
}

std::string WithSlashes(std::string_view text) {
  std::string out(text);
  std::replace(out.begin(), out.end(), '\\', '/');
  return out;
}

}  // namespace

TypedKind ClassifyTyped(std::string_view typed) {
  if (typed.find_first_not_of(' ') == std::string_view::npos) return TypedKind::kEmpty;
  if (typed.find_first_of("*?") != std::string_view::npos) return TypedKind::kPattern;
  return TypedKind::kName;
}

PatternParts SplitPattern(std::string_view typed) {
  const auto last = std::find_if(typed.rbegin(), typed.rend(), IsSeparator);
  if (last == typed.rend()) return {"", std::string(typed)};
  const size_t cut = static_cast<size_t>(typed.rend() - last) - 1;  // index of the separator
  std::string directory = WithSlashes(typed.substr(0, cut));
  // Appended, not assigned: GCC 12 sees an overlapping copy in assigning a
  // literal here (-Wrestrict, a false report) in optimised builds.
  if (directory.empty()) directory.push_back('/');
  return {directory, std::string(typed.substr(cut + 1))};
}

std::string JoinPlainPath(std::string_view directory, std::string_view name) {
  if (!name.empty() && IsSeparator(name.front())) return WithSlashes(name);
  std::string path = WithSlashes(directory);
  if (path.empty() || path.back() != '/') path += '/';
  return path + WithSlashes(name);
}

}  // namespace qv
