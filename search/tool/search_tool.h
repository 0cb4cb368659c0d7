// quorvela-search as a function, so tests run it in process:
//   quorvela-search DIR PREFIX "PHRASE" [FROM [TO]]
// Searches the concordance of the translation PREFIX.CNF in DIR exactly as
// the Search Concordance dialog does and prints one line per verse found,
// labelled "%s %2d:%d" (book short name, chapter, verse), then a count line.
// The engine's message boxes go to standard error through the user services.
// Returns the process exit status: 0 verses were found; 1 nothing was found,
// the search or the range was refused, or the translation did not open;
// 2 a usage error.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace qv {

// `args` are the arguments after the program name.
int RunSearchTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qv
