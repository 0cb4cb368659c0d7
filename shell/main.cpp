// The reader program: the Qt platform on screen, then the program itself.
// It takes no options; --version and --help alone are answered without a
// screen.
#include <iostream>
#include <memory>

#include "platform/qt/qt_platform.h"
#include "shell/program.h"
#include "shell/reader_state.h"
#include "shell/shell.h"
#include "version/version_option.h"

namespace {

constexpr const char* kHelp =
    "usage: quorvela\n"
    "\n"
    "The Quorvela Bible reader. It reads the translations (.CNF and data files) in\n"
    "the current directory and keeps its session there in QUORVELA.PRF; it takes no\n"
    "options. quorvela-launch starts it in its data directory, preparing the KJV\n"
    "and the WEB there first. quorvela-build prepares other translations.\n"
    "  --version  the version\n"
    "  --help     this text\n";

}  // namespace

int main(int argc, char** argv) {
  if (qv::AnswerVersionOrHelp(argc, argv, "quorvela", kHelp, std::cout)) return 0;
  // Made before the platform, so that it outlives every window.
  const auto state = std::make_unique<qv::ReaderState>();
  pm::qt::QtPlatform platform(argc, argv);
  return QuorvelaMain();
}
