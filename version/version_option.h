// --version and --help, answered alike by every Quorvela command when given
// alone, before the command does anything else.
#pragma once

#include <ostream>
#include <string_view>

namespace qv {

// True when the arguments (argv[0] the program) are exactly one `--version`,
// or exactly one `--help` and `help` is not empty; the answer is then written
// to `out` and the command ends with status 0. `--version` writes
// "PROGRAM (Quorvela) VERSION". An empty `help` leaves `--help` to a command
// that answers it itself. Anything else is the command's own business.
[[nodiscard]] bool AnswerVersionOrHelp(int argc, const char* const* argv, std::string_view program,
                                       std::string_view help, std::ostream& out);

}  // namespace qv
