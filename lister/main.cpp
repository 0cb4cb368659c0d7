/*
 * Starts the concordance lister from the command line, after answering requests for the version or
 * the help text.
 */
#include <iostream>

#include "lister/lextally.h"
#include "version/version_option.h"

namespace {

constexpr const char* kHelp =
    "usage: lextally conc_filename conc_index_filename\n"
    "\n"
    "Lists the concordance index conc_index_filename (a translation's CONC.INX):\n"
    "one line per word, with its occurrence count and its offset into\n"
    "conc_filename (the CONC.DAT beside it), appended to LEXTALLY.LOG in the\n"
    "current directory. Errors are logged to DEBUG.LOG there. The exit status is\n"
    "always 0.\n"
    "  --version  the version\n"
    "  --help     this text\n";

}  // namespace

int main(int argc, char** argv) {
  // This must come first: a lone --help is the wrong number of arguments for LextallyMain, which
  // would print its short usage instead.
  if (qv::AnswerVersionOrHelp(argc, argv, "lextally", kHelp, std::cout)) return 0;
  return LextallyMain(argc, argv);
}
