/*
 * Answers a lone version or help option by exact comparison, writing to the caller's stream.
 */
#include "version/version_option.h"

#include "version/version.h"

namespace qv {

bool AnswerVersionOrHelp(int argc, const char* const* argv, std::string_view program,
                         std::string_view help, std::ostream& out) {
  if (argc != 2) return false;
  // The count check above guarantees that argv[1] exists here.
  const std::string_view option = argv[1];
  if (option == "--version") {
    out << program << " (Quorvela) " << QV_VERSION << "\n";
    return true;
  }
  if (option == "--help" && !help.empty()) {
    out << help;
    return true;
  }
  return false;
}

}  // namespace qv
