// The two console tools as functions, so tests run them in process:
//   quorvela-build --sword MODULE | --tsv FILE  --abbrev ABBR [--name NAME]
//                  [--common-words LIST] --out DIR [--verify]
//   quorvela-text DIR PREFIX "REFERENCE[-REFERENCE]"
// Both return the process exit status: 0 success, 1 failure (the message on
// `err`), 2 a usage error.
#pragma once

#include <ostream>
#include <string>
#include <vector>

namespace qv::build {

// `args` are the arguments after the program name.
int RunBuildTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
int RunTextTool(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace qv::build
